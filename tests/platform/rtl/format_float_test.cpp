// Numbers written by a format mask, as a table over both decimal separators.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/rtl/format_float.h"
#include "platform/rtl/format_settings.h"

namespace {

// Restores the global format settings when the test leaves scope, whatever the expectations found.
struct settings_scope {
    TFormatSettings saved = FormatSettings();
    ~settings_scope() { FormatSettings() = saved; }
};

TEST(FormatFloat, MasksAsATable) {
    struct mask_case {
        const char16_t* mask;
        double value;
        const char16_t* dot;    // decimal separator '.'
        const char16_t* comma;  // decimal separator ',' and grouping by '.'
    };
    // Each row gives the expected text for both separator setups; under '.' the grouping character
    // is a no-break space. Quoted parts of a mask are copied as written, and an empty mask still
    // writes 0.1.
    const mask_case cases[] = {
        {u"0.########", 1.5, u"1.5", u"1,5"},
        {u"0.########", 2, u"2", u"2"},
        {u"0.########", -0.25, u"-0.25", u"-0,25"},
        {u"0.########", 1.0 / 3, u"0.33333333", u"0,33333333"},
        {u"0.00", 1.005, u"1.00", u"1,00"},           // 1.005 is a hair below: rounds down
        {u"0.00", 2.675, u"2.67", u"2,67"},
        {u"0.00", 0.125, u"0.13", u"0,13"},           // exactly half: away from zero
        {u"#.##", 0.5, u".5", u",5"},                 // no integer digit asked for
        {u"000", 7, u"007", u"007"},
        {u"#,##0.00", 1234567.891, u"1\u00A0234\u00A0567.89", u"1.234.567,89"},
        {u"#,##0", 999, u"999", u"999"},
        {u"#,##0", -1000, u"-1\u00A0000", u"-1.000"},
        {u"0.0#", -0.001, u"0.0", u"0,0"},            // rounds to zero: no minus sign
        {u"'Nr '0' szt.'", 12, u"Nr 12 szt.", u"Nr 12 szt."},
        {u"0.##", 1e20, u"100000000000000000000", u"100000000000000000000"},
        {u"", 0.1, u"0.1", u"0,1"},
    };
    settings_scope scope;
    for (const mask_case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.mask) + " " + std::to_string(c.value));
        // Both separators are set together before each call, so grouping or a decimal point
        // leaking from the other setup shows up in one column.
        FormatSettings().DecimalSeparator = u'.';
        FormatSettings().ThousandSeparator = u'\u00A0';
        EXPECT_EQ(FormatFloat(c.mask, c.value), UnicodeString(c.dot));
        FormatSettings().DecimalSeparator = u',';
        FormatSettings().ThousandSeparator = u'.';
        EXPECT_EQ(FormatFloat(c.mask, c.value), UnicodeString(c.comma));
    }
}

TEST(FormatFloat, NeverAnExponentEvenForTheLargestValues) {
    settings_scope scope;
    FormatSettings().DecimalSeparator = u'.';
    const UnicodeString s = FormatFloat(u"0.########", 1e300);
    // 1e300 has no fraction, so "0.########" writes its 301 integer digits and no separator.
    EXPECT_EQ(s.size(), 301u);
    EXPECT_EQ(s.find(u'e'), UnicodeString::npos);
    EXPECT_EQ(s.substr(0, 4), u"1000");  // 1e300 is 1000000000000000052504760255204420248704...
    // The largest finite magnitude has 309 integer digits; with the minus sign that makes 310.
    EXPECT_EQ(FormatFloat(u"0", -1.7976931348623157e308).size(), 310u);
    // Infinity is written as INF even under a numeric mask.
    EXPECT_EQ(FormatFloat(u"0.00", std::numeric_limits<double>::infinity()), u"INF");
}

}  // namespace
