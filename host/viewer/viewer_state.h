#pragma once
// What the viewer program holds besides the host state: the loaded plug-ins.
#include <memory>
#include <string>
#include <vector>

#include "host/core/plugin_loader.h"

namespace viewer_app {

struct ViewerState {
    std::vector<std::unique_ptr<host::LoadedPlugin>> plugins;
};

ViewerState& viewer();

// Loads a plug-in and keeps it; false with `error` set when it cannot be loaded.
bool load_plugin(const std::string& path, std::string& error);
// Unloads every plug-in, the last loaded first.
void unload_plugins();
// Tells every plug-in that the interface colours (theme or touch mode) changed.
void colors_changed();

} // namespace viewer_app
