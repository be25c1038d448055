#pragma once
// Hashing and comparing UTF-16 texts for hash sets of names. The standard library's hash and
// equality for std::u16string go unit by unit through the character traits and cost several
// times as much on the short names of a model.
#include <cstddef>
#include <cstring>
#include <functional>
#include <string_view>

#include "platform/rtl/unicode_string.h"

// The bytes of the text, several at a time.
struct UnicodeStringHash {
    std::size_t operator()(const UnicodeString& text) const noexcept {
        return std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)));
    }
};

struct UnicodeStringEqual {
    bool operator()(const UnicodeString& a, const UnicodeString& b) const noexcept {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
    }
};
