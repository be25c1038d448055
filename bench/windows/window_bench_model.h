#pragma once
// What the window benchmarks share: the engine benchmarks' generated in-memory model
// (bench/model) in the stand-in viewer, and the plug-in loaded in-process with its real windows
// and the headless driver. No language file is loaded: the plug-in gets the field names and
// yes / no words the engines read, as the engine tests set them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "host/core/model.h"
#include "platform/automation/driver.h"
#include "plugin/gui/ribbon_windows.h"
#include "plugin/plugin.h"

namespace window_bench {

std::unique_ptr<host::Model> generate(std::size_t count);
// Makes a model of `count` objects.
using ModelMaker = std::unique_ptr<host::Model> (*)(std::size_t count);

class WindowBench {
public:
    WindowBench();
    ~WindowBench();
    WindowBench(const WindowBench&) = delete;
    WindowBench& operator=(const WindowBench&) = delete;

    // The plug-in over the model `make` makes of `count` objects, generated again when the viewer
    // holds another (the windows reset as on any model load). Every benchmark of the program puts
    // its model in through here, so the fixture always knows which one the viewer holds.
    Plugin& with_model(std::size_t count, ModelMaker make = generate);
    // Clicks the ribbon button of the window and answers it, shown.
    TCustomForm& open(RibbonWindow window);
    template <class Form>
    Form& open_as(RibbonWindow window) {
        return static_cast<Form&>(open(window));
    }

    TDriver driver;
    const std::filesystem::path scratch_folder =
        std::filesystem::temp_directory_path() / ("bench_windows_" + std::to_string(::getpid()));
    std::unique_ptr<Plugin> plugin;
    std::size_t size = 0;
    ModelMaker maker = nullptr;
};

// The one fixture of the program.
WindowBench& bench();

// Sets the counter `name` to what the benchmark measured, and stops it with an error when that is
// not what it says it measures (another model or window state than its own).
void check_count(benchmark::State& state, const char* name, double measured, double expected);

// Seconds that a piece of work took.
template <class Work>
double seconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace window_bench
