// The group window on a generated model of 100,000 objects, through to the painted results: a
// grouping by name (100,000 single-object groups), a grouping by entity type (three groups) and
// the expansion of one group of 100,000 objects. Beside each, the grouping engine's own run of
// the same request (BM_*Engine), the reference the window is measured against.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/windows/window_bench_model.h"
#include "host/core/host.h"
#include "plugin/gui/gui_group.h"
#include "plugin/gui/gui_results.h"
#include "plugin/query/grouping_engine.h"

namespace {

using window_bench::check_count;

constexpr std::size_t kGroupObjects = 100000;

// Every object has a name of its own, one of three entities and the same description.
std::unique_ptr<host::Model> group_model(std::size_t count) {
    auto m = std::make_unique<host::Model>();
    const char* entities[3] = {m->entity("IFCWALL", u"IfcWall"), m->entity("IFCSLAB", u"IfcSlab"),
                               m->entity("IFCBEAM", u"IfcBeam")};
    const host::Text description = m->text(u"Type A");
    for (std::size_t i = 0; i < count; ++i) {
        host::Object& o = m->add_object(static_cast<object_id>(1000 + i));
        o.entity = entities[i % 3];
        o.name = m->text(u"Element " + Utf8ToUtf16(std::to_string(i)));
        o.description = description;
    }
    return m;
}

// The groups each field gives on that model.
double expected_groups(int field) {
    if (field == GROUP_BY_NAME) return static_cast<double>(kGroupObjects);
    return field == GROUP_BY_ENTITY ? 3 : 1;
}

// The group window shown over this file's model, with nothing expanded.
Tfrm_group& group_window() {
    window_bench::WindowBench& b = window_bench::bench();
    b.with_model(kGroupObjects, group_model);
    return b.open_as<Tfrm_group>(RibbonWindow::group);
}

// Chooses the field as the list's click would, and lets the window paint the results.
void choose(Tfrm_group& window, int field) {
    window.cmb_property->ItemIndex = field;
    window.cmb_property->OnChange(window.cmb_property);
    window_bench::bench().driver.ProcessMessages();
}

// The run into a list kept between runs, as the window runs it.
const GroupList& engine(int field) {
    Plugin& plugin = *window_bench::bench().plugin;
    GroupRequest request;
    request.item_index = field;
    request.text = plugin.property_names[static_cast<size_t>(field)];
    static GroupList list;
    run_grouping(plugin.query_scope(), request, list);
    return list;
}

void BM_GroupWindow(benchmark::State& state) {
    Tfrm_group& window = group_window();
    const int field = static_cast<int>(state.range(0));
    for (auto _ : state) choose(window, field);
    check_count(state, "groups", static_cast<double>(window.last_run.groups.size()), expected_groups(field));
}

void BM_GroupEngine(benchmark::State& state) {
    group_window();
    const int field = static_cast<int>(state.range(0));
    size_t groups = 0;
    for (auto _ : state) {
        groups = engine(field).groups.size();
        benchmark::DoNotOptimize(groups);
    }
    check_count(state, "groups", static_cast<double>(groups), expected_groups(field));
}

// The one group of the description field holds every object: clicking it and pressing
// Shift+Right shows its 100,000 rows; Shift+Left folds it again outside the timing.
void BM_ExpandGroupWindow(benchmark::State& state) {
    Tfrm_group& window = group_window();
    TDriver& driver = window_bench::bench().driver;
    choose(window, GROUP_BY_DESCRIPTION);
    VO_tree_grid* grid = window.results->grid;
    const TRect first = grid->CellRect(1, 0);
    driver.Click(grid, TPoint(first.Left + 40, (first.Top + first.Bottom) / 2));
    driver.ProcessMessages();
    double rows = 0;
    for (auto _ : state) {
        driver.PressKey(VK_RIGHT, TShiftState{ssShift});
        driver.ProcessMessages();
        state.PauseTiming();
        rows = grid->GetRowCount();
        driver.PressKey(VK_LEFT, TShiftState{ssShift});
        driver.ProcessMessages();
        state.ResumeTiming();
    }
    // The group's row and one row per object.
    check_count(state, "rows", rows, static_cast<double>(kGroupObjects) + 1);
}

void BM_ExpandGroupEngine(benchmark::State& state) { BM_GroupEngine(state); }

}  // namespace

BENCHMARK(BM_GroupWindow)->Name("BM_GroupWindow/name")->Arg(GROUP_BY_NAME)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupEngine)->Name("BM_GroupEngine/name")->Arg(GROUP_BY_NAME)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupWindow)->Name("BM_GroupWindow/entity")->Arg(GROUP_BY_ENTITY)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupEngine)->Name("BM_GroupEngine/entity")->Arg(GROUP_BY_ENTITY)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandGroupWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandGroupEngine)->Arg(GROUP_BY_DESCRIPTION)->Unit(benchmark::kMillisecond);
