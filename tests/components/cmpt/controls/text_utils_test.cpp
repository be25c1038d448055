/*
 * Tests small text helpers: CP1250 to UTF-8 conversion, splitting a command line into arguments,
 * the process's cached argument list, the VoStr string, wide-string duplication, the out-of-memory
 * handler and Vo_Dyn_Buff. The conversion is checked against a fixed table, against iconv for
 * every high byte that iconv converts, and on input that already holds UTF-8 pairs, ends in the
 * middle of one or contains NUL bytes.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "components/cmpt/controls/command_line.h"
#include "components/cmpt/controls/cp1250.h"
#include "components/cmpt/controls/out_of_memory.h"
#include "components/cmpt/controls/vo_buff.h"
#include "components/cmpt/controls/vostr.h"

namespace {

TEST(Cp1250ToUtf8, PolishLettersBecomeTheirUtf8Pairs) {
    struct Case { unsigned char byte; const char* utf8; };
    const Case cases[] = {
        {0x8C, "\xC5\x9A"}, {0x8F, "\xC5\xB9"}, {0x9C, "\xC5\x9B"}, {0x9F, "\xC5\xBA"},
        {0xA3, "\xC5\x81"}, {0xA5, "\xC4\x84"}, {0xAF, "\xC5\xBB"}, {0xB3, "\xC5\x82"},
        {0xB9, "\xC4\x85"}, {0xBF, "\xC5\xBC"}, {0xC6, "\xC4\x86"}, {0xCA, "\xC4\x98"},
        {0xD1, "\xC5\x83"}, {0xD3, "\xC3\x93"}, {0xE6, "\xC4\x87"}, {0xEA, "\xC4\x99"},
        {0xF1, "\xC5\x84"}, {0xF3, "\xC3\xB3"},
    };
    for (const Case& c : cases) {
        const char source[] = {static_cast<char>(c.byte), '\0'};
        // Prints the byte in hex on failure, so a bad table entry is easy to find.
        EXPECT_EQ(cp1250ToUtf8(source), c.utf8) << std::hex << int(c.byte);
    }
    EXPECT_EQ(cp1250ToUtf8("Pi\xEAkny \xBF\xF3\xB3w"), "Piękny żółw");
    // A null pointer gives an empty string.
    EXPECT_EQ(cp1250ToUtf8(static_cast<const char*>(nullptr)), "");
}

// Every byte the code page defines agrees with the system's own converter.
TEST(Cp1250ToUtf8, FullTableAgreesWithIconv) {
    // iconv_open signals failure with (iconv_t)-1, not with null, so a missing converter skips the
    // test.
    iconv_t cd = iconv_open("UTF-8", "CP1250");
    if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no CP1250 converter on this system";
    int compared = 0;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        if (byte == 0xC2 || byte == 0xCE) continue;  // lead bytes of UTF-8 pairs: checked below
        char in[1] = {static_cast<char>(byte)};
        char out[8] = {};
        char* inp = in;
        char* outp = out;
        size_t in_left = 1, out_left = sizeof out;
        // Null arguments reset the conversion state, so each byte is converted fresh.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // iconv returns (size_t)-1 for a byte it cannot convert, and such bytes are not compared.
        if (iconv(cd, &inp, &in_left, &outp, &out_left) == static_cast<size_t>(-1)) continue;  // undefined byte
        EXPECT_EQ(cp1250ToUtf8(std::string(1, static_cast<char>(byte))), std::string(out, outp))
            << std::hex << byte;
        ++compared;
    }
    iconv_close(cd);
    // Keeps the test from passing vacuously if the converter rejects most bytes.
    EXPECT_GE(compared, 120);
}

TEST(Cp1250ToUtf8, KeepsUtf8PairsAndNeverReadsPastTheText) {
    struct Case { std::string source; std::string expected; };
    const Case cases[] = {
        {"20\xC2\xB0" "C", "20\xC2\xB0" "C"},       // degree sign already in UTF-8
        {"\xCE\xA9", "\xCE\xA9"},                   // omega already in UTF-8
        {"\xC2", "\xC3\x82"},                       // lone lead byte at the end: Windows-1250 Â
        {"\xC2" "a", "\xC3\x82" "a"},
        {"\xCE\xCE", "\xC3\x8E\xC3\x8E"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"\x81\x98", "\xC2\x81\xC2\x98"},           // undefined bytes keep their number
    };
    // A string_view keeps the exact length, including NUL bytes, so the conversion must stop at
    // the view's end rather than at a NUL.
    for (const Case& c : cases) EXPECT_EQ(cp1250ToUtf8(std::string_view(c.source)), c.expected);
}

TEST(SplitCommandLine, SplitsOnSpacesAndKeepsQuotedArguments) {
    struct Case { std::u16string line; std::vector<std::u16string> args; };
    const Case cases[] = {
        {u"prog \"a b\" c", {u"prog", u"a b", u"c"}},
        {u"   a   b  ", {u"a", u"b"}},
        {u"a\"b c", {u"a\"b", u"c"}},             // a quote inside an argument is a character
        {u"\"a b\"c", {u"a b", u"c"}},
        {u"x \"\" y", {u"x", u"", u"y"}},
        {u"\"open ended arg", {u"open ended arg"}},
        {u"a\tb", {u"a\tb"}},                     // only U+0020 separates
        {u"", {}},
        {u"    ", {}},
    };
    for (const Case& c : cases) {
        // The u16string is narrowed code unit by code unit, only for the failure message.
        EXPECT_EQ(splitCommandLine(c.line), c.args) << std::string(c.line.begin(), c.line.end());
    }
}

TEST(CommandLineArgs, HoldsThisProgram) {
    const auto& args = commandLineArgs();
    ASSERT_FALSE(args.empty());
    // args[0] holds the test program's own path.
    EXPECT_NE(args[0].find(u"controls_tests"), std::u16string::npos);
    // Each call returns the same object.
    EXPECT_EQ(&commandLineArgs(), &args);
}

TEST(VoStr, AssignReserveAndFree) {
    VoStr s;
    EXPECT_FALSE(s.has_storage());
    EXPECT_STREQ(s.c_str(), "");
    s.assign("abc");
    EXPECT_STREQ(s.c_str(), "abc");
    EXPECT_EQ(s.length(), 3);
    // Capacity is the length plus one byte for the terminator: 3 + 1 = 4.
    EXPECT_EQ(s.capacity(), 4);
    s.reserve(2);  // smaller: nothing changes
    EXPECT_EQ(s.capacity(), 4);
    s.reserve(100);  // grows and keeps the text
    EXPECT_EQ(s.capacity(), 100);
    EXPECT_STREQ(s.c_str(), "abc");
    s.assign("");  // empties, keeps the storage
    EXPECT_TRUE(s.has_storage());
    EXPECT_EQ(s.length(), 0);
    EXPECT_STREQ(s.c_str(), "");
    std::string long_text(1000, 'x');
    s.assign(long_text.c_str());
    EXPECT_EQ(s.c_str(), long_text);
    // Null is treated as an empty string.
    s.assign(nullptr);
    EXPECT_EQ(s.length(), 0);
    // Only free releases the storage, and reserve(0) afterwards does not allocate any.
    s.free();
    EXPECT_FALSE(s.has_storage());
    s.reserve(0);
    EXPECT_FALSE(s.has_storage());
}

TEST(DuplicateWideString, CopiesOrGivesNull) {
    EXPECT_EQ(duplicateWideString(nullptr), nullptr);
    const char16_t* text = u"Zażółć";
    char16_t* copy = duplicateWideString(text);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, text);
    EXPECT_EQ(std::u16string(copy), std::u16string(text));
    // The test releases the copy with std::free, so it must have been allocated in a way free
    // accepts.
    std::free(copy);
}

TEST(OutOfMemory, ThrowsInsteadOfEndingTheProcess) {
    EXPECT_THROW(fatalOutOfMemory(), std::bad_alloc);
}

TEST(VoDynBuff, FreeReleasesAndZeroes) {
    Vo_Dyn_Buff buff;
    EXPECT_EQ(buff.size, 0);
    EXPECT_EQ(buff.data, nullptr);
    buff.data = std::malloc(16);
    buff.size = 16;
    // The buffer was set up with malloc, and free must release it and zero both fields.
    buff.free();
    EXPECT_EQ(buff.size, 0);
    EXPECT_EQ(buff.data, nullptr);
}

}  // namespace
