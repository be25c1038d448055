// The number edit as a user works it: the mask shown on exit, the decimal separator typed either
// way, a whole-number edit cutting decimals, the range check on exit (a silent clamp a hair
// outside, the message and the return to the contents of entry further out), OnPerformCheck, and
// Modified / ModifiedValue across entry and exit.
#include <string>
#include <vector>

#include "components/cmpt/controls/messagedialog.h"
#include "components/cmpt/controls/vo_localization.h"
#include "components/cmpt/controls/vo_number_edit.h"
#include "platform/rtl/format_settings.h"
#include "platform/win/virtual_keys.h"
#include "tests/components/cmpt/controls/form_fixture.h"

namespace {

class NumberEditTest : public ControlFormTest {
protected:
    TFormatSettings savedSettings = FormatSettings();
    VO_number_edit* number = nullptr;
    VO_line_edit* other = nullptr;
    std::vector<UnicodeString> messages;

    void SetUp() override {
        ControlFormTest::SetUp();
        number = Place<VO_number_edit>(u"edt_number", TRect(10, 10, 160, 31));
        other = Place<VO_line_edit>(u"edt_other", TRect(10, 40, 160, 61));
        number->TabStop = other->TabStop = true;
        ShowForm();
        other->SetFocus();
    }
    void TearDown() override {
        FormatSettings() = savedSettings;
        setTranslateHook(nullptr);
        ControlFormTest::TearDown();
    }
    // Types the text into the number edit from a fresh entry and leaves it with Tab; a message that
    // comes is read and closed.
    void enter_and_leave(const UnicodeString& typed) {
        other->SetFocus();
        number->SetFocus();
        number->SelectAll();
        driver.TypeText(typed);
        driver.AnswerNextModal([this](TCustomForm* f) {
            UnicodeString text;
            for (TLabel* l : static_cast<Tdlg_message*>(f)->lines) text += l->GetText() + u"|";
            messages.push_back(f->GetText() + u": " + text);
            driver.PressKey(VK_RETURN);
        });
        driver.PressKey(VK_TAB);
        ClearModalAnswers();
    }
};

TEST_F(NumberEditTest, TheMaskShowsTheValueAndEitherSeparatorKeyTypesTheLocaleOne) {
    EXPECT_EQ(number->Text.Get(), u"0");
    EXPECT_EQ(number->Alignment.Get(), taRightJustify);
    number->SetFocus();
    FormatSettings().DecimalSeparator = u',';
    number->set_char_range(u"0123456789-,");
    EXPECT_EQ(number->CharRange, u"0123456789-,");
    number->SetFocus();
    number->SelectAll();
    driver.TypeText(u"12.5.7,3");  // the first point is the separator, the others are refused
    EXPECT_EQ(number->Text.Get(), u"12,573");
    number->Format = u"#,##0.00";
    FormatSettings().ThousandSeparator = u' ';
    number->Value = 1234567.5;
    EXPECT_EQ(number->Text.Get(), u"1 234 567,50");
    EXPECT_DOUBLE_EQ(number->Value.Get(), 1234567.5);  // grouping reads back
    number->OnFormat = [](TObject*, double v, UnicodeString& s) { s = v < 0 ? u"(" + s.substr(1) + u")" : s; };
    number->Value = -2;
    EXPECT_EQ(number->Text.Get(), u"(2,00)");
}

TEST_F(NumberEditTest, AWholeNumberEditCutsDecimalsOnEntryAndEveryLargeValueReadsBack) {
    number->Text = u"12,5";
    number->SetFocus();
    EXPECT_EQ(number->Text.Get(), u"12");
    // The edit's own formatting never writes an exponent that its reading would cut.
    number->set_char_range(u"0123456789-.");
    for (double v : {1e300, 123456789012345678.0, -9.5e17}) {
        number->Value = v;
        EXPECT_EQ(number->Value.Get(), v);
    }
}

TEST_F(NumberEditTest, LimitsClampAHairOutsideAndFurtherOutTheMessageKeepsTheUserIn) {
    number->set_char_range(u"0123456789-.");
    number->Min = -100;
    number->Max = -5;
    number->Value = -50;
    enter_and_leave(u"-4.9999999999999");
    EXPECT_TRUE(other->Focused());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(number->Text.Get(), u"-5");
    enter_and_leave(u"-100.00000000001");
    EXPECT_EQ(number->Text.Get(), u"-100");
    EXPECT_TRUE(messages.empty());
    enter_and_leave(u"-3");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], u"Błąd: Zbyt duża wartość.||Maksymalna wartość to -5.000000|");
    EXPECT_TRUE(number->Focused());
    EXPECT_EQ(number->Text.Get(), u"-100");  // the contents of entry
    EXPECT_DOUBLE_EQ(number->Value.Get(), -100);
    // Esc skips the check; Aborted is cleared at the next entry.
    driver.TypeText(u"-999");
    driver.PressKey(VK_ESCAPE);
    driver.PressKey(VK_TAB);
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(messages.size(), 1u);
    number->SetFocus();
    EXPECT_FALSE(number->Aborted());
}

