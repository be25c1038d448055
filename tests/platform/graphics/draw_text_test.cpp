// DrawText's flags with the fixed-metric engine (7 pixels a character, lines 13 high).
#include <gtest/gtest.h>

#include <memory>

#include "platform/graphics/draw_text.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/graphics/text_engine.h"

namespace {

// Each test gets a fresh fixed-metric engine and recording canvas; Layout goes straight to
// LayoutText, so line texts and positions can be checked without producing any drawing records.
class DrawTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_shared<TFixedTextEngine>(7, 13, 10);
        // The canvas shares the same engine object, so DrawText through the canvas and Layout
        // through the fixture measure with identical metrics.
        canvas.SetTextEngine(engine);
    }
    TTextLayout Layout(std::u16string_view text, const TRect& r, unsigned format) {
        return LayoutText(*engine, TFontData(), text, r, format);
    }
    std::shared_ptr<TFixedTextEngine> engine;
    TRecordingCanvas canvas;
};

// Each case's expected rectangle keeps the given top-left and takes the measured size, e.g.
// "Hello" is 5 × 7 = 35 wide, so right = 10 + 35 = 45 and bottom = 20 + 13 = 33.
TEST_F(DrawTextTest, CalcRectMeasuresAndKeepsTheTopLeft) {
    struct Case {
        const char16_t* text;
        TRect rect;
        unsigned format;
        TRect expect;
        int height;
    } cases[] = {
        {u"Hello", {10, 20, 200, 300}, DT_SINGLELINE, {10, 20, 45, 33}, 13},
        {u"ab\r\ncdef\nx", {0, 0, 100, 100}, 0, {0, 0, 28, 39}, 39},
        {u"aaa bbb ccc", {0, 0, 50, 0}, DT_WORDBREAK, {0, 0, 49, 26}, 26},
        {u"", {5, 5, 50, 50}, 0, {5, 5, 5, 18}, 13},
        // A huge rectangle, as the grids use for measuring, does not overflow.
        {u"abc", {0, 0, 0x7FFFFFFF, 0x7FFFFFFF}, DT_EDITCONTROL, {0, 0, 21, 13}, 13},
        // Centred or vertically placed text measures the same.
        {u"abc", {0, 0, 100, 100}, DT_CENTER | DT_VCENTER | DT_SINGLELINE, {0, 0, 21, 13}, 13},
    };
    // Row 2 shows that both "\r\n" and "\n" break lines: 3 lines give 39, and "cdef" sets the
    // width at 28. Row 3 wraps at 50, where "aaa bbb" is 49. Empty text still measures one line of
    // 13.
    for (const Case& c : cases) {
        TRect r = c.rect;
        // DT_CALCRECT is added to every case, so the call returns the height and rewrites r in
        // place instead of drawing.
        EXPECT_EQ(canvas.DrawText(c.text, r, c.format | DT_CALCRECT), c.height) << Utf16ToUtf8(c.text);
        EXPECT_EQ(r, c.expect) << Utf16ToUtf8(c.text);
    }
    // Only DT_CALCRECT calls were made, so the recording must stay empty.
    EXPECT_TRUE(canvas.Records().empty());  // measuring draws nothing
}

