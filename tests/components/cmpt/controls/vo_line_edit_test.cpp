// The library's single-line edits as a user works them on a form: the character filter, Esc
// bringing back the text of entry, a refused exit and what it leaves alone, Enter moving on,
// overwrite typing, F4 and the embedded button, and the colours and frame of the states.
#include <string>
#include <vector>

#include "components/cmpt/controls/vo_line_edit.h"
#include "components/cmpt/controls/winlibvo.h"
#include "platform/vcl/application.h"
#include "platform/vcl/menus/popup_menu.h"
#include "platform/win/virtual_keys.h"
#include "tests/components/cmpt/controls/form_fixture.h"

namespace {

class LineEditTest : public ControlFormTest {
protected:
    VO_line_edit* first = nullptr;
    VO_line_edit* second = nullptr;
    VO_line_edit* third = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        ControlFormTest::SetUp();
        first = place(u"edt_first", 10);
        second = place(u"edt_second", 40);
        third = place(u"edt_third", 70);
        ShowForm();
    }
    VO_line_edit* place(const char16_t* name, int top) {
        auto* e = Place<VO_line_edit>(name, TRect(10, top, 160, top + 21));
        e->TabStop = true;
        e->Text = name + 4;
        const std::string tag = Utf16ToUtf8(name + 4);
        e->OnEnter = [this, tag](TObject*) { events.push_back("enter " + tag); };
        e->OnExit = [this, tag](TObject*, bool&) { events.push_back("exit " + tag); };
        return e;
    }
    // OnExit refuses to let the edit go while its text is "bad".
    void refuse_bad_text(VO_line_edit* e) {
        const std::string tag = Utf16ToUtf8(e->Name.Get().substr(4));
        e->OnExit = [this, e, tag](TObject*, bool& allow) {
            events.push_back("exit " + tag);
            allow = e->Text.Get() != u"bad";
        };
    }
};

TEST_F(LineEditTest, TheCharacterFilterLetsThroughWhatCharRangeListsAndControlKeys) {
    struct filter_case {
        const char16_t* range;
        const char16_t* typed;
        const char16_t* text;
    };
    const filter_case cases[] = {
        {u"", u"aZ9 ż", u"aZ9 ż"},            // empty: everything
        {u"0123456789", u"1a2-3", u"123"},
        {u"0123456789", u"12\b3", u"13"},     // Backspace always works
        {u"abc", u"aąbć", u"ab"},             // from 128 on only what is listed
        {u"aą", u"aąbć", u"aą"},             // ...and what is listed passes
    };
    for (const filter_case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.range) + " / " + Utf16ToUtf8(c.typed));
        first->CharRange = c.range;
        first->SetFocus();
        first->Text = u"";
        driver.TypeText(c.typed);
        EXPECT_EQ(first->Text.Get(), UnicodeString(c.text));
    }
}

TEST_F(LineEditTest, EscGivesBackTheTextOfEntrySelectedAndSetsAbortedUntilTheNextEntry) {
    first->SetFocus();
    driver.TypeText(u"xyz");
    driver.PressKey(VK_ESCAPE);
    EXPECT_EQ(first->Text.Get(), u"first");
    EXPECT_EQ(first->SelLength.Get(), 5);
    EXPECT_TRUE(first->Aborted());
    EXPECT_TRUE(first->Focused());
    second->SetFocus();
    EXPECT_TRUE(first->Aborted());
    first->SetFocus();
    EXPECT_FALSE(first->Aborted());
    // Each entry after an accepted exit keeps the text it finds.
    first->SelStart = 5;
    driver.TypeText(u"2");
    second->SetFocus();
    first->SetFocus();
    driver.TypeText(u"q");
    driver.PressKey(VK_ESCAPE);
    EXPECT_EQ(first->Text.Get(), u"first2");
    EXPECT_EQ(first->get_old_text(), u"first2");
}

TEST_F(LineEditTest, ARefusedExitKeepsTheFocusAndTheTextOfTheFirstEntry) {
    refuse_bad_text(first);
    first->SetFocus();
    first->Text = u"bad";
    events.clear();
    driver.PressKey(VK_TAB);
    EXPECT_TRUE(first->Focused());
    // The edit that refused hears of its exit and is entered again; the other is neither entered
    // nor left.
    EXPECT_EQ(events, (std::vector<std::string>{"exit first", "enter first"}));
    // Esc after the refused exit brings back the text of the first entry, not "bad".
    driver.PressKey(VK_ESCAPE);
    EXPECT_EQ(first->Text.Get(), u"first");
    driver.PressKey(VK_TAB);
    EXPECT_TRUE(second->Focused());
}

TEST_F(LineEditTest, TwoRefusingEditsSideBySide) {
    refuse_bad_text(first);
    refuse_bad_text(second);
    second->Text = u"bad";
    first->SetFocus();
    first->Text = u"bad";
    events.clear();
    driver.Click(second);
    EXPECT_TRUE(first->Focused());
    EXPECT_EQ(events, (std::vector<std::string>{"exit first", "enter first"}));
    EXPECT_EQ(second->Text.Get(), u"bad");
    // Once the first lets go, the second is entered (and refuses in its turn).
    first->Text = u"good";
    events.clear();
    driver.Click(second);
    EXPECT_TRUE(second->Focused());
    EXPECT_EQ(events, (std::vector<std::string>{"exit first", "enter second"}));
    driver.Click(third);
    EXPECT_TRUE(second->Focused());
}

