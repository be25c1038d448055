// The library's date field as the in-cell editor of an editors grid: a typed digit opens it with
// that digit, Up and Down change the date and stay in the cell, Enter and Tab end the edit and the
// grid takes the date and moves on, Esc brings back the cell's date, and the open calendar keeps
// Enter and Esc for itself.
#include "components/cmpt/controls/vo_date_picker.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/sysutils.h"
#include "platform/win/virtual_keys.h"
#include "tests/components/cmpt/grids/editors_grid_fixture.h"

namespace {

using cell_pos = std::pair<int, int>;

class DatePickerInGridTest : public EditorsGridTest {
protected:
    VO_date_picker* picker = nullptr;

    void SetUp() override {
        FormatSettings().ShortDateFormat = u"dd.mm.yyyy";
        FormatSettings().DateSeparator = u'.';
        EditorsGridTest::SetUp();
        for (int r = 1; r < 4; ++r) data[static_cast<size_t>(r)][3] = u"1" + IntToStr(r) + u".05.2024";
        picker = new VO_date_picker(form.get());
        picker->Name = u"dtp_cell";
        picker->Parent = form.get();
        picker->OnExit = [this](TObject*) { data[static_cast<size_t>(grid->GetRow())][3] = picker->Text.Get(); };
        grid->setColEditors(3, picker);
        grid->Invalidate();
        driver.ProcessMessages();
    }
    void TearDown() override {
        EditorsGridTest::TearDown();
        FormatSettings() = TFormatSettings();
    }
};

TEST_F(DatePickerInGridTest, BindingPutsThePickerIntoTheGrid) {
    EXPECT_EQ(picker->Parent.Get(), grid);
    EXPECT_FALSE(picker->TabStop.Get());
    EXPECT_EQ(grid->getGridCapability(picker), &picker->grid_capability());
}

TEST_F(DatePickerInGridTest, ADigitOpensItUpAndDownStayAndEnterMovesOn) {
    go_to(3, 1);
    driver.TypeText(u"2");  // the day part, from the cell's date
    ASSERT_TRUE(picker->GetVisible());
    EXPECT_TRUE(picker->Focused());
    EXPECT_EQ(picker->Text.Get(), u"02.05.2024");
    driver.PressKey(VK_UP);
    driver.PressKey(VK_DOWN);
    driver.PressKey(VK_DOWN);
    EXPECT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(cell(), cell_pos(3, 1));
    EXPECT_EQ(picker->Text.Get(), u"01.05.2024");
    EXPECT_EQ(grid->GetCellText(3, 1), u"01.05.2024");  // the cell shows the editor's date
    driver.PressKey(VK_RETURN);
    EXPECT_FALSE(picker->GetVisible());
    EXPECT_TRUE(grid->Focused());
    EXPECT_EQ(data[1][3], u"01.05.2024");
    EXPECT_EQ(cell(), cell_pos(1, 2));  // on to the next editable cell
}

TEST_F(DatePickerInGridTest, EscBringsBackTheCellsDateAndTabEnds) {
    go_to(3, 2);
    driver.PressKey(VK_RETURN);  // opens with the cell's date
    ASSERT_TRUE(picker->GetVisible());
    EXPECT_EQ(picker->Text.Get(), u"12.05.2024");
    driver.PressKey(VK_UP);
    driver.PressKey(VK_ESCAPE);
    EXPECT_FALSE(picker->GetVisible());
    EXPECT_TRUE(picker->Aborted());
    EXPECT_EQ(data[2][3], u"12.05.2024");
    EXPECT_EQ(cell(), cell_pos(1, 3));
    go_to(3, 3);
    driver.PressKey(VK_RETURN);
    driver.PressKey(VK_DOWN);
    driver.PressKey(VK_TAB);
    EXPECT_FALSE(picker->GetVisible());
    EXPECT_EQ(data[3][3], u"12.05.2024");
}

TEST_F(DatePickerInGridTest, TheOpenCalendarKeepsEnterAndEscWithinTheEdit) {
    std::vector<std::string> events;
    picker->OnCloseUp = [&](TObject*) { events.push_back("close up " + Utf16ToUtf8(picker->Text.Get())); };
    go_to(3, 1);
    driver.PressKey(VK_RETURN);
    driver.PressKey(VK_F4);
    ASSERT_TRUE(picker->DroppedDown);
    driver.PressKey(VK_DOWN);  // a week on
    driver.PressKey(VK_RETURN);
    EXPECT_FALSE(picker->DroppedDown);
    EXPECT_TRUE(picker->GetVisible());
    EXPECT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(picker->Text.Get(), u"18.05.2024");
    driver.PressKey(VK_F4);
    driver.PressKey(VK_ESCAPE);
    EXPECT_TRUE(picker->GetVisible());
    // A click on a day chooses it and the edit goes on; Enter then ends it.
    TRect b = picker->ButtonRect();
    driver.Click(picker, TPoint(b.Left + 4, b.Top + 4));
    ASSERT_TRUE(picker->DroppedDown);
    TRect day = picker->Calendar()->DayRect(EncodeDate(2024, 5, 3));
    driver.Click(picker->Calendar(), TPoint(day.Left + 3, day.Top + 3));
    EXPECT_TRUE(grid->GetEditorMode());
    driver.PressKey(VK_RETURN);
    EXPECT_EQ(data[1][3], u"03.05.2024");
    EXPECT_EQ(events, (std::vector<std::string>{"close up 18.05.2024", "close up 18.05.2024", "close up 03.05.2024"}));
}

}  // namespace
