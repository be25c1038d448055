// The library's combo box as a user works it on a form: choosing by mouse and keys, Esc bringing
// back the text of entry, Enter moving on, overwrite typing, the colours of the focused state, the
// items it draws and the width of its list.
#include <string>
#include <vector>

#include "components/cmpt/controls/vo_combo.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/win/virtual_keys.h"
#include "tests/components/cmpt/controls/form_fixture.h"

namespace {

class VoComboTest : public ControlFormTest {
protected:
    VO_combo* combo = nullptr;
    TEdit* before = nullptr;
    TEdit* after = nullptr;

    void SetUp() override {
        ControlFormTest::SetUp();
        before = Place<TEdit>(u"edt_before", TRect(10, 10, 160, 31));
        combo = Place<VO_combo>(u"cmb_field", TRect(10, 40, 160, 61));
        after = Place<TEdit>(u"edt_after", TRect(10, 70, 160, 91));
        for (TEdit* e : {before, after}) e->TabStop = true;
        combo->TabStop = true;
        for (const char16_t* s : {u"Name", u"Description", u"Entity", u"User tag", u"Material"}) combo->Items->Add(s);
        combo->Text = u"Name";
        ShowForm();
    }
    void ClickItem(int index) {
        TCustomListBox* list = combo->ListBox();
        ASSERT_NE(list, nullptr);
        const TRect r = list->ItemRect(index);
        driver.Click(list, TPoint(r.Left + 5, r.Top + r.Height() / 2));
    }
};

TEST_F(VoComboTest, ChoosingByMouseAndByKeys) {
    const TRect button = combo->ButtonRect();
    driver.Click(combo, TPoint(button.Left + 5, button.Top + 5));
    ASSERT_TRUE(combo->DroppedDown);
    ClickItem(2);
    EXPECT_FALSE(combo->DroppedDown);
    EXPECT_EQ(combo->Text.Get(), u"Entity");
    // A closed list: the arrows step through the items.
    driver.PressKey(VK_DOWN);
    EXPECT_EQ(combo->Text.Get(), u"User tag");
    EXPECT_FALSE(combo->DroppedDown);
    // With AutoDropDown they open the list first.
    combo->AutoDropDown = true;
    driver.PressKey(VK_UP);
    EXPECT_TRUE(combo->DroppedDown);
    EXPECT_EQ(combo->Text.Get(), u"Entity");
    driver.PressKey(VK_RETURN);  // takes the item, and Enter moves on
    EXPECT_FALSE(combo->DroppedDown);
    EXPECT_EQ(combo->Text.Get(), u"Entity");
    EXPECT_TRUE(after->Focused());
}

TEST_F(VoComboTest, EscBringsBackTheTextOfEntrySelected) {
    combo->SetFocus();
    driver.TypeText(u"xyz");
    EXPECT_EQ(combo->Text.Get(), u"xyz");
    driver.PressKey(VK_ESCAPE);
    EXPECT_EQ(combo->Text.Get(), u"Name");
    EXPECT_EQ(combo->SelLength.Get(), 4);
    EXPECT_TRUE(combo->Focused());
    // Each entry keeps the text it finds.
    driver.TypeText(u"Ent");
    after->SetFocus();
    combo->SetFocus();
    driver.TypeText(u"q");
    driver.PressKey(VK_ESCAPE);
    EXPECT_EQ(combo->Text.Get(), u"Entity");
}

TEST_F(VoComboTest, EnterMovesToTheNextControlWrappingToTheFirst) {
    combo->SetFocus();
    driver.PressKey(VK_RETURN);
    EXPECT_TRUE(after->Focused());
    after->TabStop = false;
    combo->SetFocus();
    driver.PressKey(VK_RETURN);
    EXPECT_TRUE(before->Focused());
}

TEST_F(VoComboTest, WithInsertModeOffTypedCharactersOverwrite) {
    applyInsertMode(form.get(), false);  // as the dialogs switch their controls
    EXPECT_FALSE(combo->InsertMode.Get());
    combo->AutoComplete = false;
    combo->Text = u"Entity";
    int changes = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    combo->SetFocus();
    combo->SelStart = 1;
    driver.TypeText(u"xy");
    EXPECT_EQ(combo->Text.Get(), u"Exyity");
    EXPECT_EQ(changes, 2);  // as typing tells
    EXPECT_EQ(combo->SelStart.Get(), 3);
    combo->SelStart = 1;
    combo->SelLength = 3;
    driver.TypeText(u"Z");
    EXPECT_EQ(combo->Text.Get(), u"EZty");
    combo->SelStart = 4;
    driver.TypeText(u"!");  // at the end it appends
    EXPECT_EQ(combo->Text.Get(), u"EZty!");
}

TEST_F(VoComboTest, TheFocusedColoursShowFromTheNextEntry) {
    combo->ColorActvBkgr = clYellow;
    combo->ColorActvFrgr = clNavy;
    combo->SetFocus();
    EXPECT_EQ(combo->Color.Get(), clYellow);
    EXPECT_EQ(combo->Font->Color.Get(), clNavy);
    combo->ColorActvBkgr = clAqua;  // focused now: shows only at the next entry
    EXPECT_EQ(combo->Color.Get(), clYellow);
    after->SetFocus();
    EXPECT_EQ(combo->Color.Get(), clWindow);
    EXPECT_EQ(combo->Font->Color.Get(), clWindowText);
    combo->SetFocus();
    EXPECT_EQ(combo->Color.Get(), clAqua);
}

TEST_F(VoComboTest, ItemsAreDrawnThreePixelsInOrByOnDrawItem) {
    combo->DroppedDown = true;
    TCustomListBox* list = combo->ListBox();
    ASSERT_NE(list, nullptr);
    auto picture = driver.Snapshot(list);
    const TRect r = list->ItemRect(0);
    const int y = r.Top + r.Height() - 4;  // inside the text boxes of the fixed engine
    EXPECT_EQ(picture->GetPixel(r.Left + 2, y), picture->GetPixel(r.Left + 1, y));
    EXPECT_NE(picture->GetPixel(r.Left + 3, y), picture->GetPixel(r.Left + 1, y));
    combo->DroppedDown = false;
    // With OnDrawItem the event draws every item, and for a list-only combo the field as well.
    std::vector<std::string> drawn;
    combo->OnDrawItem = [&](TWinControl*, int index, TRect, TOwnerDrawState state) {
        drawn.push_back(std::to_string(index) + (state.Contains(odComboBoxEdit) ? " field" : ""));
    };
    combo->Style = csDropDownList;
    combo->ItemIndex = 1;
    driver.ProcessMessages();
    combo->DroppedDown = true;
    driver.ProcessMessages();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), "1 field");
    for (const char* item : {"0", "1", "2", "3", "4"}) EXPECT_NE(std::find(drawn.begin(), drawn.end(), item), drawn.end());
}

TEST_F(VoComboTest, AListAtLeastAsWideAsAskedForANarrowerCombo) {
    combo->SetDropdownMinWidth(300);
    combo->DroppedDown = true;
    EXPECT_EQ(combo->ListBox()->GetWidth(), 300);
    combo->DroppedDown = false;
    auto* wide = Place<VO_combo>(u"cmb_wide", TRect(10, 100, 410, 121));
    wide->Items->Add(u"one");
    driver.ProcessMessages();
    wide->SetDropdownMinWidth(300);
    wide->DroppedDown = true;
    EXPECT_EQ(wide->ListBox()->GetWidth(), 400);
}

}  // namespace
