// The combo edit as a user works it: completion from the list, the list opened by the button, F4
// or entry, followed by the mouse, stepped by keys, chosen by click or Enter, scrolled by the wheel
// even while closed, placed above the edit near the bottom of the screen and as wide as the edit
// however often it is resized, and items in any script kept intact.
#include <string>

#include "components/cmpt/controls/vo_combo_edit.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/vcl/screen.h"
#include "platform/win/virtual_keys.h"
#include "tests/components/cmpt/controls/form_fixture.h"

namespace {

class ComboEditTest : public ControlFormTest {
protected:
    TEdit* before = nullptr;
    VO_combo_edit* combo = nullptr;
    TEdit* after = nullptr;

    void SetUp() override {
        ControlFormTest::SetUp();
        before = Place<TEdit>(u"edt_before", TRect(10, 10, 160, 31));
        combo = Place<VO_combo_edit>(u"cmb_notes", TRect(10, 40, 200, 61));
        after = Place<TEdit>(u"edt_after", TRect(10, 130, 160, 151));
        before->TabStop = combo->TabStop = after->TabStop = true;
        combo->ShowButton = true;
        for (const char16_t* s : {u"abc", u"abd", u"Abe", u"xyz", u"Łódź", u"Москва"}) combo->listBox->Items->Add(s);
        ShowForm();
        combo->SetFocus();
    }
    // Presses the keys of ASCII letters (Shift for capitals), so that each types as a keyboard does.
    void press_letters(const char* letters) {
        for (const char* p = letters; *p; ++p) {
            const bool upper = *p >= 'A' && *p <= 'Z';
            driver.PressKey(static_cast<WORD>(upper ? *p : *p - 'a' + 'A'), upper ? TShiftState() << ssShift : TShiftState());
        }
    }
    TRect item_rect(int i) { return combo->listBox->ItemRect(i); }
};

TEST_F(ComboEditTest, TypingCompletesFromTheListExactlyButBackspaceAndDeleteNever) {
    press_letters("ab");
    EXPECT_EQ(combo->Text.Get(), u"abc");
    EXPECT_EQ(combo->SelStart.Get(), 2);
    EXPECT_EQ(combo->SelLength.Get(), 1);
    driver.PressKey(VK_BACK);
    EXPECT_EQ(combo->Text.Get(), u"ab");
    driver.PressKey(VK_DELETE);
    EXPECT_EQ(combo->Text.Get(), u"ab");
    press_letters("d");
    EXPECT_EQ(combo->Text.Get(), u"abd");
    combo->Text = u"";
    press_letters("AB");  // case-sensitive: no item starts with AB
    EXPECT_EQ(combo->Text.Get(), u"AB");
    combo->AutoComplete = false;
    combo->Text = u"";
    press_letters("x");
    EXPECT_EQ(combo->Text.Get(), u"x");
}

TEST_F(ComboEditTest, TheListOpensUnderTheEditFollowsTheMouseAndAClickChooses) {
    int drops = 0, ups = 0;
    combo->OnDropDown = [&](TObject*) { ++drops; };
    combo->OnDropUp = [&](TObject*) { ++ups; };
    combo->Text = u"xyz";
    driver.Click(combo->Button);
    ASSERT_TRUE(combo->DroppedDown.Get());
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(combo->dropDownWindow->GetVisible());
    EXPECT_EQ(combo->listBox->GetItemIndex(), 3);  // the text's item
    const TPoint below = combo->ClientToScreen(TPoint(-1, combo->GetHeight() - 1));
    EXPECT_EQ(combo->dropDownWindow->GetTop(), below.Y);
    EXPECT_EQ(combo->dropDownWindow->GetLeft(), below.X);
    EXPECT_EQ(combo->dropDownWindow->GetWidth(), 250);  // MinDropWidth
    const TRect r = item_rect(1);
    driver.MoveMouse(combo->listBox, TPoint(r.Left + 5, r.Top + 3));
    EXPECT_EQ(combo->listBox->GetItemIndex(), 1);
    EXPECT_TRUE(combo->DroppedDown.Get());
    driver.Click(combo->listBox, TPoint(r.Left + 5, r.Top + 3));
    EXPECT_FALSE(combo->DroppedDown.Get());
    EXPECT_FALSE(combo->dropDownWindow->GetVisible());
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(combo->Text.Get(), u"abd");
    EXPECT_TRUE(combo->Focused());
    // The button closes the open list again.
    driver.Click(combo->Button);
    ASSERT_TRUE(combo->DroppedDown.Get());
    driver.Click(combo->Button);
    EXPECT_FALSE(combo->DroppedDown.Get());
}

TEST_F(ComboEditTest, KeysOpenStepAndChooseAndAClickElsewhereCloses) {
    driver.PressKey(VK_F4);
    ASSERT_TRUE(combo->DroppedDown.Get());
    driver.PressKey(VK_DOWN);
    driver.PressKey(VK_DOWN);
    EXPECT_EQ(combo->Text.Get(), u"abd");
    EXPECT_EQ(combo->SelLength.Get(), 3);
    driver.PressKey(VK_END);
    EXPECT_EQ(combo->Text.Get(), u"Москва");
    driver.PressKey(VK_RETURN);
    EXPECT_FALSE(combo->DroppedDown.Get());
    EXPECT_TRUE(combo->Focused());
    EXPECT_EQ(combo->Text.Get(), u"Москва");  // Enter took the item and typed nothing
    driver.PressKey(VK_F4);
    ASSERT_TRUE(combo->DroppedDown.Get());
    driver.Click(after);
    EXPECT_FALSE(combo->DroppedDown.Get());
    // Without the button the list never opens.
    combo->ShowButton = false;
    combo->SetFocus();
    combo->DroppedDown = true;
    EXPECT_FALSE(combo->DroppedDown.Get());
    EXPECT_FALSE(combo->dropDownWindow->GetVisible());
}

TEST_F(ComboEditTest, ItemsInAnyScriptAreKeptIntactAlsoFromVirtualData) {
    driver.Click(combo->Button);
    driver.Click(combo->listBox, TPoint(5, item_rect(4).Top + 3));
    EXPECT_EQ(combo->Text.Get(), u"Łódź");
    combo->listBox->Virtual = true;
    combo->listBox->set_count(2);
    combo->listBox->OnGetData = [](TWinControl*, int index, int, UnicodeString& data, TColor*) {
        data = index == 0 ? u"Żółć" : u"Щука ёж";
    };
    driver.PressKey(VK_F4);
    driver.PressKey(VK_DOWN);
    EXPECT_EQ(combo->Text.Get(), u"Żółć");
    driver.PressKey(VK_DOWN);
    EXPECT_EQ(combo->listBox->GetItemIndex(), 1);
    EXPECT_EQ(combo->Text.Get(), u"Щука ёж");
    driver.PressKey(VK_RETURN);
    EXPECT_EQ(combo->Text.Get(), u"Щука ёж");
}

TEST_F(ComboEditTest, TheWheelScrollsTheListEvenClosedAndNeverTheText) {
    for (int i = 0; i < 30; ++i) combo->listBox->Items->Add(u"item " + Utf8ToUtf16(std::to_string(i)));
    combo->Text = u"one\r\ntwo\r\nthree";
    driver.PressKey(VK_F4);
    driver.PressKey(VK_F4);  // opened once so that the list has its size
    ASSERT_FALSE(combo->DroppedDown.Get());
    const int top = combo->listBox->GetTopIndex();
    driver.Wheel(combo, -120);
    EXPECT_EQ(combo->listBox->GetTopIndex(), top + 1);
    EXPECT_EQ(combo->TopLine(), 0);
    driver.Wheel(combo, 120);
    EXPECT_EQ(combo->listBox->GetTopIndex(), top);
}

TEST_F(ComboEditTest, NearTheBottomOfItsMonitorTheListOpensAboveAndItsWidthNeverCreeps) {
    // Near the bottom of the one monitor; then on the taller second of two, as low and lower.
    struct place_case {
        bool two;
        int monitor;
        int above_bottom;  // the form's top this far above the monitor's bottom
        bool above;
    };
    const place_case cases[] = {{false, 0, 120, true}, {true, 1, 120, true}, {true, 1, 300, false}};
    for (const place_case& c : cases) {
        if (c.two) UseTwoMonitors();
        const TRect monitor = Screen->Monitors(c.monitor).BoundsRect;
        form->SetBounds(monitor.Left + 100, monitor.Bottom - c.above_bottom, 420, 110);
        driver.ProcessMessages();
        driver.PressKey(VK_F4);
        ASSERT_TRUE(combo->DroppedDown.Get());
        const TPoint edit = combo->ClientToScreen(TPoint(0, 0));
        const TRect list = combo->dropDownWindow->GetBoundsRect();
        if (c.above) {
            EXPECT_LE(list.Bottom, edit.Y) << c.above_bottom;
        } else {
            EXPECT_GE(list.Top, edit.Y + combo->GetHeight() - 2) << c.above_bottom;
        }
        EXPECT_TRUE(list.Top >= monitor.Top && list.Bottom <= monitor.Bottom) << c.above_bottom;
        driver.PressKey(VK_F4);
        ASSERT_FALSE(combo->DroppedDown.Get());
    }
    driver.PressKey(VK_F4);
    ASSERT_TRUE(combo->DroppedDown.Get());
    // Resizing the open list's edit: the list is as wide as the edit (at least MinDropWidth) each time.
    for (int w : {300, 300, 320, 320}) {
        combo->SetWidth(w);
        EXPECT_EQ(combo->dropDownWindow->GetWidth(), w);
    }
    combo->SetWidth(100);
    EXPECT_EQ(combo->dropDownWindow->GetWidth(), 250);
}

}  // namespace
