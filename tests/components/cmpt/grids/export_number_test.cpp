// Numbers read from cell texts whatever the locale (only unambiguous texts), the CSV field with its
// quotes and formula guard, UTF-8 without NUL, a workbook cell's escapes and cut, and mark-up texts
// as the user sees them.
#include <gtest/gtest.h>

#include "components/cmpt/grids/export_number.h"
#include "components/cmpt/grids/export_text.h"

namespace {

// read_export_number returns whether the whole text is one number and, when it is, writes the
// value to its out-parameter.
TEST(ExportNumber, ReadsOnlyUnambiguousTexts) {
    struct Case {
        const char16_t* text;
        bool number;
        double value;
    };
    // One separator followed by exactly three digits ("1,234", "1.234") is refused, while "0,1234"
    // and "12,5" are read as decimals. With both separators the last one is the decimal mark. A
    // repeated separator must be a thousands group ("1.234.567" reads, "1.234.56" does not).
    // Spaces group thousands only in threes ("12 34" fails), and surrounding spaces are allowed. A
    // sign may only lead, and exponents, hex and a trailing mark are refused.
    const Case cases[] = {
        {u"1\u00A0234,50", true, 1234.5}, {u"1 234,50", true, 1234.5}, {u"1.234,50", true, 1234.5},
        {u"1,234.50", true, 1234.5},      {u"1.234.567", true, 1234567}, {u"1,234,567", true, 1234567},
        {u"12,5", true, 12.5},            {u"12.5", true, 12.5},         {u"-3", true, -3},
        {u"+7", true, 7},                 {u" 42 ", true, 42},           {u"1 234", true, 1234},
        {u"0,1234", true, 0.1234},        {u"1,234", false, 0},          {u"1.234", false, 0},
        {u"12.34.5", false, 0},           {u"1.234.56", false, 0},       {u"1,23.4", false, 0},
        {u"1.234,5.6", false, 0},         {u"1234.567,8", false, 0},     {u"12 34", false, 0},
        {u"n/a", false, 0},               {u"", false, 0},               {u"-", false, 0},
        {u"12.", false, 0},               {u"1e5", false, 0},            {u"--3", false, 0},
        {u"3-", false, 0},                {u"0x10", false, 0},
    };
    for (const Case& c : cases) {
        // The value is compared only for texts read as numbers; what a refused text leaves in v is
        // not checked.
        double v = -99;
        EXPECT_EQ(read_export_number(c.text, v), c.number) << Utf16ToUtf8(c.text);
        if (c.number) {
            EXPECT_DOUBLE_EQ(v, c.value) << Utf16ToUtf8(c.text);
        }
    }
}

TEST(ExportText, CsvFieldsDoubleQuotesAndGuardFormulas) {
    // Every field is quoted and ends with ';', and inner quotes are doubled. A text starting with
    // '=', '+', '-' or '@' gets an apostrophe inside the quotes, unless it reads as a number
    // ("-3", "+1,5"). Leading tabs and carriage returns are looked past when deciding, so "\t=1+1"
    // is guarded and "\t-3" is not.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"A", u"\"A\";"},
        {u"say \"hi\"", u"\"say \"\"hi\"\"\";"},
        {u"=SUM(A1:A3)", u"\"'=SUM(A1:A3)\";"},
        {u"+cmd", u"\"'+cmd\";"},
        {u"-x", u"\"'-x\";"},
        {u"@x", u"\"'@x\";"},
        {u"-3", u"\"-3\";"},
        {u"+1,5", u"\"+1,5\";"},
        {u"a=b", u"\"a=b\";"},
        {u"\t=1+1", u"\"'\t=1+1\";"},
        {u"\r=1+1", u"\"'\r=1+1\";"},
        {u"\t\r@x", u"\"'\t\r@x\";"},
        {u"\t-3", u"\"\t-3\";"},
        {u"\tx", u"\"\tx\";"},
        {u"", u"\"\";"},
    };
    for (auto& [text, field] : cases) {
        UnicodeString line;
        append_csv_field(line, text);
        EXPECT_EQ(line, field) << Utf16ToUtf8(text);
    }
}

