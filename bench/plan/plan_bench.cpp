// Cost of the schedule chart at 1,000 and 100,000 rows (one to three works a row, a link for
// every ten rows), 1,600 x 900 pixels on the day scale: the rebuild from the tree, a full render
// of one screen, a frame after scrolling by one row, and a frame while the mouse hovers over the
// day row of the header. The render's figures of both sizes should agree within 20%; the idle
// frame (the message loop with nothing to paint) and the frame that only copies the last picture
// (as during a drag) are the floor.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "components/cmpt/plan/vo_plan.h"
#include "platform/automation/driver.h"
#include "platform/vcl/form.h"

namespace {

using namespace VO;

constexpr int kGroupSize = 100;  // a summary row and its 99 tasks

// Works of row i: a summary over the group of a node with children, else one to three bars (and
// now and then a milestone), a day later for each row of the group.
void works_of(const TRow* row, std::vector<TWork>& works) {
    const int i = row->index;
    const int base = i % kGroupSize + (i / kGroupSize) % 7;
    if (row->node->first_child) {
        works.push_back(TWork{base, base + 60, 0xC08040, 1, nullptr, i * 4});
        return;
    }
    const int n = 1 + i % 3;
    for (int k = 0; k < n; ++k) {
        const int first = base + k * 9;
        const int last = (i + k) % 17 == 0 ? first : first + 3 + (i + k) % 6;
        TWork w{first, last, 0x3CA0E0 + k * 0x102000, 0, nullptr, i * 4 + k};
        w.critical = (i + k) % 13 == 0;
        w.deadline = (i + k) % 11 == 0 ? first + 2 : 0;
        works.push_back(w);
    }
}

struct PlanFrame {
    TDriver driver;
    std::unique_ptr<TForm> form;
    TPlan* plan = nullptr;
    std::unique_ptr<Smp_Node_Ex> tree;
    int rowCount;

    explicit PlanFrame(int rows) : rowCount(rows) {
        tree = std::make_unique<Smp_Node_Ex>(1);
        Smp_Node_Ex* group = nullptr;
        for (int i = 1; i < rows; ++i) {
            auto* n = new Smp_Node_Ex(i + 1);
            if ((i - 1) % kGroupSize == 0) {
                tree->add_child(n);
                group = n;
                group->set_expanded(true);
            } else {
                group->add_child(n);
            }
        }
        tree->set_expanded(true);

        form = std::make_unique<TForm>(nullptr, 0);
        form->SetClientSize(1620, 920);
        plan = new TPlan(form.get());
        plan->SetBounds(10, 10, 1602, 902);
        for (const auto& [caption, width, treeColumn] :
             {std::tuple{u"Task", 220, true}, std::tuple{u"Start", 80, false}, std::tuple{u"Days", 50, false}}) {
            TColumn* c = plan->Columns->Add();
            c->fixedWidth = width;
            c->Caption = caption;
            c->DrawTree = treeColumn;
        }
        plan->baseDate = 46083;
        plan->OnGetWorks = [](TObject*, TRow* row) { works_of(row, row->works); };
        plan->OnGetLinks = [](TObject*, TLinks& links) {
            const TRows& rows = links.plan->rows;
            for (int i = 1; i + 3 < rows.count(); i += 10) {
                TRow* a = rows[static_cast<size_t>(i)];
                TRow* b = rows[static_cast<size_t>(i + 1 + i % 3)];
                auto* l = new TLink;
                l->first = TLinkEnd{ltStop, a->works[0].lastDay, a->index, &a->works[0]};
                l->second = TLinkEnd{ltStart, b->works[0].firstDay, b->index, &b->works[0]};
                l->lag = l->second.day - l->first.day;
                l->color = 0x606060;
                l->markNonWorking = i % 20 == 1;
                links.add(l);
            }
        };
        plan->OnCellSetData = [](TObject*, TCell& cell) {
            const TWork& w = cell.row->works.empty() ? TWork{} : cell.row->works[0];
            switch (cell.column->Index()) {
            case 0: cell.text = u"Task " + Utf8ToUtf16(std::to_string(cell.row->nodeId)); break;
            case 1: cell.text = Utf8ToUtf16(std::to_string(w.firstDay)); break;
            default: cell.text = Utf8ToUtf16(std::to_string(w.lastDay - w.firstDay)); break;
            }
            if (w.kind == 1) cell.fontStyle = TFontStyles(fsBold);
        };
        plan->Parent = form.get();
        form->Show();
        plan->days.setMax(500);
        plan->setRoot(tree.get());
        // The middle of the chart, at the days of its rows.
        plan->rows.setPosition(rows / 2);
        plan->days.setPosition(rows / 2 % kGroupSize);
        plan->currentRow = plan->rows[static_cast<size_t>(rows / 2 + 3)];
        driver.ProcessMessages();
    }

    ~PlanFrame() {
        form.reset();
        driver.ProcessMessages();
    }
};

void Rows(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(100000)->ArgName("rows")->Unit(benchmark::kMillisecond); }

void BM_PlanIdleFrame(benchmark::State& state) {
    PlanFrame f(static_cast<int>(state.range(0)));
    for (auto _ : state) f.driver.ProcessMessages();
}
BENCHMARK(BM_PlanIdleFrame)->Apply(Rows);

void BM_PlanReusedFrame(benchmark::State& state) {
    PlanFrame f(static_cast<int>(state.range(0)));
    f.plan->mouseState = msWorkMove;
    for (auto _ : state) {
        f.plan->Invalidate();
        f.driver.ProcessMessages();
    }
}
BENCHMARK(BM_PlanReusedFrame)->Apply(Rows);

void BM_PlanSetRoot(benchmark::State& state) {
    PlanFrame f(static_cast<int>(state.range(0)));
    for (auto _ : state) f.plan->setRoot(f.tree.get());
    state.counters["links"] = f.plan->links.count();
}
BENCHMARK(BM_PlanSetRoot)->Apply(Rows);

void BM_PlanFullRender(benchmark::State& state) {
    PlanFrame f(static_cast<int>(state.range(0)));
    for (auto _ : state) f.plan->render();
}
BENCHMARK(BM_PlanFullRender)->Apply(Rows);

void BM_PlanScrollOneRowFrame(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    PlanFrame f(rows);
    const int start = rows / 2;
    int step = 0;
    for (auto _ : state) {
        // Down one row per frame, back to the start every 200 frames.
        f.plan->rows.setPosition(start + (step++ % 200));
        f.driver.ProcessMessages();
    }
}
BENCHMARK(BM_PlanScrollOneRowFrame)->Apply(Rows);

void BM_PlanDayHoverFrame(benchmark::State& state) {
    PlanFrame f(static_cast<int>(state.range(0)));
    const int y = f.plan->Columns->headerHeight * 3 / 4;
    int step = 0;
    for (auto _ : state) {
        // Across the day row, a day further each frame.
        const int x = f.plan->x(f.plan->days.first + 2 + (step++ % 40)) + 5;
        f.driver.MoveMouse(f.plan, TPoint(x, y));
        f.plan->mouseState = msDayHover;
        f.plan->hoverDay = f.plan->dayAt(x);
        f.plan->hoverText = f.plan->axis().hoverText(f.plan->hoverDay, f.plan->days.dayWidth);
        f.plan->invalidateSpan(TPoint(f.plan->Columns->totalWidth, 0), TPoint(f.plan->clientWidth, y + 20));
        f.driver.ProcessMessages();
    }
}
BENCHMARK(BM_PlanDayHoverFrame)->Apply(Rows);

}  // namespace
