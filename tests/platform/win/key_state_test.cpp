/*
 * Checks the simulated keyboard and the win-event log: SetInputKeyState presses or releases a key,
 * GetKeyState reports down keys by the sign bit and toggles by bit 0, and TranslateMessage turns a
 * WM_KEYDOWN into a queued WM_CHAR that depends on Shift and Ctrl. The key state, message queue
 * and event log are global, so each test resets what it touches at its start and again at its end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/win_events.h"
#include "platform/win/window_api.h"

namespace {

TEST(WinKeyState, DownKeysHaveTheHighBitAndPressesToggle) {
    ResetInputKeyState();
    // A down key has the high bit set, so GetKeyState reads negative; an up key reads zero or
    // more.
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    // Pressing left Ctrl also makes the generic VK_CONTROL read as down.
    SetInputKeyState(VK_LCONTROL, true);
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetKeyState(VK_LCONTROL), 0);
    SetInputKeyState(VK_LCONTROL, false);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    // From the reset state, one press and release of Caps Lock sets its toggle bit to 1.
    SetInputKeyState(VK_CAPITAL, true);
    SetInputKeyState(VK_CAPITAL, false);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    ResetInputKeyState();
}

struct CharCase {
    WORD vk;
    bool shift;
    bool ctrl;
    char16_t expected;  // 0 = no WM_CHAR
};

TEST(WinKeyState, TranslateMessageQueuesTheTypedCharacterNext) {
    // Ctrl+C gives the control character 3, Shift+1 gives '!', and arrows and F2 give no
    // character.
    const std::vector<CharCase> cases = {
        {'A', false, false, u'a'}, {'A', true, false, u'A'}, {'C', false, true, 3},
        {'1', true, false, u'!'},  {VK_RETURN, false, false, 13}, {VK_ESCAPE, false, false, 27},
        {VK_LEFT, false, false, 0}, {VK_F2, false, false, 0},  {VK_OEM_PERIOD, false, false, u'.'},
    };
    for (const CharCase& c : cases) {
        ClearMessageQueue();
        ResetInputKeyState();
        if (c.shift) SetInputKeyState(VK_SHIFT, true);
        if (c.ctrl) SetInputKeyState(VK_CONTROL, true);
        // The WM_USER posted first is a marker: with no character, PeekMessage returns it next;
        // otherwise the WM_CHAR comes ahead of it.
        PostMessage(nullptr, WM_USER, 0, 0);
        MSG key;
        key.message = WM_KEYDOWN;
        key.wParam = c.vk;
        // TranslateMessage returns nonzero exactly when it queued a character.
        EXPECT_EQ(TranslateMessage(&key) != 0, c.expected != 0) << c.vk;
        MSG next;
        ASSERT_TRUE(PeekMessage(&next, nullptr, 0, 0, PM_REMOVE));
        if (c.expected) {
            EXPECT_EQ(next.message, WM_CHAR);
            EXPECT_EQ(next.wParam, c.expected) << c.vk;
        } else {
            EXPECT_EQ(next.message, WM_USER);
        }
    }
    ClearMessageQueue();
    ResetInputKeyState();
}

}  // namespace

namespace {

TEST(WinEvents, AnnouncedEventsAreKeptAndHeard) {
    ClearWinEventLog();
    int heard = 0;
    SetWinEventListener([&](const TWinEvent& e) { heard += e.Event == EVENT_OBJECT_FOCUS; });
    HWND h = reinterpret_cast<HWND>(0x1234);
    NotifyWinEvent(EVENT_OBJECT_FOCUS, h, OBJID_CLIENT, 2 * 1000 + 3 + 1);
    // The listener counts only the one focus event; the 600 selection events push the log past its
    // bound, so it keeps at most 512 entries, the newest last with child 599.
    for (int i = 0; i < 600; ++i) NotifyWinEvent(EVENT_OBJECT_SELECTION, h, OBJID_CLIENT, i);
    SetWinEventListener(nullptr);
    EXPECT_EQ(heard, 1);
    ASSERT_LE(WinEventLog().size(), 512u);
    EXPECT_EQ(WinEventLog().back().ChildId, 599);
    ClearWinEventLog();
}

}  // namespace
