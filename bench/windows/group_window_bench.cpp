// The group window on a generated model of 100,000 objects, through to the painted results: a
// grouping by name (100,000 single-object groups), a grouping by entity type (three groups) and
// the expansion of one group of 100,000 objects. Beside each, the grouping engine's own run of
// the same request (BM_*Engine), the reference the window is measured against.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/core/host.h"
#include "platform/automation/driver.h"
#include "plugin/gui/gui_group.h"
#include "plugin/gui/gui_results.h"
#include "plugin/gui/ribbon_windows.h"
#include "plugin/host_api.h"
#include "plugin/plugin.h"
#include "plugin/query/grouping_engine.h"
#include "tests/plugin/query/query_texts.h"

namespace {

const char module_anchor = 0;
constexpr int kObjects = 100000;

// Every object has a name of its own, one of three entities and the same description.
std::unique_ptr<host::Model> generate() {
    auto m = std::make_unique<host::Model>();
    const char* entities[3] = {m->entity("IFCWALL", u"IfcWall"), m->entity("IFCSLAB", u"IfcSlab"),
                               m->entity("IFCBEAM", u"IfcBeam")};
    const host::Text description = m->text(u"Type A");
    for (int i = 0; i < kObjects; ++i) {
        host::Object& o = m->add_object(static_cast<object_id>(1000 + i));
        o.entity = entities[i % 3];
        o.name = m->text(u"Element " + Utf8ToUtf16(std::to_string(i)));
        o.description = description;
    }
    return m;
}

// One plug-in object with its group window shown over the generated model.
struct Bench {
    TDriver driver;
    Plugin plugin{&module_anchor};
    Tfrm_group* window = nullptr;

    Bench() {
        resolve_host_api();
        plugin.handle = host::Host::instance().new_plugin_slot();
        plugin.all_objects_id = host::kAllObjectsId;
        plugin.selection_id = host::kSelectionId;
        query_test::set_query_texts(plugin.texts);
        install_ribbon_windows(plugin);
        window = dynamic_cast<Tfrm_group*>(ribbon_windows(plugin)->make_window(WindowSlot::group));
        window->Show();
        driver.ProcessMessages();
    }
    // The viewer holds this file's model (other benchmarks of the program may have put theirs).
    Bench& ready() {
        if (model != &host::Host::instance().model()) {
            host::Host::instance().set_model(generate());
            model = &host::Host::instance().model();
            plugin.property_names.clear();
            plugin.collect_property_names();
        }
        return *this;
    }
    const host::Model* model = nullptr;
    // Chooses the field as the list's click would, and lets the window paint the results.
    void choose(int field) {
        window->cmb_property->ItemIndex = field;
        window->cmb_property->OnChange(window->cmb_property);
        driver.ProcessMessages();
    }
    GroupRun engine(int field) {
        GroupRequest request;
        request.item_index = field;
        request.text = plugin.property_names[static_cast<size_t>(field)];
        return run_grouping(plugin.query_scope(), request);
    }
};

Bench& bench() {
    static Bench instance;
    return instance.ready();
}

void BM_GroupWindow(benchmark::State& state) {
    Bench& b = bench();
    const int field = static_cast<int>(state.range(0));
    for (auto _ : state) b.choose(field);
    state.counters["groups"] = static_cast<double>(b.window->groups.size());
}

void BM_GroupEngine(benchmark::State& state) {
    Bench& b = bench();
    const int field = static_cast<int>(state.range(0));
    size_t groups = 0;
    for (auto _ : state) {
        groups = b.engine(field).groups.size();
        benchmark::DoNotOptimize(groups);
    }
    state.counters["groups"] = static_cast<double>(groups);
}

// The one group of the description field holds every object: clicking it and pressing
// Shift+Right shows its 100,000 rows; Shift+Left folds it again outside the timing.
void BM_ExpandGroupWindow(benchmark::State& state) {
    Bench& b = bench();
    b.choose(GROUP_BY_DESCRIPTION);
    VO_tree_grid* grid = b.window->results->grid;
    const TRect first = grid->CellRect(1, 0);
    b.driver.Click(grid, TPoint(first.Left + 40, (first.Top + first.Bottom) / 2));
    b.driver.ProcessMessages();
    for (auto _ : state) {
        b.driver.PressKey(VK_RIGHT, TShiftState{ssShift});
        b.driver.ProcessMessages();
        state.PauseTiming();
        state.counters["rows"] = grid->GetRowCount();
        b.driver.PressKey(VK_LEFT, TShiftState{ssShift});
        b.driver.ProcessMessages();
        state.ResumeTiming();
    }
}

void BM_ExpandGroupEngine(benchmark::State& state) { BM_GroupEngine(state); }

}  // namespace

BENCHMARK(BM_GroupWindow)->Name("BM_GroupWindow/name")->Arg(GROUP_BY_NAME)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupEngine)->Name("BM_GroupEngine/name")->Arg(GROUP_BY_NAME)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupWindow)->Name("BM_GroupWindow/entity")->Arg(GROUP_BY_ENTITY)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupEngine)->Name("BM_GroupEngine/entity")->Arg(GROUP_BY_ENTITY)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandGroupWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandGroupEngine)->Arg(GROUP_BY_DESCRIPTION)->Unit(benchmark::kMillisecond);
