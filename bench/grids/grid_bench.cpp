// Cost of one frame of a grid (a full repaint, or a scroll by one row and its repaint) and of hit
// tests, for 1,000 and 1,000,000 rows, with uniform heights and with heights set row by row.
// The figures for both sizes should agree within 20%.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/automation/driver.h"
#include "platform/vcl/form.h"
#include "platform/vcl/grids/draw_grid.h"

namespace {

struct GridFrame {
    TDriver driver;
    std::unique_ptr<TForm> form;
    TDrawGrid* grid = nullptr;

    GridFrame(int rows, bool varied) {
        form = std::make_unique<TForm>(nullptr, 0);
        form->SetClientSize(640, 400);
        grid = new TDrawGrid(form.get());
        grid->SetBounds(0, 0, 640, 400);
        grid->ColCount = 8;
        grid->RowCount = rows;
        if (varied)
            for (int r = 0; r < rows; r += 3) grid->RowHeights[r] = 18 + r % 11;
        grid->OnDrawCell = [this](TObject*, int c, int r, TRect rect, TGridDrawState) {
            grid->Canvas->TextRect(rect, rect.Left + 2, rect.Top + 2, Utf8ToUtf16(std::to_string(c * 1000003 + r)));
        };
        grid->Parent = form.get();
        form->Show();
        grid->TopRow = rows / 2;
        driver.ProcessMessages();
    }
};

void Args(benchmark::internal::Benchmark* b) {
    for (int varied = 0; varied <= 1; ++varied)
        for (int rows : {1000, 1000000}) b->Args({rows, varied});
    b->ArgNames({"rows", "varied"});
}

void BM_GridPaintFrame(benchmark::State& state) {
    GridFrame f(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        f.grid->Invalidate();
        f.driver.ProcessMessages();
    }
}
BENCHMARK(BM_GridPaintFrame)->Apply(Args)->Unit(benchmark::kMicrosecond);

void BM_GridScrollFrame(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    GridFrame f(rows, state.range(1) != 0);
    const int start = rows / 2;
    int step = 0;
    for (auto _ : state) {
        // Down one row per frame, back to the start every 200 frames.
        f.grid->TopRow = start + (step++ % 200);
        f.driver.ProcessMessages();
    }
}
BENCHMARK(BM_GridScrollFrame)->Apply(Args)->Unit(benchmark::kMicrosecond);

void BM_GridHitTest(benchmark::State& state) {
    GridFrame f(static_cast<int>(state.range(0)), state.range(1) != 0);
    int i = 0;
    for (auto _ : state) {
        const TGridCoord c = f.grid->MouseCoord((i * 37) % 640, (i * 53) % 400);
        benchmark::DoNotOptimize(c);
        ++i;
    }
}
BENCHMARK(BM_GridHitTest)->Apply(Args);

}  // namespace
