/*
 * Tests postKeyStroke and keyToChar against two back ends. The first is fake keyboard services
 * installed into keyboardPlatform(), which record each posted message and the 256-byte key state
 * seen while messages are pumped. The second is the platform's own window API and TWinControl.
 * SetUp and TearDown reset the platform hooks, the input key state and the message queue, so fakes
 * from one test never reach the next. use_fakes must run before each case because the stroke
 * writes its temporary state into g_state through the fake setter.
 */
#include "components/cmpt/controls/cmpt_keyboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "components/cmpt/controls/keyboard_platform.h"
#include "platform/vcl/win_control.h"
#include "platform/win/window_api.h"

namespace {

// One call to the fake post_message, kept in call order so a test can tell the down message from
// the up message.
struct Posted {
    HWND wnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Fake keyboard services: a plain 256-byte state, a recorded message list.
BYTE g_state[256];
// Filled only by fake_post; use_fakes clears it.
std::vector<Posted> g_posted;
// Copy of g_state taken when the stroke pumps messages, i.e. the key state any handler would see.
std::vector<BYTE> g_state_while_pumping;
// Makes fake_pump throw after its snapshot, to check that the state is put back on an exception.
bool g_pump_throws = false;

// Both accessors copy all 256 bytes and always report success, so g_state is the only key state
// involved.
bool fake_get_state(BYTE* state) { std::memcpy(state, g_state, 256); return true; }
bool fake_set_state(const BYTE* state) { std::memcpy(g_state, state, 256); return true; }
// Every key maps to scan code 0x1E; the expected lParam is built from this value shifted into bits
// 16 and up.
UINT fake_map(UINT, UINT) { return 0x1E; }
BOOL fake_post(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    g_posted.push_back({wnd, msg, wp, lp});
    return TRUE;
}
// The snapshot comes before the throw, so a throwing pump still records what handlers would have
// seen.
void fake_pump() {
    g_state_while_pumping.assign(g_state, g_state + 256);
    if (g_pump_throws) throw std::runtime_error("handler failed");
}

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        resetKeyboardPlatform();
        ResetInputKeyState();
        ClearMessageQueue();
    }
    // Starts from zeros except Caps Lock toggled and Q held, so a case can see that unrelated keys
    // are cleared during the stroke and come back afterwards.
    static void use_fakes() {
        std::memset(g_state, 0, sizeof g_state);
        g_state[VK_CAPITAL] = 0x01;  // toggled, not down
        g_state['Q'] = 0x80;
        g_posted.clear();
        g_state_while_pumping.clear();
        g_pump_throws = false;
        KeyboardPlatform& kb = keyboardPlatform();
        kb.get_keyboard_state = fake_get_state;
        kb.set_keyboard_state = fake_set_state;
        kb.map_virtual_key = fake_map;
        kb.post_message = fake_post;
        kb.process_messages = fake_pump;
    }
};

// A non-null handle value that the fakes only record and compare, never use.
HWND window_a() { return reinterpret_cast<HWND>(std::uintptr_t{0x40}); }

TEST_F(KeyboardTest, PostKeyStrokePostsDownAndUpWithTheShiftStateInstalled) {
    struct Case { unsigned shift; std::vector<int> down_keys; bool alt; };
    // Each case pairs shift flags with the virtual keys expected at 0x80 during the pump; only
    // KS_ALT switches to the WM_SYS messages.
    const Case cases[] = {
        {0, {}, false},
        {KS_SHIFT, {VK_SHIFT}, false},
        {KS_CTRL | KS_SHIFT, {VK_CONTROL, VK_SHIFT}, false},
        {KS_ALT, {VK_MENU}, true},
        {KS_LEFT | KS_RIGHT | KS_MIDDLE, {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON}, false},
    };
    for (const Case& c : cases) {
        use_fakes();
        const std::vector<BYTE> before(g_state, g_state + 256);
        postKeyStroke(window_a(), 'X', c.shift);

        ASSERT_EQ(g_posted.size(), 2u) << c.shift;
        const Posted& down = g_posted[0];
        const Posted& up = g_posted[1];
        EXPECT_EQ(down.wnd, window_a());
        EXPECT_EQ(down.msg, c.alt ? WM_SYSKEYDOWN : WM_KEYDOWN);
        EXPECT_EQ(up.msg, c.alt ? WM_SYSKEYUP : WM_KEYUP);
        EXPECT_EQ(down.wParam, WPARAM{'X'});
        EXPECT_EQ(up.wParam, WPARAM{'X'});
        // Worked value: 0x1E << 16 is 0x1E0000; with Alt, bit 29 makes it 0x201E0000. The up
        // message adds bits 30 and 31, e.g. 0xC01E0000 without Alt.
        const LPARAM alt_bit = c.alt ? LPARAM{1} << 29 : 0;
        EXPECT_EQ(down.lParam, (LPARAM{0x1E} << 16) | alt_bit);
        EXPECT_EQ(up.lParam, down.lParam | (LPARAM{1} << 30) | (LPARAM{1} << 31));

        // Exactly the shift keys were down while the messages were handled...
        std::vector<BYTE> expected(256, 0);
        // All other bytes must be 0, including the toggled Caps Lock and the held Q.
        for (int vk : c.down_keys) expected[vk] = 0x80;
        EXPECT_EQ(g_state_while_pumping, expected) << c.shift;
        // ... and the state of before is back.
        EXPECT_EQ(std::vector<BYTE>(g_state, g_state + 256), before);
    }
}

