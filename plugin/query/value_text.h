#pragma once
// Property values as text and number texts as numbers, shared by the iterators and the engines.
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/sdk/ardenview_sdk.h"
#include "platform/rtl/unicode_string.h"

// The mark of a text that is not a number: the largest finite double. Every caller of
// items_text_to_number treats this value as "no number".
constexpr double NOT_A_NUMBER = DBL_MAX;

// A value text as a number: the blanks U+0009..U+000D, U+0020, U+00A0 and U+00B7 (thousands
// separators written as spaces among them) are removed, the rest is read with '.' or the
// locale's decimal separator. Answers NOT_A_NUMBER for anything else (letters, empty text).
double items_text_to_number(const UnicodeString& text);
double items_text_to_number(const char16_t* text, std::size_t length);

// A double truncated toward zero to 32 bits: saturated to the int32 range, NaN gives 0.
std::int32_t truncate_to_int32(double value);

// The texts of the three numeric value kinds, written into `out` (its capacity is reused).
void real_value_text(double value, UnicodeString& out);     // format_double(value, 6, 0)
void integer_value_text(double value, UnicodeString& out);  // truncated, plain decimal
void integer_text(std::int32_t value, UnicodeString& out);  // plain decimal, "-" for negatives

// The value of a host property as text: the text itself (null gives ""), the real or integer
// number, or the yes / no text for a boolean (no when the value equals 0.0). A value type
// outside 0..3 has no text: "".
void property_value_text(const viewer::Property& property, const UnicodeString& yes,
                         const UnicodeString& no, UnicodeString& out);

// Room for any number text of this file (format_double writes at most 100 characters).
constexpr std::size_t VALUE_SCRATCH_UNITS = 128;

// The texts of real values during one walk over a model: each distinct value is formatted
// once while its slot holds it (models repeat their widths, heights and areas many times).
// The texts are those of real_value_text; one cache serves one run, as the number format
// settings do not change during a run.
class RealTextCache {
public:
    // 2^slot_bits slots; a walk that sees many distinct values in turn (a results window that
    // keeps every text) asks for more than the default.
    static constexpr unsigned kDefaultSlotBits = 9;
    explicit RealTextCache(unsigned slot_bits = kDefaultSlotBits);
    std::u16string_view text(double value);

private:
    static constexpr std::size_t kUnits = 38;
    struct Slot {
        std::uint64_t bits = 0;
        std::uint8_t length = 0;
        bool used = false;
        char16_t units[kUnits];
    };
    unsigned slot_bits_;
    std::vector<Slot> slots_;
    char16_t scratch_[VALUE_SCRATCH_UNITS];
};

// The same as a view, without copying: into the host's own text, into yes / no, or into
// `scratch` (or the cache) for the numbers. Valid while those are.
std::u16string_view property_value_view(const viewer::Property& property, const UnicodeString& yes,
                                        const UnicodeString& no, char16_t (&scratch)[VALUE_SCRATCH_UNITS],
                                        RealTextCache* reals = nullptr);

// A host text (may be null) into `out`, reusing its capacity.
void assign_host_text(const char16_t* text, UnicodeString& out);

// An 8-bit host text (the entity name) as UTF-16 through the system code page; null gives "".
UnicodeString entity_text(const char* entity);
