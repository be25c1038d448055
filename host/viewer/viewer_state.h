#pragma once
// What the viewer program holds besides the host state: the loaded plug-ins and the hooks that
// command groups install (model loading).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/plugin_loader.h"

namespace viewer_app {

struct ViewerState {
    std::vector<std::unique_ptr<host::LoadedPlugin>> plugins;
    // Loads a model file into the host (firing the model-load event); false with `error` set when
    // the file cannot be read, in which case the host keeps the model it had. Installed by the
    // model commands.
    std::function<bool(const std::string& path, std::string& error)> load_model;
};

ViewerState& viewer();

// Loads a model file through the installed loader; false with `error` set when it cannot.
bool load_model_file(const std::string& path, std::string& error);

// Loads a plug-in and keeps it; false with `error` set when it cannot be loaded.
bool load_plugin(const std::string& path, std::string& error);
// Unloads every plug-in, the last loaded first.
void unload_plugins();
// Tells every plug-in that the interface colours (theme or touch mode) changed.
void colors_changed();

} // namespace viewer_app