TEST_F(KeyboardTest, PostKeyStrokeRestoresTheStateWhenAHandlerThrowsAndIgnoresNoWindow) {
    use_fakes();
    // With no window nothing is posted at all.
    postKeyStroke(nullptr, 'X', KS_SHIFT);
    EXPECT_TRUE(g_posted.empty());

    g_pump_throws = true;
    const std::vector<BYTE> before(g_state, g_state + 256);
    EXPECT_THROW(postKeyStroke(window_a(), 'X', KS_SHIFT), std::runtime_error);
    EXPECT_EQ(std::vector<BYTE>(g_state, g_state + 256), before);
}

int g_to_ascii_result = 0;
// Packs 'a' in the low byte and 'b' in the high byte of one WORD, and returns whatever count the
// case sets.
int fake_to_ascii(UINT, UINT, const BYTE*, WORD* chars, UINT) {
    *chars = 0x6261;  // 'a' then 'b'
    return g_to_ascii_result;
}

TEST_F(KeyboardTest, KeyToCharPacksOneOrTwoCharacters) {
    use_fakes();
    keyboardPlatform().to_ascii = fake_to_ascii;
    // Count 1 keeps only the low byte ('a'), 2 keeps the whole word 0x6261, and 0 or -1 give 0.
    const std::pair<int, int> cases[] = {{1, 'a'}, {2, 0x6261}, {0, 0}, {-1, 0}};
    for (auto [result, expected] : cases) {
        g_to_ascii_result = result;
        EXPECT_EQ(keyToChar('A'), expected) << result;
    }
}

// A window of the platform that records what it receives and whether Shift was down then.
class RecordingWindow : public IWindowProcedure {
public:
    // The handle is allocated for this object and released in the destructor, so the window lives
    // only as long as the test's local.
    RecordingWindow() : handle(AllocateWindowHandle(this)) {}
    ~RecordingWindow() { ReleaseWindowHandle(handle); }
    LRESULT WindowProcedure(HWND, UINT msg, WPARAM wParam, LPARAM) override {
        // GetKeyState is negative when the key is down, so this records whether Shift was down at
        // the moment each message was handled.
        received.push_back({msg, wParam, GetKeyState(VK_SHIFT) < 0});
        return 0;
    }
    struct Entry {
        UINT msg;
        WPARAM wParam;
        bool shift_down;
        bool operator==(const Entry&) const = default;
    };
    HWND handle;
    std::vector<Entry> received;
};

TEST_F(KeyboardTest, DefaultsWorkOnThePlatformWindowApi) {
    RecordingWindow window;
    SetInputKeyState(VK_CONTROL, true);  // held by the user: hidden during the stroke
    EXPECT_TRUE(is_ctrl_down());

    // On the real API the stroke also produces WM_CHAR between down and up.
    postKeyStroke(window.handle, 'A', KS_SHIFT);
    const std::vector<RecordingWindow::Entry> expected = {
        {WM_KEYDOWN, 'A', true}, {WM_CHAR, 'A', true}, {WM_KEYUP, 'A', true}};
    EXPECT_EQ(window.received, expected);
    // Every message is handled before postKeyStroke returns.
    EXPECT_FALSE(HasPostedMessages());
    EXPECT_TRUE(is_ctrl_down());  // the user's state is back
    EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);

    SetInputKeyState(VK_CONTROL, false);
    EXPECT_FALSE(is_ctrl_down());
    EXPECT_EQ(keyToChar('A'), 'a');
    EXPECT_EQ(keyToChar('7'), '7');
    EXPECT_EQ(keyToChar(VK_RETURN), 13);
    // A key with no character, such as F1, gives 0.
    EXPECT_EQ(keyToChar(VK_F1), 0);
    SetInputKeyState(VK_SHIFT, true);
    EXPECT_EQ(keyToChar('A'), 'A');
    EXPECT_FALSE(HasPostedMessages());  // the probe leaves nothing in the queue
}

TEST_F(KeyboardTest, KeyStrokeReachesAControlsKeyDownWithItsShiftState) {
    TWinControl control(nullptr);
    std::vector<std::pair<WORD, TShiftState>> downs;
    control.OnKeyDown = [&](TObject*, WORD& key, TShiftState shift) { downs.emplace_back(key, shift); };

    // Overload taking a control and a TShiftState; the control's OnKeyDown sees the same flags.
    postKeyStroke(&control, VK_DOWN, TShiftState{ssShift, ssCtrl});
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].first, VK_DOWN);
    EXPECT_TRUE(downs[0].second.Contains(ssShift));
    EXPECT_TRUE(downs[0].second.Contains(ssCtrl));
    EXPECT_FALSE(downs[0].second.Contains(ssAlt));
    EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);

    // A null control reaches no handler.
    postKeyStroke(static_cast<TWinControl*>(nullptr), VK_DOWN, TShiftState{});
    EXPECT_EQ(downs.size(), 1u);
}

}  // namespace