TEST_F(LineEditTest, EnterMovesToTheNextControlWrappingAndSetsModifiedOnTheWay) {
    first->SetFocus();
    driver.TypeText(u"!");
    driver.PressKey(VK_RETURN);
    EXPECT_TRUE(second->Focused());
    EXPECT_TRUE(first->Modified.Get());
    EXPECT_EQ(first->Text.Get(), u"!");  // AutoSelect: the typed key replaced everything
    driver.PressKey(VK_RETURN);
    EXPECT_FALSE(second->Modified.Get());
    driver.PressKey(VK_RETURN);
    EXPECT_TRUE(first->Focused());  // wrapped
}

TEST_F(LineEditTest, WithInsertModeOffTypedCharactersOverwriteAndAtTheEndTheyAppend) {
    applyInsertMode(form.get(), false);
    EXPECT_FALSE(first->InsertMode.Get());
    first->SetFocus();
    first->SelStart = 1;
    driver.TypeText(u"XY");
    EXPECT_EQ(first->Text.Get(), u"fXYst");
    EXPECT_EQ(first->SelStart.Get(), 3);
    first->SelStart = 0;
    first->SelLength = 4;
    driver.TypeText(u"Z");
    EXPECT_EQ(first->Text.Get(), u"Zt");
    first->SelStart = 2;
    driver.TypeText(u"!");
    EXPECT_EQ(first->Text.Get(), u"Zt!");
    // A plain Insert that no application handler takes changes nothing.
    driver.PressKey(VK_INSERT);
    first->SelStart = 0;
    driver.TypeText(u"a");
    EXPECT_EQ(first->Text.Get(), u"at!");
}

TEST_F(LineEditTest, TheInsertKeyGoesToTheApplicationAndCtrlASelectsEverything) {
    std::vector<LPARAM> asked;
    Application->OnMessage = [&](MSG& m, bool& handled) {
        if (m.message != VO_MSG_INSERT_MODE_TOGGLE) return;
        asked.push_back(m.lParam);
        handled = true;
        applyInsertMode(form.get(), m.lParam != 0);  // the application switches every edit
    };
    first->SetFocus();
    driver.PressKey(VK_INSERT);
    EXPECT_FALSE(second->InsertMode.Get());
    driver.PressKey(VK_INSERT);
    EXPECT_TRUE(first->InsertMode.Get());
    EXPECT_EQ(asked, (std::vector<LPARAM>{0, 1}));  // 1: the edit was overwriting
    Application->OnMessage = nullptr;
    first->SelStart = 2;
    driver.PressKey('A', TShiftState() << ssCtrl);
    EXPECT_EQ(first->SelLength.Get(), 5);
}

TEST_F(LineEditTest, F4FiresTheButtonOnlyWhileItShowsAndTheTextMakesRoomForIt) {
    int clicks = 0;
    first->Button->OnClick = [&](TObject*) { ++clicks; };
    first->SetFocus();
    driver.PressKey(VK_F4);
    EXPECT_EQ(clicks, 0);
    first->ShowButton = true;
    driver.PressKey(VK_F4);
    EXPECT_EQ(clicks, 1);
    const TRect cr = first->GetClientRect();
    EXPECT_EQ(first->Button->GetWidth(), 18);
    EXPECT_LE(first->Button->GetLeft() + first->Button->GetWidth(), cr.Right + 1);
    EXPECT_GE(first->Button->GetLeft(), cr.Right - 19);
    EXPECT_LE(first->FormattingRect().Right, first->Button->GetLeft() + 1);
    driver.Click(first->Button);
    EXPECT_EQ(clicks, 2);
}

TEST_F(LineEditTest, DefaultPopupShowsTheEditsOwnMenuOverAnAssignedOne) {
    TPopupMenu assigned(form.get());
    first->PopupMenu = &assigned;
    std::vector<TPopupMenu*> shown;
    auto answer = [&](TPopupMenu* m) { shown.push_back(m); };
    driver.AnswerNextPopup(answer);
    driver.RightClick(first);
    first->DefaultPopup = true;
    driver.AnswerNextPopup(answer);
    driver.RightClick(first);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], &assigned);
    EXPECT_NE(shown[1], &assigned);
    EXPECT_EQ(first->PopupMenu.Get(), &assigned);  // and it stays assigned
}

TEST_F(LineEditTest, TheStateColoursShowOnEntryAndExitAndTheFlatFrameTakesTheBorderColour) {
    first->ColorActvBkgr = clYellow;
    first->ColorActvFrgr = clNavy;
    first->ColorActvBorder = clRed;
    first->ColorNormBorder = clLime;
    first->Ctl3D = false;
    first->SetFocus();
    EXPECT_EQ(first->Color.Get(), clYellow);
    EXPECT_EQ(first->Font->Color.Get(), clNavy);
    auto frame_color = [&] {
        auto shot = driver.Snapshot(form.get());
        return shot->Canvas->GetPixel(first->GetLeft(), first->GetTop() + 5);
    };
    EXPECT_EQ(frame_color(), ColorToRGB(clRed));
    second->SetFocus();
    EXPECT_EQ(first->Color.Get(), clWindow);
    EXPECT_EQ(first->Font->Color.Get(), clWindowText);
    EXPECT_EQ(frame_color(), ColorToRGB(clLime));
    // A colour set while unfocused shows at once; with ParentColor only the text colour follows.
    first->ColorNormBkgr = clAqua;
    EXPECT_EQ(first->Color.Get(), clAqua);
    first->ParentColor = true;
    first->ColorNormFrgr = clMaroon;
    EXPECT_EQ(first->Font->Color.Get(), clMaroon);
    EXPECT_EQ(first->Color.Get(), form->Color.Get());
}

}  // namespace
