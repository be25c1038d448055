// The multi-line edit on a form: line breaks read as spaces with FlushReturns, Enter typing a line
// break or moving on as WantReturns says (Ctrl+Enter always types one), the arrows moving the
// caret, Esc giving back the text of entry, a refused exit, and its colours.
#include <string>
#include <vector>

#include "components/cmpt/controls/vo_multi_edit.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/win/virtual_keys.h"
#include "tests/components/cmpt/controls/form_fixture.h"

namespace {

// Three tab stops in the order before, memo, after, with the focus on before, so every
// memo->SetFocus is a fresh entry that records the text of entry.
class MultiEditTest : public ControlFormTest {
protected:
    TEdit* before = nullptr;
    VO_multi_edit* memo = nullptr;
    TEdit* after = nullptr;

    void SetUp() override {
        ControlFormTest::SetUp();
        before = Place<TEdit>(u"edt_before", TRect(10, 10, 160, 31));
        memo = Place<VO_multi_edit>(u"mem_notes", TRect(10, 40, 200, 120));
        after = Place<TEdit>(u"edt_after", TRect(10, 130, 160, 151));
        before->TabStop = memo->TabStop = after->TabStop = true;
        ShowForm();
        before->SetFocus();
    }
};

TEST_F(MultiEditTest, FlushReturnsReadsAndWritesLineBreaksAsSingleSpaces) {
    struct flush_case {
        const char16_t* text;
        const char16_t* flushed;
    };
    const flush_case cases[] = {
        {u"a\r\nX\r\nb", u"a X b"},
        {u"\r\n\r\nstart", u"start"},  // no leading space
        {u"a\n\n\rb", u"a b"},         // a run of breaks is one space
        {u"  a", u"a"},
        {u"a \r\nb", u"a  b"},
    };
    for (const flush_case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        UnicodeString s = c.text;
        // flush_return rewrites the string in place: each run of \r and \n becomes one space,
        // leading breaks and spaces are dropped, and a space next to a break is kept, so "a \r\nb"
        // becomes "a  b".
        VO_multi_edit::flush_return(s);
        EXPECT_EQ(s, UnicodeString(c.flushed));
    }
    memo->Lines->Add(u"a");
    memo->Lines->Add(u"X");
    memo->Lines->Add(u"b");
    EXPECT_EQ(memo->Text.Get(), u"a\r\nX\r\nb");
    // Turning FlushReturns on rewrites the current text at once into one line, and later Text
    // assignments are flushed as well.
    memo->FlushReturns = true;
    EXPECT_EQ(memo->Text.Get(), u"a X b");
    EXPECT_EQ(memo->Lines->Count(), 1);
    memo->Text = u"c\r\nd";
    EXPECT_EQ(memo->GetText(), u"c d");
}

TEST_F(MultiEditTest, EnterTypesALineBreakOnlyWhenWantedOrWithCtrl) {
    memo->SetFocus();
    driver.TypeText(u"one");
    driver.PressKey(VK_RETURN);
    driver.TypeText(u"two");
    EXPECT_EQ(memo->Text.Get(), u"one\r\ntwo");
    EXPECT_TRUE(memo->Focused());
    // With WantReturns off, Ctrl+Enter still types a line break, while plain Enter moves to the
    // next control and leaves the text as it was.
    memo->WantReturns = false;
    driver.PressKey(VK_RETURN, TShiftState() << ssCtrl);
    EXPECT_EQ(memo->Text.Get(), u"one\r\ntwo\r\n");
    EXPECT_TRUE(memo->Focused());
    driver.PressKey(VK_RETURN);
    EXPECT_TRUE(after->Focused());
    EXPECT_EQ(memo->Text.Get(), u"one\r\ntwo\r\n");
}

TEST_F(MultiEditTest, ArrowsMoveTheCaretAndEscGivesBackTheTextOfEntry) {
    memo->Text = u"first\r\nsecond";
    memo->SetFocus();
    memo->SelStart = 2;
    driver.PressKey(VK_DOWN);
    // "first\r\n" is 7 characters, so Down from offset 2 lands at 7 + 2 = 9 on the second line.
    EXPECT_EQ(memo->SelStart.Get(), 9);
    memo->ArrowGoToNextCtrl = true;  // unbound: nothing to hand the arrow to
    driver.PressKey(VK_UP);
    EXPECT_EQ(memo->SelStart.Get(), 2);
    EXPECT_TRUE(memo->Focused());
    driver.TypeText(u"xx");
    // Esc restores the text from the moment of entry, which drops "xx", sets Aborted and selects
    // all 13 characters (5 + 2 + 6).
    driver.PressKey(VK_ESCAPE);
    EXPECT_EQ(memo->Text.Get(), u"first\r\nsecond");
    EXPECT_TRUE(memo->Aborted());
    EXPECT_EQ(memo->SelLength.Get(), 13);
}

TEST_F(MultiEditTest, ARefusedExitKeepsTheFocusAndModifiedComparesWithTheTextOfEntry) {
    memo->Text = u"kept";
    std::vector<bool> asked;
    // The handler records Modified at each exit attempt and refuses to leave while the text is
    // "bad".
    memo->OnExit = [&](TObject*, bool& allow) {
        asked.push_back(memo->Modified.Get());
        allow = memo->Text.Get() != u"bad";
    };
    memo->SetFocus();
    memo->Text = u"bad";
    // The first exit is refused with Modified true; after Esc brings back "kept" the second exit
    // is allowed with Modified false, because Modified compares against the text of entry.
    after->SetFocus();
    EXPECT_TRUE(memo->Focused());
    driver.PressKey(VK_ESCAPE);
    EXPECT_EQ(memo->Text.Get(), u"kept");  // the text of the first entry
    after->SetFocus();
    EXPECT_TRUE(after->Focused());
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
}

TEST_F(MultiEditTest, TheFocusedColoursAndTheButtonBesideTheText) {
    memo->ColorActvBkgr = clYellow;
    memo->ColorNormBkgr = clSilver;
    EXPECT_EQ(memo->Color.Get(), clSilver);
    memo->SetFocus();
    EXPECT_EQ(memo->Color.Get(), clYellow);
    int clicks = 0;
    memo->Button->OnClick = [&](TObject*) { ++clicks; };
    memo->ShowButton = true;
    // With ShowButton on, F4 clicks the button beside the text.
    driver.PressKey(VK_F4);
    EXPECT_EQ(clicks, 1);
    // The button sits 18 pixels in from the client's right edge, and the formatting rectangle ends
    // at or before it, so the text never runs under the button.
    EXPECT_EQ(memo->Button->GetLeft(), memo->GetClientRect().Right - 18);
    EXPECT_LE(memo->FormattingRect().Right, memo->Button->GetLeft());
}

}  // namespace
