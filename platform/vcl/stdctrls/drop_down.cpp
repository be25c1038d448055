/*
 * Computes where a drop-down popup goes on the screen and tells whether a mouse press on the popup
 * fell outside its window. Both work from the control's client origin or client coordinates and
 * correct them by NonClientInsets to reach the outer window edges.
 */
#include "platform/vcl/stdctrls/drop_down.h"

#include <algorithm>

#include "platform/vcl/screen.h"
#include "platform/win/window_api.h"

TRect DropDownBounds(TWinControl* field, int width, int height) {
    TRect ins = field->NonClientInsets();
    TPoint origin = field->ClientOrigin();
    // left is the field's outer left edge; top is its outer bottom edge. Example: client origin
    // (100,200), insets 2 and 2, height 21 give left 98 and top 219.
    int left = origin.X - ins.Left, top = origin.Y - ins.Top + field->GetHeight();
    // Below the field, above it when it would reach past the bottom of the field's monitor, and
    // never past that monitor's sides.
    const TRect monitor = Screen->MonitorFromPoint(origin).BoundsRect;
    // Opening above puts the popup's bottom at the field's outer top edge. The monitor is the one
    // holding the client origin.
    if (top + height > monitor.Bottom) top = origin.Y - ins.Top - height;
    left = std::max(monitor.Left, std::min(left, monitor.Right - width));
    top = std::max(monitor.Top, top);
    return TRect(left, top, left + width, top + height);
}

bool PressOutsidePopup(TWinControl* popup, const TMessage& m) {
    UINT msg = m.Msg;
    // Of the double clicks, only the left one counts as a press; the popup receives these because
    // it holds the mouse.
    bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_LBUTTONDBLCLK;
    if (!down) return false;
    TRect ins = popup->NonClientInsets();
    TPoint p(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
    // The coordinates are the popup's client coordinates, so the whole window, frame included,
    // spans from minus the insets to the size less the insets.
    return !TRect(-ins.Left, -ins.Top, popup->GetWidth() - ins.Left, popup->GetHeight() - ins.Top).Contains(p);
}
