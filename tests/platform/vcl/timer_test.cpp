// Timers on the virtual clock: TTimer and SetTimer/KillTimer with WM_TIMER to a control.
#include "tests/platform/vcl/vcl_test_support.h"

#include "platform/vcl/timer.h"
#include "platform/win/clock.h"

namespace {

using TimerTest = VclTest;

// With Interval 60, advancing 59 fires nothing; 1+120 more reaches 180 and crosses due times 60,
// 120 and 180, and the readings 60 and 180 show each call sees the clock at its own due time.
TEST_F(TimerTest, ATimerFiresEachIntervalOfTheVirtualClock) {
    TTimer timer(nullptr);
    std::vector<DWORD> fired;
    timer.Interval = 60;
    timer.OnTimer = [&](TObject*) { fired.push_back(GetTickCount()); };
    DWORD start = GetTickCount();
    driver.AdvanceClock(59);
    EXPECT_TRUE(fired.empty());
    driver.AdvanceClock(1 + 120);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0] - start, 60u);
    EXPECT_EQ(fired[2] - start, 180u);
    timer.Enabled = false;
    driver.AdvanceClock(1000);
    EXPECT_EQ(fired.size(), 3u);
    timer.Enabled = true;  // starts a fresh interval
    // The old phase would have fired at 1200, inside these 59 ms; no call means counting restarted
    // when the timer was enabled.
    driver.AdvanceClock(59);
    EXPECT_EQ(fired.size(), 3u);
    driver.AdvanceClock(1);
    EXPECT_EQ(fired.size(), 4u);
}

TEST_F(TimerTest, AnOwnedTimerStopsWithItsOwner) {
    auto* owner = new TComponent(nullptr);
    auto* timer = new TTimer(owner);
    int n = 0;
    timer->Interval = 10;
    timer->OnTimer = [&](TObject*) { ++n; };
    driver.AdvanceClock(10);
    EXPECT_EQ(n, 1);
    // Deleting the owner frees the owned timer, so a later advance calls nothing and n stays 1.
    delete owner;
    driver.AdvanceClock(100);
    EXPECT_EQ(n, 1);
}

TEST_F(TimerTest, WindowTimersArriveAsWmTimerAfterPostedMessages) {
    struct Ticker : TCustomControl {
        using TCustomControl::TCustomControl;
        std::vector<std::string> got;
        void WndProc(TMessage& m) override {
            if (m.Msg == WM_TIMER) got.push_back("timer " + std::to_string(m.WParam));
            if (m.Msg == WM_USER) got.push_back("user");
            TCustomControl::WndProc(m);
        }
    };
    TForm* f = NewForm();
    auto* t = new Ticker(f);
    t->Parent = f;
    SetTimer(t->Handle(), 5, 60, nullptr);
    ::AdvanceClock(60);
    // The timer is already due when this is posted, since the global AdvanceClock only moves the
    // clock; the posted WM_USER is still delivered first.
    PostMessage(t->Handle(), WM_USER, 0, 0);
    driver.ProcessMessages();
    // The WM_TIMER's WParam carries the timer id, 5.
    EXPECT_EQ(t->got, (std::vector<std::string>{"user", "timer 5"}));
    KillTimer(t->Handle(), 5);
    // After KillTimer, 500 ms more brings no further WM_TIMER.
    driver.AdvanceClock(500);
    EXPECT_EQ(t->got.size(), 2u);
}

}  // namespace
