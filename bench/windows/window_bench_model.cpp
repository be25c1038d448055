#include "bench/windows/window_bench_model.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "host/core/host.h"
#include "plugin/exports.h"
#include "plugin/host_api.h"

namespace window_bench {
namespace {

const char module_anchor = 0;
const char16_t* const kSetNames[4] = {u"Pset_WallCommon", u"Pset_Dimensions", u"Pset_FireRating", u"Custom"};
const char16_t* const kMaterials[5] = {u"Concrete", u"Steel", u"Brick", u"Gypsum board", u"Mineral wool"};

std::u16string number_text(std::size_t n) { return Utf8ToUtf16(std::to_string(n)); }

}  // namespace

std::unique_ptr<host::Model> generate(std::size_t count) {
    auto m = std::make_unique<host::Model>();
    const char* entities[3] = {m->entity("IFCWALL"), m->entity("IFCSLAB"), m->entity("IFCBEAM")};
    for (std::size_t i = 0; i < count; ++i) {
        host::Object& o = m->add_object(1000 + i);
        o.entity = entities[i % 3];
        o.name = m->text(u"Basic Wall:Exterior " + number_text(i));
        o.description = m->text(u"Type " + number_text(i % 40));
        o.tag = static_cast<int32_t>(i % 7);
        o.has_geometry = i % 5 != 0;
        for (int s = 0; s < 4; ++s) {
            const std::u16string suffix = number_text(s);
            host::PropertySet set{m->text(kSetNames[s]), {}};
            set.properties.push_back({m->text(u"Reference" + suffix), ARDV_VALUE_TEXT,
                                      m->text(u"REF-" + number_text((i * 7 + s) % 5000)), 0.0});
            set.properties.push_back({m->text(u"Width" + suffix), ARDV_VALUE_REAL, nullptr,
                                      static_cast<double>((i + s) % 997) * 0.25});
            set.properties.push_back({m->text(u"Count" + suffix), ARDV_VALUE_INTEGER, nullptr,
                                      static_cast<double>((i * 3 + s) % 50)});
            set.properties.push_back({m->text(u"IsExternal" + suffix), ARDV_VALUE_BOOLEAN, nullptr,
                                      static_cast<double>((i + s) % 2)});
            set.properties.push_back({m->text(u"Note" + suffix), ARDV_VALUE_TEXT,
                                      m->text(u"checked by team " + number_text((i + s) % 13)), 0.0});
            o.property_sets.push_back(m->add_property_set(std::move(set)));
        }
        o.materials = {m->text(kMaterials[i % 5]), m->text(kMaterials[(i + 2) % 5])};
    }
    return m;
}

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
