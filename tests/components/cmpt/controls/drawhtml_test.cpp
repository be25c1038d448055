// Mark-up drawing with the fixed-metric engine: characters 7 pixels wide (9 in bold), lines 13
// high, so every word's place can be worked out by hand.
#include "components/cmpt/controls/drawhtml.h"

#include <cstdio>

#include "tests/components/cmpt/controls/drawing_fixture.h"

namespace {

class DrawHtml : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        SetBkMode(dc, TRANSPARENT);
    }
    // Each word drawn: "x,y text", then its styles (b, i, u, small) and, when asked, its colours.
    std::vector<std::string> words(bool colours = false) const {
        std::vector<std::string> out;
        for (const TCanvasRecord& r : canvas.Records()) {
            if (r.Op != "TextOut") continue;
            std::string s = std::to_string(r.Points[0].X) + "," + std::to_string(r.Points[0].Y) + " ";
            for (char16_t c : r.Text) s += static_cast<char>(c);
            const TFontStyles st = r.Font.Style;
            if (st.Contains(fsBold)) s += " b";
            if (st.Contains(fsItalic)) s += " i";
            if (st.Contains(fsUnderline)) s += " u";
            if (r.Font.Height != canvas.Font->Height) s += " h" + std::to_string(r.Font.Height);
            if (colours) {
                char buf[32];
                std::snprintf(buf, sizeof buf, " #%06X", r.TextColor);
                s += buf;
                if (r.BkMode == OPAQUE) {
                    std::snprintf(buf, sizeof buf, " on #%06X", r.BkColor);
                    s += buf;
                }
            }
            out.push_back(s);
        }
        return out;
    }
    int draw(const std::u16string& text, TRect r, unsigned format = 0) {
        canvas.Clear();
        return DrawHTML(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
    }
    using V = std::vector<std::string>;
};

TEST_F(DrawHtml, WordsAndTheGapsBetweenThemTakeTheirStylesFont) {
    EXPECT_EQ(draw(u"a <b>b</b> c", TRect(10, 20, 200, 100)), 0);
    // The gap before the bold word is a bold space (9), the one after it a plain one (7).
    EXPECT_EQ(words(), (V{"10,20 a", "26,20 b b", "42,20 c"}));
    draw(u"<b><i>x</i></b><u>y</u><STRONG>z</strong> <em>w</EM>", TRect(0, 0, 200, 100));
    EXPECT_EQ(words(), (V{"0,0 x b i", "9,0 y u", "16,0 z b", "32,0 w i"}));
    // Unknown start tags are words, unknown end tags vanish.
    draw(u"a</x>b <x>", TRect(0, 0, 200, 100));
    EXPECT_EQ(words(), (V{"0,0 a", "7,0 b", "21,0 <x>"}));
}

TEST_F(DrawHtml, LinesBreakAndWrap) {
    EXPECT_EQ(draw(u"a<BR>b <br> c<p>d", TRect(0, 0, 200, 100)), 45);
    EXPECT_EQ(words(), (V{"0,0 a", "0,13 b", "0,26 c", "0,45 d"}));
    // A leading paragraph tag does not move the first line; white space before it does.
    draw(u"<p>a", TRect(0, 0, 200, 100));
    EXPECT_EQ(words(), V{"0,0 a"});
    draw(u" <p>a", TRect(0, 0, 200, 100));
    EXPECT_EQ(words(), V{"0,19 a"});
    // One line only: the breaks keep the position (and swallow the spaces around them).
    EXPECT_EQ(draw(u"a <br> b<p>c", TRect(0, 0, 200, 100), DT_SINGLELINE), 0);
    EXPECT_EQ(words(), (V{"0,0 a", "7,0 b", "14,0 c"}));
    // Wrapping at spaces; without it the line runs on to the right.
    EXPECT_EQ(draw(u"aa bb cc", TRect(0, 0, 40, 100), DT_WORDBREAK), 13);
    EXPECT_EQ(words(), (V{"0,0 aa", "21,0 bb", "0,13 cc"}));
    EXPECT_EQ(draw(u"aa bb cc", TRect(0, 0, 40, 100)), 0);
    EXPECT_EQ(words(), (V{"0,0 aa", "21,0 bb", "42,0 cc"}));
    // A word wider than the rectangle widens the drawing area instead of being cut.
    draw(u"abcdefghij k", TRect(0, 0, 40, 100), DT_WORDBREAK);
    EXPECT_EQ(words(), (V{"0,0 abcdefghij", "0,13 k"}));
    EXPECT_EQ(canvas.Records()[0].Rect, TRect(0, 0, 70, 13));
}

