// The date picker's drop-down calendar as a user works it: opened by the button and by keys,
// days chosen by click and by keys, months paged, today taken, closed without a choice, the order
// of the events, and where it opens.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/rtl/format_settings.h"
#include "platform/vcl/stdctrls/date_picker.h"
#include "platform/vcl/stdctrls/edit.h"
#include "stdctrls_fixture.h"

namespace {

// Fixture with a date picker set to 31.01.2024 and an edit to its right. It records each
// drop-down, change and close-up event, in order, into events, so tests can check which events
// fired and in what order.
class DatePickerCalendarTest : public StdCtrlsTest {
protected:
    TDateTimePicker* date = nullptr;
    TEdit* other = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        StdCtrlsTest::SetUp();
        // The format settings are global, so the day-month-year format with dots is set before any
        // control shows text. Every expected string such as "17.01.2024" depends on it.
        FormatSettings().ShortDateFormat = u"dd.mm.yyyy";
        FormatSettings().DateSeparator = u'.';
        date = Place<TDateTimePicker>(u"dtp_day", TRect(10, 10, 150, 31));
        other = Place<TEdit>(u"edt_other", TRect(250, 10, 390, 31));  // beside the calendar
        date->Date = EncodeDate(2024, 1, 31);
        // The text is read inside the handler, so each entry shows what the field holds at the
        // moment OnChange fires, not what it holds later.
        date->OnChange = [this](TObject*) { events.push_back("change " + Utf16ToUtf8(date->Text.Get())); };
        date->OnDropDown = [this](TObject*) { events.push_back("drop down"); };
        date->OnCloseUp = [this](TObject*) { events.push_back("close up"); };
        ShowForm();
    }
    void TearDown() override {
        StdCtrlsTest::TearDown();
        // Resets the shared format settings after the base teardown, so a later test does not
        // inherit the dotted format or the changed month name.
        FormatSettings() = TFormatSettings();
    }
    void ClickButton() {
        TRect b = date->ButtonRect();
        // Clicks the centre of the drop-down button, so the click lands on the button whatever its
        // size.
        driver.Click(date, TPoint(b.Left + b.Width() / 2, b.Top + b.Height() / 2));
    }
    void ClickOnCalendar(const TRect& r) {
        // An ASSERT inside a void helper only returns from the helper, so the calling test keeps
        // running after this failure and reports its own failures as well.
        ASSERT_NE(date->Calendar(), nullptr);
        driver.Click(date->Calendar(), TPoint(r.Left + r.Width() / 2, r.Top + r.Height() / 2));
    }
};

TEST_F(DatePickerCalendarTest, TheButtonOpensTheCalendarAndAClickedDayIsChosen) {
    ClickButton();
    ASSERT_TRUE(date->DroppedDown);
    EXPECT_TRUE(date->Focused());
    TMonthCalendar* cal = date->Calendar();
    EXPECT_EQ(cal->Date.Get(), EncodeDate(2024, 1, 31));
    EXPECT_TRUE(cal->Visible);
    // The calendar opens under the field, left edges in line.
    TPoint field = date->ClientToScreen(TPoint(0, 0));
    // Allows 2 pixels of overlap with the field's bottom edge, so a shared border still passes.
    EXPECT_GE(cal->GetTop(), field.Y + date->ClientHeight() - 2);
    EXPECT_LE(std::abs(cal->GetLeft() - field.X), 2);
    // Clicking a day both chooses it and closes the calendar, and the change event comes between
    // drop-down and close-up.
    ClickOnCalendar(cal->DayRect(EncodeDate(2024, 1, 17)));
    EXPECT_FALSE(date->DroppedDown);
    EXPECT_EQ(date->Text.Get(), u"17.01.2024");
    EXPECT_EQ(events, (std::vector<std::string>{"drop down", "change 17.01.2024", "close up"}));
    EXPECT_FALSE(cal->Visible);
    // A gray day of the next month in the table is chosen as well.
    ClickButton();
    // The table has 6 rows of 7 days, so +41 is its last cell. It starts on 1 January, and 1
    // January + 31 days is 1 February, so +41 days is 11 February.
    ClickOnCalendar(date->Calendar()->DayRect(date->Calendar()->FirstShownDay() + 41));
    EXPECT_FALSE(date->DroppedDown);
    EXPECT_EQ(date->Date.Get(), EncodeDate(2024, 2, 11));  // the table starts on Monday 1 January
}

