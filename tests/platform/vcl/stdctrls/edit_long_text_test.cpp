// Edits and memos holding long texts: a key costs the same shaping work at any length, typing
// repaints what a full paint shows, the memo's lines after edits are those a fresh layout gives,
// carets and hit tests stay exact across pieces, and undo brings back what a change removed.
#include <random>

#include "platform/graphics/text_engine.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/vcl/stdctrls/memo.h"
#include "stdctrls_fixture.h"

namespace {

UnicodeString Words(size_t units) {
    const UnicodeString word = u"IfcWall ";
    UnicodeString s;
    while (s.size() < units) s += word;
    s.resize(units);
    return s;
}

std::vector<int> LineStarts(TCustomEdit* e) {
    std::vector<int> starts;
    const int count = static_cast<int>(e->Perform(EM_GETLINECOUNT));
    for (int i = 0; i < count; ++i) starts.push_back(static_cast<int>(e->Perform(EM_LINEINDEX, static_cast<WPARAM>(i))));
    return starts;
}

// A single-line edit, a wrapping memo and one that does not wrap, shown.
class LongTextTest : public StdCtrlsTest {
protected:
    std::vector<TCustomEdit*> PlaceEdits() {
        auto* edit = Place<TEdit>(u"edt_long", TRect(10, 10, 210, 31));
        auto* memo = Place<TMemo>(u"mem_wrapped", TRect(10, 40, 210, 140));
        auto* flat = Place<TMemo>(u"mem_flat", TRect(10, 150, 210, 250));
        flat->WordWrap = false;
        ShowForm();
        return {edit, memo, flat};
    }
};

// With the fixed-metric engine (7 pixels a character) for exact positions and counts.
class LongEditTest : public LongTextTest {
protected:
    std::shared_ptr<TFixedTextEngine> engine = std::make_shared<TFixedTextEngine>(7, 13, 10);
    void SetUp() override {
        SetDefaultTextEngine(engine);
        StdCtrlsTest::SetUp();
    }
    void TearDown() override {
        StdCtrlsTest::TearDown();
        SetDefaultTextEngine(nullptr);
    }
    // Units shaped to type a character at pos of a text n long and take it back, painted.
    std::uint64_t KeyCost(TCustomEdit* e, size_t n, size_t pos) {
        e->Text = Words(n);
        e->SelStart = static_cast<int>(pos);
        driver.ProcessMessages();
        const std::uint64_t before = engine->ShapedUnits();
        driver.TypeText(u"x");
        driver.PressKey(VK_BACK);
        return engine->ShapedUnits() - before;
    }
};

TEST_F(LongEditTest, AKeyCostsTheSameAtAnyLength) {
    for (TCustomEdit* e : PlaceEdits()) {
        driver.Click(e);
        for (const bool middle : {false, true}) {
            const std::uint64_t shortCost = KeyCost(e, 1000, middle ? 500 : 1000);
            const std::uint64_t longCost = KeyCost(e, 16000, middle ? 8000 : 16000);
            EXPECT_LT(longCost, 2 * shortCost + 256) << Utf16ToUtf8(e->Name.Get()) << (middle ? " middle" : " end");
            EXPECT_LT(longCost, 6000u) << Utf16ToUtf8(e->Name.Get());
        }
    }
}

TEST_F(LongEditTest, CaretsAndHitsAreExactAcrossPieces) {
    auto* edit = Place<TEdit>(u"edt_long", TRect(10, 10, 210, 31));
    ShowForm();
    driver.Click(edit);
    for (const char16_t password : {u'\0', u'*'}) {
        edit->PasswordChar = password;
        edit->Text = Words(3000);
        edit->SelStart = 1700;
        driver.TypeText(u"abc");   // pieces measured before the edit and after it
        for (const int pos : {0, 255, 256, 1699, 1703, 2500, 3003}) {
            edit->SelStart = pos;  // scrolled into view
            const TPoint p = edit->CaretPoint(pos);
            EXPECT_EQ(p.X - edit->CaretPoint(0).X, 7 * pos) << pos;
            EXPECT_EQ(edit->PositionAt(TPoint(p.X + 2, p.Y + 4)), pos) << pos;
            EXPECT_EQ(edit->PositionAt(TPoint(p.X - 2, p.Y + 4)), pos) << pos;
        }
    }
}

TEST_F(LongTextTest, TypingRepaintsWhatAFullPaintShows) {
    for (TCustomEdit* e : PlaceEdits()) {
        e->Text = Words(700);
        driver.Click(e);
        for (const int pos : {20, 400, 700}) {
            e->SelStart = pos;
            driver.TypeText(u"Wy j\u0301f\U0001F600 ");
            driver.PressKey(VK_BACK);
            driver.PressKey(VK_BACK);
            const std::vector<unsigned char> typed = driver.Snapshot(form.get())->Canvas->EncodePng();
            form->Invalidate();
            const std::vector<unsigned char> painted = driver.Snapshot(form.get())->Canvas->EncodePng();
            EXPECT_EQ(typed, painted) << Utf16ToUtf8(e->Name.Get()) << " at " << pos;
        }
    }
}

TEST_F(StdCtrlsTest, EditedMemoLinesMatchAFreshLayout) {
    auto* memo = Place<TMemo>(u"mem_wrapped", TRect(10, 10, 160, 200));
    auto* flat = Place<TMemo>(u"mem_flat", TRect(170, 10, 320, 200));
    flat->WordWrap = false;
    auto* fresh = Place<TMemo>(u"mem_fresh", TRect(10, 210, 160, 300));
    ShowForm();
    std::mt19937 rng(7);
    for (TMemo* m : {memo, flat}) {
        fresh->WordWrap = m->WordWrap.Get();
        m->Text = Words(300) + u"\r\n\r\n" + Words(200) + u"\rX\n" + Words(100);
        driver.Click(m);
        // A line break parted and joined by what lies between CR and LF.
        const int cr = static_cast<int>(m->Text.Get().find(u'X')) - 1;
        m->SelStart = cr + 1;
        m->SelLength = 1;
        driver.PressKey(VK_DELETE);
        fresh->Text = m->Text.Get();
        EXPECT_EQ(LineStarts(m), LineStarts(fresh));
        for (int i = 0; i < 120; ++i) {
            const int n = static_cast<int>(m->Text.Get().size());
            m->SelStart = static_cast<int>(rng() % static_cast<unsigned>(n + 1));
            if (rng() % 4 == 0) m->SelLength = static_cast<int>(rng() % 12);
            switch (rng() % 5) {
            case 0: driver.PressKey(VK_BACK); break;
            case 1: driver.PressKey(VK_RETURN); break;
            case 2: driver.TypeText(u"wide words "); break;
            default: driver.TypeText(u"x"); break;
            }
            fresh->Text = m->Text.Get();
            ASSERT_EQ(LineStarts(m), LineStarts(fresh)) << Utf16ToUtf8(m->Name.Get()) << " after edit " << i;
        }
    }
}

TEST_F(StdCtrlsTest, UndoBringsBackWhatTheLastChangeRemoved) {
    auto* edit = Place<TEdit>(u"edt_long", TRect(10, 10, 210, 31));
    ShowForm();
    driver.Click(edit);
    const UnicodeString text = Words(5000);
    edit->Text = text;
    edit->SelStart = 2000;
    edit->SelLength = 10;
    driver.TypeText(u"Q");
    const UnicodeString typed = edit->Text.Get();
    EXPECT_EQ(typed, text.substr(0, 2000) + u"Q" + text.substr(2010));
    driver.PressKey('Z', {ssCtrl});
    EXPECT_EQ(edit->Text.Get(), text);
    EXPECT_EQ(edit->SelText.Get(), text.substr(2000, 10));
    driver.PressKey('Z', {ssCtrl});
    EXPECT_EQ(edit->Text.Get(), typed);
    // A change of case in between: undo brings back the text as it was before the typing.
    edit->CharCase = ecUpperCase;
    driver.PressKey('Z', {ssCtrl});
    EXPECT_EQ(edit->Text.Get(), text);
}

}  // namespace
