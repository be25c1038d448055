// The library's shared drawing against what it stands on: a mark-up cell text against the same
// words drawn plain, a 15-band gradient against one solid fill, and the lines of a deep tree row
// (also when many hidden siblings follow) against one line.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "components/cmpt/controls/cmpt_drawing.h"
#include "platform/graphics/image_canvas.h"

namespace {

const std::u16string kPlain = u"Wall 12 load bearing external concrete 240 mm";
const std::u16string kMarkUp = u"<b>Wall 12</b> load bearing <font color=#CC0000>external</font> <i>concrete</i> 240 mm";

struct Surface {
    TImageCanvas canvas{400, 400};
    HDC dc = canvas.Handle;
};

void BM_PlainCellText(benchmark::State& state) {
    Surface s;
    for (auto _ : state) {
        TRect r(0, 0, 300, 20);
        benchmark::DoNotOptimize(DrawTextW(s.dc, kPlain.c_str(), int(kPlain.size()), &r, DT_SINGLELINE | DT_NOPREFIX));
    }
}
BENCHMARK(BM_PlainCellText);

void BM_MarkUpCellText(benchmark::State& state) {
    Surface s;
    for (auto _ : state) {
        TRect r(0, 0, 300, 20);
        benchmark::DoNotOptimize(DrawHTML(s.dc, kMarkUp.c_str(), int(kMarkUp.size()), &r, DT_SINGLELINE));
    }
}
BENCHMARK(BM_MarkUpCellText);

void BM_SolidFill(benchmark::State& state) {
    Surface s;
    const TRect r(0, 0, 300, static_cast<int>(state.range(0)));
    for (auto _ : state) fillSolidRect(s.dc, &r, 0x42AEFE);
}
BENCHMARK(BM_SolidFill)->Arg(20)->Arg(400);

void BM_Gradient(benchmark::State& state) {
    Surface s;
    const TRect r(0, 0, 300, static_cast<int>(state.range(0)));
    for (auto _ : state) fillGradient(s.dc, &r, 0xEBFDFF, 0x59DAFF);
}
BENCHMARK(BM_Gradient)->Arg(20)->Arg(400);

void BM_OneLine(benchmark::State& state) {
    Surface s;
    for (auto _ : state) drawHLine(s.dc, 0, 10, 300, clSilver);
}
BENCHMARK(BM_OneLine);

// A row eight levels deep, each level followed by `hidden` hidden siblings and one shown one.
void BM_TreeRowLines(benchmark::State& state) {
    const int hidden = static_cast<int>(state.range(0));
    Surface s;
    auto* root = new Smp_Node;
    Smp_Node* node = root;
    for (int level = 0; level < 8; ++level) {
        Smp_Node* child = node->add_child(new Smp_Node);
        for (int i = 0; i < hidden; ++i) node->add_child(new Smp_Node)->flags |= SMP_HIDDEN;
        node->add_child(new Smp_Node);
        node->set_expanded(true);
        node = child;
    }
    for (auto _ : state) drawTreeLines(s.dc, node, nullptr, TRect(0, 100, 300, 118), root, true, 0, false);
    delete root;
}
BENCHMARK(BM_TreeRowLines)->Arg(0)->Arg(1000);

} // namespace
