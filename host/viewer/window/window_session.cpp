/*
 * Chooses real windows or the headless backend at start-up and keeps the single viewer form in a
 * function-local slot. It then runs and tears down the message loop around that form. start_ui
 * comes first: it sets the mode and creates the script driver through ui_driver(). The window
 * functions then fill the slot, run_viewer_loop waits on the form, and close_ui frees the form
 * before the driver.
 */
#include "host/viewer/window/window_session.h"

#include <iostream>
#include <memory>

#include "host/viewer/window/ui_session.h"
#include "host/viewer/window/viewer_form.h"
#include "platform/vcl/application.h"
#include "platform/vcl/window_system.h"

namespace viewer_app {
namespace {
// The mode chosen by the last start_ui call; it stays Headless until then.
UiMode g_mode = UiMode::Headless;
std::unique_ptr<TViewerForm>& window_slot() {
    static std::unique_ptr<TViewerForm> form;
    return form;
}
}  // namespace

bool start_ui(bool headless, bool script_given, UiMode& mode, std::string& message) {
    std::string reason;
    if (!headless && UseRealWindows(&reason)) {
        g_mode = mode = UiMode::Window;
        ui_driver();  // the script driver on the real windows
        return true;
    }
    // There is no display, headless was not asked for and no script will drive the run, so it
    // fails rather than running invisibly.
    if (!headless && !script_given) {
        message = "cannot show the viewer window: " + reason + "; use --headless to run without windows";
        return false;
    }
    if (!headless) std::cerr << "ardenview: " << reason << "; running headless\n";
    g_mode = mode = UiMode::Headless;
    ui_driver();  // the headless backend and the virtual clock, before any window exists
    return true;
}

UiMode ui_mode() { return g_mode; }

TViewerForm* make_viewer_window() {
    auto& slot = window_slot();
    if (!slot) slot = std::make_unique<TViewerForm>(nullptr);
    return slot.get();
}

TViewerForm* open_viewer_window(const std::string& model_path) {
    auto& slot = window_slot();
    // The form is set up only when it is not yet the main form. A second call while it is the main
    // form changes nothing, not even ModelPath.
    if (!slot || Application->MainForm() != slot.get()) {
        make_viewer_window();
        slot->ModelPath = model_path;
        Application->SetMainForm(slot.get());
        slot->reload();
        slot->Show();
        // Lets the messages posted by reload and Show be handled before the form is returned.
        ui_driver().ProcessMessages();
    }
    return slot.get();
}

TViewerForm* viewer_window() { return window_slot().get(); }

void* plugin_owner_window() {
    TViewerForm* form = viewer_window();
    return form ? HwndToPtr(form->Handle()) : nullptr;
}

int run_viewer_loop() {
    TViewerForm* form = viewer_window();
    if (!form) return 0;
    // Clears a termination left by an earlier run, so the loop can start again.
    Application->ResetTerminated();
    while (!Application->Terminated() && form->Showing()) {
        // A false return ends the loop even while the window is still showing.
        if (!Application->HandleMessageOrWait()) break;
    }
    return 0;
}

void close_ui() {
    // Detaches the form from Application before destroying it, so the main form never points at a
    // freed form.
    if (Application->MainForm() == window_slot().get()) Application->SetMainForm(nullptr);
    window_slot().reset();
    reset_ui_driver();
}

}  // namespace viewer_app
