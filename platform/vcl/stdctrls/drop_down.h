#pragma once
// What the drop-down parts of the combo box and the date picker share: where the popup opens and
// which mouse presses close it.
#include "platform/vcl/win_control.h"

// Screen bounds of a popup of the given size for a field: under the field with the left edges in
// line, above it when the screen ends below, moved sideways to stay on the screen.
TRect DropDownBounds(TWinControl* field, int width, int height);
// A button press (Message holds a mouse message of the popup, which has the mouse) outside the
// popup's window.
bool PressOutsidePopup(TWinControl* popup, const TMessage& Message);
