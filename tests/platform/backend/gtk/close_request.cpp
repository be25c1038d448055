/*
 * Asks an X window to close as a window manager's close button would, sending a WM_PROTOCOLS
 * message naming WM_DELETE_WINDOW over a connection of its own, which is synced and closed
 * afterwards.
 */
#include <X11/Xlib.h>

#include "tests/platform/backend/gtk/xvfb_session.h"

namespace gui_test {

bool RequestClose(unsigned long window) {
    if (!window) return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, window, False, NoEventMask, &e) != 0;
    XSync(display, False);
    XCloseDisplay(display);
    return sent;
}

}  // namespace gui_test
