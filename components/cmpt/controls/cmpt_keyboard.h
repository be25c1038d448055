#pragma once
// Keyboard routines of the library: the Ctrl-key test, posting a key stroke to a window with a
// chosen shift state, and the character a key types.
#include "platform/vcl/control_types.h"
#include "platform/win/win_types.h"

class TWinControl;

// Shift state of a posted key stroke (the framework's ssShift, ssAlt, ... as bits).
enum KeyStrokeShift : unsigned {
    KS_SHIFT = 0x01,
    KS_ALT = 0x02,
    KS_CTRL = 0x04,
    KS_LEFT = 0x08,
    KS_RIGHT = 0x10,
    KS_MIDDLE = 0x20,
};

// True while the Ctrl key is held.
bool is_ctrl_down();

// Posts WM_KEYDOWN and WM_KEYUP of `key` (WM_SYSKEYDOWN / WM_SYSKEYUP with Alt, which also sets
// bit 29 of lParam) to `wnd` with exactly the keys of `shift` down, lets the message pump handle
// them, and puts the keyboard state back (also when a handler throws). lParam carries the scan
// code in bits 16-23; the key-up message adds bits 30 and 31. Nothing happens for a null window.
void postKeyStroke(HWND wnd, BYTE key, unsigned shift);
// The same to a control's window (made when it has none yet); nothing for a null control.
void postKeyStroke(TWinControl* control, BYTE key, TShiftState shift);

// The character the key types in the current keyboard state: one character gives its byte
// value, two characters both bytes as one 16-bit value (first in the low byte), none 0.
int keyToChar(UINT key);
