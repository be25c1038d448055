// Cost of one frame of the library's standard grid (8 columns, the focused row in the focus
// gradient, checked rows in the selection gradient, sub-texts and wrapped texts, rows measured from
// their cells) at 1,000 and 1,000,000 rows: a full repaint, a scroll by one row with its repaint,
// and a click that moves the current row. The figures of both sizes should agree within 20%; the
// idle frame (the message loop with nothing to paint) is the floor.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "components/cmpt/grids/vo_standard_grid.h"
#include "platform/automation/driver.h"
#include "platform/graphics/text_engine.h"
#include "platform/vcl/form.h"

namespace {

struct StandardGridFrame {
    std::array<std::unique_ptr<TFont>, 3> fonts;
    std::array<VO_FONT, 3> fontTable;
    std::array<TEXT_ELEM, 20> elems;
    TDriver driver;
    std::unique_ptr<TForm> form;
    VO_standard_grid* grid = nullptr;

    explicit StandardGridFrame(int rows) {
        for (size_t i = 0; i < fonts.size(); ++i) {
            fonts[i] = std::make_unique<TFont>();
            if (i == 1) fonts[i]->SetStyle(TFontStyles(fsBold));
            const TTextMetric m = DefaultTextEngine()->GetTextMetrics(fonts[i]->Data());
            fontTable[i] = VO_FONT{fonts[i].get(), m.tmHeight, m.tmAveCharWidth};
        }
        elems.fill(TEXT_ELEM{"cell", 0, 0, clBlack, clWhite});
        elems[elem_header] = TEXT_ELEM{"header", 0, 1, clBtnText, clBtnFace};
        elems[elem_sub_text] = TEXT_ELEM{"sub", 0, 2, clGray, clWhite};
        VO_standard_grid::DefaultFontTable = fontTable.data();
        VO_standard_grid::DefaultTextElemTable = elems.data();

        form = std::make_unique<TForm>(nullptr, 0);
        form->SetClientSize(800, 480);
        grid = new VO_standard_grid(form.get());
        grid->SetBounds(0, 0, 800, 480);
        grid->ColCount = 8;
        grid->RowCount = rows;
        grid->DefaultColWidth = 96;
        grid->Options = grid->GetOptions() << goRowSelect;
        grid->UseChecksOptions = TChecksOptions{ucDrawCheck, ucDrawSelected};
        grid->OnCellData = [](TObject*, GridCellData& c) {
            if (c.row == 0) {
                c.text = u"Column " + Utf8ToUtf16(std::to_string(c.col));
                return;
            }
            switch (c.col) {
            case 0: break;
            case 1:
                c.text = u"Object " + Utf8ToUtf16(std::to_string(c.row));
                c.subText = u"IfcWall #" + Utf8ToUtf16(std::to_string(c.row * 7));
                break;
            case 2: c.text = u"A note long enough to wrap onto a second line " + Utf8ToUtf16(std::to_string(c.row % 50)); break;
            default: c.text = Utf8ToUtf16(std::to_string(c.row * 31 + c.col)); break;
            }
        };
        grid->Parent = form.get();
        form->Show();
        grid->SetFocus();
        grid->TopRow = rows / 2;
        grid->Row = rows / 2 + 1;
        driver.ProcessMessages();
    }

    ~StandardGridFrame() {
        form.reset();
        driver.ProcessMessages();
        VO_standard_grid::DefaultFontTable = nullptr;
        VO_standard_grid::DefaultTextElemTable = nullptr;
    }

    TPoint In(int col, int row) const {
        const TRect r = grid->CellRect(col, row);
        return TPoint(r.Left + 5, r.Top + 5);
    }
};

void Rows(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(1000000)->ArgName("rows")->Unit(benchmark::kMicrosecond); }

void BM_StandardGridIdleFrame(benchmark::State& state) {
    StandardGridFrame f(static_cast<int>(state.range(0)));
    for (auto _ : state) f.driver.ProcessMessages();
}
BENCHMARK(BM_StandardGridIdleFrame)->Apply(Rows);

void BM_StandardGridPaintFrame(benchmark::State& state) {
    StandardGridFrame f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.grid->Invalidate();
        f.driver.ProcessMessages();
    }
}
BENCHMARK(BM_StandardGridPaintFrame)->Apply(Rows);

void BM_StandardGridScrollFrame(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    StandardGridFrame f(rows);
    const int start = rows / 2;
    int step = 0;
    for (auto _ : state) {
        // Down one row per frame, back to the start every 200 frames.
        f.grid->TopRow = start + (step++ % 200);
        f.driver.ProcessMessages();
    }
}
BENCHMARK(BM_StandardGridScrollFrame)->Apply(Rows);

void BM_StandardGridClickFrame(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    StandardGridFrame f(rows);
    const int top = f.grid->GetTopRow();
    int step = 0;
    for (auto _ : state) {
        // An unchecked data cell of another row, nothing checked: the current row moves.
        f.driver.Click(f.grid, f.In(3, top + 1 + (step++ % 2) * 2));
    }
    if (f.grid->IsChecked()) state.SkipWithError("a click checked a row");
}
BENCHMARK(BM_StandardGridClickFrame)->Apply(Rows);

}  // namespace
