#include "components/cmpt/controls/keyboard_platform.h"

#include "platform/vcl/application.h"
#include "platform/win/window_api.h"

namespace {

constexpr int kVirtualKeyCount = 256;

bool default_get_keyboard_state(BYTE* state) {
    for (int vk = 0; vk < kVirtualKeyCount; ++vk) {
        const SHORT s = GetKeyState(vk);
        state[vk] = static_cast<BYTE>((s < 0 ? 0x80 : 0) | (s & 1));
    }
    return true;
}

// Presses and releases keys until the down state matches; toggle bits follow the presses.
bool default_set_keyboard_state(const BYTE* state) {
    for (int vk = 0; vk < kVirtualKeyCount; ++vk) {
        const bool down = (state[vk] & 0x80) != 0;
        if ((GetKeyState(vk) < 0) != down) SetInputKeyState(vk, down);
    }
    return true;
}

UINT default_map_virtual_key(UINT, UINT) { return 0; }

// The character of the key as the platform's message translation types it in the current key
// state: a WM_KEYDOWN is translated and the WM_CHAR it queues is taken back off the queue.
int default_to_ascii(UINT vk, UINT, const BYTE*, WORD* chars, UINT) {
    HWND probe = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(-16));
    MSG key{};
    key.hwnd = probe;
    key.message = WM_KEYDOWN;
    key.wParam = vk;
    if (!TranslateMessage(&key)) return 0;
    MSG ch{};
    if (!PeekMessage(&ch, probe, WM_CHAR, WM_CHAR, PM_REMOVE)) return 0;
    *chars = static_cast<WORD>(ch.wParam & 0xFF);
    return 1;
}

BOOL default_post_message(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return PostMessage(wnd, msg, wParam, lParam);
}

// The application's message pump; without an application object, the posted messages are
// translated and dispatched here.
void default_process_messages() {
    if (Application) {
        Application->ProcessMessages();
        return;
    }
    MSG msg{};
    while (HasPostedMessages() && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

constexpr KeyboardPlatform kDefaults = {
    &GetKeyState,           &default_get_keyboard_state, &default_set_keyboard_state,
    &default_map_virtual_key, &default_to_ascii,         &default_post_message,
    &default_process_messages,
};

KeyboardPlatform g_platform = kDefaults;

}  // namespace

KeyboardPlatform& keyboardPlatform() { return g_platform; }

void resetKeyboardPlatform() { g_platform = kDefaults; }