TEST(ExportText, Utf8OfEveryPlane) {
    std::string out;
    // Units of several UTF-8 widths and a lone surrogate, each appended after an existing "x" to
    // show append_utf8 adds rather than replaces.
    append_utf8(out, u"a\u00F3\u20AC\U0001F600\xD800x");
    EXPECT_EQ(out, "a\xC3\xB3\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBDx");
}

// Long ASCII runs go in blocks: a wider unit anywhere in a block (either half, any range of
// values, a pair across the block's end) must still come out in full.
TEST(ExportText, Utf8OfAWideUnitAmidLongAsciiRuns) {
    const std::pair<std::u16string, std::string> wide[] = {
        {u"\u0080", "\xC2\x80"}, {u"\u00FF", "\xC3\xBF"}, {u"\u0100", "\xC4\x80"}, {u"\u7FFF", "\xE7\xBF\xBF"},
        {u"\u8000", "\xE8\x80\x80"}, {u"\uFFFF", "\xEF\xBF\xBF"}, {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::u16string(1, u'\xD800'), "\xEF\xBF\xBD"}, {std::u16string(1, u'\0'), "\xE2\x90\x80"},
    };
    // The wide unit slides through 34 offsets inside 40 ASCII letters, so it falls at every
    // position of a block, a pair across a block's end included.
    for (const auto& [unit, bytes] : wide)
        for (size_t at = 0; at < 34; ++at) {
            const std::string before(at, 'a'), after(40 - at, 'z');
            std::string out = "x";
            append_utf8(out, Utf8ToUtf16(before) + unit + Utf8ToUtf16(after));
            EXPECT_EQ(out, "x" + before + bytes + after) << bytes.size() << " bytes at " << at;
        }
}

TEST(ExportText, WorkbookTextsEscapeWhatXmlOrTheFormatWouldChange) {
    const struct {
        std::u16string text;
        size_t max;
        std::string cell;
    } cases[] = {
        {u"_x0041_ stays", 99, "_x005F_x0041_ stays"},
        {u"a_xbeeF_b_x12_c_x1234", 99, "a_x005F_xbeeF_b_x12_c_x1234"},  // only a whole _xHHHH_
        {u"_X0041_ _x00G1_", 99, "_X0041_ _x00G1_"},
        {u"_x005F_x0041_", 99, "_x005F_x005F_x005F_x0041_"},
        {u"\uFFFE\uFFFF_xFFFF_", 99, "_xFFFE__xFFFF__x005F_xFFFF_"},
        {std::u16string(u"a\0b", 3), 99, "a\xE2\x90\x80" "b"},
        // The cut: never through a pair, and an escape counts all its characters.
        {u"abcdef", 4, "abcd"},
        {u"abc\U0001F600", 4, "abc"},
        {u"abc\U0001F600", 5, "abc\xF0\x9F\x98\x80"},
        {u"ab\uFFFF", 8, "ab"},
        {u"ab\uFFFF", 9, "ab_xFFFF_"},
        {u"_x0041_", 6, ""},
    };
    for (const auto& c : cases) {
        std::string out = "x";
        append_xlsx_text(out, c.text, c.max);
        EXPECT_EQ(out, "x" + c.cell) << c.cell;
    }
}

TEST(ExportText, MarkUpLosesItsMarkerAndTags) {
    EXPECT_EQ(export_plain_text(u"\u0163<b>Bold</b>  and <i>it</i>"), u"Bold and it");
    EXPECT_EQ(export_plain_text(u"\u0163one<br>two"), u"one\ntwo");
    EXPECT_EQ(export_plain_text(u"<b>plain</b>"), u"<b>plain</b>");
}

}  // namespace
