#pragma once
// Loading and unloading a plug-in shared object as the viewer does at start-up: dlopen, the
// interface version, the description, then on_plugin_load with a handle of its own.
#include <memory>
#include <string>

#include "host/sdk/ardenview_sdk.h"

namespace host {

struct PluginDescription {
    ardv_version version{0, 0};
    std::u16string name, producer, web_address, contact, description, resource_folder;
};

class LoadedPlugin {
public:
    ~LoadedPlugin();
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;

    // Loads the plug-in at `path`; null with `error` set when it cannot be loaded.
    static std::unique_ptr<LoadedPlugin> load(const std::string& path, std::string& error,
                                              ardv_window owner = nullptr);

    const std::string& path() const { return path_; }
    ardv_handle handle() const { return handle_; }
    const PluginDescription& description() const { return description_; }

    // The colour-change export (theme or touch mode changed).
    void gui_colors_changed();
    // Drag exports; 0 when the plug-in lacks them.
    int32_t drag_enter(uint32_t a, uint32_t b, uint32_t c);
    int32_t drag_over(uint32_t a, uint32_t b, uint32_t c);
    int32_t drop(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

    // on_plugin_unload, then the plug-in's ribbon items and registrations go, then dlclose.
    void unload();

private:
    LoadedPlugin() = default;

    std::string path_;
    void* library_ = nullptr;
    ardv_handle handle_ = 0;
    PluginDescription description_;
    ardv_export_on_plugin_unload on_plugin_unload_ = nullptr;
    ardv_export_on_gui_colors_change on_gui_colors_change_ = nullptr;
    ardv_export_on_drag_enter on_drag_enter_ = nullptr;
    ardv_export_on_drag_over on_drag_over_ = nullptr;
    ardv_export_on_drop on_drop_ = nullptr;
};

} // namespace host