TEST_F(NumberEditTest, AfterEscOnlyTheTextGivenBackLeavesWithoutTheRangeCheck) {
    number->Max = 100;
    struct escape_case {
        const char* name;
        const char16_t* entry;  // the text on entry
        std::vector<WORD> keys;  // after Esc, before Tab (characters as their keys)
        size_t messages;
        const char16_t* text;  // after Tab
    };
    const escape_case cases[] = {
        {"Esc, Tab", u"500", {}, 0, u"500"},
        {"Esc, 500, Tab", u"5", {'5', '0', '0'}, 1, u"5"},
        {"Esc, End, 5, Backspace, Tab", u"500", {VK_END, '5', VK_BACK}, 0, u"500"},
    };
    for (const escape_case& c : cases) {
        SCOPED_TRACE(c.name);
        other->SetFocus();
        number->Text = c.entry;
        number->SetFocus();
        messages.clear();
        driver.PressKey(VK_ESCAPE);
        EXPECT_TRUE(number->Aborted());
        for (WORD key : c.keys) driver.PressKey(key);
        driver.AnswerNextModal([this](TCustomForm*) {
            messages.push_back(u"message");
            driver.PressKey(VK_RETURN);
        });
        driver.PressKey(VK_TAB);
        ClearModalAnswers();
        EXPECT_EQ(messages.size(), c.messages);
        EXPECT_EQ(number->Focused(), c.messages != 0);
        EXPECT_EQ(number->Text.Get(), c.text);
    }
}

TEST_F(NumberEditTest, TheMessageTemplateKeepsItsOtherPercentSigns) {
    setTranslateHook([](const char* key, const char16_t* def) -> const char16_t* {
        return std::string(key) == "editor.too_high_value" ? u"Max %d%%: %lf %s" : def;
    });
    number->Max = 1e300;
    number->Min = -1;
    enter_and_leave(u"-7");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], u"Błąd: Zbyt mała wartość.||Minimalna wartość to -1.000000|");
    number->Max = 10;
    number->Min = 0;
    number->Value = 1;
    enter_and_leave(u"11");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], u"Błąd: Max %d%%: 10.000000 %s|");
}

TEST_F(NumberEditTest, OnPerformCheckDecidesAloneWhenItSkipsTheCheck) {
    number->Max = 10;
    number->Min = 1;
    number->Value = 5;
    bool result = false;
    number->OnPerformCheck = [&](TObject*, bool& checkIt, bool& checkResult) {
        checkIt = false;
        checkResult = result;
    };
    enter_and_leave(u"500");
    EXPECT_TRUE(number->Focused());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(number->Text.Get(), u"5");
    result = true;
    enter_and_leave(u"500");
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(number->Text.Get(), u"500");
}

TEST_F(NumberEditTest, ModifiedTellsOfTheTextAndModifiedValueOfTheValue) {
    number->set_char_range(u"0123456789-.");
    number->Value = 1.5;
    struct step {
        const char16_t* typed;
        bool modified, modifiedValue;
    };
    const step steps[] = {
        {u"1.50", true, false},  // other decimals, same value
        {u"1.5", false, false},  // the entry finds 1.5 again (the mask drops the zero)
        {u"2", true, true},
        {u"\b", true, true},     // emptied: reads as 0
    };
    for (const step& s : steps) {
        SCOPED_TRACE(Utf16ToUtf8(s.typed));
        enter_and_leave(s.typed);
        EXPECT_EQ(number->Modified.Get(), s.modified);
        EXPECT_EQ(number->ModifiedValue, s.modifiedValue);
    }
    EXPECT_EQ(number->Text.Get(), u"0");
}

}  // namespace
