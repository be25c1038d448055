/*
 * Tests two number parsers under a chosen decimal separator. parse_double accepts only the locale
 * separator and a plain number with optional surrounding blanks; on failure it leaves the output
 * untouched. text_to_double also accepts a point whatever the locale, and on failure it writes
 * zero. Each row sets its separator through SeparatorScope, so the process setting is restored
 * after the row.
 */
#include "components/cmpt/controls/vo_util.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "tests/components/cmpt/controls/separator_scope.h"

namespace {

// No table result equals this value, so an output the parser never touched can be told apart from
// one it wrote.
constexpr double kUntouched = 42.0;

struct ParseCase {
    const char* text;
    char16_t separator;
    bool ok;
    // For parse_double this is only checked when ok is true. text_to_double rows compare it on
    // failure too, where it must be 0.
    double value;  // expected value when ok
};

// Leading and trailing spaces and tabs are allowed, but a space inside the number ("1 000") is
// not. An underflow such as 1e-400 succeeds as 0. Overflow, infinities, NaN, hex, a lone sign or
// point, an unfinished exponent and trailing text all fail. 1.7976931348623159e308 lies far enough
// past DBL_MAX to overflow.
TEST(ParseDouble, AcceptsOnlyTheLocaleSeparatorAndPlainNumbers) {
    const ParseCase cases[] = {
        {"1.5", u'.', true, 1.5},
        {"1,5", u',', true, 1.5},
        {"1.5", u',', false, 0},
        {"1,5", u'.', false, 0},
        {"  -2.5e3 ", u'.', true, -2500.0},
        {"\t+7\t", u'.', true, 7.0},
        {".5", u'.', true, 0.5},
        {"5.", u'.', true, 5.0},
        {"1E-2", u'.', true, 0.01},
        {"1.7976931348623157e308", u'.', true, DBL_MAX},
        {"-1.7976931348623157e308", u'.', true, -DBL_MAX},
        {"1e-400", u'.', true, 0.0},  // below the smallest double: zero
        {"1e400", u'.', false, 0},
        {"-1e400", u'.', false, 0},
        {"1.7976931348623159e308", u'.', false, 0},
        {"inf", u'.', false, 0},
        {"-Infinity", u'.', false, 0},
        {"nan", u'.', false, 0},
        {"0x10", u'.', false, 0},
        {"", u'.', false, 0},
        {"   ", u'.', false, 0},
        {".", u'.', false, 0},
        {"-", u'.', false, 0},
        {"1e", u'.', false, 0},
        {"1e+", u'.', false, 0},
        {"e5", u'.', false, 0},
        {"1 000", u'.', false, 0},
        {"1\xA0" "000", u'.', false, 0},
        {"1.2.3", u'.', false, 0},
        {"--1", u'.', false, 0},
        {"12abc", u'.', false, 0},
        {"1,000.5", u'.', false, 0},
    };
    for (const ParseCase& c : cases) {
        SeparatorScope scope(c.separator);
        double out = kUntouched;
        EXPECT_EQ(parse_double(c.text, &out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.value : kUntouched) << '"' << c.text << '"';
    }
    double out = kUntouched;
    // A null text fails and leaves the output as it was.
    EXPECT_FALSE(parse_double(nullptr, &out));
    EXPECT_EQ(out, kUntouched);
}

TEST(TextToDouble, AcceptsDotAndLocaleSeparatorAndStoresZeroOnFailure) {
    const ParseCase cases[] = {
        {"1.5", u'.', true, 1.5},
        {"1.5", u',', true, 1.5},
        {"1,5", u',', true, 1.5},
        {" -0,25 ", u',', true, -0.25},
        {"1,5", u'.', false, 0},   // ',' is no separator in a '.' locale
        {"1.5,5", u',', false, 0},
        {"abc", u'.', false, 0},
        {"1e400", u',', false, 0},
        {"", u',', false, 0},
    };
    for (const ParseCase& c : cases) {
        SeparatorScope scope(c.separator);
        double out = kUntouched;
        EXPECT_EQ(text_to_double(c.text, &out), c.ok) << '"' << c.text << '"';
        // Every row compares out with value, so a failed parse must have stored 0 over kUntouched.
        EXPECT_EQ(out, c.value) << '"' << c.text << '"';
    }
    double out = kUntouched;
    // Even a null text writes 0 into the output.
    EXPECT_FALSE(text_to_double(nullptr, &out));
    EXPECT_EQ(out, 0.0);
}

}  // namespace
