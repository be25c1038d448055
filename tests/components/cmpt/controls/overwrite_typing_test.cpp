// Overwrite typing as a table of (text, selection, key) -> (text, caret).
#include <gtest/gtest.h>

#include "components/cmpt/controls/overwrite_typing.h"

namespace {

struct overwrite_case {
    const char16_t* text;
    int selStart, selLength;
    char16_t key;
    const char16_t* result;  // null: the key inserts as usual
    int caret;
};

TEST(OverwriteTyping, TheKeyTakesThePlaceOfTheSelectionOrOfTheCharacterAfterTheCaret) {
    const overwrite_case cases[] = {
        {u"abcd", 1, 0, u'X', u"aXcd", 2},    // the character after the caret
        {u"abcd", 3, 0, u'X', u"abcX", 4},    // the last one
        {u"abcd", 1, 2, u'X', u"aXd", 2},     // a selection as a whole
        {u"abcd", 2, 2, u'X', u"abX", 3},     // a selection to the end
        {u"abcd", 0, 4, u'X', u"X", 1},       // everything
        {u"abcd", 4, 0, u'X', nullptr, 4},    // at the end: appended as usual
        {u"", 0, 0, u'X', nullptr, 0},
        {u"ab\r\ncd", 2, 0, u'X', nullptr, 2},  // a line break after the caret stays
        {u"abcd", 1, 0, u'\b', nullptr, 1},     // control keys keep their meaning
        {u"abcd", 1, 0, u'\r', nullptr, 1},
        {u"żółw", 1, 0, u'ą', u"żąłw", 2},
    };
    for (const overwrite_case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text) + " at " + std::to_string(c.selStart));
        UnicodeString text = c.text;
        int caret = c.selStart;
        const bool overwrote = overwrite_typed_key(text, caret, c.selLength, c.key);
        EXPECT_EQ(overwrote, c.result != nullptr);
        EXPECT_EQ(text, c.result ? UnicodeString(c.result) : UnicodeString(c.text));
        EXPECT_EQ(caret, c.caret);
    }
}

}  // namespace
