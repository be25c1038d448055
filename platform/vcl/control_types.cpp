/*
 * Builds TShiftState sets from Windows key state: one from the live state of Shift, Ctrl, Alt and
 * the three mouse buttons, the other from a mouse message's MK_* bits.
 */
#include "platform/vcl/control_types.h"

#include "platform/win/window_api.h"

TShiftState KeyboardStateToShiftState() {
    TShiftState s;
    // GetKeyState returns a negative value while the key is down.
    if (GetKeyState(VK_SHIFT) < 0) s << ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s << ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s << ssAlt;
    if (GetKeyState(VK_LBUTTON) < 0) s << ssLeft;
    if (GetKeyState(VK_RBUTTON) < 0) s << ssRight;
    if (GetKeyState(VK_MBUTTON) < 0) s << ssMiddle;
    return s;
}

TShiftState MouseKeysToShiftState(WPARAM keys) {
    TShiftState s;
    if (keys & MK_SHIFT) s << ssShift;
    if (keys & MK_CONTROL) s << ssCtrl;
    if (keys & MK_LBUTTON) s << ssLeft;
    if (keys & MK_RBUTTON) s << ssRight;
    if (keys & MK_MBUTTON) s << ssMiddle;
    if (GetKeyState(VK_MENU) < 0) s << ssAlt;
    return s;
}
