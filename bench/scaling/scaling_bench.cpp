// Every window action of the plug-in on generated IFC models of 100, 300 and 1,000 MB (110,058,
// 325,122 and 1,066,207 objects), loaded by the viewer's reader into the stand-in viewer with the
// plug-in's real windows, headless. Not run by the test suite: the largest model takes a minute
// to write and about 3 GB of memory.
//
// The files are read from $ARDV_SCALING_MODELS (default: <temp>/ardv_scaling) as ifcgen_<MB>.ifc
// and written there by ifcgen's generator when missing. Run with repetitions back to back, e.g.
//     bench_scaling --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
// Counters: objects; ns_object, the time per object (compare it across the sizes); first_ms, the
// first iteration of the action in this process and first_x, that over the mean of the others;
// and the counts that show the action did what it says (hits, groups, rows, values, fields).
// The steps that touch no objects (typing a letter, moving in the condition grid) are timed the
// same way and should not grow with the model.
//
// First use: with --first-use the program runs, in place of the above, first/<action>/<size>:
// each action in a process of its own (the model loaded, the window opened, then the action's
// iterations), as a user meets it after opening the viewer. Its time is that first iteration;
// counters first_ms, repeat_ms (the mean of the later iterations in that process) and first_x,
// each also by processor time (_cpu), and the page faults of the first iteration and of a repeat
// (first_faults, repeat_faults: fresh memory the first run maps). Every such process loads its model: a minute at 1,000 MB,
// so pick sizes or actions with --benchmark_filter, e.g. --benchmark_filter=first/.*/100/.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/model/child_run.h"
#include "bench/windows/window_bench_model.h"
#include "host/core/host.h"
#include "host/ifc/ifc_loader.h"
#include "plugin/gui/frm_find.h"
#include "plugin/gui/gui_filter.h"
#include "plugin/gui/gui_group.h"
#include "plugin/gui/gui_results.h"
#include "plugin/host_api.h"
#include "plugin/query/grouping_engine.h"
#include "tools/ifcgen/ifc_generator.h"

