/*
 * Turns host property values into UTF-16 texts, and value texts back into numbers. Number texts
 * are written into caller-supplied scratch arrays of VALUE_SCRATCH_UNITS units or into a
 * RealTextCache, whose slots keep formatted real texts keyed by the double's bit pattern.
 * property_value_view returns views into those buffers, the host's own text or the yes / no
 * strings, and property_value_text copies such a view out before its scratch array goes away.
 * Parsing drops blanks, narrows the rest to 8-bit characters and hands them to text_to_double.
 */
#include "plugin/query/value_text.h"

#include <cmath>
#include <cstring>
#include <string>

#include "components/cmpt/controls/vo_format.h"
#include "components/cmpt/controls/vo_util.h"
#include "platform/rtl/ansi_codepage.h"
#include "platform/rtl/format_settings.h"

namespace {

bool is_number_blank(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0xB7;
}

std::size_t text_length(const char16_t* text) {
    std::size_t n = 0;
    while (text[n]) ++n;
    return n;
}

} // namespace

double items_text_to_number(const char16_t* text, std::size_t length) {
    // Only ASCII can be part of a number (and the locale's decimal separator, taken by its low
    // byte as the 8-bit conversion would); anything else makes the text no number.
    const char16_t separator = FormatSettings().DecimalSeparator;
    // Texts under 64 units are narrowed into the stack array; longer ones get a heap string of
    // length + 1, since at most length characters plus the terminator are written (a 64-unit text
    // needs 65 bytes).
    char small[64];
    std::string large;
    char* out = small;
    if (length >= sizeof small) {
        large.resize(length + 1);
        out = large.data();
    }
    std::size_t n = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t c = text[i];
        if (is_number_blank(c)) continue;
        // A zero unit inside the given length makes the text no number rather than ending it
        // early.
        if (c == 0) return NOT_A_NUMBER;
        if (c < 0x80) out[n++] = static_cast<char>(c);
        else if (c == separator && c <= 0xFF) out[n++] = static_cast<char>(c & 0xFF);
        else return NOT_A_NUMBER;
    }
    out[n] = '\0';
    double value = 0.0;
    return text_to_double(out, &value) ? value : NOT_A_NUMBER;
}

double items_text_to_number(const UnicodeString& text) {
    return items_text_to_number(text.data(), text.size());
}

std::int32_t truncate_to_int32(double value) {
    // The clamps come before the cast because converting a double outside the int32 range is
    // undefined: 3e9 gives INT32_MAX, -2.7 gives -2.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(value);  // truncates toward zero
}

namespace {

// Writes the decimal digits of value into out; answers the number of units.
std::size_t write_integer(std::int32_t value, char16_t* out) {
    char16_t digits[12];
    std::size_t n = 0;
    // Works on the magnitude as unsigned, so INT32_MIN needs no special case.
    std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    // A do-while, so that 0 still writes the digit '0'. Example: -205 collects 5, 0, 2, which are
    // written back reversed after the '-'.
    do {
        digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    std::size_t length = 0;
    if (value < 0) out[length++] = u'-';
    while (n) out[length++] = digits[--n];
    return length;
}

// format_double(value, 6, 0) widened byte by byte into out (at most 100 units).
std::size_t write_real(double value, char16_t* out) {
    const char* text = format_double(value, 6, 0);
    std::size_t length = 0;
    // Each byte is widened through unsigned char, so bytes from 0x80 up become U+0080..U+00FF
    // instead of sign-extended units.
    for (const char* p = text; *p && length < FORMAT_BUFFER_SIZE; ++p)
        out[length++] = static_cast<char16_t>(static_cast<unsigned char>(*p));
    return length;
}

static_assert(FORMAT_BUFFER_SIZE <= VALUE_SCRATCH_UNITS, "a number text must fit the scratch buffer");

} // namespace

void integer_text(std::int32_t value, UnicodeString& out) {
    char16_t buffer[12];
    out.assign(buffer, write_integer(value, buffer));
}

void integer_value_text(double value, UnicodeString& out) { integer_text(truncate_to_int32(value), out); }

void real_value_text(double value, UnicodeString& out) {
    char16_t buffer[FORMAT_BUFFER_SIZE];
    out.assign(buffer, write_real(value, buffer));
}

RealTextCache::RealTextCache(unsigned slot_bits) : slot_bits_(slot_bits), slots_(std::size_t{1} << slot_bits) {}

std::u16string_view RealTextCache::text(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // The top slot_bits bits of the product pick the slot: with 9 bits the shift is 55, giving
    // slots 0..511. Keys are bit patterns, so 0.0 and -0.0 take separate slots, and used tells an
    // empty slot from one holding +0.0.
    Slot& slot = slots_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - slot_bits_)];
    if (slot.used && slot.bits == bits) return {slot.units, slot.length};
    const std::size_t length = write_real(value, scratch_);
    // Texts longer than a slot's 38 units are not kept; the view points into scratch_ and lasts
    // only until the next call.
    if (length > kUnits) return {scratch_, length};
    // A colliding value overwrites the slot, so a view returned earlier from it changes once its
    // slot is reused.
    std::memcpy(slot.units, scratch_, length * sizeof(char16_t));
    slot.bits = bits;
    slot.length = static_cast<std::uint8_t>(length);
    slot.used = true;
    return {slot.units, length};
}

std::u16string_view property_value_view(const viewer::Property& property, const UnicodeString& yes,
                                        const UnicodeString& no, char16_t (&scratch)[VALUE_SCRATCH_UNITS],
                                        RealTextCache* reals) {
    switch (property.value_type) {
    case ARDV_VALUE_TEXT:
        return property.value.text ? std::u16string_view(property.value.text) : std::u16string_view();
    case ARDV_VALUE_REAL:
        if (reals) return reals->text(property.value.number);
        return {scratch, write_real(property.value.number, scratch)};
    case ARDV_VALUE_INTEGER: return {scratch, write_integer(truncate_to_int32(property.value.number), scratch)};
    // Only 0.0 and -0.0 give the no text; NaN and every other value give yes.
    case ARDV_VALUE_BOOLEAN: return property.value.number == 0.0 ? no : yes;
    default: return {};
    }
}

void property_value_text(const viewer::Property& property, const UnicodeString& yes,
                         const UnicodeString& no, UnicodeString& out) {
    char16_t scratch[VALUE_SCRATCH_UNITS];
    // The view may point into scratch, so it is copied into out while scratch still exists.
    out.assign(property_value_view(property, yes, no, scratch));
}

void assign_host_text(const char16_t* text, UnicodeString& out) {
    if (!text) out.clear();
    else out.assign(text, text_length(text));
}


UnicodeString entity_text(const char* entity) {
    if (!entity) return {};
    UnicodeString out;
    for (const char* p = entity; *p; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        // On the first byte from 0x80 up, the partly widened result is dropped and the whole text
        // goes through the code page conversion.
        if (byte >= 0x80) return AnsiToUnicode(entity);
        out.push_back(static_cast<char16_t>(byte));
    }
    return out;
}