TEST_F(DatePickerCalendarTest, KeysMoveTheDayAndEnterChoosesIt) {
    struct Case {
        WORD key;
        TShiftState shift;
        TDateTime expected;
    };
    // From 31.01.2024 each time.
    const Case cases[] = {
        {VK_RIGHT, {}, EncodeDate(2024, 2, 1)},
        {VK_LEFT, {}, EncodeDate(2024, 1, 30)},
        {VK_DOWN, {}, EncodeDate(2024, 2, 7)},
        {VK_UP, {}, EncodeDate(2024, 1, 24)},
        {VK_NEXT, {}, EncodeDate(2024, 2, 29)},  // the month is shorter: its last day
        {VK_PRIOR, {}, EncodeDate(2023, 12, 31)},
        {VK_NEXT, TShiftState{ssCtrl}, EncodeDate(2025, 1, 31)},
        {VK_PRIOR, TShiftState{ssCtrl}, EncodeDate(2023, 1, 31)},
        {VK_HOME, {}, EncodeDate(2024, 1, 1)},
        {VK_END, {}, EncodeDate(2024, 1, 31)},
    };
    date->SetFocus();
    for (const Case& c : cases) {
        // Tags any failure inside this iteration with the key code, so a failure shows which case
        // broke.
        SCOPED_TRACE(c.key);
        // Each case starts again from 31 January, because Return at the end of the previous case
        // committed another date.
        date->Date = EncodeDate(2024, 1, 31);
        driver.PressKey(VK_F4);
        ASSERT_TRUE(date->DroppedDown);
        driver.PressKey(c.key, c.shift);
        EXPECT_EQ(date->Calendar()->Date.Get(), c.expected);
        // Keys only move the calendar's highlighted day. The picker's own date stays as it was
        // until Return chooses.
        EXPECT_EQ(date->Date.Get(), EncodeDate(2024, 1, 31));  // nothing chosen yet
        driver.PressKey(VK_RETURN);
        EXPECT_FALSE(date->DroppedDown);
        EXPECT_EQ(date->Date.Get(), c.expected);
        EXPECT_TRUE(date->Focused());
    }
}

// The four ways to close without choosing are Escape, a click elsewhere, Tab, and the button
// again. Each gives one drop-down and close-up pair with no change event.
TEST_F(DatePickerCalendarTest, EscAPressElsewhereAndLeavingCloseWithoutAChoice) {
    date->SetFocus();
    driver.PressKey(VK_DOWN, TShiftState{ssAlt});
    ASSERT_TRUE(date->DroppedDown);
    driver.PressKey(VK_RIGHT);
    driver.PressKey(VK_ESCAPE);
    EXPECT_FALSE(date->DroppedDown);
    EXPECT_TRUE(date->Focused());
    EXPECT_EQ(date->Date.Get(), EncodeDate(2024, 1, 31));
    // A press anywhere else closes it and does nothing more there.
    ClickButton();
    driver.PressKey(VK_RIGHT);
    driver.Click(other);
    EXPECT_FALSE(date->DroppedDown);
    // The click on the other edit only closes the calendar, so focus stays in the picker.
    EXPECT_TRUE(date->Focused());
    // Leaving the field closes it.
    ClickButton();
    driver.PressKey(VK_TAB);
    EXPECT_FALSE(date->DroppedDown);
    // Tab both closes the calendar and moves focus on to the next control.
    EXPECT_TRUE(other->Focused());
    // The button of an open calendar closes it.
    ClickButton();
    ClickButton();
    EXPECT_FALSE(date->DroppedDown);
    EXPECT_EQ(date->Date.Get(), EncodeDate(2024, 1, 31));
    EXPECT_EQ(events, (std::vector<std::string>{"drop down", "close up", "drop down", "close up", "drop down", "close up",
                                                "drop down", "close up"}));
}

TEST_F(DatePickerCalendarTest, PagingButtonsWheelAndToday) {
    ClickButton();
    TMonthCalendar* cal = date->Calendar();
    ClickOnCalendar(cal->NextButtonRect());
    // Paging from 31 January lands on 29 February, the last day of the shorter month. The day then
    // stays 29 for the pages that follow.
    EXPECT_EQ(cal->Date.Get(), EncodeDate(2024, 2, 29));
    ClickOnCalendar(cal->PrevButtonRect());
    ClickOnCalendar(cal->PrevButtonRect());
    // Two pages back from 29 February go through 29 January to 29 December 2023.
    EXPECT_EQ(cal->Date.Get(), EncodeDate(2023, 12, 29));
    EXPECT_TRUE(date->DroppedDown);
    // A wheel delta of -120 pages one month forward, from December back to January. The wheel is
    // sent to the picker while its calendar is open.
    driver.Wheel(date, -120);
    EXPECT_EQ(cal->Date.Get(), EncodeDate(2024, 1, 29));
    ClickOnCalendar(cal->TodayRect());
    EXPECT_FALSE(date->DroppedDown);
    // The "today" link chooses the calendar's idea of today and closes the calendar, whatever date
    // was highlighted.
    EXPECT_EQ(date->Date.Get(), TMonthCalendar::Today());
}

TEST_F(DatePickerCalendarTest, DaysOutsideTheLimitsCannotBeChosen) {
    date->MinDate = EncodeDate(2024, 1, 10);
    date->MaxDate = EncodeDate(2024, 1, 20);
    date->Date = EncodeDate(2024, 1, 15);
    ClickButton();
    TMonthCalendar* cal = date->Calendar();
    // The 5th is before MinDate, so the click is ignored. The calendar stays open and keeps the
    // 15th.
    ClickOnCalendar(cal->DayRect(EncodeDate(2024, 1, 5)));
    EXPECT_TRUE(date->DroppedDown);
    EXPECT_EQ(cal->Date.Get(), EncodeDate(2024, 1, 15));
    driver.PressKey(VK_NEXT);  // a month on: held at the last day allowed
    EXPECT_EQ(cal->Date.Get(), EncodeDate(2024, 1, 20));
    driver.PressKey(VK_RETURN);
    EXPECT_EQ(date->Date.Get(), EncodeDate(2024, 1, 20));
}

