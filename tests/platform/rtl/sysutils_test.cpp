/*
 * Pins down behaviour of the sysutils helpers and TBits: StrToInt's strict decimal grammar and
 * 32-bit range, FloatToStr and StrToFloat under a changed DecimalSeparator, Trim and file-name
 * splitting for both separator styles, recursive directory creation, and TBits growth on write.
 * The float test changes the global FormatSettings and assigns the saved copy back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/rtl/bits.h"
#include "platform/rtl/sysutils.h"

namespace {

TEST(SysUtils, StrToIntIsStrictDecimalAndRangeChecked) {
    struct Case {
        const char16_t* text;
        bool ok;
        int value;
    } cases[] = {
        {u"0", true, 0}, {u"42", true, 42}, {u"-17", true, -17}, {u"+5", true, 5},
        {u"2147483647", true, 2147483647}, {u"-2147483648", true, -2147483647 - 1},
        {u"2147483648", false, 0}, {u"-2147483649", false, 0}, {u"99999999999999999999", false, 0},
        {u"", false, 0}, {u"-", false, 0}, {u" 1", false, 0}, {u"1 ", false, 0}, {u"0x10", false, 0},
        {u"$10", false, 0}, {u"1.5", false, 0}, {u"١", false, 0},
    };
    // Each case is checked three ways: the value from StrToInt, StrToInt throwing EConvertError,
    // and StrToIntDef returning -99 exactly when the text is rejected. Rejected forms include
    // whitespace, the 0x and $ prefixes, a decimal point, non-ASCII digits and values one past
    // either 32-bit bound.
    for (const Case& c : cases) {
        if (c.ok) {
            EXPECT_EQ(StrToInt(c.text), c.value) << Utf16ToUtf8(c.text);
        } else {
            EXPECT_THROW(StrToInt(c.text), EConvertError) << Utf16ToUtf8(c.text);
        }
        EXPECT_EQ(StrToIntDef(c.text, -99), c.ok ? c.value : -99) << Utf16ToUtf8(c.text);
    }
    // The 64-bit bounds behave like the 32-bit ones: the minimum is accepted and the maximum plus
    // one is rejected.
    EXPECT_EQ(StrToInt64(u"-9223372036854775808"), INT64_MIN);
    EXPECT_THROW(StrToInt64(u"9223372036854775808"), EConvertError);
    EXPECT_EQ(IntToStr(-123), u"-123");
}

TEST(SysUtils, FloatToStrUsesTheDecimalSeparatorAndFifteenDigits) {
    // FormatSettings() returns shared state. It is copied here, and because an EXPECT failure does
    // not return early, the assignment at the end still runs.
    const TFormatSettings saved = FormatSettings();
    FormatSettings().DecimalSeparator = u',';
    struct Case {
        double value;
        const char16_t* text;
    } cases[] = {
        {0.0, u"0"}, {-0.0, u"0"}, {1.5, u"1,5"}, {-2.25, u"-2,25"}, {100.0, u"100"}, {0.1 + 0.2, u"0,3"},
        {1e20, u"1E+20"}, {1.5e-7, u"1,5E-7"}, {123456789012345.0, u"123456789012345"},
    };
    // The expected texts show trailing zeros dropped, negative zero printed as 0, 0.1 + 0.2
    // rounded to 15 significant digits giving 0,3, and an exponent used for 1e20 and 1.5e-7 but
    // not for a 15-digit integer.
    for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
    EXPECT_DOUBLE_EQ(StrToFloat(u"3,75"), 3.75);
    // Parsing uses the same separator, so a period is rejected.
    EXPECT_THROW(StrToFloat(u"3.75"), EConvertError);
    FormatSettings() = saved;
}

TEST(SysUtils, TrimAndFileNames) {
    EXPECT_EQ(Trim(u" \t ab c \r\n"), u"ab c");
    EXPECT_EQ(Trim(u"   "), u"");
    EXPECT_EQ(ExtractFilePath(u"C:\\data\\plugins\\a.dll"), u"C:\\data\\plugins\\");
    EXPECT_EQ(ExtractFileName(u"C:\\data\\plugins\\a.dll"), u"a.dll");
    EXPECT_EQ(ExtractFilePath(u"/usr/lib/x.so"), u"/usr/lib/");
    EXPECT_EQ(ExtractFileName(u"plain"), u"plain");
    EXPECT_EQ(ExtractFilePath(u"plain"), u"");
    // Only the last dot of the file name counts; the dot in the directory a.b is ignored.
    EXPECT_EQ(ExtractFileExt(u"/a.b/c.tar.gz"), u".gz");
    EXPECT_EQ(ExtractFileExt(u"/a.b/c"), u"");
}

TEST(SysUtils, ForceDirectoriesCreatesEveryMissingParent) {
    const char* tmp = std::getenv("ARDV_TEST_TMP");
    const UnicodeString base = Utf8ToUtf16(std::string(tmp ? tmp : "/tmp") + "/rtl_force/ą ę/x/y");
    EXPECT_TRUE(ForceDirectories(base));
    EXPECT_TRUE(DirectoryExists(base));
    // Calling again on a path that already exists, even with a trailing separator, still reports
    // success.
    EXPECT_TRUE(ForceDirectories(base + u"/"));  // existing, trailing separator
    EXPECT_FALSE(ForceDirectories(u""));
    // Returns false rather than throwing when a parent cannot be created.
    EXPECT_FALSE(ForceDirectories(u"/proc/no_such_place/x"));
}

TEST(Bits, GrowsOnWriteAndReadsFalsePastTheEnd) {
    TBits bits;
    EXPECT_FALSE(bits.Get(100));
    bits.Set(3, true);
    // Setting bit 3 grows Size to 4, the smallest size that holds that index.
    EXPECT_EQ(bits.GetSize(), 4);
    // OpenBit gives the lowest false bit. Here that is 0; once bits 0 to 2 are set it is 4, which
    // equals Size.
    EXPECT_EQ(bits.OpenBit(), 0);
    bits.Set(0, true);
    bits.Set(1, true);
    bits.Set(2, true);
    EXPECT_EQ(bits.OpenBit(), 4);
    EXPECT_THROW(bits.Set(-1, true), EListError);
}

} // namespace
