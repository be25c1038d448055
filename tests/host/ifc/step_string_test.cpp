#include <gtest/gtest.h>

#include "host/ifc/step_string.h"

namespace {

using namespace std::string_view_literals;

struct Case {
    std::string_view raw;    // between the quotes, as in the file
    std::u16string expected;
};

// One table for every directive, raw bytes and the malformed forms that must survive as text.
const Case kCases[] = {
    {"plain text", u"plain text"},
    {"it''s", u"it's"},
    {"C:\\\\temp", u"C:\\temp"},
    {"C:\\Users\\x", u"C:\\Users\\x"},                 // a lone backslash before no directive stays
    {"S\\S\\|d", u"S\u00FCd"},                          // \S\ adds 0x80 (ISO 8859-1 by default)
    {"\\S\\'", u"\u00A7"},                              // \S\ takes a quote as any other character
    {"\\S\\'''", u"\u00A7'"},                           // ... and a doubled quote after it is one
    {"\\S\\\\x", u"\u00DCx"},                           // ... and a backslash
    {"\\PB\\\\S\\'", u"\u00A7"},                        // after a directive that ends in a backslash
    {"\\PB\\\\S\\!", u"\u0104"},                        // ISO 8859-2 after \PB\ .
    {"\\PE\\\\S\\P", u"\u0430"},                        // ISO 8859-5 (Cyrillic)
    {"\\PI\\\\S\\]", u"\u0130"},                        // ISO 8859-9
    {"\\X\\E9t\\X\\E9", u"\u00E9t\u00E9"},
    {"\\X2\\00DC\\X0\\ber \\X2\\20AC00E4\\X0\\", u"\u00DCber \u20AC\u00E4"},
    {"\\X2\\D83DDE00\\X0\\", u"\U0001F600"},            // a surrogate pair passes as it is
    {"\\X4\\0001F600\\X0\\ \\X4\\000000E9\\X0\\", u"\U0001F600 \u00E9"},
    {"a\\N\\b", u"a\nb"},
    {"\xC3\xBC\xE2\x82\xAC", u"\u00FC\u20AC"},          // raw UTF-8
    {"\xFC\xE9", u"\u00FC\u00E9"},                      // other raw bytes as ISO 8859-1
    {"\xC3(", u"\u00C3("},                              // a broken UTF-8 sequence too
    {"\\X2\\00D\\X0\\", u"\\X2\\00D\\X0\\"},            // malformed: kept literally
    {"\\X2\\00DC", u"\\X2\\00DC"},                      // no \X0\ .
    {"\\X4\\FFFFFFFF\\X0\\", u"\uFFFD"},                // beyond Unicode
    {"\\X\\G1", u"\\X\\G1"},
    {"a\\X0\\b", u"a\\X0\\b"},                          // a stray end of \X2\ .
    {"nul\\X\\00after", u"nul\u2400after"},             // NUL shows as a symbol: nothing after it is lost
    {"raw\0nul"sv, u"raw\u2400nul"},
    {"\\X2\\00000041\\X0\\\\X4\\00000000\\X0\\", u"\u2400A\u2400"},
    {"", u""},
    // Longer texts, read sixteen bytes at a time: plain (DEL too), or with another byte in the
    // first block, at a block's end or after it.
    {"Walls of the first storey, \x7F outer", u"Walls of the first storey, \x7F outer"},
    {"0123456789abcdefghij''k", u"0123456789abcdefghij'k"},
    {"0123456789abcde\xFCrest of it", u"0123456789abcde\u00FCrest of it"},
    {"01\\\\3456789abcdefghijklm", u"01\\3456789abcdefghijklm"},
    {"0123456789abcdefghijklmnopqrstuvwxyz\0!"sv, u"0123456789abcdefghijklmnopqrstuvwxyz\u2400!"},
};

TEST(host_ifc_StepString, DecodesEveryDirective) {
    for (const Case& c : kCases) EXPECT_EQ(host::ifc::decode_step_string(c.raw), c.expected) << c.raw;
}

} // namespace
