// The text drawer: plain or mark-up by the marker, margins, colours, centring and the result.
#include "components/cmpt/controls/utf_text.h"

#include "tests/components/cmpt/controls/drawing_fixture.h"

namespace {

// A leading U+0163 marks mark-up and is stripped from the text. The same character elsewhere stays
// in plain text, and the marker alone gives empty mark-up.
TEST(UTF_Text, TheMarkerMakesMarkUpAndIsDropped) {
    struct Case {
        std::u16string source, text;
        bool html;
    } cases[] = {
        {u"", u"", false},
        {u"abc", u"abc", false},
        {u"\u0163<b>x</b>", u"<b>x</b>", true},
        {u"\u0163", u"", true},
        {u"x\u0163", u"x\u0163", false},
    };
    for (const Case& c : cases) {
        const UTF_Text t(c.source);
        EXPECT_EQ(t.text, c.text);
        EXPECT_EQ(t.html, c.html);
    }
}

using DrawUtfText = DrawingTest;

// The clip is the cell inset 3 pixels across and 2 down: 10+3=13, 20+2=22, 110-3=107, 50-2=48.
// Text starts at the clip's top-left, and the plain ampersand is drawn as is.
TEST_F(DrawUtfText, PlainTextInsideTheMarginsReturnsItsHeightPlusFour) {
    const TRect cell(10, 20, 110, 50);
    EXPECT_EQ(drawUtfText(dc, 6, clRed, &cell, u"a&b", DT_SINGLELINE), 13 + 4);
    EXPECT_EQ(canvas.Log(), (std::vector<std::string>{"TextOut 13,22 \"a&b\" color=#FF0000 clip=13,22,107,48"}));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);  // transparent only while drawing
    canvas.Clear();
    SetTextColor(dc, 0x111111);
    // DT_CALCRECT only measures: nothing is drawn, the text colour set just before survives, and
    // the passed cell rectangle is not changed.
    EXPECT_EQ(drawUtfText(dc, 6, clRed, &cell, u"a b", DT_CALCRECT | DT_WORDBREAK), 13 + 4);
    EXPECT_TRUE(canvas.Records().empty());
    EXPECT_EQ(GetTextColor(dc), 0x111111u);  // measuring leaves the colours alone
    EXPECT_EQ(cell, TRect(10, 20, 110, 50));
}

TEST_F(DrawUtfText, MarkUpGoesToTheRenderer) {
    const TRect cell(0, 0, 100, 60);
    // The <br> splits the mark-up into two TextOut records. The second starts one line (13) below
    // the first, at y 15.
    EXPECT_EQ(drawUtfText(dc, 0, clBlack, &cell, u"\u0163a<br><b>b</b>", 0), 13 + 4);
    EXPECT_EQ(log_of("TextOut").size(), 2u);
    EXPECT_EQ(canvas.Records()[1].Points[0], TPoint(0, 15));
    // Measuring: the renderer's height + 2, then + 4.
    EXPECT_EQ(drawUtfText(dc, 0, clBlack, &cell, u"\u0163a<br>b", DT_CALCRECT), 26 + 2 + 4);
}

TEST_F(DrawUtfText, MarkUpIsCentredByItsMeasuredWidth) {
    const TRect cell(0, 0, 100, 20);
    // The bold "ab" mark-up measures 18 wide, so it starts at 41.
    drawUtfText(dc, 0, clBlack, &cell, u"\u0163<b>ab</b>", DT_CENTER);
    ASSERT_EQ(canvas.Records().size(), 1u);
    EXPECT_EQ(canvas.Records()[0].Points[0], TPoint(41, 2));  // (100 - 18) / 2
    canvas.Clear();
    // Plain text is centred by the drawer itself and lands at 43, not where the mark-up's measured
    // width would put it.
    drawUtfText(dc, 0, clBlack, &cell, u"ab", DT_CENTER);
    EXPECT_EQ(canvas.Records()[0].Points[0], TPoint(43, 2));
}

TEST_F(DrawUtfText, WrappedTextIsCentredVerticallyByHand) {
    const TRect cell(0, 0, 40, 60);
    // Plain and mark-up text must give the same vertical positions.
    for (const char16_t* text : {u"aa bb cc", u"\u0163aa bb cc"}) {
        canvas.Clear();
        drawUtfText(dc, 0, clBlack, &cell, text, DT_WORDBREAK | DT_VCENTER);
        const std::vector<TCanvasRecord>& r = canvas.Records();
        ASSERT_FALSE(r.empty());
        // Two lines (26) in 56 pixels from y 2: 15 above.
        EXPECT_EQ(r.front().Points[0], TPoint(0, 17)) << (text[0] == u'a' ? "plain" : "mark-up");
        // The last line starts one line height below the first: 17 + 13 = 30.
        EXPECT_EQ(r.back().Points[0].Y, 30);
    }
}

} // namespace
