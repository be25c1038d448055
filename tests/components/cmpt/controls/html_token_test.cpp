// The mark-up tokenizer and colour parser: tags in any letter case, prefix matches, end tags,
// unknown and unterminated tags, white space, and reads that stay inside the text and the token.
#include "components/cmpt/controls/html_token.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string narrow(const char16_t* s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s[i] >= 32 && s[i] < 127 ? static_cast<char>(s[i]) : '?';
    return out;
}

// The tokens as DrawHTML reads them: a word as w'text' (with a leading '_' when white space comes
// before it), a known tag by its name, an end tag with '/', an unknown end tag as "/?". The
// pending flag is cleared after each word, as the drawing does.
std::vector<std::string> tokens(const char16_t* text, int count) {
    static const char* const names[] = {"w", "b", "br", "font", "hl", "i", "p", "sl", "sub", "sup", "u", "mk"};
    std::vector<std::string> out;
    bool pending = false;
    for (int guard = 0; guard < 100; ++guard) {
        const char16_t* token;
        int length, row;
        const int code = getHtmlToken(text, count, token, length, pending, row);
        if (code == HTML_END_OF_TEXT) break;
        const int base = code & 0xFF;
        if (code == HTML_TEXT) {
            out.push_back(std::string(pending ? "_" : "") + "w'" + narrow(token, length) + "'");
            pending = false;
        } else if (code == HTML_END_TAG) {
            out.push_back("/?");
        } else if (base == HTML_FONT && !(code & HTML_END_TAG)) {
            out.push_back("font'" + narrow(token, length) + "'");
        } else {
            out.push_back(std::string(code & HTML_END_TAG ? "/" : "") + names[base]);
        }
    }
    return out;
}

std::vector<std::string> tokens(const std::u16string& text) { return tokens(text.data(), static_cast<int>(text.size())); }

using V = std::vector<std::string>;

TEST(HtmlToken, Table) {
    struct Case {
        std::u16string text;
        V expected;
    } cases[] = {
        {u"a <b>b</b> c", {"w'a'", "b", "_w'b'", "/b", "_w'c'"}},
        // Names in any letter case; the longer name of a shared prefix is found first.
        {u"<BR>x<Strong>y</STRONG><Br>", {"br", "w'x'", "b", "w'y'", "/b", "br"}},
        {u"<i>1<em>2<u>3<sub>4<sup>5<hl>6<sl>7<mk>8<p>",
         {"i", "w'1'", "i", "w'2'", "u", "w'3'", "sub", "w'4'", "sup", "w'5'", "hl", "w'6'", "sl", "w'7'", "mk", "w'8'",
          "p"}},
        // A known name not closed at once is a word, and so is an unknown tag; unknown end tags vanish.
        {u"<bold>z<brx><s><pre>", {"w'<bold>'", "w'z'", "w'<brx>'", "w'<s>'", "w'<pre>'"}},
        {u"a</x>b</bold></font x>", {"w'a'", "/?", "w'b'", "/?", "/?", "_w'x>'"}},
        {u"x<y", {"w'x'", "w'<y'"}},
        {u"a < b", {"w'a'", "_w'<'", "_w'b'"}},
        // Only "font" carries attributes, up to '>' or '<'; a longer name beginning with it counts.
        {u"<font color=#FF0000>r</font>", {"font'<font color=#FF0000>'", "w'r'", "/font"}},
        {u"<fontx size=3>q<font color=1<b>", {"font'<fontx size=3>'", "w'q'", "font'<font color=1'", "b"}},
        // Unterminated tags at the end of the text.
        {u"a<b", {"w'a'", "w'<b'"}},
        {u"<font color=#F", {"font'<font color=#F'"}},
        {u"<", {"w'<'"}},
        {u"</", {"/?"}},
        // Block tags swallow the white space around them; other tags keep one space.
        {u"a <br> b<p>c", {"w'a'", "br", "w'b'", "p", "w'c'"}},
        {u"a <i> b", {"w'a'", "i", "_w'b'"}},
        {u"a<i> b", {"w'a'", "i", "_w'b'"}},
        {u"a<i>b", {"w'a'", "i", "w'b'"}},
        // Tab, no-break space and line feed are white space; a carriage return is not.
        {u"a\tb\u00A0c\nd\re", {"w'a'", "_w'b'", "_w'c'", "_w'd?e'"}},
        {u"  lead", {"_w'lead'"}},
        {u"   ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(tokens(c.text), c.expected) << narrow(c.text.data(), int(c.text.size()));
}

TEST(HtmlToken, ReadsStopAtTheCountGiven) {
    // The buffers hold more than the count says; nothing beyond the count may change the result.
    EXPECT_EQ(tokens(u"<b>xy", 2), (V{"w'<b'"}));
    EXPECT_EQ(tokens(u"<font color=#FF0000>x", 14), (V{"font'<font color=#F'"}));
    EXPECT_EQ(tokens(u"ab cd", 4), (V{"w'ab'", "_w'c'"}));
    EXPECT_EQ(tokens(u"ab", 0), V{});
    EXPECT_EQ(tokens(u"ab", -3), V{});
    // A buffer exactly as long as the count (no terminator after it).
    const std::vector<char16_t> exact = {u'<', u'f', u'o', u'n', u't', u' ', u'c'};
    EXPECT_EQ(tokens(exact.data(), static_cast<int>(exact.size())), (V{"font'<font c'"}));
    const std::vector<char16_t> br = {u'<', u'B'};
    EXPECT_EQ(tokens(br.data(), 2), (V{"w'<B'"}));
}

TEST(HtmlColor, DigitsAndColours) {
    struct Digit {
        char16_t c;
        int value;
    } digits[] = {{u'0', 0}, {u'9', 9}, {u'A', 10}, {u'F', 15}, {u'a', 10}, {u'f', 15}, {u'g', 0}, {u'G', 0},
                  {u' ', 0}, {u'#', 0}};
    for (const Digit& d : digits) EXPECT_EQ(hexDigitValue(d.c), d.value) << char(d.c);
    struct Case {
        std::u16string text;
        int count;  // -1: all of it
        COLORREF expected;
    } cases[] = {
        {u"#FF0000", -1, RGB(255, 0, 0)},
        {u"'00ff00'", -1, RGB(0, 255, 0)},
        {u"\"#0000Ff\">", -1, RGB(0, 0, 255)},
        {u"123456", -1, RGB(0x12, 0x34, 0x56)},
        {u"#GG1234", -1, RGB(0, 0x12, 0x34)},
        // Missing digits count as 0: the read ends with the token.
        {u"#F", -1, RGB(0xF0, 0, 0)},
        {u"#FF0000", 3, RGB(0xFF, 0, 0)},
        {u"#FFFFFF", 6, RGB(0xFF, 0xFF, 0xF0)},
        {u"'#", -1, 0},
        {u"", -1, 0},
    };
    for (const Case& c : cases) {
        const int n = c.count < 0 ? static_cast<int>(c.text.size()) : c.count;
        EXPECT_EQ(parseHtmlColor(c.text.data(), c.text.data() + n), c.expected)
            << narrow(c.text.data(), int(c.text.size())) << " " << n;
    }
}

} // namespace
