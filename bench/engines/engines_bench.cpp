// The search, filter and grouping runs and the field catalogue over a generated model: every
// object has 4 property sets of 5 properties (text, real, integer, boolean values) and 2
// materials. Each benchmark runs at 10,000 and 100,000 objects; "per_object" is the time per
// object, which stays flat when the run is linear in the model.
//
// BM_SearchFloor is the floor for BM_Search: the same upper-case needle found by a plain scan
// of pre-upper-cased copies of exactly the texts that the search examines.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/model/generated_model.h"
#include "host/core/host.h"
#include "plugin/host_api.h"
#include "plugin/plugin.h"
#include "plugin/query/filter_engine.h"
#include "plugin/query/grouping_engine.h"
#include "plugin/query/host_lists.h"
#include "plugin/query/search_engine.h"
#include "plugin/query/text_match.h"
#include "plugin/query/value_text.h"
#include "tests/plugin/query/query_texts.h"

namespace {

const char module_anchor = 0;

using bench_model::generate;

// One plug-in object over one generated model; rebuilt when a benchmark asks for another size.
struct Bench {
    Plugin plugin{&module_anchor};
    std::size_t size = 0;

    Bench() {
        resolve_host_api();
        host::Host::instance().reset();
        plugin.handle = host::Host::instance().new_plugin_slot();
        query_test::set_query_texts(plugin.texts);
    }
    Plugin& with_model(std::size_t count) {
        if (size != count) {
            host::Host::instance().set_model(generate(count));
            size = count;
            plugin.property_names.clear();
            plugin.collect_property_names();
        }
        return plugin;
    }
};

Bench& bench() {
    static Bench instance;
    return instance;
}

void per_object(benchmark::State& state) {
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

const char16_t kNeedle[] = u"ref-4321";

void BM_Search(benchmark::State& state) {
    Plugin& plugin = bench().with_model(static_cast<std::size_t>(state.range(0)));
    const FindRequest request{kNeedle, FIND_ANYWHERE, false, false};
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = run_search(plugin, request).size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
    per_object(state);
}

void BM_SearchFloor(benchmark::State& state) {
    Plugin& plugin = bench().with_model(static_cast<std::size_t>(state.range(0)));
    // Exactly the texts the search examines, upper-cased once, outside the timing.
    std::vector<UnicodeString> texts;
    std::vector<object_id> ids;
    plugin.get_objects(ids, false, false, false, false);
    std::vector<viewer::ObjectInfo> infos(ids.size());
    host_api::get_object_info(plugin.handle, ids.data(), infos.data(), static_cast<int32_t>(ids.size()));
    HostRecords<viewer::PropertySet> sets;
    HostRecords<viewer::Property> properties;
    UnicodeString value;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        texts.push_back(FromPtr(infos[i].name));
        texts.push_back(FromPtr(infos[i].description));
        fetch_property_sets(plugin.handle, ids[i], sets);
        for (int32_t s = 0; s < sets.size(); ++s) {
            texts.push_back(FromPtr(sets[s].name));
            fetch_properties(plugin.handle, ids[i], s, properties);
            for (const viewer::Property& p : properties) {
                texts.push_back(FromPtr(p.name));
                property_value_text(p, plugin.texts.yes, plugin.texts.no, value);
                texts.push_back(value);
            }
        }
    }
    for (UnicodeString& t : texts) upper_case(t);
    UnicodeString needle = kNeedle;
    upper_case(needle);
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const UnicodeString& t : texts)
            if (t.find(needle) != UnicodeString::npos) ++hits;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
    per_object(state);
}

void BM_Filter(benchmark::State& state) {
    Plugin& plugin = bench().with_model(static_cast<std::size_t>(state.range(0)));
    const std::vector<Filter> conditions = {{FIELD_NAME, u"Name", OP_CONTAINS, u"exterior"},
                                            {FIELD_PROPERTY, u"Width1", OP_GREATER, u"100"},
                                            {FIELD_MATERIAL, u"Material", OP_EQUAL, u"Concrete"}};
    std::size_t matches = 0;
    for (auto _ : state) {
        const FilterRun run = run_filter(plugin, conditions, {});
        matches = run.matches.size();
        benchmark::DoNotOptimize(run.complement.data());
    }
    state.counters["matches"] = static_cast<double>(matches);
    per_object(state);
}

void group(benchmark::State& state, int32_t index, const char16_t* text) {
    Plugin& plugin = bench().with_model(static_cast<std::size_t>(state.range(0)));
    GroupRequest request;
    request.item_index = index;
    request.text = text;
    std::size_t groups = 0;
    GroupList list;  // kept between runs, as the group window keeps it
    for (auto _ : state) {
        run_grouping(plugin, request, list);
        groups = list.groups.size();
        benchmark::DoNotOptimize(groups);
    }
    state.counters["groups"] = static_cast<double>(groups);
    per_object(state);
}

void BM_GroupByProperty(benchmark::State& state) { group(state, 7, u"Width2"); }
void BM_GroupByName(benchmark::State& state) { group(state, GROUP_BY_NAME, u"Name"); }

void BM_CollectPropertyNames(benchmark::State& state) {
    Plugin& plugin = bench().with_model(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        plugin.property_names.clear();
        plugin.collect_property_names();
        benchmark::DoNotOptimize(plugin.grouped_property_names.data());
    }
    per_object(state);
}

} // namespace

// All benchmarks of one size run one after the other, so each size's model is generated once.
#define ENGINE_BENCHES(objects)                                                          \
    BENCHMARK(BM_Search)->Arg(objects)->Unit(benchmark::kMillisecond);                  \
    BENCHMARK(BM_SearchFloor)->Arg(objects)->Unit(benchmark::kMillisecond);             \
    BENCHMARK(BM_Filter)->Arg(objects)->Unit(benchmark::kMillisecond);                  \
    BENCHMARK(BM_GroupByProperty)->Arg(objects)->Unit(benchmark::kMillisecond);         \
    BENCHMARK(BM_GroupByName)->Arg(objects)->Unit(benchmark::kMillisecond);             \
    BENCHMARK(BM_CollectPropertyNames)->Arg(objects)->Unit(benchmark::kMillisecond)
ENGINE_BENCHES(10000);
ENGINE_BENCHES(100000);
