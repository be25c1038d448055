// A tree grid with 100,000 object rows under one group, and with 100,000 single-object groups:
// rebuilding the rows, expanding and collapsing everything, one sign click (one group of 100,000
// rows expanded or collapsed and repainted), painting one screen, and selecting the last node.
// Painting one screen is measured at 1,000 and 100,000 rows: the two should agree within 20%.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "components/cmpt/grids/vo_tree_grid.h"
#include "platform/automation/driver.h"
#include "platform/vcl/form.h"

namespace {

class TBenchTreeGrid : public VO_tree_grid {
public:
    using VO_tree_grid::VO_tree_grid;
    using VO_tree_grid::MouseDown;
};

// shape 0: one group with n objects; shape 1: n groups with one object each.
struct TreeFrame {
    TDriver driver;
    std::unique_ptr<TForm> form;
    TBenchTreeGrid* grid = nullptr;
    std::unique_ptr<Smp_Node> first;
    Smp_Node* lastNode = nullptr;

    TreeFrame(int n, int shape) {
        form = std::make_unique<TForm>(nullptr, 0);
        form->SetClientSize(640, 400);
        grid = new TBenchTreeGrid(form.get());
        grid->SetBounds(0, 0, 640, 400);
        grid->Parent = form.get();
        GRID_COLUMN cols[3] = {{"m", u"", u"", 20, false}, {"n", u"Name", u"", 300, false}, {"t", u"Type", u"", 200, false}};
        INIT_GRID rec;
        rec.ColCount = 3;
        rec.RowCount = 2;
        rec.FixedRows = 1;
        rec.TreeColId = 1;
        grid->OnCellData = [](TObject*, GridCellData& c) {
            if (c.node && c.colId > 0) c.text = Utf8ToUtf16(std::to_string(reinterpret_cast<std::uintptr_t>(c.node) % 100000));
        };
        first = std::make_unique<Smp_Node>();
        if (shape == 0) {
            for (int i = 0; i < n; ++i) lastNode = first->add_child(new Smp_Node());
        } else {
            Smp_Node* last = first.get();
            first->add_child(new Smp_Node());
            for (int i = 1; i < n; ++i) {
                last = last->add_next(new Smp_Node());
                lastNode = last->add_child(new Smp_Node());
            }
        }
        grid->init_grid(&rec, cols, first.get(), false);
        grid->change_all_state(true);
        form->Show();
        driver.ProcessMessages();
    }
    ~TreeFrame() {
        grid->ClearRoots();
        // The groups after the first are siblings of the first: free them before it.
        while (first->next) delete first->next;
    }
};

void TreeArgs(benchmark::internal::Benchmark* b) {
    for (int shape = 0; shape <= 1; ++shape) b->Args({100000, shape});
    b->ArgNames({"n", "groups"});
}

void BM_TreeForceRedraw(benchmark::State& state) {
    TreeFrame f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) f.grid->ForceRedraw(true);
}
BENCHMARK(BM_TreeForceRedraw)->Apply(TreeArgs)->Unit(benchmark::kMillisecond);

void BM_TreeExpandCollapseAll(benchmark::State& state) {
    TreeFrame f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bool expand = false;
    for (auto _ : state) {
        f.grid->change_all_state(expand);
        expand = !expand;
    }
}
BENCHMARK(BM_TreeExpandCollapseAll)->Apply(TreeArgs)->Unit(benchmark::kMillisecond);

// One click on the sign of the group of 100,000 objects, and the repaint that follows.
void BM_TreeSignClickAndRepaint(benchmark::State& state) {
    TreeFrame f(static_cast<int>(state.range(0)), 0);
    const TRect r = f.grid->CellRect(1, 1);
    const int x = r.Left + f.grid->GetNodeOffset(f.first.get(), true) - 5;
    for (auto _ : state) {
        f.grid->MouseDown(mbLeft, TShiftState(), x, r.Top + 5);
        f.driver.ProcessMessages();
    }
}
BENCHMARK(BM_TreeSignClickAndRepaint)->Arg(100000)->Unit(benchmark::kMillisecond);

// One screen painted: the floor is the same screen over 1,000 rows.
void BM_TreePaintScreen(benchmark::State& state) {
    TreeFrame f(static_cast<int>(state.range(0)), 0);
    f.grid->SetTopRow(f.grid->GetRowCount() / 2);
    f.driver.ProcessMessages();
    for (auto _ : state) {
        f.grid->Invalidate();
        f.driver.ProcessMessages();
    }
}
BENCHMARK(BM_TreePaintScreen)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_TreeSelectLastNode(benchmark::State& state) {
    TreeFrame f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        f.grid->SelectRow(1);
        f.grid->select_node(f.lastNode, false, false);
    }
}
BENCHMARK(BM_TreeSelectLastNode)->Apply(TreeArgs)->Unit(benchmark::kMicrosecond);

}  // namespace
