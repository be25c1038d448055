// Cost of the drawing work a grid does per cell and per repaint, with the real text engine.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/graphics/image_canvas.h"

namespace {

const UnicodeString kCellText = u"IfcWallStandardCase";

void BM_MeasureShortTextCached(benchmark::State& state) {
    TImageCanvas canvas(10, 10);
    for (auto _ : state) benchmark::DoNotOptimize(canvas.TextWidth(kCellText));
}
BENCHMARK(BM_MeasureShortTextCached);

void BM_MeasureShortTextFirstTime(benchmark::State& state) {
    TImageCanvas canvas(10, 10);
    long n = 0;
    for (auto _ : state) {
        // A new text every time: the cost of shaping, which the cache saves on repeats.
        benchmark::DoNotOptimize(canvas.TextWidth(kCellText + Utf8ToUtf16(std::to_string(n++))));
    }
}
BENCHMARK(BM_MeasureShortTextFirstTime);

void BM_DrawShortCellText(benchmark::State& state) {
    TImageCanvas canvas(200, 40);
    canvas.SetBkMode(TRANSPARENT);
    for (auto _ : state) {
        TRect r(2, 2, 150, 22);
        canvas.DrawText(kCellText, r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}
BENCHMARK(BM_DrawShortCellText);

// A cell's text of state.range(0) units (a name repeated), as a list cell (clipped, TextRect) and a
// tree row (ellipsis) draw it into 240 pixels. The short text is the floor: a long one should cost
// about the same. Counts the units the engine shaped per iteration.
UnicodeString LongName(long units) {
    const UnicodeString word = u"Ściana zewnętrzna 0123 ";
    UnicodeString s;
    s.reserve(static_cast<size_t>(units));
    while (static_cast<long>(s.size()) < units) s += word;
    s.resize(static_cast<size_t>(units));
    return s;
}

void ReportShaped(benchmark::State& state, TCanvas& canvas, std::uint64_t before) {
    state.counters["units/iter"] = benchmark::Counter(
        static_cast<double>(canvas.TextEngine().ShapedUnits() - before), benchmark::Counter::kAvgIterations);
}

void BM_ClipLongTextToCell(benchmark::State& state) {
    TImageCanvas canvas(300, 40);
    const UnicodeString text = LongName(state.range(0));
    const TRect cell(10, 10, 250, 30);
    const std::uint64_t before = canvas.TextEngine().ShapedUnits();
    for (auto _ : state) canvas.TextRect(cell, cell.Left + 4, cell.Top + 2, text);
    ReportShaped(state, canvas, before);
}
BENCHMARK(BM_ClipLongTextToCell)->Arg(19)->Arg(4 << 10)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMicrosecond);

void BM_EllipsisLongTextInCell(benchmark::State& state) {
    TImageCanvas canvas(300, 40);
    canvas.SetBkMode(TRANSPARENT);
    const UnicodeString text = LongName(state.range(0));
    const std::uint64_t before = canvas.TextEngine().ShapedUnits();
    for (auto _ : state) {
        TRect r(10, 10, 250, 30);
        canvas.DrawText(text, r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    ReportShaped(state, canvas, before);
}
BENCHMARK(BM_EllipsisLongTextInCell)->Arg(19)->Arg(4 << 10)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMicrosecond);

void BM_FillCellRect(benchmark::State& state) {
    TImageCanvas canvas(200, 40);
    canvas.SetBkColor(0xF0E0D0);
    const TRect r(0, 0, 160, 20);
    for (auto _ : state) canvas.ExtTextOut(0, 0, ETO_OPAQUE, &r, u"");
}
BENCHMARK(BM_FillCellRect);

// A full repaint of a 1000 x 700 canvas with 40 rows of 6 cells: background, grid lines and text.
void BM_FullGridRepaint(benchmark::State& state) {
    TImageCanvas canvas(1000, 700);
    const int rows = 40, cols = 6;
    const int rowHeight = 700 / rows, colWidth = 1000 / cols;
    std::vector<UnicodeString> texts;
    for (int i = 0; i < rows * cols; ++i) texts.push_back(u"Cell " + Utf8ToUtf16(std::to_string(i * 37)));
    for (auto _ : state) {
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < cols; ++col) {
                TRect cell(col * colWidth, row * rowHeight, (col + 1) * colWidth, (row + 1) * rowHeight);
                canvas.SetBkColor(row % 2 ? 0xFFFFFF : 0xF4F0EC);
                canvas.ExtTextOut(0, 0, ETO_OPAQUE, &cell, u"");
                canvas.Brush->Color = clBtnShadow;
                canvas.FillRect(TRect(cell.Left, cell.Bottom - 1, cell.Right, cell.Bottom));
                canvas.FillRect(TRect(cell.Right - 1, cell.Top, cell.Right, cell.Bottom));
                TRect text(cell.Left + 3, cell.Top, cell.Right - 3, cell.Bottom - 1);
                canvas.SetBkMode(TRANSPARENT);
                canvas.SetTextColor(0);
                canvas.DrawText(texts[static_cast<size_t>(row * cols + col)], text,
                                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
            }
        }
    }
}
BENCHMARK(BM_FullGridRepaint)->Unit(benchmark::kMillisecond);

} // namespace
