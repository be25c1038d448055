// The single-line edit and the memo as a user types into them: caret, selection, words,
// clipboard, undo, limits, and the change event.
#include "platform/vcl/stdctrls/edit.h"
#include "platform/vcl/stdctrls/memo.h"
#include "stdctrls_fixture.h"

namespace {

// Each test starts with an empty edit that has focus, and the change handler counts every
// OnChange.
class EditTest : public StdCtrlsTest {
protected:
    TEdit* edit = nullptr;
    int changes = 0;
    void SetUp() override {
        StdCtrlsTest::SetUp();
        edit = Place<TEdit>(u"edt_name", TRect(10, 10, 210, 31));
        edit->OnChange = [this](TObject*) { ++changes; };
        ShowForm();
        driver.Click(edit);
    }
};

TEST_F(EditTest, TypingInsertsAtTheCaretAndEditingKeysWork) {
    driver.TypeText(u"hello world");
    EXPECT_EQ(edit->Text.Get(), u"hello world");
    // Each of the 11 typed characters fires one change event.
    EXPECT_EQ(changes, 11);
    EXPECT_TRUE(edit->Modified);
    driver.PressKey(VK_LEFT, {ssCtrl});  // to the start of "world"
    // Ctrl+Left from the end of "hello world" stops at index 6, the start of "world".
    EXPECT_EQ(edit->SelStart.Get(), 6);
    driver.PressKey(VK_BACK);
    EXPECT_EQ(edit->Text.Get(), u"helloworld");
    // Inserting ", " at index 5 gives "hello, world". Home then Delete removes the "h".
    driver.TypeText(u", ");
    driver.PressKey(VK_HOME);
    driver.PressKey(VK_DELETE);
    EXPECT_EQ(edit->Text.Get(), u"ello, world");
    driver.PressKey(VK_END);
    driver.PressKey(VK_LEFT, {ssShift, ssCtrl});  // selects "world"
    EXPECT_EQ(edit->SelText.Get(), u"world");
    driver.TypeText(u"there");
    EXPECT_EQ(edit->Text.Get(), u"ello, there");
    // Overwrite after Insert replaces the character after the caret.
    driver.PressKey(VK_HOME);
    // Insert switches to overwrite. "H" replaces "e" and "e" replaces the first "l", giving "Helo,
    // there".
    driver.PressKey(VK_INSERT);
    driver.TypeText(u"He");
    EXPECT_EQ(edit->Text.Get(), u"Helo, there");
}

TEST_F(EditTest, ClipboardShortcutsAndUndo) {
    driver.TypeText(u"abc def");
    driver.PressKey('A', {ssCtrl});
    EXPECT_EQ(edit->SelLength.Get(), 7);
    driver.PressKey('C', {ssCtrl});
    EXPECT_EQ(Clipboard()->AsText.Get(), u"abc def");
    driver.PressKey(VK_END);
    driver.PressKey('V', {ssCtrl});
    EXPECT_EQ(edit->Text.Get(), u"abc defabc def");
    // One undo takes back the whole paste as a single step.
    driver.PressKey('Z', {ssCtrl});
    EXPECT_EQ(edit->Text.Get(), u"abc def");
    driver.PressKey(VK_HOME);
    driver.PressKey(VK_RIGHT, {ssShift});
    driver.PressKey(VK_RIGHT, {ssShift});
    // Two Shift+Right presses from Home select "ab", and the cut leaves "c def".
    driver.PressKey('X', {ssCtrl});
    EXPECT_EQ(edit->Text.Get(), u"c def");
    EXPECT_EQ(Clipboard()->AsText.Get(), u"ab");
}

TEST_F(EditTest, LimitsReadOnlyPasswordAndCase) {
    edit->MaxLength = 4;
    driver.TypeText(u"abcdef");
    // With MaxLength 4, characters typed after the fourth are dropped.
    EXPECT_EQ(edit->Text.Get(), u"abcd");
    edit->Text = u"";
    edit->CharCase = ecUpperCase;
    driver.TypeText(u"zółw");
    // Upper case is applied to non-ASCII letters as well.
    EXPECT_EQ(edit->Text.Get(), u"ZÓŁW");
    edit->ReadOnly = true;
    driver.TypeText(u"x");
    driver.PressKey(VK_BACK);
    // A read-only edit ignores both typing and Backspace.
    EXPECT_EQ(edit->Text.Get(), u"ZÓŁW");
    // A password is never copied out.
    edit->ReadOnly = false;
    edit->PasswordChar = u'*';
    Clipboard()->AsText = u"before";
    edit->SelectAll();
    driver.PressKey('C', {ssCtrl});
    // The clipboard still holds its earlier text, so copying from a password edit put nothing on
    // it.
    EXPECT_EQ(Clipboard()->AsText.Get(), u"before");
}

TEST_F(EditTest, NumbersOnlyTypesDigitsAndEditingKeysStillWork) {
    edit->NumbersOnly = true;
    driver.TypeText(u"1a2-3 ");
    // Letters, the minus sign and the space are rejected. Only the digits are kept.
    EXPECT_EQ(edit->Text.Get(), u"123");
    driver.PressKey(VK_BACK);
    EXPECT_EQ(edit->Text.Get(), u"12");
    edit->Text = u"12a";  // only typing is checked
    EXPECT_EQ(edit->Text.Get(), u"12a");
}

TEST_F(EditTest, SettingTextFromCodeFiresChangeOnceAndResetsTheCaret) {
    changes = 0;
    edit->Text = u"from code";
    // Setting new text fires exactly one change event.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(edit->SelStart.Get(), 0);
    // Text set from code does not count as a user modification.
    EXPECT_FALSE(edit->Modified);
    edit->Text = u"from code";
    // Setting the same text again fires no change event.
    EXPECT_EQ(changes, 1);
}

TEST_F(EditTest, MouseSelectsAndDoubleClickTakesAWord) {
    edit->Text = u"one two three";
    TPoint p = edit->CaretPoint(4);
    // The double-click lands 3 pixels inside "two", which starts at index 4.
    driver.DoubleClick(edit, TPoint(p.X + 3, p.Y + 4));
    EXPECT_EQ(edit->SelText.Get(), u"two");
    TPoint a = edit->CaretPoint(0), b = edit->CaretPoint(3);
    // Dragging from caret 0 to caret 3 selects the first word.
    driver.MouseDown(edit, mbLeft, TPoint(a.X, a.Y + 4));
    driver.MoveMouse(edit, TPoint(b.X, b.Y + 4));
    driver.MouseUp(edit, mbLeft, TPoint(b.X, b.Y + 4));
    EXPECT_EQ(edit->SelText.Get(), u"one");
}

TEST_F(EditTest, TheUsualContextMenuCopiesAndPastes) {
    edit->Text = u"copy me";
    edit->SelectAll();
    // The popup answer types "c", which picks the copy item, as the clipboard check shows.
    driver.AnswerNextPopup([&](TPopupMenu*) { driver.TypeText(u"c"); });
    driver.RightClick(edit);
    EXPECT_EQ(Clipboard()->AsText.Get(), u"copy me");
    driver.PressKey(VK_END);
    driver.AnswerNextPopup([&](TPopupMenu*) { driver.TypeText(u"p"); });
    driver.RightClick(edit);
    EXPECT_EQ(edit->Text.Get(), u"copy mecopy me");
}

TEST_F(StdCtrlsTest, MemoWrapsLongLinesAtWordsOnlyWhenWordWrapIsOn) {
    auto* memo = Place<TMemo>(u"mem_wrap", TRect(10, 10, 130, 100));
    ShowForm();
    memo->Text = u"one two three four five six seven eight nine ten";
    int wrapped = static_cast<int>(memo->Perform(EM_GETLINECOUNT));
    EXPECT_GT(wrapped, 2);
    // Every wrapped line starts at a word.
    for (int i = 1; i < wrapped; ++i) {
        int start = static_cast<int>(memo->Perform(EM_LINEINDEX, static_cast<WPARAM>(i)));
        // The character before each wrapped line's start is a space, so breaks fall only after
        // spaces.
        EXPECT_EQ(memo->Text.Get()[static_cast<size_t>(start) - 1], u' ');
    }
    memo->WordWrap = false;
    EXPECT_EQ(memo->Perform(EM_GETLINECOUNT), 1);
    // Lines counts real lines, not screen rows, so it also stays at 1.
    EXPECT_EQ(memo->Lines->Count(), 1);
    // Without wrapping the horizontal bar scrolls the long line.
    memo->ScrollBars = ssHorizontal;
    driver.ProcessMessages();
    TRect bar = memo->ScrollBarRect(SB_HORZ);
    TRect ins = memo->NonClientInsets();
    // The insets are subtracted to turn the bar's rectangle into a client point. The click is 4
    // pixels in from the bar's right end, on its arrow.
    driver.Click(memo, TPoint(bar.Right - 4 - ins.Left, bar.Top + 5 - ins.Top));  // right arrow
    EXPECT_GT(memo->ScrollX(), 0);
}

TEST_F(StdCtrlsTest, MemoEditsLinesAndKeepsLinesInStep) {
    auto* memo = Place<TMemo>(u"mem_notes", TRect(10, 10, 200, 100));
    memo->ScrollBars = ssVertical;
    ShowForm();
    driver.Click(memo);
    driver.TypeText(u"first");
    driver.PressKey(VK_RETURN);
    driver.TypeText(u"second");
    ASSERT_EQ(memo->Lines->Count(), 2);
    EXPECT_EQ(memo->Lines->Strings(1), u"second");
    // The lines are joined with CR LF in the memo's text.
    EXPECT_EQ(memo->Text.Get(), u"first\r\nsecond");
    driver.PressKey(VK_UP);
    driver.PressKey(VK_HOME);
    driver.TypeText(u">");
    // Up and Home reach the start of the first line, so ">" goes in front of "first".
    EXPECT_EQ(memo->Lines->Strings(0), u">first");
    memo->Lines->Add(u"third");
    EXPECT_EQ(memo->Text.Get(), u">first\r\nsecond\r\nthird");
    // Many lines scroll: the caret at the end keeps the last line in view.
    for (int i = 0; i < 20; ++i) memo->Lines->Add(u"line");
    driver.Click(memo);
    driver.PressKey(VK_END, {ssCtrl});
    // Ctrl+End moves the caret to the last of 23 lines, which scrolls the top line down from 0.
    EXPECT_GT(memo->TopLine(), 0);
    driver.Wheel(memo, 120 * 10);
    // A positive wheel delta of 10 notches scrolls back up to the first line.
    EXPECT_EQ(memo->TopLine(), 0);
}

}  // namespace
