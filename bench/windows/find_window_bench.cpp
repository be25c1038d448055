// The search window on 100,000 objects: a search whose text is in every object's name, through
// the window (typed text, Enter, the first hit shown in the viewer, the window painted), looking
// in the names only (where 1) and anywhere (where 0: every property of every object is read too),
// and "select all" of its 100,000 hits. Each iteration also runs the engine's own search on the same
// request outside the timing; the counter "x_engine" is the window's time over the engine's.
#include <benchmark/benchmark.h>

#include "bench/windows/window_bench_model.h"
#include "components/cmpt/controls/vo_combo.h"
#include "host/core/host.h"
#include "plugin/gui/frm_find.h"
#include "plugin/host_api.h"
#include "plugin/query/search_engine.h"

namespace {

using window_bench::bench;
using window_bench::check_count;
using window_bench::seconds;

constexpr char16_t kEveryName[] = u"exterior";

// The search window with the text typed and the field chosen (no search run yet).
Tfrm_find& search_window(std::size_t objects, int where) {
    window_bench::WindowBench& b = bench();
    b.with_model(objects);
    auto& f = b.open_as<Tfrm_find>(RibbonWindow::find);
    f.cmb_name->ItemIndex = where;
    b.driver.Click(f.cmb_text);  // the keys go to the text (another window may have had them)
    if (f.cmb_text->GetText() != kEveryName) b.driver.TypeText(kEveryName);
    return f;
}

// The engine's run of the window's request; its hits in `hits`.
double engine_seconds(const Tfrm_find& f, std::size_t& hits) {
    FindRequest request;
    request.text = kEveryName;
    request.where = f.cmb_name->GetItemIndex();
    const double s = seconds([&] { hits = run_search(f.plugin->query_scope(), request).size(); });
    benchmark::DoNotOptimize(hits);
    return s;
}

// The text is in every object's name and nowhere else.
void report(benchmark::State& state, double window_s, double engine_s, std::size_t window_hits,
            std::size_t engine_hits) {
    const double objects = static_cast<double>(state.range(0));
    check_count(state, "hits", static_cast<double>(window_hits), objects);
    check_count(state, "engine_hits", static_cast<double>(engine_hits), objects);
    state.counters["engine_ms"] = benchmark::Counter(engine_s * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["x_engine"] = engine_s > 0 ? window_s / engine_s : 0.0;
}

void BM_FindWindow_SearchEveryObject(benchmark::State& state) {
    Tfrm_find& f = search_window(static_cast<std::size_t>(state.range(0)), static_cast<int>(state.range(1)));
    TDriver& driver = bench().driver;
    double window_s = 0, engine_s = 0;
    std::size_t engine_hits = 0;
    for (auto _ : state) {
        const double s = seconds([&] {
            driver.PressKey(VK_RETURN);
            driver.ProcessMessages();
        });
        state.SetIterationTime(s);
        window_s += s;
        engine_s += engine_seconds(f, engine_hits);
    }
    report(state, window_s, engine_s, f.hits.size(), engine_hits);
}

void BM_FindWindow_SelectAllHits(benchmark::State& state) {
    Tfrm_find& f = search_window(static_cast<std::size_t>(state.range(0)), FIND_IN_NAME);
    TDriver& driver = bench().driver;
    driver.PressKey(VK_RETURN);
    driver.ProcessMessages();
    if (f.hits.empty()) {
        state.SkipWithError("the search found nothing to select");
        return;
    }
    double window_s = 0, engine_s = 0;
    std::size_t engine_hits = 0, selected = 0;
    for (auto _ : state) {
        // Each click starts from the one hit the search showed selected.
        host::Host::instance().set_selection({f.hits.front().id});
        driver.ProcessMessages();
        const double s = seconds([&] {
            driver.Click(f.btn_select_objects);
            driver.ProcessMessages();
        });
        state.SetIterationTime(s);
        window_s += s;
        selected = static_cast<std::size_t>(host_api::get_selected(f.plugin->handle, nullptr, 0));
        engine_s += engine_seconds(f, engine_hits);
    }
    report(state, window_s, engine_s, f.hits.size(), engine_hits);
    check_count(state, "selected", static_cast<double>(selected), static_cast<double>(state.range(0)));
}

BENCHMARK(BM_FindWindow_SearchEveryObject)
    ->Args({100000, FIND_IN_NAME})
    ->Args({100000, FIND_ANYWHERE})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindWindow_SelectAllHits)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
