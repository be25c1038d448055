/*
 * Tests the number-to-text routines: format_double's rounding, trimming of trailing zeros,
 * grouping and exponent fallback, then format_int, group_thousands, to_locale_decimal,
 * count_decimals and widen_format_text. A SeparatorScope sets the locale decimal separator for the
 * block it lives in, so each case sets its own before formatting. The formatting calls return char
 * pointers into a ring of FORMAT_RING_SIZE buffers, so a result stays readable only until that
 * many later calls have taken a buffer, which the ring and spill tests rely on.
 */
#include "components/cmpt/controls/vo_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "tests/components/cmpt/controls/separator_scope.h"

namespace {

// The single byte that grouping puts between groups of three digits; the results are byte strings,
// and widen_format_text later turns this byte into U+00A0.
#define NBSP "\xA0"

// decimals is the most digits kept after the separator, min_decimals the fewest left once trailing
// zeros are trimmed: 3.0 with 6/2 gives "3.00", 1.10 with 2/0 gives "1.1".
struct FormatCase {
    double value;
    int decimals;
    int min_decimals;
    char16_t separator;
    const char* expected;
};

TEST(FormatDouble, TrimsGroupsAndUsesTheLocaleSeparator) {
    const double inf = std::numeric_limits<double>::infinity();
    // Worked cases: 999999.9999999 at 6 decimals rounds up to 1000000 and then grows a third
    // group. Clamping takes 9 decimals down to 6, -3 up to 0 (so 1.75 gives "2"), min 5 down to
    // the 2 decimals, and min -1 up to 0. -1e-9 rounds to zero and loses its sign.
    const FormatCase cases[] = {
        {0.5, 6, 0, u',', "0,5"},
        {0.5, 6, 0, u'.', "0.5"},
        {3.0, 6, 2, u'.', "3.00"},
        {3.0, 6, 0, u'.', "3"},
        {2.0, 6, 0, u',', "2"},
        {1.10, 2, 0, u'.', "1.1"},
        {1.10, 2, 2, u'.', "1.10"},
        {0.1234567, 6, 0, u'.', "0.123457"},
        {100.0, 0, 0, u'.', "100"},  // no separator: the zeros of the integer part stay
        {1234567.0, 6, 0, u'.', "1" NBSP "234" NBSP "567"},
        {1234.5, 6, 0, u',', "1" NBSP "234,5"},
        {-1234.5, 6, 0, u'.', "-1" NBSP "234.5"},
        {-123.0, 6, 0, u'.', "-123"},
        {-123456.25, 1, 0, u',', "-123" NBSP "456,2"},
        {999999.9999999, 6, 0, u'.', "1" NBSP "000" NBSP "000"},
        // Out-of-range arguments are clamped.
        {0.123456789, 9, 0, u'.', "0.123457"},
        {1.75, -3, 0, u'.', "2"},
        {1.5, 2, 5, u'.', "1.50"},
        {1.5, 2, -1, u'.', "1.5"},
        // Zero never carries a sign.
        {-0.0, 6, 0, u'.', "0"},
        {-0.0, 6, 2, u',', "0,00"},
        {-1e-9, 6, 0, u'.', "0"},
        // Values the plain form cannot hold, and the non-numbers.
        {1e100, 6, 0, u'.', "1e+100"},
        {1.5e200, 6, 0, u',', "1,5e+200"},
        {-2.25e300, 6, 3, u'.', "-2.250e+300"},
        {-DBL_MAX, 6, 0, u'.', "-1.797693e+308"},
        {DBL_MAX, 0, 0, u'.', "2e+308"},
        {std::nan(""), 6, 0, u'.', "NaN"},
        {-std::nan(""), 6, 0, u'.', "NaN"},
        {inf, 6, 0, u'.', "INF"},
        {-inf, 2, 0, u'.', "-INF"},
    };
    // Each case runs under its own separator; the failure message prints the inputs, since the
    // expected text alone does not show them.
    for (const FormatCase& c : cases) {
        SeparatorScope scope(c.separator);
        EXPECT_STREQ(format_double(c.value, c.decimals, c.min_decimals), c.expected)
            << c.value << " decimals " << c.decimals << "/" << c.min_decimals;
    }
}

// 7 decimal counts times 319 powers of ten times 2 signs; ASSERT stops at the first result that
// would not fit the buffer.
TEST(FormatDouble, EveryMagnitudeFitsTheBuffer) {
    // Plain form while it fits (ungrouped when the groups would not), exponent form beyond.
    for (int decimals = 0; decimals <= 6; ++decimals) {
        for (int exp10 = -10; exp10 <= 308; ++exp10) {
            for (double sign : {1.0, -1.0}) {
                const double value = sign * 1.2345678 * std::pow(10.0, exp10);
                const char* text = format_double(value, decimals, 0);
                ASSERT_LT(std::strlen(text), static_cast<size_t>(FORMAT_BUFFER_SIZE))
                    << value << " " << decimals;
            }
        }
    }
    // 1e92 is the last plain form here: its 93 digits stay ungrouped because the separators would
    // not fit, and 1e93 switches to the exponent form with its zeros trimmed.
    const std::string near_limit = format_double(1e92, 6, 0);
    EXPECT_EQ(near_limit.size(), 93u);  // 93 digits, too long to group, zeros trimmed
    EXPECT_EQ(near_limit.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_STREQ(format_double(1e93, 6, 0), "1e+93");
}

// min_decimals equals decimals so nothing is trimmed and the text can be compared with snprintf's
// "%.*f"; the fixed seed keeps the 3000 values reproducible, with magnitudes from 1e-10 to 1e19.
TEST(FormatDouble, PlainFormRoundsAsPrintfDoes) {
    SeparatorScope dot(u'.');
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    for (int i = 0; i < 3000; ++i) {
        const double value = mantissa(rng) * std::pow(10.0, static_cast<int>(rng() % 30) - 10);
        const int decimals = static_cast<int>(rng() % 7);
        char expected[128];
        std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
        std::string got = format_double(value, decimals, decimals);
        // Grouping bytes are removed before comparing, since printf does not group.
        got.erase(std::remove(got.begin(), got.end(), '\xA0'), got.end());
        // Skipped when printf's text has only '-', '0' and '.', as in "-0.00": format_double never
        // signs a zero.
        if (std::string(expected).find_first_not_of("-0.") == std::string::npos) continue;  // signed zero
        EXPECT_EQ(got, expected) << value << " " << decimals;
    }
}

// 70 digits, a sign, a '.' and 6 decimals make 78 bytes; the 23 group separators and the
// terminator bring it to 102.
TEST(FormatDouble, GroupingNeverSpillsIntoTheNeighbouringResult) {
    // 70 integer digits, a sign and 6 decimals: grouped it would need 102 bytes.
    for (int min_decimals : {0, 6}) {
        // "7" is taken from the ring just before, so an overflow of the grouped text would
        // overwrite it and the first check would fail.
        const char* before = format_int(7);
        const char* text = format_double(-1.2345678e69, 6, min_decimals);
        EXPECT_STREQ(before, "7");
        EXPECT_LT(std::strlen(text), static_cast<size_t>(FORMAT_BUFFER_SIZE));
    }
}

// The first buffer comes back only after FORMAT_RING_SIZE calls; the second half keeps that many
// results alive at once and checks that none overwrote another.
TEST(FormatRing, KeepsTwentyResultsAndReusesTheOldest) {
    char* first = next_format_buffer();
    for (int i = 1; i < FORMAT_RING_SIZE; ++i) EXPECT_NE(next_format_buffer(), first);
    EXPECT_EQ(next_format_buffer(), first);

    const char* results[FORMAT_RING_SIZE];
    for (int i = 0; i < FORMAT_RING_SIZE; ++i) results[i] = format_int(i);
    for (int i = 0; i < FORMAT_RING_SIZE; ++i) EXPECT_EQ(std::string(results[i]), std::to_string(i));
}

TEST(FormatInt, PlainDecimalWithoutGrouping) {
    EXPECT_STREQ(format_int(0), "0");
    EXPECT_STREQ(format_int(1234567), "1234567");
    EXPECT_STREQ(format_int(-42), "-42");
    // INT_MIN must come out in full, with no overflow from negating it.
    EXPECT_STREQ(format_int(INT_MIN), "-2147483648");
}

// limit is the most bytes the grouped text may take, 0 for no limit: "1234" grouped is 5 bytes, so
// 5 fits and 4 leaves it ungrouped. Text without digits, including the empty string, comes back
// unchanged.
TEST(GroupThousands, GroupsTheIntegerPartInPlace) {
    struct Case { const char* text; int limit; const char* expected; };
    const Case cases[] = {
        {"123", 0, "123"},
        {"1234", 0, "1" NBSP "234"},
        {"-123", 0, "-123"},
        {"-1234", 0, "-1" NBSP "234"},
        {"+1234", 0, "+1" NBSP "234"},
        {"1234567.25", 0, "1" NBSP "234" NBSP "567.25"},
        {"1234,5", 0, "1" NBSP "234.5"},         // the first ',' becomes '.'
        {"1234", 5, "1" NBSP "234"},             // exactly fits
        {"1234", 4, "1234"},                     // does not fit: left as it is
        {"-1234", 5, "-1234"},                   // the sign takes room too
        {"-1234", 6, "-1" NBSP "234"},
        {"1234567,5", 10, "1234567.5"},          // limit less the fraction is too small
        {"1234567,5", 11, "1" NBSP "234" NBSP "567.5"},
        {"abc", 0, "abc"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        // The 64-byte buffer leaves room for the text to grow in place.
        char buf[64];
        std::strcpy(buf, c.text);
        group_thousands(buf, c.limit);
        EXPECT_STREQ(buf, c.expected) << c.text << " limit " << c.limit;
    }
}

// The same array is changed in place: the dot scope leaves it as it is, so the comma scope still
// gets "1.5.2".
TEST(ToLocaleDecimal, ReplacesEveryDotOnlyForAnotherSeparator) {
    char text[] = "1.5.2";
    {
        SeparatorScope dot(u'.');
        EXPECT_STREQ(to_locale_decimal(text), "1.5.2");
    }
    SeparatorScope comma(u',');
    EXPECT_STREQ(to_locale_decimal(text), "1,5,2");
}

// The locale separator is looked for first and '.' only when it is missing; counting stops at the
// first non-digit ("1.2x34" gives 1) and is capped at 6, so seven digits count as 6. Null and
// empty give 0.
TEST(CountDecimals, CountsDigitsAfterTheSeparator) {
    struct Case { const char16_t* text; char16_t separator; int expected; };
    const Case cases[] = {
        {u"1,1234567", u',', 6},
        {u"12", u',', 0},
        {u"1.25", u',', 2},     // no locale separator: the '.' counts
        {u"1.5,25", u',', 2},   // the locale separator wins
        {u"3.", u'.', 0},
        {u"1.2x34", u'.', 1},
        {u"-0,000", u',', 3},
        {u"", u'.', 0},
        {nullptr, u'.', 0},
    };
    for (const Case& c : cases) {
        SeparatorScope scope(c.separator);
        EXPECT_EQ(count_decimals(c.text), c.expected);
    }
}

// The grouping byte widens to U+00A0 and the comma stays; a null pointer gives an empty string.
TEST(WidenFormatText, WidensEveryByte) {
    SeparatorScope comma(u',');
    EXPECT_EQ(widen_format_text(format_double(-1234.5, 6, 0)), u"-1\u00A0" u"234,5");
    EXPECT_EQ(widen_format_text(nullptr), u"");
}

}  // namespace
