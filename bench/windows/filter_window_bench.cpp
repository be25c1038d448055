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

#include "bench/windows/window_bench_model.h"
#include "host/core/host.h"
#include "plugin/gui/gui_filter.h"
#include "plugin/gui/gui_results.h"
#include "plugin/query/field_values.h"
#include "plugin/query/filter_engine.h"

namespace {

using window_bench::check_count;

constexpr std::size_t kObjects = 100000;

std::unique_ptr<host::Model> filter_model(std::size_t count) {
    auto m = std::make_unique<host::Model>();
    const char* wall = m->entity("IFCWALL", u"IfcWall");
    const char* slab = m->entity("IFCSLAB", u"IfcSlab");
    const char16_t* materials[4] = {u"Concrete", u"Brick", u"Steel", u"Gypsum"};
    for (std::size_t i = 0; i < count; ++i) {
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

// The filter window shown over this file's model.
Tfrm_filter& filter_window() {
    window_bench::WindowBench& b = window_bench::bench();
    b.with_model(kObjects, filter_model);
    return b.open_as<Tfrm_filter>(RibbonWindow::filter);
}

// Walls 100 mm to 400 mm wide with concrete in them: about a fifth of the objects match.
const std::vector<Filter> kConditions = {
    {FIELD_NAME, u"Name", OP_CONTAINS, u"wall"},
    {FIELD_PROPERTY, u"Width", OP_GREATER, u"100"},
    {FIELD_MATERIAL, u"Material", OP_EQUAL, u"Concrete"},
};

// Objects i with i % 4 != 0 (a wall), i % 1000 > 200 (wider than 100) and concrete first
// (i % 4 == 0) or second (i % 3 == 0 and i % 4 == 3).
double expected_matches() {
    double n = 0;
    for (std::size_t i = 0; i < kObjects; ++i)
        if (i % 4 == 3 && i % 3 == 0 && i % 1000 > 200) ++n;
    return n;
}

FilterRun engine_run() {
    return run_filter(window_bench::bench().plugin->query_scope(), kConditions, FilterOptions{});
}

void BM_FilterWindowThreeConditions(benchmark::State& state) {
    Tfrm_filter& w = filter_window();
    for (auto _ : state) {
        w.load_rows(false, kConditions);
        window_bench::bench().driver.ProcessMessages();  // the grid and the results painted
    }
    // The matches and the rest, each a group.
    check_count(state, "groups", w.results->grid->GetRowCount(), 2);
    check_count(state, "objects", static_cast<double>(window_bench::bench().plugin->objects.size()),
                static_cast<double>(kObjects));
}

void BM_FilterEngineThreeConditions(benchmark::State& state) {
    filter_window();
    FilterRun run;
    for (auto _ : state) {
        run = engine_run();
        benchmark::DoNotOptimize(run.matches.data());
    }
    check_count(state, "matches", static_cast<double>(run.matches.size()), expected_matches());
}

// The property of the value list: 0 Width (1,000 values), 1 Mark (a value per object).
const char16_t* value_property(std::int64_t which) { return which == 0 ? u"Width" : u"Mark"; }
double expected_values(std::int64_t which) { return which == 0 ? 1000 : static_cast<double>(kObjects); }

void BM_FilterValueList(benchmark::State& state) {
    Tfrm_filter& w = filter_window();
    w.load_rows(false, {{FIELD_PROPERTY, value_property(state.range(1)), OP_EQUAL, u""}});
    TDriver& d = window_bench::bench().driver;
    d.ProcessMessages();
    double values = 0;
    for (auto _ : state) {
        // The value cell's editor, then its list opened by its button, painted.
        w.grid->SetFocus();
        w.grid->FocusCell(2, 1, true);
        d.PressKey(VK_RETURN);
        const TRect b = w.cmb_value->ButtonRect();
        d.Click(w.cmb_value, TPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
        d.ProcessMessages();
        state.PauseTiming();
        values = w.cmb_value->Items->Count();
        d.PressKey(VK_ESCAPE);  // the list
        d.PressKey(VK_ESCAPE);  // the editor
        d.ProcessMessages();
        state.ResumeTiming();
    }
    check_count(state, "values", values, expected_values(state.range(1)));
}

void BM_FieldValuesEngine(benchmark::State& state) {
    filter_window();
    Plugin& plugin = *window_bench::bench().plugin;
    std::vector<UnicodeString> values;
    for (auto _ : state) {
        values = collect_field_values(plugin.query_scope(), FIELD_PROPERTY, value_property(state.range(1)), false);
        benchmark::DoNotOptimize(values.data());
    }
    check_count(state, "values", static_cast<double>(values.size()), expected_values(state.range(1)));
}

BENCHMARK(BM_FilterWindowThreeConditions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterEngineThreeConditions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterValueList)->Args({static_cast<std::int64_t>(kObjects), 0})->Args({static_cast<std::int64_t>(kObjects), 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldValuesEngine)->Args({static_cast<std::int64_t>(kObjects), 0})->Args({static_cast<std::int64_t>(kObjects), 1})->Unit(benchmark::kMillisecond);

}  // namespace