namespace {

namespace fs = std::filesystem;
using window_bench::bench;
using window_bench::check_count;
using window_bench::seconds;

fs::path model_folder() {
    const char* folder = std::getenv("ARDV_SCALING_MODELS");
    return folder && *folder ? fs::path(folder) : fs::temp_directory_path() / "ardv_scaling";
}

// The generated model of `mb` megabytes, written first when the folder lacks it.
std::unique_ptr<host::Model> ifc_model(std::size_t mb) {
    const fs::path path = model_folder() / ("ifcgen_" + std::to_string(mb) + ".ifc");
    std::string error;
    if (!fs::exists(path)) {
        fs::create_directories(path.parent_path());
        ifcgen::Options options;
        options.target_bytes = static_cast<uint64_t>(mb) << 20;
        ifcgen::Stats stats;
        if (!ifcgen::generate_file(options, path.string(), stats, error)) throw std::runtime_error(error);
    }
    std::unique_ptr<host::Model> model = host::load_ifc_file(path.string(), error);
    if (!model) throw std::runtime_error(path.string() + ": " + error);
    return model;
}

// The viewer holding the model of state.range(0) MB.
Plugin& with_model(const benchmark::State& state) {
    return bench().with_model(static_cast<std::size_t>(state.range(0)), ifc_model);
}

double objects() { return static_cast<double>(host::Host::instance().model().objects().size()); }

// The calling thread's processor time in seconds (the machine may be shared: this leaves out the
// time the thread waited for a processor).
double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The page faults the calling thread has met so far (fresh memory: each costs a first run
// microseconds that a repeat, finding the page mapped, does not pay).
double thread_faults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

// Set in a process that runs one action for its first-use figure (see run_first_use).
bool g_first_use_child = false;
constexpr const char* kFirstUseLine = "first_use";

// First and later iterations of one clock.
struct Times {
    double first = -1, rest = 0;
    void add(double s) {
        if (first < 0) first = s;
        else rest += s;
    }
};

// Times each iteration of `step` (with `prepare` before it, outside the timing) by the wall clock
// (the benchmark's time) and by the thread's processor time, and reports per clock the time per
// object and the first iteration in this process.
template <class Prepare, class Step>
void timed(benchmark::State& state, const std::string& action, Prepare&& prepare, Step&& step) {
    Times wall, cpu, faults;
    for (auto _ : state) {
        prepare();
        const double faults_start = thread_faults();
        const double cpu_start = thread_seconds();
        const double s = seconds(step);
        cpu.add(thread_seconds() - cpu_start);
        faults.add(thread_faults() - faults_start);
        wall.add(s);
        state.SetIterationTime(s);
    }
    // The first iterations in the process, kept across repetitions.
    static std::map<std::string, std::pair<Times, Times>> first_seen;
    const auto& [first_wall, first_cpu] =
        first_seen.emplace(action + "/" + std::to_string(state.range(0)), std::pair{wall, cpu}).first->second;
    const double n = objects();
    const double others = static_cast<double>(state.iterations() - 1);
    state.counters["objects"] = n;
    const auto report = [&](const std::string& clock, const Times& now, const Times& first) {
        state.counters["ns_object" + clock] =
            benchmark::Counter(n > 0 ? (now.first + now.rest) * 1e9 / n : 0, benchmark::Counter::kAvgIterations);
        state.counters["first_ms" + clock] = first.first * 1000;
        if (others > 0 && now.rest > 0) state.counters["first_x" + clock] = first.first / (now.rest / others);
    };
    report("", wall, first_wall);
    report("_cpu", cpu, first_cpu);
    if (others > 0) state.counters["faults"] = faults.rest / others;
    if (g_first_use_child && others > 0)
        std::printf("\n%s %.9f %.9f %.9f %.9f %.0f %.1f\n", kFirstUseLine, wall.first, cpu.first, wall.rest / others,
                    cpu.rest / others, faults.first, faults.rest / others);
}

void nothing() {}

TDriver& driver() { return bench().driver; }

// --- the search window ---

Tfrm_find& find_window(benchmark::State& state) {
    with_model(state);
    return bench().open_as<Tfrm_find>(RibbonWindow::find);
}

void type_search(Tfrm_find& f, int where, const char16_t* text) {
    f.cmb_name->ItemIndex = where;
    if (f.cmb_text->GetText() != text) {
        driver().Click(f.cmb_text);
        f.cmb_text->SetText(u"");
        driver().TypeText(text);
    }
}

// The first show of a window after a model load (the catalogue of fields collected).
void open_after_load(benchmark::State& state, const std::string& action, RibbonWindow window) {
    Plugin& plugin = *bench().plugin;
    timed(state, action,
          [&] {
              // No window shown (a shown one would collect the catalogue on the load).
              for (int slot = 0; slot < kWindowSlotCount; ++slot)
                  if (TCustomForm* w = ribbon_windows(plugin)->window(static_cast<WindowSlot>(slot))) w->Hide();
              host::Host::instance().fire(host::Event::model_load);
              driver().ProcessMessages();
          },
          [&] { bench().open(window); });
    state.counters["fields"] = static_cast<double>(plugin.property_names.size());
    state.counters["objects_listed"] = static_cast<double>(plugin.objects.size());
}

void BM_OpenSearchWindow(benchmark::State& state) {
    find_window(state);
    open_after_load(state, "BM_OpenSearchWindow", RibbonWindow::find);
}

// A search that finds nothing, in the names (where 1) or anywhere (where 0).
void BM_SearchNothing(benchmark::State& state) {
    Tfrm_find& f = find_window(state);
    type_search(f, static_cast<int>(state.range(1)), u"qqzzqq");
    timed(state, "BM_SearchNothing/" + std::to_string(state.range(1)), nothing, [&] {
        driver().PressKey(VK_RETURN);
        driver().ProcessMessages();
    });
    check_count(state, "hits", static_cast<double>(f.hits.size()), 0);
}

// A search anywhere that finds every wall by its name.
void BM_SearchAnywhere(benchmark::State& state) {
    Tfrm_find& f = find_window(state);
    type_search(f, FIND_ANYWHERE, u"wand");
    timed(state, "BM_SearchAnywhere", nothing, [&] {
        driver().PressKey(VK_RETURN);
        driver().ProcessMessages();
    });
    state.counters["hits"] = static_cast<double>(f.hits.size());
}

// Selecting every hit of a name search (every wall).
void BM_SelectAllHits(benchmark::State& state) {
    Tfrm_find& f = find_window(state);
    type_search(f, FIND_IN_NAME, u"wand");
    driver().PressKey(VK_RETURN);
    driver().ProcessMessages();
    timed(state, "BM_SelectAllHits", [&] { host::Host::instance().set_selection({}); driver().ProcessMessages(); },
          [&] {
              driver().Click(f.btn_select_objects);
              driver().ProcessMessages();
          });
    state.counters["hits"] = static_cast<double>(f.hits.size());
    check_count(state, "selected", host_api::get_selected(f.plugin->handle, nullptr, 0),
                static_cast<double>(f.hits.size()));
}

// One letter typed into the search text (touches no object).
void BM_TypeLetter(benchmark::State& state) {
    Tfrm_find& f = find_window(state);
    f.cmb_name->ItemIndex = FIND_IN_NAME;
    timed(state, "BM_TypeLetter",
          [&] {
              f.cmb_text->SetText(u"wan");
              driver().Click(f.cmb_text);
              driver().PressKey(VK_END);
              driver().ProcessMessages();
          },
          [&] {
              driver().TypeText(u"d");
              driver().ProcessMessages();
          });
    check_count(state, "typed", f.cmb_text->GetText() == u"wand", 1);
}

// --- the group window ---

Tfrm_group& group_window(benchmark::State& state) {
    with_model(state);
    return bench().open_as<Tfrm_group>(RibbonWindow::group);
}

// The group window shown after a model load (it brings in the memory of its runs).
void BM_OpenGroupWindow(benchmark::State& state) {
    group_window(state);
    open_after_load(state, "BM_OpenGroupWindow", RibbonWindow::group);
}

void choose(Tfrm_group& window, int field) {
    window.cmb_property->ItemIndex = field;
    window.cmb_property->OnChange(window.cmb_property);
    driver().ProcessMessages();
}

void BM_Group(benchmark::State& state) {
    Tfrm_group& window = group_window(state);
    const int field = static_cast<int>(state.range(1));
    timed(state, "BM_Group/" + std::to_string(field), nothing, [&] { choose(window, field); });
    state.counters["groups"] = static_cast<double>(window.last_run.groups.size());
}

// Expanding the largest group of the entity grouping (the walls or the openings).
void BM_ExpandGroup(benchmark::State& state) {
    Tfrm_group& window = group_window(state);
    choose(window, GROUP_BY_ENTITY);
    // Its row: the groups stand in key order.
    std::size_t size = 0, row = 0, i = 0;
    for (const auto& [key, members] : window.last_run.groups) {
        if (members.size() > size) {
            size = members.size();
            row = i;
        }
        ++i;
    }
    VO_tree_grid* grid = window.results->grid;
    const TRect cell = grid->CellRect(1, static_cast<int>(row));
    driver().Click(grid, TPoint(cell.Left + 40, (cell.Top + cell.Bottom) / 2));
    driver().ProcessMessages();
    double rows = 0;
    timed(state, "BM_ExpandGroup",
          [&] {
              driver().PressKey(VK_LEFT, TShiftState{ssShift});
              driver().ProcessMessages();
          },
          [&] {
              driver().PressKey(VK_RIGHT, TShiftState{ssShift});
              driver().ProcessMessages();
              rows = grid->GetRowCount();
          });
    check_count(state, "rows", rows, static_cast<double>(window.last_run.groups.size() + size));
}

// --- the filter window ---

Tfrm_filter& filter_window(benchmark::State& state) {
    with_model(state);
    return bench().open_as<Tfrm_filter>(RibbonWindow::filter);
}

// A property of every wall, door, window, column and slab the generator writes.
const char16_t kProperty[] = u"IsExternal";

// The filter's property chosen in a new condition (the run follows with the empty value).
void BM_FilterChooseProperty(benchmark::State& state) {
    Tfrm_filter& w = filter_window(state);
    timed(state, "BM_FilterChooseProperty", [&] { w.load_rows(false, {}); driver().ProcessMessages(); },
          [&] {
              w.load_rows(false, {{FIELD_PROPERTY, kProperty, OP_EQUAL, u""}});
              driver().ProcessMessages();
          });
    check_count(state, "conditions", static_cast<double>(w.rows.size()), 1);
}

// A run of three conditions (name, property, entity) with both groups painted.
void BM_FilterRun(benchmark::State& state) {
    Tfrm_filter& w = filter_window(state);
    const std::vector<Filter> conditions = {{FIELD_NAME, u"Name", OP_CONTAINS, u"wand"},
                                            {FIELD_PROPERTY, kProperty, OP_EQUAL, u"Tak"},
                                            {FIELD_ENTITY, u"Entity", OP_NOT_EQUAL, u"IfcDoor"}};
    timed(state, "BM_FilterRun", nothing, [&] {
        w.load_rows(false, conditions);
        driver().ProcessMessages();
    });
    state.counters["groups"] = w.results->grid->GetRowCount();
}

// The value list of the condition's property opened.
void BM_FilterValueList(benchmark::State& state) {
    Tfrm_filter& w = filter_window(state);
    w.load_rows(false, {{FIELD_PROPERTY, kProperty, OP_EQUAL, u""}});
    driver().ProcessMessages();
    double values = 0;
    timed(state, "BM_FilterValueList",
          [&] {
              w.grid->SetFocus();
              w.grid->FocusCell(2, 1, true);
              driver().PressKey(VK_RETURN);
          },
          [&] {
              const TRect b = w.cmb_value->ButtonRect();
              driver().Click(w.cmb_value, TPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
              driver().ProcessMessages();
              values = w.cmb_value->Items->Count();
              driver().PressKey(VK_ESCAPE);  // the list
              driver().PressKey(VK_ESCAPE);  // the editor
              driver().ProcessMessages();
          });
    state.counters["values"] = values;
}

// Moving down and up in the condition grid (touches no object).
void BM_MoveInConditions(benchmark::State& state) {
    Tfrm_filter& w = filter_window(state);
    w.load_rows(false, {{FIELD_NAME, u"Name", OP_CONTAINS, u"wand"}, {FIELD_PROPERTY, kProperty, OP_EQUAL, u""}});
    driver().ProcessMessages();
    w.grid->SetFocus();
    w.grid->FocusCell(1, 1, true);
    timed(state, "BM_MoveInConditions", nothing, [&] {
        driver().PressKey(VK_DOWN);
        driver().PressKey(VK_UP);
        driver().ProcessMessages();
    });
    check_count(state, "row", w.grid->getRow(), 1);
}

// Five iterations, each timed alone.
void setup(benchmark::internal::Benchmark* b) { b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5); }

// --- the actions at each size ---

struct Action {
    const char* name;
    void (*run)(benchmark::State&);
    std::vector<int64_t> args;  // after the size
};

const Action kActions[] = {
    {"BM_OpenSearchWindow", BM_OpenSearchWindow, {}},
    {"BM_SearchNothing", BM_SearchNothing, {FIND_IN_NAME}},
    {"BM_SearchNothing", BM_SearchNothing, {FIND_ANYWHERE}},
    {"BM_SearchAnywhere", BM_SearchAnywhere, {}},
    {"BM_SelectAllHits", BM_SelectAllHits, {}},
    {"BM_TypeLetter", BM_TypeLetter, {}},
    {"BM_OpenGroupWindow", BM_OpenGroupWindow, {}},
    {"BM_Group", BM_Group, {GROUP_BY_ENTITY}},
    {"BM_Group", BM_Group, {GROUP_BY_NAME}},
    {"BM_ExpandGroup", BM_ExpandGroup, {}},
    {"BM_FilterChooseProperty", BM_FilterChooseProperty, {}},
    {"BM_FilterRun", BM_FilterRun, {}},
    {"BM_FilterValueList", BM_FilterValueList, {}},
    {"BM_MoveInConditions", BM_MoveInConditions, {}},
};

constexpr int64_t kSizes[] = {100, 300, 1000};

// "name/size/args..." as the library names the action's benchmark.
std::string action_name(const Action& action, int64_t mb) {
    std::string name = std::string(action.name) + "/" + std::to_string(mb);
    for (int64_t a : action.args) name += "/" + std::to_string(a);
    return name;
}

// --- first use: one action in a process of its own ---

constexpr const char* kFirstUseFlag = "--first-use";
constexpr const char* kFirstUseChildFlag = "--first-use-child=";

struct FirstUse {
    double first = 0, first_cpu = 0, repeat = 0, repeat_cpu = 0, first_faults = 0, repeat_faults = 0;
};

// Runs this program on the one action (`name` as action_name gives it); nothing when it failed.
std::optional<FirstUse> run_first_use(const std::string& name) {
    const std::optional<std::string> text =
        bench_child::run_this_program({kFirstUseChildFlag + name, "--benchmark_filter=^" + name + "/iterations"});
    const std::size_t at = text ? text->find(std::string("\n") + kFirstUseLine + " ") : std::string::npos;
    FirstUse f;
    if (at == std::string::npos ||
        std::sscanf(text->c_str() + at + 1 + std::strlen(kFirstUseLine), "%lf %lf %lf %lf %lf %lf", &f.first,
                    &f.first_cpu, &f.repeat, &f.repeat_cpu, &f.first_faults, &f.repeat_faults) != 6)
        return std::nullopt;
    return f;
}

void BM_FirstUse(benchmark::State& state, const std::string& name) {
    FirstUse sum;
    for (auto _ : state) {
        const std::optional<FirstUse> f = run_first_use(name);
        if (!f) {
            state.SkipWithError("the action's process failed");
            return;
        }
        state.SetIterationTime(f->first);
        sum.first += f->first;
        sum.first_cpu += f->first_cpu;
        sum.repeat += f->repeat;
        sum.repeat_cpu += f->repeat_cpu;
        sum.first_faults += f->first_faults;
        sum.repeat_faults += f->repeat_faults;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["first_ms"] = sum.first / n * 1000;
    state.counters["repeat_ms"] = sum.repeat / n * 1000;
    state.counters["first_x"] = sum.first / sum.repeat;
    state.counters["first_ms_cpu"] = sum.first_cpu / n * 1000;
    state.counters["repeat_ms_cpu"] = sum.repeat_cpu / n * 1000;
    state.counters["first_x_cpu"] = sum.first_cpu / sum.repeat_cpu;
    state.counters["first_faults"] = sum.first_faults / n;
    state.counters["repeat_faults"] = sum.repeat_faults / n;
}

}  // namespace

int main(int argc, char** argv) {
    // The process of one action's first use: the run of that action alone, reporting to its parent.
    bool first_use = false;
    for (int i = 1; i < argc; ++i) {
        const bool child = std::strncmp(argv[i], kFirstUseChildFlag, std::strlen(kFirstUseChildFlag)) == 0;
        if (!child && std::strcmp(argv[i], kFirstUseFlag) != 0) continue;
        (child ? g_first_use_child : first_use) = true;
        std::copy(argv + i + 1, argv + argc + 1, argv + i);
        --argc;
        --i;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Every action of one size after the other, so that each model is loaded once.
    for (int64_t mb : kSizes) {
        for (const Action& action : kActions) {
            if (first_use) {
                const std::string name = action_name(action, mb);
                benchmark::RegisterBenchmark(("first/" + name).c_str(), BM_FirstUse, name)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1);
                continue;
            }
            std::vector<int64_t> args{mb};
            args.insert(args.end(), action.args.begin(), action.args.end());
            benchmark::RegisterBenchmark(action.name, action.run)->Args(args)->Apply(setup);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
