// The number edit's text work as tables: cleaning, reading with both decimal separators, the range
// check's verdict at positive and negative limits, and the range message.
#include <gtest/gtest.h>

#include <string>

#include "components/cmpt/controls/number_edit_text.h"
#include "platform/rtl/format_settings.h"

namespace {

// separator_scope saves the whole format-settings object, sets only the decimal separator, and
// restores everything on destruction. Each table row therefore runs under its own separator, and
// nothing carries over into later tests.
struct separator_scope {
    // The member initialiser runs before the constructor body, so saved holds the settings from
    // before the separator changed.
    TFormatSettings saved = FormatSettings();
    explicit separator_scope(char16_t sep) { FormatSettings().DecimalSeparator = sep; }
    ~separator_scope() { FormatSettings() = saved; }
};

// Each row gives the separator in force, the allowed-character range, the typed text and the
// expected cleaned text. When the range holds no separator, the text is cut at the first ',' or
// '.', so "12,5" gives "12". Spaces and characters outside the range are dropped, so "-1 234.5x"
// gives "-1234.5".
TEST(NumberEditText, CleaningCutsWholeNumbersAtTheSeparatorAndDropsWhatIsNotAllowed) {
    struct clean_case {
        char16_t sep;
        const char16_t* range;
        const char16_t* text;
        const char16_t* cleaned;
    };
    const clean_case cases[] = {
        {u'.', u"0123456789-", u"12,5", u"12"},       // whole numbers: cut at ','
        {u'.', u"0123456789-", u"12.5", u"12"},       // ...or '.'
        {u',', u"0123456789-", u"1.2,5", u"12"},      // ',' is looked for first, even after a '.'
        {u'.', u"0123456789-", u"1 234", u"1234"},
        {u'.', u"0123456789-.", u"-1 234.5x", u"-1234.5"},
        {u',', u"0123456789-,", u"3,25", u"3,25"},
        {u'.', u"0123456789-", u"abc", u""},
    };
    for (const clean_case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        // The scope is declared inside the loop, so each row's separator is restored before the
        // next row sets its own.
        separator_scope scope(c.sep);
        EXPECT_EQ(clean_number_text(c.text, c.range), UnicodeString(c.cleaned));
    }
}

// read_number_text returns the value and writes the decimal count through its reference argument.
// A trailing zero still counts, so "1,50" under ',' reads 1.5 with 2 decimals. Both ',' and '.'
// read as the separator, spaces are skipped, and reading stops at the first other character.
TEST(NumberEditText, ReadingTakesTheLocaleSeparatorIgnoresSpacesAndCountsDecimals) {
    struct read_case {
        char16_t sep;
        const char16_t* text;
        double value;
        int decimals;
    };
    const read_case cases[] = {
        {u'.', u"1.5", 1.5, 1},
        {u',', u"1,50", 1.5, 2},
        {u',', u"1.5", 1.5, 1},          // a point reads as one too
        {u'.', u"1 234", 1234, 0},
        {u'.', u"1\u00A0234.125", 1234.125, 3},
        {u'.', u"-0.00000012", -0.00000012, 6},  // at most 6 decimals are counted
        {u'.', u"12abc", 12, 0},
        {u'.', u"x", 0, 0},
        {u'.', u"+7", 7, 0},
    };
    for (const read_case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        separator_scope scope(c.sep);
        // decimals starts at -1, so a row fails if the call never writes it.
        int decimals = -1;
        EXPECT_DOUBLE_EQ(read_number_text(c.text, decimals), c.value);
        EXPECT_EQ(decimals, c.decimals);
    }
}

// check_number_range tells a value a hair outside a limit (clamp_to_min, clamp_to_max) from one
// clearly outside (too_low, too_high), and it works the same on either side of zero. Against Max
// -5, the value -4.9999999999999 clamps while -4.9 is too high. With Min and Max both 0 there is
// no limit, so 1e9 is inside. A Max of 0 gives no tolerance, so even 1e-300 is too high.
TEST(NumberEditText, AHairOutsideALimitClampsWhetherTheLimitIsPositiveOrNegative) {
    using v = range_verdict;
    struct range_case {
        const char* name;
        double value, min, max;
        range_verdict verdict;
    };
    const range_case cases[] = {
        {"no limits", 1e9, 0, 0, v::inside},
        {"inside", 50, 0, 100, v::inside},
        {"a hair above Max", 100.00000000000001, 0, 100, v::clamp_to_max},
        {"above Max", 101, 0, 100, v::too_high},
        {"a hair below Min", 9.9999999999999, 10, 100, v::clamp_to_min},
        {"below Min", 9, 10, 100, v::too_low},
        {"a hair above a negative Max", -4.9999999999999, -10, -5, v::clamp_to_max},
        {"above a negative Max", -4.9, -10, -5, v::too_high},
        {"a hair below a negative Min", -10.000000000001, -10, -5, v::clamp_to_min},
        {"below a negative Min", -10.1, -10, -5, v::too_low},
        {"Max 0 has no tolerance", 1e-300, -10, 0, v::too_high},
    };
    for (const range_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check_number_range(c.value, c.min, c.max), c.verdict);
    }
}

// range_message replaces only the first "%lf" with the limit printed to six decimals. Every other
// '%' sequence, including %%, %d and a second %lf, is copied as it stands. A template without
// "%lf" comes back unchanged.
TEST(NumberEditText, TheRangeMessagePutsTheLimitInFullInPlaceOfTheFirstPercentLf) {
    struct message_case {
        const char16_t* templ;
        double limit;
        const char16_t* message;
    };
    const message_case cases[] = {
        {u"Zbyt duża wartość.\n\nMaksymalna wartość to %lf", 100, u"Zbyt duża wartość.\n\nMaksymalna wartość to 100.000000"},
        {u"Min %lf", -2.5, u"Min -2.500000"},
        {u"%s: 100%% ≤ %lf %d %lf", 7, u"%s: 100%% ≤ 7.000000 %d %lf"},  // other '%' stay
        {u"no place for it", 3, u"no place for it"},
    };
    for (const message_case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.templ));
        EXPECT_EQ(range_message(c.templ, c.limit), UnicodeString(c.message));
    }
    // 1e300 printed in full is 301 digits and then ".000000". With "max " (4) and "!" (1), the
    // message is 4 + 301 + 7 + 1 = 313 characters, so the limit is written with no exponent and no
    // truncation.
    const UnicodeString huge = range_message(u"max %lf!", 1e300);
    EXPECT_EQ(huge.size(), 4 + 301 + 7 + 1u);
    EXPECT_EQ(huge.substr(huge.size() - 8), u".000000!");
}

}  // namespace