TEST_F(DrawTextTest, WordBreakWrapsBetweenWords) {
    // "aaa bbb" is 7 × 7 = 49 pixels, which fits the width of 50, so the break falls before "ccc".
    // That second line starts one line height down, at 13.
    const TTextLayout l = Layout(u"aaa bbb ccc", TRect(0, 0, 50, 100), DT_WORDBREAK);
    ASSERT_EQ(l.Lines.size(), 2u);
    EXPECT_EQ(l.Lines[0].Text, u"aaa bbb");
    EXPECT_EQ(l.Lines[1].Text, u"ccc");
    EXPECT_EQ(l.Lines[1].Y, 13);
    // A word wider than the line stays whole, unless the text acts as an edit control.
    const TTextLayout whole = Layout(u"abcdefghij xy", TRect(0, 0, 30, 100), DT_WORDBREAK);
    ASSERT_EQ(whole.Lines.size(), 2u);
    EXPECT_EQ(whole.Lines[0].Text, u"abcdefghij");
    // With DT_EDITCONTROL the word is cut at 30 / 7 = 4 characters a line: "abcd", "efgh", "ij".
    const TTextLayout split = Layout(u"abcdefghij", TRect(0, 0, 30, 100), DT_WORDBREAK | DT_EDITCONTROL);
    ASSERT_EQ(split.Lines.size(), 3u);
    EXPECT_EQ(split.Lines[0].Text, u"abcd");
    EXPECT_EQ(split.Lines[2].Text, u"ij");
    // Without DT_WORDBREAK nothing wraps; DT_SINGLELINE also ignores line breaks.
    EXPECT_EQ(Layout(u"aaa bbb ccc", TRect(0, 0, 50, 100), 0).Lines.size(), 1u);
    EXPECT_EQ(Layout(u"a\r\nb", TRect(0, 0, 50, 100), DT_SINGLELINE | DT_WORDBREAK).Lines.size(), 1u);
    // A rectangle narrower than one character still makes progress.
    EXPECT_EQ(Layout(u"ab", TRect(0, 0, 0, 100), DT_WORDBREAK | DT_EDITCONTROL).Lines.size(), 2u);
}

TEST_F(DrawTextTest, VerticalPlacementActsOnlyOnSingleLines) {
    // The height of 33 leaves 20 pixels beside one 13-high line: DT_VCENTER gives Y = 20 / 2 = 10
    // and DT_BOTTOM gives Y = 20.
    const TRect r(0, 0, 100, 33);
    EXPECT_EQ(Layout(u"abc", r, DT_VCENTER | DT_SINGLELINE).Lines[0].Y, 10);
    EXPECT_EQ(Layout(u"abc", r, DT_BOTTOM | DT_SINGLELINE).Lines[0].Y, 20);
    // Without DT_SINGLELINE, and for text that wraps to several lines, vertical flags are ignored
    // and Y stays at the top.
    EXPECT_EQ(Layout(u"abc", r, DT_VCENTER).Lines[0].Y, 0);
    EXPECT_EQ(Layout(u"abc def", TRect(0, 0, 30, 100), DT_VCENTER | DT_WORDBREAK).Lines[0].Y, 0);
    // The result counts from the rectangle's top to the text's bottom.
    TRect rr = r;
    // 10 from the top of the rectangle plus a line height of 13 makes 23.
    EXPECT_EQ(canvas.DrawText(u"abc", rr, DT_VCENTER | DT_SINGLELINE), 23);
}

TEST_F(DrawTextTest, HorizontalAlignment) {
    const TRect r(0, 0, 100, 20);
    EXPECT_EQ(Layout(u"abc", r, DT_LEFT).Lines[0].X, 0);
    EXPECT_EQ(Layout(u"abc", r, DT_CENTER).Lines[0].X, 39);  // (100 - 21) / 2
    // The right edge is 100 minus the text width of 21.
    EXPECT_EQ(Layout(u"abc", r, DT_RIGHT).Lines[0].X, 79);
    // Text wider than the rectangle centres around it.
    EXPECT_EQ(Layout(u"abcdefgh", TRect(0, 0, 20, 20), DT_CENTER).Lines[0].X, -18);
}

TEST_F(DrawTextTest, PrefixCharactersAreHiddenUnlessNoPrefix) {
    struct Case {
        const char16_t* text;
        unsigned format;
        const char16_t* drawn;
        int prefix;
    } cases[] = {
        {u"&File", 0, u"File", 0},
        {u"Save &as", 0, u"Save as", 5},
        {u"A&&B", 0, u"A&B", -1},
        {u"end&", 0, u"end", -1},
        {u"&File", DT_NOPREFIX, u"&File", -1},
        {u"&File", DT_HIDEPREFIX, u"File", -1},
    };
    for (const Case& c : cases) {
        const TTextLayout l = Layout(c.text, TRect(0, 0, 200, 20), c.format);
        ASSERT_EQ(l.Lines.size(), 1u);
        EXPECT_EQ(l.Lines[0].Text, c.drawn) << Utf16ToUtf8(c.text);
        EXPECT_EQ(l.Lines[0].PrefixPos, c.prefix) << Utf16ToUtf8(c.text);
    }
    // The prefix character is underlined in the text colour.
    TRect r(0, 0, 100, 20);
    canvas.DrawText(u"a&b", r, DT_SINGLELINE);
    // The two records are the text and then its underline. The underline spans the 'b' cell, x 7
    // to 14, and is one pixel high.
    ASSERT_EQ(canvas.Records().size(), 2u);
    EXPECT_EQ(canvas.Records()[1].ToString(), "FillRect 7,11,14,12 brush=#000000");
}

