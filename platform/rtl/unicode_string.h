#pragma once
// Text as the framework knows it: UTF-16 code units in a std::u16string, with conversions.
#include <string>
#include <string_view>

using UnicodeString = std::u16string;

// UTF-8 -> UTF-16. Malformed sequences become U+FFFD; nothing is dropped silently.
UnicodeString Utf8ToUtf16(std::string_view text);
// UTF-16 -> UTF-8. A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// A null-terminated UTF-16 pointer as a string; null reads as the empty text.
UnicodeString FromPtr(const char16_t* text);
