/*
 * Checks the process-wide ANSI code page: 1250 by default, conversion both ways, '?' for each
 * character the page lacks, switching to 1252, and refusing an unknown page while the previous one
 * stays. Also checks that exceptions keep their message both as UTF-16 and as what() text.
 */
#include <gtest/gtest.h>

#include "platform/rtl/ansi_codepage.h"
#include "platform/rtl/exceptions.h"

namespace {

TEST(AnsiCodePage, Windows1250ByDefaultWithReplacementOfMissingCharacters) {
    EXPECT_EQ(GetACP(), 1250);
    EXPECT_EQ(UnicodeToAnsi(u"Łódź"), "\xA3\xF3\x64\x9F");
    EXPECT_EQ(AnsiToUnicode("\xA3\xF3\x64\x9F"), u"Łódź");
    EXPECT_EQ(UnicodeToAnsi(u"a\u4E2Db\U0001F600c"), "a?b?c");  // a surrogate pair is one character
    EXPECT_EQ(UnicodeToAnsi(u""), "");
    SetACP(1252);
    EXPECT_EQ(UnicodeToAnsi(u"é€"), "\xE9\x80");
    SetACP(1250);
    EXPECT_THROW(SetACP(12345), EConvertError);
    EXPECT_EQ(GetACP(), 1250);
}

TEST(Exceptions, CarryTheirMessageInBothEncodings) {
    try {
        throw EInvalidOperation(u"Niedozwolony typ edytora!");
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"Niedozwolony typ edytora!");
        EXPECT_STREQ(e.what(), "Niedozwolony typ edytora!");
    }
}

} // namespace
