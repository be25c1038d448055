#pragma once
// What the window benchmarks share: the engine benchmarks' generated in-memory model
// (bench/model) in the stand-in viewer, and the plug-in loaded in-process with its real windows
// (without language texts) and the headless driver.
#include <chrono>
#include <cstddef>
#include <memory>

#include "host/core/model.h"
#include "platform/automation/driver.h"
#include "plugin/gui/ribbon_windows.h"
#include "plugin/plugin.h"

namespace window_bench {

std::unique_ptr<host::Model> generate(std::size_t count);

class WindowBench {
public:
    WindowBench();
    ~WindowBench();
    WindowBench(const WindowBench&) = delete;
    WindowBench& operator=(const WindowBench&) = delete;

    // The plug-in over a model of `count` objects (generated again when the size changes; the
    // windows reset as on any model load).
    Plugin& with_model(std::size_t count);
    // Clicks the ribbon button of the window and answers it, shown.
    TCustomForm& open(RibbonWindow window);
    template <class Form>
    Form& open_as(RibbonWindow window) {
        return static_cast<Form&>(open(window));
    }

    TDriver driver;
    std::unique_ptr<Plugin> plugin;
    std::size_t size = 0;
};

// The one fixture of the program.
WindowBench& bench();

// Seconds that a piece of work took.
template <class Work>
double seconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace window_bench
