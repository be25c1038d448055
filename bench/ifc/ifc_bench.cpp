// Loading IFC models: time (parse and mapping) and peak memory for the real models, for generated
// models of 10 MB and 100 MB, and for two hostile files of long lists that name one instance a
// million times beside a generated model of their size (all written to a temporary folder at
// start), each beside the floor: the time to merely read the same file and count its lines.
//
// Counters of load/<file> (loads again and again in this process, reusing its memory): MB_s,
// x_floor (load time / floor time), peak_x (the rise of the process's peak resident memory during
// the first load, the mapped file included, over the file size) and model_x (the resident memory
// the loaded model keeps, over the file size).
// Counters of first/<file> (each a load in a process of its own, as a viewer's start pays it; the
// floor taken in that process first): MB_s, x_floor, peak_x, cpu_ms (user + system time of the
// load), and the same load limited to one thread: one_ms (its time), cpu_x (cpu_ms over its CPU
// time); peak_x is the highest of the runs, the others their median (under a hypervisor a single
// run is now and then several times slower, when the memory it touches first must be backed by
// the host again: the median is the load a user meets).
//
// The real models are looked for in <folder>/ifc: the folder from --data=DIR, else from the
// environment variable ARDV_DATA_DIR, else the shared data folder of the source tree.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/model/child_run.h"
#include "host/ifc/ifc_loader.h"
#include "tests/support/sample_data.h"
#include "tools/ifcgen/ifc_generator.h"

namespace {

namespace fs = std::filesystem;

// Resident memory of the process in bytes: now (VmRSS) or at its peak (VmHWM).
size_t resident(const char* key) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    size_t kb = 0;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0) kb = std::strtoull(line + n + 1, nullptr, 10);
    std::fclose(f);
    return kb * 1024;
}

// Starts a new peak: freed heap goes back to the system and the peak is set to the present.
size_t reset_peak() {
    malloc_trim(0);
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
    return resident("VmRSS:");
}

// How far memory rose from `before` (none when it fell: the trim gave back more than was added).
double rise(size_t now, size_t before) { return now > before ? static_cast<double>(now - before) : 0.0; }

double cpu_seconds() {
    rusage use {};
    getrusage(RUSAGE_SELF, &use);
    return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads the file in 1 MB blocks and counts its line breaks.
size_t count_lines(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    static std::vector<char> block(1 << 20);
    size_t lines = 0, n = 0;
    while ((n = std::fread(block.data(), 1, block.size(), f)) > 0) lines += std::count(block.begin(), block.begin() + n, '\n');
    std::fclose(f);
    return lines;
}

double floor_seconds(const std::string& path) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(count_lines(path));
        best = std::min(best, seconds_since(start));
    }
    return best;
}

