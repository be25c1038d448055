// The library's date field on a form: Esc bringing back the date of entry, Enter moving on, the
// colours of the focused state, and the calendar keeping its keys while it is open.
#include "components/cmpt/controls/vo_date_picker.h"
#include "platform/rtl/format_settings.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/win/virtual_keys.h"
#include "tests/components/cmpt/controls/form_fixture.h"

namespace {

class VoDatePickerTest : public ControlFormTest {
protected:
    VO_date_picker* date = nullptr;
    TEdit* after = nullptr;

    void SetUp() override {
        ControlFormTest::SetUp();
        FormatSettings().ShortDateFormat = u"dd.mm.yyyy";
        FormatSettings().DateSeparator = u'.';
        date = Place<VO_date_picker>(u"dtp_from", TRect(10, 10, 160, 31));
        after = Place<TEdit>(u"edt_after", TRect(10, 40, 160, 61));
        date->TabStop = true;
        after->TabStop = true;
        date->Date = EncodeDate(2024, 3, 15);
        ShowForm();
    }
    void TearDown() override {
        ControlFormTest::TearDown();
        FormatSettings() = TFormatSettings();
    }
};

TEST_F(VoDatePickerTest, EscBringsBackTheDateOfEntryAndTellsItWasAborted) {
    date->SetFocus();
    driver.PressKey(VK_UP);
    driver.TypeText(u"20");
    EXPECT_EQ(date->Text.Get(), u"20.03.2024");
    driver.PressKey(VK_ESCAPE);
    EXPECT_EQ(date->Text.Get(), u"15.03.2024");
    EXPECT_TRUE(date->Aborted());
    EXPECT_TRUE(date->Focused());
    // The next entry clears it and keeps the date it finds.
    after->SetFocus();
    date->Date = EncodeDate(2024, 4, 1);
    date->SetFocus();
    EXPECT_FALSE(date->Aborted());
    driver.PressKey(VK_DOWN);
    driver.PressKey(VK_ESCAPE);
    EXPECT_EQ(date->Text.Get(), u"01.04.2024");
}

TEST_F(VoDatePickerTest, EnterMovesOnAndTheColoursFollowTheFocus) {
    date->ColorActvBkgr = clYellow;
    date->ColorActvFrgr = clNavy;
    date->ColorNormBkgr = clSilver;
    after->SetFocus();
    EXPECT_EQ(date->Color.Get(), clSilver);
    date->SetFocus();
    EXPECT_EQ(date->Color.Get(), clYellow);
    EXPECT_EQ(date->Font->Color.Get(), clNavy);
    driver.PressKey(VK_RETURN);
    EXPECT_TRUE(after->Focused());
    EXPECT_EQ(date->Color.Get(), clSilver);
    EXPECT_EQ(date->Font->Color.Get(), clWindowText);
}

TEST_F(VoDatePickerTest, TheOpenCalendarKeepsEnterAndEsc) {
    date->SetFocus();
    driver.PressKey(VK_F4);
    ASSERT_TRUE(date->DroppedDown);
    driver.PressKey(VK_RIGHT);
    driver.PressKey(VK_RETURN);  // chooses the day, stays in the field
    EXPECT_EQ(date->Text.Get(), u"16.03.2024");
    EXPECT_TRUE(date->Focused());
    driver.PressKey(VK_F4);
    driver.PressKey(VK_RIGHT);
    driver.PressKey(VK_ESCAPE);  // closes the calendar only
    EXPECT_FALSE(date->DroppedDown);
    EXPECT_EQ(date->Text.Get(), u"16.03.2024");
    EXPECT_FALSE(date->Aborted());
    driver.PressKey(VK_ESCAPE);  // now the field's own Esc
    EXPECT_EQ(date->Text.Get(), u"15.03.2024");
    EXPECT_TRUE(date->Aborted());
}

TEST_F(VoDatePickerTest, TheComboHeightSetsTheFieldHeight) {
    date->ComboHeight = 20;
    EXPECT_EQ(date->GetHeight(), 26);
    date->place_editor(TRect(0, 0, 100, 30));
    EXPECT_EQ(date->ComboHeight.Get(), 24);
    EXPECT_EQ(date->GetHeight(), 30);
    applyInsertMode(form.get(), false);
    EXPECT_FALSE(date->InsertMode.Get());
}

}  // namespace
