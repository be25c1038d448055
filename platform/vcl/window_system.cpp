/*
 * Switches the program from its own message handling to a real window-system backend. The backend
 * is driven by a pump that asks whether posted messages or paints are waiting and then runs the
 * application's message processing.
 */
#include "platform/vcl/window_system.h"

#include "platform/backend/backend.h"
#include "platform/vcl/application.h"
#include "platform/vcl/input_router.h"
#include "platform/vcl/top_level_window.h"
#include "platform/win/clock.h"
#include "platform/win/window_api.h"

namespace {
// True as soon as any top-level window reports it needs painting.
bool PaintPending() {
    for (TTopLevelWindow* w : TTopLevelWindow::All())
        if (w->NeedsPaint()) return true;
    return false;
}
}  // namespace

bool UseRealWindows(std::string* error) {
    // Once a display exists, calling again does nothing and returns true.
    if (RealWindows()) return true;
    TBackendPump pump;
    pump.Pending = [] { return HasPostedMessages() || PaintPending(); };
    pump.Run = [] { Application->ProcessMessages(); };
    pump.ModalShowing = [] { return Application->ModalLevel() > 0; };
    if (!InstallWindowSystemBackend(pump, error)) return false;
    // Runs only after the backend was installed. On failure, the clock and input routing stay as
    // they were.
    UseVirtualClock(false);
    TInputRouter::Instance().Install();
    return true;
}

bool RealWindows() { return Backend().HasDisplay(); }

void WakeMessageLoop() { Backend().Wake(); }
