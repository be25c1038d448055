#include "bench/windows/window_bench_model.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "bench/model/generated_model.h"
#include "host/core/host.h"
#include "plugin/exports.h"
#include "plugin/host_api.h"

namespace window_bench {
namespace {

const char module_anchor = 0;

}  // namespace

std::unique_ptr<host::Model> generate(std::size_t count) { return bench_model::generate(count); }

WindowBench::WindowBench() {
    resolve_host_api();
    host::Host::instance().reset();
    plugin = std::make_unique<Plugin>(&module_anchor);
    // The search history goes to a scratch folder.
    plugin->user_data_folder = Utf8ToUtf16(
        (std::filesystem::temp_directory_path() / ("bench_windows_" + std::to_string(::getpid()))).string() + "/");
    install_ribbon_windows(*plugin);
    the_plugin = plugin.get();
    on_plugin_load(host::Host::instance().new_plugin_slot(), false, nullptr);
}

WindowBench::~WindowBench() {
    on_plugin_unload();
    the_plugin = nullptr;
    plugin.reset();
}

Plugin& WindowBench::with_model(std::size_t count) {
    if (size != count) {
        host::Host::instance().set_model(generate(count));
        size = count;
        plugin->collect_property_names();
    }
    return *plugin;
}

TCustomForm& WindowBench::open(RibbonWindow window) {
    const int32_t ids[] = {plugin->search_button_id, plugin->group_button_id, plugin->filter_button_id,
                           plugin->select_button_id};
    host::Host::instance().click(ids[static_cast<int>(window)]);
    driver.ProcessMessages();
    return *ribbon_windows(*plugin)->window(static_cast<WindowSlot>(window));
}

WindowBench& bench() {
    static WindowBench instance;
    return instance;
}

}  // namespace window_bench
