#include "plugin/query/value_text.h"

#include <cmath>
#include <cstring>
#include <string>

#include "components/cmpt/controls/cp1250.h"
#include "components/cmpt/controls/vo_format.h"
#include "components/cmpt/controls/vo_util.h"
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
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(value);  // truncates toward zero
}

void integer_text(std::int32_t value, UnicodeString& out) {
    char16_t digits[12];
    int n = 0;
    // Works on the magnitude as unsigned, so INT32_MIN needs no special case.
    std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    do {
        digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    out.clear();
    if (value < 0) out.push_back(u'-');
    while (n) out.push_back(digits[--n]);
}

void integer_value_text(double value, UnicodeString& out) { integer_text(truncate_to_int32(value), out); }

void real_value_text(double value, UnicodeString& out) {
    const char* text = format_double(value, 6, 0);
    out.clear();
    for (const char* p = text; *p; ++p) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
}

void assign_host_text(const char16_t* text, UnicodeString& out) {
    if (!text) out.clear();
    else out.assign(text, text_length(text));
}

void property_value_text(const viewer::Property& property, const UnicodeString& yes,
                         const UnicodeString& no, UnicodeString& out) {
    switch (property.value_type) {
    case ARDV_VALUE_TEXT: assign_host_text(property.value.text, out); break;
    case ARDV_VALUE_REAL: real_value_text(property.value.number, out); break;
    case ARDV_VALUE_INTEGER: integer_value_text(property.value.number, out); break;
    case ARDV_VALUE_BOOLEAN: out = property.value.number == 0.0 ? no : yes; break;
    default: out.clear(); break;
    }
}

UnicodeString entity_text(const char* entity) {
    if (!entity) return {};
    UnicodeString out;
    for (const char* p = entity; *p; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte >= 0x80) return Utf8ToUtf16(cp1250ToUtf8(entity));
        out.push_back(static_cast<char16_t>(byte));
    }
    return out;
}
