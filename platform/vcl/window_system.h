#pragma once
// Real windows: the platform starts headless (windows in memory, a virtual clock) and switches to
// the window system's display on request.
#include <string>

// Opens the display and shows every window from now on as a real one, pumped by the window
// system's main loop on the real clock. True when real windows are in use (also when they already
// were); false with the reason when there is no display, and everything stays headless.
bool UseRealWindows(std::string* error = nullptr);
// Whether windows are real: a person sees them and answers them.
bool RealWindows();
// Makes a message loop that waits for input look again soon; may be called from any thread (a
// worker with news for the windows' thread, which the loop's idle handlers then read).
void WakeMessageLoop();
