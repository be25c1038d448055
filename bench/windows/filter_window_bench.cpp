// The filter window, headless, on a generated model of 100,000 objects (each a wall or a slab
// with a name, one property set of two numbers and a text, and one or two materials):
//
// - BM_FilterWindowThreeConditions: three conditions put into the window (as a saved filter is
//   applied), the run and both groups painted in the results window; beside it
//   BM_FilterEngineThreeConditions, the engine's own run of the same conditions.
// - BM_FilterValueList: the value editor of a condition on a property that every object holds
//   opened, its distinct values listed and the open list painted (a number with 1,000 values,
//   and a text with a value of its own on every object); beside it BM_FieldValuesEngine, the
//   collection of the distinct values alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/core/host.h"
#include "platform/automation/driver.h"
#include "plugin/gui/gui_filter.h"
#include "plugin/gui/gui_results.h"
#include "plugin/host_api.h"
#include "plugin/plugin.h"
#include "plugin/query/field_values.h"
#include "plugin/query/filter_engine.h"
#include "tests/plugin/query/query_texts.h"

namespace {

const char module_anchor = 0;

std::unique_ptr<host::Model> generate(long count) {
    auto m = std::make_unique<host::Model>();
    const char* wall = m->entity("IFCWALL", u"IfcWall");
    const char* slab = m->entity("IFCSLAB", u"IfcSlab");
    const char16_t* materials[4] = {u"Concrete", u"Brick", u"Steel", u"Gypsum"};
    for (long i = 0; i < count; ++i) {
        host::Object& o = m->add_object(static_cast<object_id>(1000 + i));
        const bool is_wall = i % 4 != 0;
        o.entity = is_wall ? wall : slab;
        o.name = m->text_utf8((is_wall ? "Basic Wall " : "Floor ") + std::to_string(i % 500));
        host::PropertySet set{m->text(u"Qto_Base"), {}};
        set.properties.push_back({m->text(u"Width"), ARDV_VALUE_REAL, nullptr, static_cast<double>(i % 1000) * 0.5});
        set.properties.push_back({m->text(u"Height"), ARDV_VALUE_REAL, nullptr, 2500.0 + static_cast<double>(i % 7)});
        set.properties.push_back({m->text(u"Mark"), ARDV_VALUE_TEXT, m->text_utf8("M-" + std::to_string(i)), 0.0});
        o.property_sets.push_back(m->add_property_set(std::move(set)));
        o.materials.push_back(m->text(materials[i % 4]));
        if (i % 3 == 0) o.materials.push_back(m->text(materials[(i + 1) % 4]));
    }
    return m;
}

// One plug-in object and one shown filter window over one generated model.
struct Bench {
    Plugin plugin{&module_anchor};
    TDriver driver;
    std::unique_ptr<Tfrm_filter> window;
    const host::Model* model = nullptr;  // the model the window was made over

    Bench() {
        resolve_host_api();
        host::Host::instance().reset();
        plugin.handle = host::Host::instance().new_plugin_slot();
        query_test::set_query_texts(plugin.texts);
    }
    // The window over a model of `count` objects; made again when the viewer holds another model
    // (the program's other benchmarks set their own).
    Tfrm_filter& with_model(long count) {
        host::Host& host = host::Host::instance();
        if (!window || &host.model() != model || static_cast<long>(host.model().objects().size()) != count) {
            window.reset();
            host.set_model(generate(count));
            model = &host.model();
            plugin.property_names.clear();
            plugin.grouped_property_names.clear();
            plugin.collect_property_names();
            window = std::make_unique<Tfrm_filter>(&plugin);
            window->Show();
            driver.ProcessMessages();
        }
        return *window;
    }
};

Bench& bench() {
    static Bench b;
    return b;
}

// Walls 100 mm to 400 mm wide with concrete in them: about a fifth of the objects match.
const std::vector<Filter> kConditions = {
    {FIELD_NAME, u"Name", OP_CONTAINS, u"wall"},
    {FIELD_PROPERTY, u"Width", OP_GREATER, u"100"},
    {FIELD_MATERIAL, u"Material", OP_EQUAL, u"Concrete"},
};

void BM_FilterWindowThreeConditions(benchmark::State& state) {
    Tfrm_filter& w = bench().with_model(state.range(0));
    for (auto _ : state) {
        w.load_rows(false, kConditions);
        bench().driver.ProcessMessages();  // the grid and the results painted
    }
    VO_tree_grid* results = w.results->grid;
    state.counters["groups"] = results->GetRowCount();
    state.counters["objects"] = static_cast<double>(state.range(0));
}

void BM_FilterEngineThreeConditions(benchmark::State& state) {
    bench().with_model(state.range(0));
    Plugin& plugin = bench().plugin;
    FilterRun run;
    for (auto _ : state) {
        run = run_filter(plugin.query_scope(), kConditions, FilterOptions{});
        benchmark::DoNotOptimize(run.matches.data());
    }
    state.counters["matches"] = static_cast<double>(run.matches.size());
}

// The property of the value list: 0 Width (1,000 values), 1 Mark (a value per object).
const char16_t* value_property(std::int64_t which) { return which == 0 ? u"Width" : u"Mark"; }

void BM_FilterValueList(benchmark::State& state) {
    Tfrm_filter& w = bench().with_model(state.range(0));
    w.load_rows(false, {{FIELD_PROPERTY, value_property(state.range(1)), OP_EQUAL, u""}});
    TDriver& d = bench().driver;
    d.ProcessMessages();
    for (auto _ : state) {
        // The value cell's editor, then its list opened by its button, painted.
        w.grid->SetFocus();
        w.grid->FocusCell(2, 1, true);
        d.PressKey(VK_RETURN);
        const TRect b = w.cmb_value->ButtonRect();
        d.Click(w.cmb_value, TPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
        d.ProcessMessages();
        state.PauseTiming();
        d.PressKey(VK_ESCAPE);  // the list
        d.PressKey(VK_ESCAPE);  // the editor
        d.ProcessMessages();
        state.ResumeTiming();
    }
    state.counters["values"] = w.cmb_value->Items->Count();
}

void BM_FieldValuesEngine(benchmark::State& state) {
    bench().with_model(state.range(0));
    Plugin& plugin = bench().plugin;
    std::vector<UnicodeString> values;
    for (auto _ : state) {
        values = collect_field_values(plugin.query_scope(), FIELD_PROPERTY, value_property(state.range(1)), false);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["values"] = static_cast<double>(values.size());
}

BENCHMARK(BM_FilterWindowThreeConditions)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterEngineThreeConditions)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterValueList)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldValuesEngine)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
