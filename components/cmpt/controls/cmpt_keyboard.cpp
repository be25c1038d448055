/*
 * Synthesises key strokes through the keyboardPlatform() layer. postKeyStroke builds a 256-entry
 * key state that holds only the requested modifier and mouse keys and installs it with
 * KeyboardStateScope. It then posts the down and up messages and pumps them, so handlers that read
 * the key state see exactly those keys, and the scope restores the saved state afterwards. The
 * TWinControl overload only maps the framework's shift set onto the KS_ bits, and keyToChar
 * translates a key under the current state.
 */
#include "components/cmpt/controls/cmpt_keyboard.h"

#include "components/cmpt/controls/keyboard_platform.h"
#include "platform/vcl/win_control.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"

namespace {

constexpr int kKeyCount = 256;
// The high bit of an entry marks that key as down; every other entry stays 0.
constexpr BYTE kDown = 0x80;

// Installs a keyboard state for one scope and puts the saved one back at its end.
class KeyboardStateScope {
public:
    explicit KeyboardStateScope(const BYTE* state) {
        // Saving comes before installing, so the destructor can put back exactly the state that
        // was in force.
        keyboardPlatform().get_keyboard_state(saved_);
        keyboardPlatform().set_keyboard_state(state);
    }
    ~KeyboardStateScope() { keyboardPlatform().set_keyboard_state(saved_); }
    KeyboardStateScope(const KeyboardStateScope&) = delete;
    KeyboardStateScope& operator=(const KeyboardStateScope&) = delete;

private:
    BYTE saved_[kKeyCount] = {};
};

}  // namespace

// A negative result means the high bit is set, that is, the key is down.
bool is_ctrl_down() { return keyboardPlatform().get_key_state(VK_CONTROL) < 0; }

void postKeyStroke(HWND wnd, BYTE key, unsigned shift) {
    if (!wnd) return;
    KeyboardPlatform& kb = keyboardPlatform();
    const UINT scan = kb.map_virtual_key(key, 0);

    BYTE state[kKeyCount] = {};
    if (shift & KS_SHIFT) state[VK_SHIFT] = kDown;
    if (shift & KS_ALT) state[VK_MENU] = kDown;
    if (shift & KS_CTRL) state[VK_CONTROL] = kDown;
    if (shift & KS_LEFT) state[VK_LBUTTON] = kDown;
    if (shift & KS_RIGHT) state[VK_RBUTTON] = kDown;
    if (shift & KS_MIDDLE) state[VK_MBUTTON] = kDown;
    // Lives to the end of the function, so process_messages below still runs under the installed
    // state.
    KeyboardStateScope scope(state);

    const bool alt = (shift & KS_ALT) != 0;
    LPARAM lParam = static_cast<LPARAM>(scan & 0xFF) << 16;
    if (alt) lParam |= LPARAM{1} << 29;
    const LPARAM upParam = lParam | (LPARAM{1} << 30) | (LPARAM{1} << 31);
    kb.post_message(wnd, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, lParam);
    kb.post_message(wnd, alt ? WM_SYSKEYUP : WM_KEYUP, key, upParam);
    kb.process_messages();
}

void postKeyStroke(TWinControl* control, BYTE key, TShiftState shift) {
    if (!control) return;
    unsigned bits = 0;
    if (shift.Contains(ssShift)) bits |= KS_SHIFT;
    if (shift.Contains(ssAlt)) bits |= KS_ALT;
    if (shift.Contains(ssCtrl)) bits |= KS_CTRL;
    if (shift.Contains(ssLeft)) bits |= KS_LEFT;
    if (shift.Contains(ssRight)) bits |= KS_RIGHT;
    if (shift.Contains(ssMiddle)) bits |= KS_MIDDLE;
    postKeyStroke(control->Handle(), key, bits);
}

int keyToChar(UINT key) {
    KeyboardPlatform& kb = keyboardPlatform();
    BYTE state[kKeyCount] = {};
    kb.get_keyboard_state(state);
    WORD chars = 0;
    const int n = kb.to_ascii(key, kb.map_virtual_key(key, 0), state, &chars, 0);
    if (n == 1) return chars & 0xFF;
    if (n == 2) return chars;
    return 0;
}