TEST_F(DrawHtml, MeasuringSetsTheRectangleAndDrawsNothing) {
    TRect r(5, 10, 100, 100);
    EXPECT_EQ(DrawHTML(dc, u"a<br>bcd", -1, &r, DT_CALCRECT), 2 * 13 + 2);
    EXPECT_EQ(r, TRect(5, 10, 26, 36));
    EXPECT_TRUE(canvas.Records().empty());
    r = TRect(0, 0, 40, 100);
    EXPECT_EQ(DrawHTML(dc, u"aa bb cc", -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_VCENTER), 28);
    EXPECT_EQ(r, TRect(0, 0, 35, 26));
    // Only the count given is read.
    r = TRect(0, 0, 100, 100);
    EXPECT_EQ(DrawHTML(dc, u"ab<br>cd", 2, &r, DT_CALCRECT), 15);
    EXPECT_EQ(DrawHTML(nullptr, u"a", -1, &r, 0), 0);
    EXPECT_EQ(DrawHTML(dc, nullptr, -1, &r, 0), 0);
}

TEST_F(DrawHtml, ALineBelowANegativeTopStillGoesDown) {
    // A cell partly scrolled out above the window.
    EXPECT_EQ(draw(u"a<br>b", TRect(0, -5, 100, 50)), 13);
    EXPECT_EQ(words(), (V{"0,-5 a", "0,8 b"}));
    TRect r(0, -5, 100, 50);
    EXPECT_EQ(DrawHTML(dc, u"a<br>b", -1, &r, DT_CALCRECT), 28);
    EXPECT_EQ(r, TRect(0, -5, 7, 21));
}

TEST_F(DrawHtml, WithoutARectangleTextStartsAtTheCurrentPosition) {
    MoveToEx(dc, 30, 40, nullptr);
    EXPECT_EQ(DrawHTML(dc, u"a b", -1, nullptr, 0), 0);
    EXPECT_EQ(words(), (V{"30,40 a", "44,40 b"}));
    // The width is what is left of the device (400 pixels wide) right of the position.
    canvas.Clear();
    MoveToEx(dc, 380, 0, nullptr);
    EXPECT_EQ(DrawHTML(dc, u"aa bb", -1, nullptr, DT_WORDBREAK), 13);
    EXPECT_EQ(words(), (V{"380,0 aa", "380,13 bb"}));
}

TEST_F(DrawHtml, RaisedLoweredAndUnderlinedWords) {
    draw(u"x<sup>2</sup> x<sub>2</sub>", TRect(0, 20, 100, 60));
    // Smaller fonts (0.92 of the height), the superscript's top a quarter line up, the
    // subscript at the bottom of a box a quarter line deeper.
    EXPECT_EQ(words(), (V{"0,20 x", "7,17 2 h-10", "21,20 x", "28,23 2 h-10"}));
    // The underline runs on through the gaps between underlined words, not into the others.
    draw(u"a <u>b c</u> d <u>e</u><u> f</u>", TRect(0, 0, 100, 60));
    EXPECT_EQ(words(), (V{"0,0 a", "14,0 b u", "21,0   u", "28,0 c u", "42,0 d", "56,0 e u", "63,0   u", "70,0 f u"}));
}

