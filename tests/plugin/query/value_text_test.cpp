// Value texts of the four value types, number texts as numbers, and the upper-case mapping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/rtl/format_settings.h"
#include "platform/win/char_upper.h"
#include "plugin/query/value_text.h"

namespace {

// Presets the output to "previous" so each case also checks that property_value_text overwrites
// it; an unknown type must come back as "" rather than keep the old text. "Tak" and "Nie" are
// passed as the texts for true and false.
UnicodeString value_of(int32_t type, double number, const char16_t* text = nullptr) {
    viewer::Property p{};
    p.value_type = type;
    // Only the text type reads the text pointer; every other type, including the unknown ones,
    // gets the number.
    if (type == ARDV_VALUE_TEXT) p.value.text = text;
    else p.value.number = number;
    UnicodeString out = u"previous";
    property_value_text(p, u"Tak", u"Nie", out);
    return out;
}

TEST(ValueText, EveryValueType) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { int32_t type; double number; const char16_t* text; UnicodeString expected; };
    // Integers truncate toward zero (2.9 gives 2, -2.9 gives -2), saturate at the int32 limits for
    // ±1e12 and give 0 for NaN. Booleans are "Tak" for any nonzero value including NaN, and "Nie"
    // for both zeros. Reals keep six significant digits and group thousands with a no-break space.
    // Types 4 and -1 lie outside the four and give an empty text.
    const Case cases[] = {
        {ARDV_VALUE_TEXT, 0, u"W-1", u"W-1"},
        {ARDV_VALUE_TEXT, 0, nullptr, u""},
        {ARDV_VALUE_REAL, 2.50, nullptr, u"2.5"},
        {ARDV_VALUE_REAL, 2.0, nullptr, u"2"},
        {ARDV_VALUE_REAL, -0.1234567, nullptr, u"-0.123457"},
        {ARDV_VALUE_REAL, 1234.5, nullptr, u"1\u00A0234.5"},
        {ARDV_VALUE_INTEGER, 7.0, nullptr, u"7"},
        {ARDV_VALUE_INTEGER, 2.9, nullptr, u"2"},
        {ARDV_VALUE_INTEGER, -2.9, nullptr, u"-2"},
        {ARDV_VALUE_INTEGER, 1e12, nullptr, u"2147483647"},
        {ARDV_VALUE_INTEGER, -1e12, nullptr, u"-2147483648"},
        {ARDV_VALUE_INTEGER, nan, nullptr, u"0"},
        {ARDV_VALUE_BOOLEAN, 0.0, nullptr, u"Nie"},
        {ARDV_VALUE_BOOLEAN, -0.0, nullptr, u"Nie"},
        {ARDV_VALUE_BOOLEAN, 1.0, nullptr, u"Tak"},
        {ARDV_VALUE_BOOLEAN, -1.0, nullptr, u"Tak"},
        {ARDV_VALUE_BOOLEAN, nan, nullptr, u"Tak"},
        {4, 1.0, nullptr, u""},
        {-1, 1.0, nullptr, u""},
    };
    // Streaming the type and number names the case that failed.
    for (const Case& c : cases)
        EXPECT_EQ(value_of(c.type, c.number, c.text), c.expected) << c.type << " " << c.number;
}

// Even at 1e300 the real text stays short and parses back to exactly the same double.
TEST(ValueText, HugeRealsStayReadable) {
    const UnicodeString big = value_of(ARDV_VALUE_REAL, 1e300, nullptr);
    EXPECT_FALSE(big.empty());
    EXPECT_LE(big.size(), 100u);
    EXPECT_EQ(items_text_to_number(big), 1e300);
}

