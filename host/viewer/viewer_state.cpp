#include "host/viewer/viewer_state.h"

#include "host/core/host.h"
#include "host/viewer/window/window_session.h"

namespace viewer_app {

ViewerState& viewer() {
    // The host comes first, so that it is still there when the state goes at exit.
    host::Host::instance();
    static ViewerState state;
    return state;
}

bool load_plugin(const std::string& path, std::string& error) {
    // The plug-in's windows are owned by the viewer window (when it is made).
    auto plugin = host::LoadedPlugin::load(path, error, plugin_owner_window());
    if (!plugin) return false;
    viewer().plugins.push_back(std::move(plugin));
    return true;
}

void unload_plugins() {
    auto& plugins = viewer().plugins;
    while (!plugins.empty()) {
        plugins.back()->unload();
        plugins.pop_back();
    }
}

void colors_changed() {
    for (auto& p : viewer().plugins) p->gui_colors_changed();
}

} // namespace viewer_app
