#pragma once
// The keyboard services of the windowing platform that the library's keyboard routines use,
// as replaceable function hooks. The defaults work on the platform's window API as it stands
// (key state, message queue, character translation) and on the application's message pump;
// keyboard-state, scan-code or character functions of the platform's own can be installed here.
#include "platform/win/win_types.h"

struct KeyboardPlatform {
    // GetKeyState: high bit set (negative) while the key is down.
    SHORT (*get_key_state)(int vk);
    // GetKeyboardState / SetKeyboardState: 256 bytes, 0x80 = down, 0x01 = toggled.
    bool (*get_keyboard_state)(BYTE* state);
    bool (*set_keyboard_state)(const BYTE* state);
    // MapVirtualKey with map type 0: the scan code of a virtual key (0 when unknown).
    UINT (*map_virtual_key)(UINT code, UINT map_type);
    // ToAscii: the characters the key types in `state`, packed into *chars (first in the low
    // byte); returns their number (0 for none).
    int (*to_ascii)(UINT vk, UINT scan, const BYTE* state, WORD* chars, UINT flags);
    // PostMessage to a window.
    BOOL (*post_message)(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // The application's message pump (Application->ProcessMessages): handles what is queued.
    void (*process_messages)();
};

// The hooks in use (settable); resetKeyboardPlatform puts the defaults back.
KeyboardPlatform& keyboardPlatform();
void resetKeyboardPlatform();
