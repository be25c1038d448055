#pragma once
// The viewer window of the tests that run headless: a fresh host with the given model, then the
// window on the headless backend (as a script run without a display has it).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/core/host.h"
#include "host/viewer/window/viewer_form.h"
#include "host/viewer/window/window_session.h"

namespace gui_test {

inline viewer_app::TViewerForm* OpenHeadlessViewer(std::unique_ptr<host::Model> model) {
    viewer_app::close_ui();
    host::Host& h = host::Host::instance();
    h.reset();
    h.set_model(std::move(model));
    std::string message;
    viewer_app::UiMode mode;
    if (!viewer_app::start_ui(true, true, mode, message)) ADD_FAILURE() << message;
    return viewer_app::open_viewer_window("");
}

inline void CloseViewer() {
    viewer_app::close_ui();
    host::Host::instance().reset();
}

}  // namespace gui_test