// Every value is checked against real_value_text, including NaN, infinity and -0.0, so the cache
// must never hand back another value's text. The 3000 extra values outnumber the slots, and the
// second pass reads entries that earlier values may have replaced.
TEST(ValueText, CachedRealTextsAreTheFormattedOnes) {
    std::vector<double> values = {0.0, -0.0, 2.5, -2.5, 1e-7, 1e300, -1e90, 1234567890123.123456,
                                  std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (int i = 0; i < 3000; ++i) values.push_back(i * 0.37 - 400.0);  // more values than slots
    for (unsigned bits : {RealTextCache::kDefaultSlotBits, 1u, 12u}) {
        RealTextCache cache(bits);
        for (int pass = 0; pass < 2; ++pass) {
            for (double v : values) {
                UnicodeString expected;
                real_value_text(v, expected);
                // ASSERT stops at the first mismatch instead of reporting thousands.
                ASSERT_EQ(UnicodeString(cache.text(v)), expected) << v << " with " << bits << " slot bits";
            }
        }
    }
}

// A narrow entity name is widened through the code page, and a null name gives an empty text.
TEST(ValueText, EntityTextsThroughTheCodePage) {
    EXPECT_EQ(entity_text("IFCWALL"), u"IFCWALL");
    EXPECT_EQ(entity_text(nullptr), u"");
    EXPECT_EQ(entity_text("\xA5\xB9"), u"\u0104\u0105");  // the default code page 1250
}

// Truncation drops the fraction toward zero, so -0.5 gives 0. Values past either limit, infinities
// included, clamp to INT32_MAX or INT32_MIN.
TEST(ValueText, TruncationSaturates) {
    EXPECT_EQ(truncate_to_int32(2147483647.9), INT32_MAX);
    EXPECT_EQ(truncate_to_int32(2147483648.0), INT32_MAX);
    EXPECT_EQ(truncate_to_int32(-2147483648.9), INT32_MIN);
    EXPECT_EQ(truncate_to_int32(std::numeric_limits<double>::infinity()), INT32_MAX);
    EXPECT_EQ(truncate_to_int32(-std::numeric_limits<double>::infinity()), INT32_MIN);
    EXPECT_EQ(truncate_to_int32(-0.5), 0);
}

class NumberTexts : public ::testing::Test {
protected:
    // The decimal separator is a shared setting, and the test below switches it to ','. It goes
    // back to '.' after each test so later tests see the usual setting.
    void TearDown() override { FormatSettings().DecimalSeparator = u'.'; }
};

TEST_F(NumberTexts, BlanksAndSeparatorsAreStripped) {
    struct Case { UnicodeString text; double expected; };
    // Spaces, tab, CR, LF, VT and FF are stripped anywhere, and so are the no-break space and the
    // middle dot used as group marks. A comma is no separator while the decimal mark is '.', so
    // "2,5,1" fails. An embedded NUL, or 400 digits that overflow a double, also give
    // NOT_A_NUMBER.
    const Case dot[] = {
        {u"2.5", 2.5},
        {u"  -3 ", -3.0},
        {u"12\u00A0500.5", 12500.5},
        {u"12\u00B7500", 12500.0},
        {u"\t1\r\n2\v3\f", 123.0},
        {u"1e3", 1000.0},
        {u"", NOT_A_NUMBER},
        {u"   ", NOT_A_NUMBER},
        {u"abc", NOT_A_NUMBER},
        {u"2,5,1", NOT_A_NUMBER},
        {u"1\u20082", NOT_A_NUMBER},   // a punctuation space is no blank here
        {u"\u0661", NOT_A_NUMBER},     // digits of other scripts are no number
        {UnicodeString(u"1\0" u"2", 3), NOT_A_NUMBER},
        {UnicodeString(400, u'1'), NOT_A_NUMBER},  // beyond the largest double
        {u"0." + UnicodeString(150, u'0') + u"1", 1e-151},
    };
    for (const Case& c : dot) EXPECT_EQ(items_text_to_number(c.text), c.expected) << Utf16ToUtf8(c.text);

    // Under ',' the blanks inside " 12 500,5 " are still stripped, and a '.' is still read as the
    // decimal mark.
    FormatSettings().DecimalSeparator = u',';
    EXPECT_EQ(items_text_to_number(u" 12 500,5 "), 12500.5);
    EXPECT_EQ(items_text_to_number(u"1.5"), 1.5);
}

TEST(CharUpper, MapsLettersOfManyScriptsInPlace) {
    struct Case { UnicodeString text; UnicodeString upper; };
    // Each case is mapped in place, and the returned count must equal the length in UTF-16 units.
    // Characters with no single upper-case unit, such as ß, stay as they are.
    const Case cases[] = {
        {u"abc xyz 019", u"ABC XYZ 019"},
        {u"zażółć gęślą jaźń", u"ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
        {u"straße ÿ", u"STRAßE Ÿ"},                // sharp s keeps its length
        {u"αβγ ς άέή", u"ΑΒΓ Σ ΆΈΉ"},
        {u"привет ёж", u"ПРИВЕТ ЁЖ"},
        {u"ΑΒΓ ÀÉ 한국 中文", u"ΑΒΓ ÀÉ 한국 中文"},
        {u"\U0001F600 \U00010428", u"\U0001F600 \U00010428"},  // outside the basic plane: untouched
    };
    for (const Case& c : cases) {
        UnicodeString t = c.text;
        EXPECT_EQ(CharUpperBuffW(t.data(), static_cast<uint32_t>(t.size())), t.size());
        EXPECT_EQ(t, c.upper) << Utf16ToUtf8(c.text);
    }
    // A null buffer maps nothing and answers 0.
    EXPECT_EQ(CharUpperBuffW(nullptr, 5), 0u);
}

TEST(CharUpper, NeverChangesTheLengthOrLeavesTheBasicPlane) {
    // The table holds one upper-case unit for each of the 65536 basic-plane units.
    const char16_t* table = char_upper_table();
    for (uint32_t c = 0; c < 0x10000; ++c) {
        const char16_t u = table[c];
        // Surrogate halves must map to themselves so pairs outside the basic plane are never split
        // or altered.
        if (c >= 0xD800 && c < 0xE000) {
            ASSERT_EQ(u, c);
        }
        // Upper-casing an upper-case unit changes nothing.
        ASSERT_EQ(table[u], u) << std::hex << c;
    }
}

} // namespace