TEST_F(DrawTextTest, EndEllipsisShortensLinesThatDoNotFit) {
    // A width of 50 holds 7 characters, and "abcd..." is exactly 7. The second row fits exactly at
    // 49, so it is left alone. The third row holds less than the ellipsis, which is still drawn
    // whole.
    EXPECT_EQ(Layout(u"abcdefghij", TRect(0, 0, 50, 20), DT_END_ELLIPSIS | DT_SINGLELINE).Lines[0].Text, u"abcd...");
    EXPECT_EQ(Layout(u"abcdefg", TRect(0, 0, 49, 20), DT_END_ELLIPSIS | DT_SINGLELINE).Lines[0].Text, u"abcdefg");
    EXPECT_EQ(Layout(u"abcdefg", TRect(0, 0, 10, 20), DT_END_ELLIPSIS | DT_SINGLELINE).Lines[0].Text, u"...");
}

TEST_F(DrawTextTest, TabsExpandToEightAverageCharacters) {
    // The tab advances to the stop 8 characters (56 pixels) in, and "a" already takes one, so it
    // becomes 7 spaces. Without DT_EXPANDTABS the tab is kept literally.
    EXPECT_EQ(Layout(u"a\tb", TRect(0, 0, 200, 20), DT_EXPANDTABS).Lines[0].Text, u"a       b");
    EXPECT_EQ(Layout(u"a\tb", TRect(0, 0, 200, 20), 0).Lines[0].Text, u"a\tb");
}

TEST_F(DrawTextTest, DrawingClipsToTheRectangleUnlessNoClip) {
    TRect r(5, 5, 40, 60);
    // The COLORREF 0x0000FF has red in its low byte, which is why the log prints it as #FF0000.
    canvas.SetTextColor(0x0000FF);
    canvas.SetBkMode(TRANSPARENT);
    // The rectangle is 35 wide, less than the 49 of "one two", so the text wraps. Its two lines
    // make 26.
    EXPECT_EQ(canvas.DrawText(u"one two", r, DT_WORDBREAK), 26);
    EXPECT_EQ(canvas.Log(), (std::vector<std::string>{
                                "TextOut 5,5 \"one\" color=#FF0000 clip=5,5,40,60",
                                "TextOut 5,18 \"two\" color=#FF0000 clip=5,5,40,60",
                            }));
    canvas.Clear();
    canvas.DrawText(u"one", r, DT_NOCLIP | DT_RIGHT);
    // Right-aligned "one" starts at 40 − 21 = 19, and with DT_NOCLIP the record carries no clip.
    EXPECT_EQ(canvas.Log(), std::vector<std::string>{"TextOut 19,5 \"one\" color=#FF0000"});
}

TEST_F(DrawTextTest, EditControlHidesAPartlyVisibleLastLine) {
    TRect r(0, 0, 30, 20);  // room for one full line of 13 and part of the next
    // The second line would span y 13 to 26, past the bottom of 20. DT_EDITCONTROL drops that
    // line, leaving one record; plain DT_WORDBREAK draws both.
    canvas.DrawText(u"aaa bbb", r, DT_WORDBREAK | DT_EDITCONTROL);
    EXPECT_EQ(canvas.Records().size(), 1u);
    canvas.Clear();
    canvas.DrawText(u"aaa bbb", r, DT_WORDBREAK);
    EXPECT_EQ(canvas.Records().size(), 2u);
}

} // namespace
