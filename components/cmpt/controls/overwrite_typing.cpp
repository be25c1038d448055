#include "components/cmpt/controls/overwrite_typing.h"

#include <algorithm>

bool is_control_char(char16_t c) { return c < 32 || (c >= 127 && c < 160); }

bool overwrite_typed_key(UnicodeString& text, int& selStart, int selLength, char16_t key) {
    const int n = static_cast<int>(text.size());
    if (is_control_char(key) || selStart < 0 || selStart >= n) return false;
    const auto at = static_cast<size_t>(selStart);
    if (is_control_char(text[at])) return false;
    // All but one selected character go; the one left at the caret becomes the key.
    const int gone = std::clamp(selLength - 1, 0, n - selStart - 1);
    text.erase(at, static_cast<size_t>(gone));
    text[at] = key;
    selStart += 1;
    return true;
}
