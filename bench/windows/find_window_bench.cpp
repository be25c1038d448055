// The search window on 100,000 objects: a search whose text is in every object's name, through
// the window (typed text, Enter, the first hit shown in the viewer, the window painted), looking
// in the names only (where 1) and anywhere (where 0: every property of every object is read too),
// and "select all" of its 100,000 hits. Each iteration also runs the engine's own search on the same
// request outside the timing; the counter "x_engine" is the window's time over the engine's.
#include <benchmark/benchmark.h>

#include "bench/windows/window_bench_model.h"
#include "components/cmpt/controls/vo_combo.h"
#include "plugin/gui/frm_find.h"
#include "plugin/query/search_engine.h"

namespace {

using window_bench::bench;
using window_bench::seconds;

constexpr char16_t kEveryName[] = u"exterior";

// The search window with the text typed and the field chosen (no search run yet).
Tfrm_find& search_window(std::size_t objects, int where) {
    window_bench::WindowBench& b = bench();
    b.with_model(objects);
    auto& f = b.open_as<Tfrm_find>(RibbonWindow::find);
    f.cmb_name->ItemIndex = where;
    if (f.cmb_text->GetText() != kEveryName) {
        b.driver.Click(f.cmb_text);
        b.driver.TypeText(kEveryName);
    }
    return f;
}

double engine_seconds(const Tfrm_find& f) {
    FindRequest request;
    request.text = kEveryName;
    request.where = f.cmb_name->GetItemIndex();
    std::size_t hits = 0;
    const double s = seconds([&] { hits = run_search(f.plugin->query_scope(), request).size(); });
    benchmark::DoNotOptimize(hits);
    return s;
}

void report(benchmark::State& state, double window_s, double engine_s, std::size_t hits) {
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["engine_ms"] = benchmark::Counter(engine_s * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["x_engine"] = engine_s > 0 ? window_s / engine_s : 0.0;
}

void BM_FindWindow_SearchEveryObject(benchmark::State& state) {
    Tfrm_find& f = search_window(static_cast<std::size_t>(state.range(0)), static_cast<int>(state.range(1)));
    TDriver& driver = bench().driver;
    double window_s = 0, engine_s = 0;
    for (auto _ : state) {
        const double s = seconds([&] {
            driver.PressKey(VK_RETURN);
            driver.ProcessMessages();
        });
        state.SetIterationTime(s);
        window_s += s;
        engine_s += engine_seconds(f);
    }
    report(state, window_s, engine_s, f.hits.size());
}

void BM_FindWindow_SelectAllHits(benchmark::State& state) {
    Tfrm_find& f = search_window(static_cast<std::size_t>(state.range(0)), FIND_IN_NAME);
    TDriver& driver = bench().driver;
    driver.PressKey(VK_RETURN);
    double window_s = 0, engine_s = 0;
    for (auto _ : state) {
        const double s = seconds([&] {
            driver.Click(f.btn_select_objects);
            driver.ProcessMessages();
        });
        state.SetIterationTime(s);
        window_s += s;
        engine_s += engine_seconds(f);
    }
    report(state, window_s, engine_s, f.hits.size());
}

BENCHMARK(BM_FindWindow_SearchEveryObject)
    ->Args({100000, FIND_IN_NAME})
    ->Args({100000, FIND_ANYWHERE})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindWindow_SelectAllHits)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
