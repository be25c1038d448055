#pragma once
// The GUI tests' display: a private Xvfb server and a private session bus started once per test
// program (the tests never touch the user's own display or bus), the GTK backend installed on it,
// and helpers that run the X
// tools (xdotool, xclip) while the program keeps handling its events.
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/backend.h"

class TControl;

namespace gui_test {

// Starts a private session bus and Xvfb and installs the GTK backend on first use; false with
// `reason` set when that is not possible (no Xvfb, no GTK), in which case the tests skip. The
// accessibility bridge stays off unless asked for (a program that asks runs only such tests).
bool StartDisplay(std::string& reason, bool accessibility = false);

// How long a wait for the display or a tool goes on before the test calls it hung: a minute, far
// beyond what a busy machine needs (a wait ends as soon as what it waits for has come).
constexpr int kHangGuardMs = 60000;

// Handles window-system events and the platform's queue until `done` answers true or `ms`
// milliseconds passed; answers `done`'s last answer.
bool PumpUntil(const std::function<bool()>& done, int ms = kHangGuardMs);
// Handles events for a while (lets the display settle).
void Pump(int ms);
// Waits until the screen shows the window as it painted itself (the window system has mapped
// it): a person's next click comes after the window appeared. False when it did not.
bool AwaitOnScreen(BackendWindow window);
// Where a point of the control is on the screen, by where the window system put its window.
TPoint ScreenPoint(TControl* control, TPoint at);
// How many windows of the window system this program holds, shown or hidden.
int WindowSystemWindows();

struct ToolResult {
    int status = -1;          // exit status; -1 when it could not run or hung
    std::string out;          // standard output
};
// Runs an X tool while this program keeps handling its events (the tool may wait on us, as
// xclip does for the clipboard). `input` goes to its standard input.
ToolResult RunTool(const std::vector<std::string>& argv, const std::string& input = {}, int timeoutMs = kHangGuardMs);
// Starts an X tool without waiting for it (it acts while this program sits in a loop of its
// own, such as a dialog's); FinishTool waits for it (pumping events) and answers its status.
int StartTool(const std::vector<std::string>& argv);
int FinishTool(int pid, int timeoutMs = kHangGuardMs);
// True when the tool is on the PATH.
bool HaveTool(const std::string& name);
// Asks a top-level window (its X window id) to close, as a window manager's close button does
// (WM_DELETE_WINDOW); false when the message could not be sent.
bool RequestClose(unsigned long window);

}  // namespace gui_test

#define ARDV_REQUIRE_DISPLAY()                                                      \
    do {                                                                            \
        std::string reason_;                                                        \
        if (!gui_test::StartDisplay(reason_)) GTEST_SKIP() << "no display: " << reason_; \
    } while (0)