void BM_floor(benchmark::State& state, std::string path) {
    const auto size = static_cast<int64_t>(fs::file_size(path));
    for (auto _ : state) benchmark::DoNotOptimize(count_lines(path));
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_load(benchmark::State& state, std::string path) {
    const double size = static_cast<double>(fs::file_size(path));
    const double floor = floor_seconds(path);
    double total = 0, peak_x = 0, model_x = 0;
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        const size_t before = first ? reset_peak() : 0;
        state.ResumeTiming();
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<host::Model> model = host::load_ifc_file(path, error);
        total += seconds_since(start);
        if (!model) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.PauseTiming();
        if (first) {  // the first load's figures (later ones reuse memory the first one freed)
            peak_x = rise(resident("VmHWM:"), before) / size;
            malloc_trim(0);  // what the load freed is not the model's
            model_x = rise(resident("VmRSS:"), before) / size;
            first = false;
        }
        model.reset();
        state.ResumeTiming();
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["MB_s"] = size / 1e6 / mean;
    state.counters["x_floor"] = mean / floor;
    state.counters["peak_x"] = peak_x;
    state.counters["model_x"] = model_x;
    state.counters["floor_ms"] = floor * 1e3;
}

// --- the first load, in a process of its own ---

constexpr const char* kFirstLoadFlag = "--first-load=";
constexpr const char* kThreadsFlag = "--threads=";

struct FirstLoad {
    double seconds = 0, floor = 0, cpu = 0;
    size_t peak = 0;  // the rise of the peak resident memory
};

// The child's side: the floor, then one load; prints the figures.
int first_load_child(const std::string& path, size_t max_threads) {
    FirstLoad f;
    f.floor = floor_seconds(path);
    const size_t before = reset_peak();
    const double cpu = cpu_seconds();
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    std::unique_ptr<host::Model> model = host::load_ifc_file(path, error, {}, nullptr, max_threads);
    f.seconds = seconds_since(start);
    f.cpu = cpu_seconds() - cpu;
    f.peak = static_cast<size_t>(rise(resident("VmHWM:"), before));
    if (!model) {
        std::fprintf(stderr, "ifc_bench: %s\n", error.c_str());
        return 1;
    }
    std::printf("%.9f %.9f %.9f %zu\n", f.seconds, f.floor, f.cpu, f.peak);
    return 0;
}

// Runs this program for one first load of `path`; nothing when it failed.
std::optional<FirstLoad> first_load(const std::string& path, size_t max_threads) {
    const std::optional<std::string> text =
        bench_child::run_this_program({kFirstLoadFlag + path, kThreadsFlag + std::to_string(max_threads)});
    FirstLoad f;
    if (!text || std::sscanf(text->c_str(), "%lf %lf %lf %zu", &f.seconds, &f.floor, &f.cpu, &f.peak) != 4)
        return std::nullopt;
    return f;
}

// The middle of `values` (the mean of the two middle ones for an even count).
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_first_load(benchmark::State& state, std::string path) {
    const double size = static_cast<double>(fs::file_size(path));
    std::vector<double> seconds, x_floor, cpu, one_seconds, one_cpu;
    double peak_x = 0;
    for (auto _ : state) {
        const std::optional<FirstLoad> threaded = first_load(path, 0), one = first_load(path, 1);
        if (!threaded || !one) {
            state.SkipWithError("the first load failed");
            return;
        }
        state.SetIterationTime(threaded->seconds);
        seconds.push_back(threaded->seconds);
        x_floor.push_back(threaded->seconds / threaded->floor);
        peak_x = std::max(peak_x, static_cast<double>(threaded->peak) / size);
        cpu.push_back(threaded->cpu);
        one_seconds.push_back(one->seconds);
        one_cpu.push_back(one->cpu);
    }
    state.counters["MB_s"] = size / 1e6 / median(seconds);
    state.counters["x_floor"] = median(x_floor);
    state.counters["peak_x"] = peak_x;
    state.counters["cpu_ms"] = median(cpu) * 1e3;
    state.counters["one_ms"] = median(one_seconds) * 1e3;
    state.counters["cpu_x"] = median(cpu) / std::max(median(one_cpu), 1e-9);
}

// --- the files ---

std::string generated(const fs::path& dir, const std::string& name, uint64_t bytes) {
    const fs::path path = dir / name;
    ifcgen::Options options;
    options.storeys = 10;
    options.rooms_x = 10;
    options.rooms_y = 10;
    options.target_bytes = bytes;
    ifcgen::Stats stats;
    std::string error;
    if (!ifcgen::generate_file(options, path.string(), stats, error)) {
        std::fprintf(stderr, "ifc_bench: %s\n", error.c_str());
        return {};
    }
    return path.string();
}

// A property set that names its one property `times` times (`set`), or a relation that names
// its one wall `times` times.
std::string hostile(const fs::path& dir, bool set, size_t times) {
    const fs::path path = dir / (set ? "hostile_set.ifc" : "hostile_relation.ifc");
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return {};
    std::fputs("ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n"
               "#1=IFCPROJECT('p',$,'P',$,$,$,$,$,$);\n#10=IFCWALL('w',$,'W',$,$,$,$,$,$);\n"
               "#11=IFCPROPERTYSINGLEVALUE('P',$,IFCLABEL('v'),$);\n", f);
    auto repeat = [&](const char* ref) {
        std::fputc('(', f);
        for (size_t i = 0; i < times; ++i) std::fprintf(f, i ? ",%s" : "%s", ref);
        std::fputc(')', f);
    };
    std::fputs("#12=IFCPROPERTYSET('g',$,'Set',$,", f);
    if (set) repeat("#11");
    else std::fputs("(#11)", f);
    std::fputs(");\n#13=IFCRELDEFINESBYPROPERTIES('r',$,$,$,", f);
    if (set) std::fputs("(#10)", f);
    else repeat("#10");
    std::fputs(",#12);\nENDSEC;\nEND-ISO-10303-21;\n", f);
    return std::fclose(f) == 0 ? path.string() : std::string();
}

// The real models: in <folder>/ifc, the folder from --data=DIR (taken out of the arguments),
// else ARDV_DATA_DIR, else the source tree's.
std::vector<std::string> real_models(int& argc, char** argv) {
    fs::path folder = sample_data::folder();
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--data=", 7) != 0) continue;
        folder = argv[i] + 7;
        std::copy(argv + i + 1, argv + argc + 1, argv + i);
        --argc;
        break;
    }
    std::vector<std::string> files;
    for (const char* name : {"small_house.ifc", "IfcOpenHouse_IFC4.ifc", "revit-example.ifc", "duplex.ifc",
                             "AC20-FZK-Haus.ifc"})
        if (fs::exists(folder / "ifc" / name)) files.push_back((folder / "ifc" / name).string());
    if (files.empty())
        std::fprintf(stderr, "ifc_bench: no real models in %s; give the folder that holds ifc/ with --data=DIR "
                             "or ARDV_DATA_DIR\n", (folder / "ifc").string().c_str());
    return files;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strncmp(argv[1], kFirstLoadFlag, std::strlen(kFirstLoadFlag)) == 0 &&
        std::strncmp(argv[2], kThreadsFlag, std::strlen(kThreadsFlag)) == 0)
        return first_load_child(argv[1] + std::strlen(kFirstLoadFlag),
                                std::strtoull(argv[2] + std::strlen(kThreadsFlag), nullptr, 10));
    std::vector<std::string> files = real_models(argc, argv);
    benchmark::Initialize(&argc, argv);
    const fs::path dir = fs::temp_directory_path() / ("ardv_ifc_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (int mb : {10, 100})
        if (std::string path = generated(dir, "generated_" + std::to_string(mb) + "mb.ifc", uint64_t(mb) << 20);
            !path.empty())
            files.push_back(path);
    constexpr size_t kHostileTimes = 1000000;
    for (const bool set : {true, false})
        if (std::string path = hostile(dir, set, kHostileTimes); !path.empty()) files.push_back(path);
    if (!files.empty())  // a generated model of the hostile files' size
        if (std::string path = generated(dir, "generated_hostile_size.ifc", fs::file_size(files.back()));
            !path.empty())
            files.push_back(path);

    for (const std::string& path : files) {
        const std::string name = fs::path(path).filename().string();
        benchmark::RegisterBenchmark(("floor/" + name).c_str(), BM_floor, path)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("load/" + name).c_str(), BM_load, path)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("first/" + name).c_str(), BM_first_load, path)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(5);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
