/*
 * Exercises the window message layer on a bare IWindowProcedure: handles from
 * AllocateWindowHandle, synchronous SendMessage, the posted queue drained by PeekMessage, timers
 * on the virtual clock, and focus changes. LogWindow records each message as "msg:wParam" and can
 * post from inside its handler, which is how the tests see the order of nested and posted
 * messages. The fixture starts each test with an empty queue, the virtual clock and cleared key
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/window_api.h"

namespace {

// A window that logs what it receives and can post or send from inside its handler.
struct LogWindow : IWindowProcedure {
    // The handle is allocated on construction and released in the destructor, which drops messages
    // still queued for it.
    HWND handle = AllocateWindowHandle(this);
    std::vector<std::string> log;
    std::function<void(UINT, WPARAM)> onMessage;

    ~LogWindow() { ReleaseWindowHandle(handle); }

    LRESULT WindowProcedure(HWND, UINT msg, WPARAM wp, LPARAM) override {
        log.push_back(std::to_string(msg) + ":" + std::to_string(wp));
        if (onMessage) onMessage(msg, wp);
        // Returns twice the wParam, so a test can tell SendMessage passed back the procedure's own
        // result: wParam 1 gives 2.
        return static_cast<LRESULT>(wp * 2);
    }
};

// Drains the queue, translating and dispatching each message; timers due on the virtual clock come
// out of PeekMessage as WM_TIMER too.
void RunQueue() {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (!TranslateMessage(&m)) {}
        DispatchMessage(&m);
    }
}

struct WinQueueTest : ::testing::Test {
    void SetUp() override {
        ClearMessageQueue();
        // Time moves under AdvanceClock, so timer due times are exact.
        UseVirtualClock(true);
        ResetInputKeyState();
    }
};

TEST_F(WinQueueTest, SendIsSynchronousAndPostedComeAfterTheHandlerInOrder) {
    LogWindow w;
    w.onMessage = [&](UINT msg, WPARAM wp) {
        if (msg == WM_USER && wp == 1) {
            PostMessage(w.handle, 0x464, 10, 0);
            PostMessage(w.handle, 0x464, 11, 0);
            w.log.push_back("handler-end");
        }
    };
    // SendMessage runs the handler before it returns: the log already holds the WM_USER and
    // "handler-end", while the two messages posted inside wait for RunQueue and arrive in posting
    // order.
    EXPECT_EQ(SendMessage(w.handle, WM_USER, 1, 0), 2);
    ASSERT_EQ(w.log.size(), 2u);
    EXPECT_EQ(w.log[1], "handler-end");
    RunQueue();
    ASSERT_EQ(w.log.size(), 4u);
    EXPECT_EQ(w.log[2], std::to_string(0x464) + ":10");
    EXPECT_EQ(w.log[3], std::to_string(0x464) + ":11");
}

TEST_F(WinQueueTest, MessagesForAReleasedWindowAreDropped) {
    HWND gone;
    {
        LogWindow w;
        gone = w.handle;
        EXPECT_TRUE(PostMessage(w.handle, WM_USER, 0, 0));
    }
    // Releasing the handle dropped the queued message; afterwards posting fails, sending returns 0
    // and IsWindow is false.
    EXPECT_FALSE(HasPostedMessages());
    EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(gone, WM_USER, 5, 0), 0);
    EXPECT_FALSE(IsWindow(gone));
}

TEST_F(WinQueueTest, TimersFireOnTheVirtualClockOncePerDueTime) {
    LogWindow w;
    SetTimer(w.handle, 7, 60, nullptr);
    RunQueue();
    EXPECT_TRUE(w.log.empty());
    AdvanceClock(59);
    RunQueue();
    EXPECT_TRUE(w.log.empty());
    AdvanceClock(1);
    RunQueue();
    ASSERT_EQ(w.log.size(), 1u);
    EXPECT_EQ(w.log[0], std::to_string(WM_TIMER) + ":7");
    AdvanceClock(1000);  // late: still one message, then rescheduled from now
    RunQueue();
    EXPECT_EQ(w.log.size(), 2u);
    // The late firing happened at 1060; the next is due 60 ms on, with no catch-up for the missed
    // times.
    EXPECT_EQ(MsUntilNextTimer(), 60);
    KillTimer(w.handle, 7);
    AdvanceClock(1000);
    RunQueue();
    EXPECT_EQ(w.log.size(), 2u);
    // -1 means no timer is set.
    EXPECT_EQ(MsUntilNextTimer(), -1);
}

int g_procCalls = 0;
void CountingProc(HWND, UINT, UINT_PTR, DWORD) { ++g_procCalls; }

TEST_F(WinQueueTest, PostedMessagesComeBeforeDueTimersAndCallbacksRun) {
    LogWindow w;
    g_procCalls = 0;
    // A timer with no window and a callback gets a nonzero id, and dispatching its WM_TIMER calls
    // CountingProc.
    UINT_PTR id = SetTimer(nullptr, 0, 100, CountingProc);
    EXPECT_NE(id, 0u);
    AdvanceClock(100);
    PostMessage(w.handle, WM_USER, 3, 0);
    MSG m;
    // Both are ready after AdvanceClock(100), yet the posted WM_USER comes out before the due
    // timer.
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER);
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_TIMER);
    DispatchMessage(&m);
    EXPECT_EQ(g_procCalls, 1);
    KillTimer(nullptr, id);
}

TEST_F(WinQueueTest, FocusSendsKillThenSetFocus) {
    LogWindow a, b;
    std::vector<std::string> order;
    a.onMessage = [&](UINT msg, WPARAM) { if (msg == WM_KILLFOCUS) order.push_back("a-kill"); };
    b.onMessage = [&](UINT msg, WPARAM) { if (msg == WM_SETFOCUS) order.push_back("b-set"); };
    SetFocus(a.handle);
    EXPECT_EQ(GetFocus(), a.handle);
    // SetFocus returns the window that had focus; a gets WM_KILLFOCUS before b gets WM_SETFOCUS.
    EXPECT_EQ(SetFocus(b.handle), a.handle);
    EXPECT_EQ(order, (std::vector<std::string>{"a-kill", "b-set"}));
    // Focus is cleared before a and b release their handles at the end of the test.
    SetFocus(nullptr);
}

}  // namespace
