#pragma once
// How the viewer program shows itself: real windows when a display is there (unless asked to run
// headless), else the headless backend with the script driver's clock. The viewer window is made
// in both cases, so scripts can use it and take its picture.
#include <string>

namespace viewer_app {

class TViewerForm;

enum class UiMode { Headless, Window };

// Chooses the mode. Without a display a run is headless only when asked (`headless`) or when a
// script drives it (a note says so); otherwise false with the reason in `message`.
bool start_ui(bool headless, bool script_given, UiMode& mode, std::string& message);
UiMode ui_mode();
// Makes the viewer window without showing it (once), so that plug-ins loaded before it shows
// have it as their owner window.
TViewerForm* make_viewer_window();
// Makes (when not made yet) and shows the viewer window (once); `model_path` is the file the
// model came from.
TViewerForm* open_viewer_window(const std::string& model_path);
TViewerForm* viewer_window();
// The owner window the viewer gives a plug-in it loads: the viewer window (null before it is made).
void* plugin_owner_window();
// Runs the message loop until the viewer window is closed; the exit status.
int run_viewer_loop();
// Frees the viewer window and the script driver.
void close_ui();

}  // namespace viewer_app
