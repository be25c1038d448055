/*
 * Builds the one fixture the window benchmarks share. Constructing it resets the host, loads the
 * plug-in in-process with its ribbon windows and query texts, and points its user data at a
 * per-process scratch folder. with_model swaps the host's model only when the count or maker
 * changes and then recollects property names; open clicks a ribbon button and returns the window
 * it shows. The destructor unloads the plug-in and deletes the scratch folder.
 */
#include "bench/windows/window_bench_model.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "bench/model/generated_model.h"
#include "host/core/host.h"
#include "plugin/exports.h"
#include "plugin/host_api.h"
#include "tests/plugin/query/query_texts.h"

namespace window_bench {
namespace {

// The plug-in is constructed with this object's address; its value is not read in this file.
const char module_anchor = 0;

}  // namespace

std::unique_ptr<host::Model> generate(std::size_t count) { return bench_model::generate(count); }

WindowBench::WindowBench() {
    resolve_host_api();
    // The host is emptied before the plug-in exists, so the plug-in starts from no earlier model
    // or selection.
    host::Host::instance().reset();
    plugin = std::make_unique<Plugin>(&module_anchor);
    // The search history goes to a scratch folder, removed again at the end.
    plugin->user_data_folder = Utf8ToUtf16(scratch_folder.string() + "/");
    install_ribbon_windows(*plugin);
    // Set before on_plugin_load is called, so the global pointer already names the plug-in when
    // the load hook runs.
    the_plugin = plugin.get();
    on_plugin_load(host::Host::instance().new_plugin_slot(), false, nullptr);
    // The field names and yes / no words the engines read (no language file is loaded).
    query_test::set_query_texts(plugin->texts);
}

WindowBench::~WindowBench() {
    // Teardown runs in reverse of construction, and the global pointer is cleared before the
    // plug-in object is freed.
    on_plugin_unload();
    the_plugin = nullptr;
    plugin.reset();
    // The error_code overload does not throw; a folder that cannot be removed is left in place.
    std::error_code ignored;
    std::filesystem::remove_all(scratch_folder, ignored);
}

Plugin& WindowBench::with_model(std::size_t count, ModelMaker make) {
    // The first call always loads, since size starts at 0 and maker at nullptr; a repeat of
    // (100000, filter_model) does nothing, while switching to group_model with the same count
    // reloads.
    if (size != count || maker != make) {
        host::Host::instance().set_model(make(count));
        size = count;
        maker = make;
        plugin->collect_property_names();
    }
    return *plugin;
}

TCustomForm& WindowBench::open(RibbonWindow window) {
    const int32_t ids[] = {plugin->search_button_id, plugin->group_button_id, plugin->filter_button_id,
                           plugin->select_button_id};
    // Indexed by the RibbonWindow value: 0 search, 1 group, 2 filter, 3 select; the same value
    // picks the window slot.
    host::Host::instance().click(ids[static_cast<int>(window)]);
    driver.ProcessMessages();
    return *ribbon_windows(*plugin)->window(static_cast<WindowSlot>(window));
}

void check_count(benchmark::State& state, const char* name, double measured, double expected) {
    // The counter is recorded even on a mismatch; comparing exactly is sound because every count
    // passed is a whole number.
    state.counters[name] = measured;
    if (measured != expected)
        state.SkipWithError((std::string(name) + " " + std::to_string(measured) + ", expected " +
                             std::to_string(expected)).c_str());
}

WindowBench& bench() {
    // Built on the first call and destroyed at program exit, so the destructor's cleanup runs
    // once, after every benchmark.
    static WindowBench instance;
    return instance;
}

}  // namespace window_bench
