/*
 * overwrite_typed_key takes its checks and range from overwrite_range and then replaces that range
 * with the single key.
 */
#include "components/cmpt/controls/overwrite_typing.h"

#include <algorithm>

bool is_control_char(char16_t c) { return c < 32 || (c >= 127 && c < 160); }

bool overwrite_range(const UnicodeString& text, int selStart, int selLength, char16_t key, int& start, int& length) {
    const int n = static_cast<int>(text.size());
    if (is_control_char(key) || selStart < 0 || selStart >= n) return false;
    if (is_control_char(text[static_cast<size_t>(selStart)])) return false;
    start = selStart;
    // With no selection the length becomes 1, the character after the caret. A selection past the
    // end is cut to the text's end: with n = 5, selStart = 3 and selLength = 9, length is 2.
    length = std::clamp(selLength, 1, n - selStart);
    return true;
}

bool overwrite_typed_key(UnicodeString& text, int& selStart, int selLength, char16_t key) {
    int start = 0, length = 0;
    if (!overwrite_range(text, selStart, selLength, key, start, length)) return false;
    // All but one selected character go; the one left at the caret becomes the key.
    text.replace(static_cast<size_t>(start), static_cast<size_t>(length), 1, key);
    selStart = start + 1;
    return true;
}
