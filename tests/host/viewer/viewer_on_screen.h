#pragma once
// The viewer started as the program starts it, in its real window (GTK on the tests' private
// Xvfb) with the real plug-in: the window first (it owns the plug-in's windows), the plug-in, the
// model, then the window shows. The tests that use it with the real pointer share this start.
#include <sstream>
#include <string>

#include "host/core/host.h"
#include "host/viewer/open_model.h"
#include "host/viewer/viewer_state.h"
#include "host/viewer/window/viewer_form.h"
#include "host/viewer/window/window_session.h"
#include "platform/backend/gtk/gtk_backend.h"
#include "platform/vcl/top_level_window.h"
#include "tests/platform/backend/gtk/xvfb_session.h"

namespace viewer_test {

// The viewer's window once the screen shows it; null with `error` set when a step failed.
inline viewer_app::TViewerForm* start_viewer_on_screen(const std::string& model, std::string& error) {
    host::Host::instance().reset();
    viewer_app::UiMode mode;
    if (!viewer_app::start_ui(false, false, mode, error)) return nullptr;
    if (mode != viewer_app::UiMode::Window) {
        error = "the viewer started without a window";
        return nullptr;
    }
    viewer_app::make_viewer_window();
    if (!viewer_app::load_plugin(ARDV_PLUGIN_PATH, error)) return nullptr;
    std::ostringstream quiet;
    if (!viewer_app::open_model(model, error, quiet, {quiet, ""})) return nullptr;
    viewer_app::TViewerForm* viewer = viewer_app::open_viewer_window(model);
    const BackendWindow id = viewer->TopLevelWindow()->Id();
    if (!gui_test::PumpUntil([&] { return !GtkBackend()->ScreenBounds(id).IsEmpty(); })) {
        error = "the viewer's window never showed";
        return nullptr;
    }
    return viewer;
}

}  // namespace viewer_test