TEST_F(DatePickerCalendarTest, OpensAboveTheFieldNearTheBottomOfTheScreen) {
    // The form is placed 90 pixels above the screen's bottom edge and is 80 pixels tall, which
    // leaves too little room under the field for the calendar.
    form->SetBounds(100, Screen->Height() - 90, 420, 80);
    driver.ProcessMessages();
    ClickButton();
    TMonthCalendar* cal = date->Calendar();
    ASSERT_NE(cal, nullptr);
    TPoint field = date->ClientToScreen(TPoint(0, 0));
    // The calendar's bottom edge must be at or above the field's top, and its top must stay on the
    // screen.
    EXPECT_LE(cal->GetTop() + cal->GetHeight(), field.Y);
    EXPECT_GE(cal->GetTop(), 0);
}

TEST_F(DatePickerCalendarTest, UpDownModeStepsWithItsButtons) {
    date->DateMode = dmUpDown;
    date->Invalidate();
    TRect b = date->ButtonRect();
    // The click at the left end puts the day part under the up-down buttons.
    driver.Click(date, TPoint(5, 8));  // the day
    // The upper part of the button steps the day up. From 31 it wraps to 01 and the month stays
    // January, as the expected text shows.
    driver.Click(date, TPoint(b.Left + 5, b.Top + 2));
    EXPECT_EQ(date->Text.Get(), u"01.01.2024");
    EXPECT_FALSE(date->DroppedDown);
    // In up-down mode there is no calendar, so F4 does not open one.
    driver.PressKey(VK_F4);
    EXPECT_FALSE(date->DroppedDown);
}

TEST_F(DatePickerCalendarTest, APickerFreedWithItsCalendarOpenLetsTheMouseGo) {
    ClickButton();
    ASSERT_TRUE(date->DroppedDown);
    // The picker is freed while its calendar is open, and date is cleared so that nothing in the
    // test uses the freed pointer.
    delete date;
    date = nullptr;
    // If the mouse were still held for the freed calendar, this click would not reach the edit and
    // give it focus.
    driver.Click(other);
    EXPECT_TRUE(other->Focused());
}

TEST_F(DatePickerCalendarTest, ACalendarOnAFormTakesTheFocusKeysAndClicks) {
    auto* cal = Place<TMonthCalendar>(u"cal_day", TRect(10, 60, 10, 60));
    TPoint size = cal->PreferredSize();
    // The calendar is first placed with zero size and then resized to its preferred size, so that
    // every day cell can be clicked.
    cal->SetBounds(10, 60, size.X, size.Y);
    cal->Date = EncodeDate(2024, 2, 10);
    cal->FirstDayOfWeek = 0;  // weeks from Sunday: 1 February 2024 is a Thursday
    std::vector<std::string> told;
    cal->OnChange = [&](TObject*) { told.push_back("change"); };
    cal->OnChoose = [&](TObject*) { told.push_back("choose"); };
    // The table starts on the Sunday before Thursday 1 February, which is 28 January.
    EXPECT_EQ(cal->FirstShownDay(), EncodeDate(2024, 1, 28));
    TRect day = cal->DayRect(EncodeDate(2024, 2, 20));
    driver.Click(cal, TPoint(day.Left + 3, day.Top + 3));
    EXPECT_TRUE(cal->Focused());
    EXPECT_EQ(cal->Date.Get(), EncodeDate(2024, 2, 20));
    driver.PressKey(VK_END);
    driver.PressKey(VK_RETURN);
    EXPECT_EQ(cal->Date.Get(), EncodeDate(2024, 2, 29));
    // The click gives change then choose. End moves to 29 February and gives change, and Return
    // gives choose.
    EXPECT_EQ(told, (std::vector<std::string>{"change", "choose", "change", "choose"}));
}

TEST_F(DatePickerCalendarTest, GalleryPictureOfTheOpenCalendar) {
    FormatSettings().LongMonthNames[0] = u"Styczeń";
    ClickButton();
    const std::filesystem::path dir = std::filesystem::path(ARDV_BINARY_DIR) / "gallery";
    std::filesystem::create_directories(dir);
    driver.SaveSnapshotPng(date->Calendar(), (dir / "date_picker_calendar.png").string());
    auto shot = driver.Snapshot(date->Calendar());
    // The current day is filled with the selection colour.
    TRect day = date->Calendar()->DayRect(EncodeDate(2024, 1, 31));
    // The pixel 2 pixels in from the cell's corner is tested, so the sample is inside the fill and
    // not on a border.
    EXPECT_EQ(shot->GetPixel(day.Left + 2, day.Top + 2), ColorToRGB(clHighlight));
}

}  // namespace
