// Loading IFC models: time (parse and mapping) and peak memory for the shared real models and for
// generated models of 10 MB and 100 MB (written to a temporary folder at start), each beside the
// floor: the time to merely read the same file and count its lines.
//
// Counters of load/<file>: MB_s, x_floor (load time / floor time), peak_x (the rise of the
// process's peak resident memory during the load, the mapped file included, over the file size)
// and model_x (the resident memory the loaded model keeps, over the file size).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/ifc/ifc_loader.h"
#include "tools/ifcgen/ifc_generator.h"

namespace {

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

} // namespace

namespace {

namespace fs = std::filesystem;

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
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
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
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!model) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.PauseTiming();
        if (first) {  // the first load's figures (later ones reuse memory the first one freed)
            peak_x = static_cast<double>(resident("VmHWM:") - before) / size;
            malloc_trim(0);  // what the load freed is not the model's
            model_x = static_cast<double>(resident("VmRSS:") - before) / size;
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

std::string generated(const fs::path& dir, int mb) {
    const fs::path path = dir / ("generated_" + std::to_string(mb) + "mb.ifc");
    ifcgen::Options options;
    options.storeys = 10;
    options.rooms_x = 10;
    options.rooms_y = 10;
    options.target_bytes = static_cast<uint64_t>(mb) << 20;
    ifcgen::Stats stats;
    std::string error;
    if (!ifcgen::generate_file(options, path.string(), stats, error)) {
        std::fprintf(stderr, "ifc_bench: %s\n", error.c_str());
        return {};
    }
    return path.string();
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<std::string> files;
    const fs::path shared = fs::path(ARDV_SHARED_DATA_DIR) / "ifc";
    if (fs::exists(shared))
        for (const char* name : {"small_house.ifc", "IfcOpenHouse_IFC4.ifc", "revit-example.ifc", "duplex.ifc",
                                 "AC20-FZK-Haus.ifc"})
            if (fs::exists(shared / name)) files.push_back((shared / name).string());
    const fs::path dir = fs::temp_directory_path() / "ardv_ifc_bench";
    fs::create_directories(dir);
    for (int mb : {10, 100})
        if (std::string path = generated(dir, mb); !path.empty()) files.push_back(path);

    for (const std::string& path : files) {
        const std::string name = fs::path(path).filename().string();
        benchmark::RegisterBenchmark(("floor/" + name).c_str(), BM_floor, path)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("load/" + name).c_str(), BM_load, path)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
