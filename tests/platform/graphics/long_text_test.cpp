// Long lines cost what shows: where lines may be cut, what a cell's drawing shapes for a text of
// megabytes against one of kilobytes, and that the visible pixels stay those of the whole line.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/draw_text.h"
#include "platform/graphics/image_canvas.h"
#include "platform/graphics/text_engine.h"
#include "platform/graphics/text_pieces.h"

namespace {

// A name repeated to units long: letters with accents, a combining mark, kerning pairs, an emoji,
// a right-to-left word.
UnicodeString LongName(size_t units) {
    const UnicodeString word = u"Ściana AVAWa te\u0301st \U0001F600 \u05E9\u05DC\u05D5\u05DD 0123 ";
    UnicodeString s;
    s.reserve(units + word.size());
    while (s.size() < units) s += word;
    s.resize(TextCutAt(s, units));
    return s;
}

TEST(TextPieces, CutsKeepCharactersWhole) {
    struct Case {
        std::u16string_view text;
        size_t from;
        size_t cut;
    };
    const Case cases[] = {
        {u"abcdef", 3, 3},
        {u"ab\U0001F600cd", 3, 4},           // not between the halves of a pair
        {u"e\u0301x", 1, 2},                 // not before a combining mark
        {u"a\U0001F469\u200D\U0001F4BBz", 3, 6},  // not before a joiner, nor after it
        {u"\U0001F44D\U0001F3FDx", 2, 4},    // not before a skin-tone modifier
        {u"ab", 5, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextCutAt(c.text, c.from), c.cut) << Utf16ToUtf8(UnicodeString(c.text)) << " from " << c.from;
        EXPECT_TRUE(CanCutTextAt(c.text, c.cut));
    }
    // Joining scripts are not cut between letters; after the slack, outside a pair only.
    const UnicodeString arabic(200, u'\u0628');
    EXPECT_FALSE(CanCutTextAt(arabic, 10));
    EXPECT_EQ(TextCutAt(arabic, 10), 10 + kCutSlack);
}

TEST(TextPieces, PiecesEndAfterTabsOrSpaces) {
    const std::u16string_view words = u"aaaa bbbb cccc dddd eeee ffff gggg";
    EXPECT_EQ(TextPieceEnd(words, 0, 12), 10u);  // after "bbbb "
    EXPECT_EQ(TextPieceEnd(words, 10, 100), words.size());
    const std::u16string_view tabbed = u"aaaa bbbb cc\tdddd eeee ffff";
    EXPECT_EQ(TextPieceEnd(tabbed, 0, 8), 13u);  // the tab within twice the length wins
    const std::u16string_view solid = u"abcdefghijklmnopqrstuvwxyz";
    EXPECT_EQ(TextPieceEnd(solid, 2, 8), 10u);
}

TEST(TextPieces, RightToLeftRunsAreNotSplit) {
    const std::u16string_view ltr = u"abc def ghi";
    EXPECT_EQ(BidiSafeCut(ltr, 5), 5u);
    // A line that starts right to left shows its end first: no prefix will do.
    const std::u16string_view rtl = u"\u05D0\u05D1\u05D2 abc";
    EXPECT_EQ(BidiSafeCut(rtl, 4), rtl.size());
    const std::u16string_view neutralFirst = u"123 \u05D0\u05D1 abc";
    EXPECT_EQ(BidiSafeCut(neutralFirst, 2), neutralFirst.size());
    // A right-to-left run reaching the cut ends before the next left-to-right letter.
    const std::u16string_view mixed = u"ab \u05D0\u05D1\u05D2 \u05D3 cd";
    EXPECT_EQ(BidiSafeCut(mixed, 5), 9u);
    EXPECT_EQ(BidiSafeCut(u"ab \u05D0\u05D1", 4), 5u);
    EXPECT_EQ(BidiSafeCut(u"ab \u05D0\u05D1 cd", 2), 2u);
    // Further than the reach nothing is looked at: a long right-to-left line is cut all the same.
    const UnicodeString hebrew(3 * kBidiReach, u'\u05D0');
    EXPECT_EQ(BidiSafeCut(hebrew, 100), 100u);
    EXPECT_EQ(BidiSafeCut(u"ab " + hebrew, 100), 100u);
    EXPECT_EQ(BidiSafeCut(hebrew, 2 * kBidiReach + 10), hebrew.size());
}

TEST(VisiblePrefix, CoversTheWidthWithAMarginAndNoMore) {
    TFixedTextEngine engine(7, 13, 10);
    const TFontData font;
    const UnicodeString shortText(TTextEngine::kWholeLine, u'a');
    EXPECT_EQ(engine.VisiblePrefix(font, shortText, 10).size(), shortText.size());
    const UnicodeString text(100000, u'a');
    const size_t n = engine.VisiblePrefix(font, text, 240).size();
    EXPECT_GE(static_cast<int>(n) * 7, 240 + 2 * 13);
    EXPECT_LT(n, 200u);
    EXPECT_EQ(engine.VisiblePrefix(font, text, 1 << 30).size(), text.size());
    EXPECT_EQ(engine.FitCount(font, text, 240), 240 / 7);
}

// Every way a cell's text is drawn, on a 300 x 40 canvas into the cell (10, 10, 250, 30).
struct DrawPath {
    const char* name;
    std::function<void(TCanvas&, const UnicodeString&)> draw;
};

const DrawPath kPaths[] = {
    {"TextRect", [](TCanvas& c, const UnicodeString& s) { c.TextRect(TRect(10, 10, 250, 30), 14, 12, s); }},
    {"ExtTextOut clipped",
     [](TCanvas& c, const UnicodeString& s) {
         const TRect r(10, 10, 250, 30);
         c.ExtTextOut(14, 12, ETO_CLIPPED | ETO_OPAQUE, &r, s);
     }},
    {"TextOut", [](TCanvas& c, const UnicodeString& s) { c.TextOut(14, 12, s); }},
    {"DrawText clipped",
     [](TCanvas& c, const UnicodeString& s) {
         TRect r(10, 10, 250, 30);
         c.DrawText(s, r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
     }},
    {"DrawText ellipsis",
     [](TCanvas& c, const UnicodeString& s) {
         TRect r(10, 10, 250, 30);
         c.DrawText(s, r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
     }},
    {"DrawText tabs",
     [](TCanvas& c, const UnicodeString& s) {
         TRect r(10, 10, 250, 30);
         c.DrawText(s, r, DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
     }},
};

std::uint64_t UnitsToDraw(const DrawPath& path, const std::shared_ptr<TTextEngine>& engine, const UnicodeString& s) {
    TImageCanvas canvas(300, 40);
    canvas.SetTextEngine(engine);
    const std::uint64_t before = engine->ShapedUnits();
    path.draw(canvas, s);
    return engine->ShapedUnits() - before;
}

TEST(LongText, DrawingMegabytesIntoACellShapesWhatAKilobyteDoes) {
    auto engine = std::make_shared<TFixedTextEngine>(7, 13, 10);
    UnicodeString text = LongName(4 << 20);
    for (size_t i = 100; i < text.size(); i += 40000) text[i] = u'\t';
    const UnicodeString small = text.substr(0, 4 << 10);
    for (const DrawPath& path : kPaths) {
        const std::uint64_t few = UnitsToDraw(path, engine, small);
        const std::uint64_t many = UnitsToDraw(path, engine, text);
        EXPECT_LE(many, few + 64) << path.name;
        EXPECT_LT(many, 3000u) << path.name;
    }
    // A word wider than the line stays whole on one line, which is cut to what shows.
    const DrawPath wrap{"word break", [](TCanvas& c, const UnicodeString& s) {
                            TRect r(10, 10, 250, 30);
                            c.DrawText(s, r, DT_WORDBREAK | DT_NOPREFIX);
                        }};
    EXPECT_LT(UnitsToDraw(wrap, engine, UnicodeString(4 << 20, u'x')), 3000u);
}

TEST(LongText, TheCellShowsWhatTheWholeLineShows) {
    // With real fonts: a cell drawn from a 2 MB line against one drawn from its first 4 KB (both
    // cut to what shows), and against the whole 4 KB shaped by the engine itself.
    auto engine = DefaultTextEngine();
    const UnicodeString text = LongName(2 << 20);
    const UnicodeString head = text.substr(0, 4 << 10);
    for (const DrawPath& path : kPaths) {
        TImageCanvas big(300, 40), small(300, 40);
        big.SetBkMode(TRANSPARENT);
        small.SetBkMode(TRANSPARENT);
        path.draw(big, text);
        path.draw(small, head);
        EXPECT_EQ(big.EncodePng(), small.EncodePng()) << path.name;
    }
    // A long right-aligned line is measured in pieces and drawn from the first piece that shows.
    {
        const UnicodeString tail = text.substr(text.size() - (20 << 10));
        TImageCanvas cut(300, 40), whole(300, 40);
        cut.SetBkMode(TRANSPARENT);
        TRect cell(10, 10, 250, 30);
        cut.DrawText(tail, cell, DT_SINGLELINE | DT_RIGHT | DT_NOPREFIX);
        TPixelBuffer buffer = whole.Buffer();
        const int x = 250 - engine->TextExtent(cut.State().Font, tail).cx;
        engine->DrawLine(buffer, cut.State().Font, x, 10, tail, 0, cell);
        EXPECT_EQ(cut.EncodePng(), whole.EncodePng());
    }
    // A right-to-left run across the cell's edge shows its end there: it is kept whole.
    const UnicodeString bidi = u"ab " + UnicodeString(600, u'\u05D0') + u"\u05D1 cd " + head;
    for (const UnicodeString& line : {head, bidi}) {
        TImageCanvas cut(300, 40), whole(300, 40);
        cut.SetBkMode(TRANSPARENT);
        const TRect cell(10, 10, 250, 30);
        cut.ExtTextOut(14, 12, ETO_CLIPPED, &cell, line);
        TPixelBuffer buffer = whole.Buffer();
        engine->DrawLine(buffer, cut.State().Font, 14, 12, line, 0, cell);
        EXPECT_EQ(cut.EncodePng(), whole.EncodePng());
    }
}

TEST(LongText, FullMeasuresStayExactAndLinear) {
    auto engine = DefaultTextEngine();
    const TFontData font = TImageCanvas(1, 1).State().Font;
    // Long lines are measured in pieces cut after spaces: the sum is the whole.
    const UnicodeString word = u"Wall ";
    UnicodeString many;
    for (int i = 0; i < 4000; ++i) many += word;
    EXPECT_EQ(engine->TextExtent(font, many).cx, 4000 * engine->TextExtent(font, word).cx);
    // Tabs are expanded measuring each stretch once, not the line again for every tab.
    auto fixed = std::make_shared<TFixedTextEngine>(7, 13, 10);
    UnicodeString tabbed;
    for (int i = 0; i < 20000; ++i) tabbed += u"ab\t";
    const std::uint64_t before = fixed->ShapedUnits();
    TRect r(0, 0, 100, 20);
    LayoutText(*fixed, font, tabbed, r, DT_EXPANDTABS | DT_CALCRECT | DT_SINGLELINE);
    EXPECT_LT(fixed->ShapedUnits() - before, 40u * tabbed.size());
    // The pen still ends where the whole text ends, measured when asked for.
    TImageCanvas canvas(50, 20);
    canvas.SetTextEngine(fixed);
    canvas.TextOut(3, 4, tabbed);
    EXPECT_EQ(canvas.GetPenPos(), TPoint(3 + 7 * static_cast<int>(tabbed.size()), 4));
}

} // namespace