TEST_F(DrawHtml, ColoursNestAndHighlightsComeBack) {
    SetTextColor(dc, 0x123456);
    draw(u"<font color=#FF0000>r <font color='00ff00'>g</font> r</font> k", TRect(0, 0, 300, 60));
    EXPECT_EQ(words(true), (V{"0,0 r #0000FF", "14,0 g #00FF00", "28,0 r #0000FF", "42,0 k #123456"}));
    draw(u"a <hl>h</hl> <sl>s</sl> <mk>m</mk> n", TRect(0, 0, 300, 60));
    EXPECT_EQ(words(true), (V{"0,0 a #123456", "14,0 h #FFFFFF on #78D838", "28,0 s #FFFFFF on #C40FFF",
                              "42,0 m #FFFFFF on #FFC000", "56,0 n #123456"}));
    // The device context comes back as it was.
    EXPECT_EQ(GetTextColor(dc), 0x123456u);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(canvas.State().Font, canvas.Font->Data());
}

TEST_F(DrawHtml, TwelveColoursAreSavedAndEveryCallStartsAnEmptyStack) {
    std::u16string text;
    for (int i = 1; i <= 13; ++i) text += u"<font color=#0000" + std::u16string(1, u"0123456789ABCDEF"[i]) + u"0>w ";
    for (int i = 1; i <= 13; ++i) text += u"</font>c ";
    SetTextColor(dc, 0);
    draw(text, TRect(0, 0, 400, 60));
    std::vector<COLORREF> closes;
    for (const TCanvasRecord& r : canvas.Records())
        if (r.Text == u"c") closes.push_back(r.TextColor);
    // The 13th colour is drawn but not saved: its end tag gives back what the 12th saved.
    std::vector<COLORREF> expected;
    for (int i = 11; i >= 1; --i) expected.push_back(RGB(0, 0, i * 16));
    expected.push_back(0);
    expected.push_back(0);
    EXPECT_EQ(closes, expected);
    EXPECT_EQ(canvas.Records()[12].TextColor, RGB(0, 0, 13 * 16));
    // A call that leaves colours pushed does not hand them to the next one, which restores the
    // bottom entry when it pops more than it pushed.
    SetTextColor(dc, 0x00FF00);
    draw(u"<font color=#FF0000>x", TRect(0, 0, 100, 20));
    SetTextColor(dc, 0xFF0000);
    draw(u"a</font>b", TRect(0, 0, 100, 20));
    EXPECT_EQ(words(true), (V{"0,0 a #FF0000", "7,0 b #00FF00"}));
}

TEST_F(DrawHtml, MalformedColoursReadOnlyTheirOwnTag) {
    SetTextColor(dc, 0);
    // The colour tag ends at the next '<': its missing digits are 0, not the following tag's text.
    draw(u"<font color=#F<b>x", TRect(0, 0, 100, 20));
    EXPECT_EQ(words(true), V{"0,0 x b #0000F0"});
    // A short font tag has no colour, whatever text follows it.
    draw(u"<font>color=#00FF00 x", TRect(0, 0, 200, 20));
    EXPECT_EQ(words(true), (V{"0,0 color=#00FF00 #000000", "98,0 x #000000"}));
    draw(u"<font  color=#00FF00>x", TRect(0, 0, 200, 20));
    EXPECT_EQ(words(true), V{"0,0 x #000000"});
    // A text that ends inside the colour, with nothing after it in memory.
    const std::vector<char16_t> cut = {u'<', u'f', u'o', u'n', u't', u' ', u'c', u'o', u'l', u'o', u'r', u'=', u'#', u'F'};
    TRect r(0, 0, 100, 20);
    EXPECT_EQ(DrawHTML(dc, cut.data(), static_cast<int>(cut.size()), &r, 0), 0);
}

} // namespace
