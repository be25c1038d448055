#include <gtest/gtest.h>

#include "host/ifc/step_string.h"

namespace {

struct Case {
    const char* raw;         // between the quotes, as in the file
    std::u16string expected;
};

// One table for every directive, raw bytes and the malformed forms that must survive as text.
const Case kCases[] = {
    {"plain text", u"plain text"},
    {"it''s", u"it's"},
    {"C:\\\\temp", u"C:\\temp"},
    {"C:\\Users\\x", u"C:\\Users\\x"},                 // a lone backslash before no directive stays
    {"S\\S\\|d", u"S\u00FCd"},                          // \S\ adds 0x80 (ISO 8859-1 by default)
    {"\\S\\''", u"\u00A7"},                             // \S\ followed by a doubled quote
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
    {"", u""},
};

TEST(host_ifc_StepString, DecodesEveryDirective) {
    for (const Case& c : kCases) EXPECT_EQ(host::ifc::decode_step_string(c.raw), c.expected) << c.raw;
}

} // namespace
