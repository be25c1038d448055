/*
 * Loads a plug-in shared library, refuses a library already loaded, and resolves three required
 * exports and five optional ones. It then asks the plug-in for its interface version and
 * description, registers a host slot and calls on_plugin_load. Each LoadedPlugin owns its library
 * handle until unload(), which the destructor also calls. The forwarding methods call an optional
 * export only while the library is open, and the drag methods answer 0 otherwise. The process-wide
 * set of handles is shared by load and unload: a handle enters it only once every check has
 * passed, and leaves it before dlclose.
 */
#include "host/core/plugin_loader.h"

#include <dlfcn.h>

#include <set>

#include "host/core/host.h"
#include "platform/rtl/unicode_string.h"

namespace host {

namespace {

// The viewer's own interface version, as it reports it to plug-ins.
constexpr ardv_version kHostVersion{6, 2};

// The libraries of the plug-ins loaded now (dlopen answers a second load of the same file with
// the handle it already has, whatever path names the file). Never freed: a plug-in still loaded
// when the program ends may be unloaded late.
std::set<void*>& loaded_libraries() {
    static auto* libraries = new std::set<void*>;
    return *libraries;
}

// Casts dlsym's result to the export's function pointer type; null when the library lacks the
// symbol.
template <class T> T symbol(void* library, const char* name) {
    return reinterpret_cast<T>(dlsym(library, name));
}

} // namespace

std::unique_ptr<LoadedPlugin> LoadedPlugin::load(const std::string& path, std::string& error,
                                                  ardv_window owner) {
    std::unique_ptr<LoadedPlugin> plugin(new LoadedPlugin());
    plugin->path_ = path;
    // RTLD_NOW resolves every undefined symbol here, so a plug-in with an unresolved dependency
    // fails at load and not at a later call; RTLD_LOCAL keeps its symbols out of later libraries'
    // resolution.
    plugin->library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!plugin->library_) {
        const char* why = dlerror();
        error = "cannot load plug-in " + path + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    void* lib = plugin->library_;
    // A second load of the same file returns the handle already in the set; dlclose below only
    // drops the reference this dlopen added, so the first load stays open.
    if (loaded_libraries().count(lib)) {
        error = "plug-in " + path + " is loaded already";
        dlclose(lib);
        // Cleared so that the destructor's unload() returns at once instead of calling
        // on_plugin_unload or removing a slot for a plug-in never registered.
        plugin->library_ = nullptr;
        return nullptr;
    }
    auto get_api_verion = symbol<ardv_export_get_api_verion>(lib, "get_api_verion");
    auto get_plugin_info = symbol<ardv_export_get_plugin_info>(lib, "get_plugin_info");
    auto on_plugin_load = symbol<ardv_export_on_plugin_load>(lib, "on_plugin_load");
    if (!get_api_verion || !get_plugin_info || !on_plugin_load) {
        error = "not a plug-in (missing get_api_verion, get_plugin_info or on_plugin_load): " + path;
        dlclose(lib);
        plugin->library_ = nullptr;
        return nullptr;
    }
    // Optional exports: each stays null when absent, and its forwarding method then does nothing.
    plugin->on_plugin_unload_ = symbol<ardv_export_on_plugin_unload>(lib, "on_plugin_unload");
    plugin->on_gui_colors_change_ = symbol<ardv_export_on_gui_colors_change>(lib, "on_gui_colors_change");
    plugin->on_drag_enter_ = symbol<ardv_export_on_drag_enter>(lib, "on_drag_enter");
    plugin->on_drag_over_ = symbol<ardv_export_on_drag_over>(lib, "on_drag_over");
    plugin->on_drop_ = symbol<ardv_export_on_drop>(lib, "on_drop");

    // Zeroed, so a plug-in that writes nothing reports version 0.0.
    ardv_version plugin_version{0, 0};
    get_api_verion(&kHostVersion, &plugin_version);
    plugin->description_.version = plugin_version;

    // Value-initialised: any field the plug-in leaves unset stays a null pointer.
    ardv_plugin_info info{};
    get_plugin_info(&info);
    PluginDescription& d = plugin->description_;
    d.name = FromPtr(info.name);
    d.producer = FromPtr(info.producer);
    d.web_address = FromPtr(info.web_address);
    d.contact = FromPtr(info.contact);
    d.description = FromPtr(info.description);
    d.resource_folder = FromPtr(info.resource_folder);

    loaded_libraries().insert(lib);
    // The slot is taken before on_plugin_load, which receives its handle.
    plugin->handle_ = Host::instance().new_plugin_slot();
    on_plugin_load(plugin->handle_, true, owner);
    return plugin;
}

LoadedPlugin::~LoadedPlugin() { unload(); }

void LoadedPlugin::gui_colors_changed() {
    if (library_ && on_gui_colors_change_) on_gui_colors_change_();
}

int32_t LoadedPlugin::drag_enter(uint32_t a, uint32_t b, uint32_t c) {
    return library_ && on_drag_enter_ ? on_drag_enter_(a, b, c) : 0;
}

int32_t LoadedPlugin::drag_over(uint32_t a, uint32_t b, uint32_t c) {
    return library_ && on_drag_over_ ? on_drag_over_(a, b, c) : 0;
}

int32_t LoadedPlugin::drop(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    return library_ && on_drop_ ? on_drop_(a, b, c, d) : 0;
}

void LoadedPlugin::unload() {
    // Returns at once once unloaded, so an explicit unload() followed by the destructor runs the
    // steps below only once.
    if (!library_) return;
    // The plug-in's own unload runs first, while its code is still mapped; after dlclose every
    // stored function pointer is invalid.
    if (on_plugin_unload_) on_plugin_unload_();
    Host::instance().remove_plugin(handle_);
    loaded_libraries().erase(library_);
    dlclose(library_);
    library_ = nullptr;
}

} // namespace host
