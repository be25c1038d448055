#include "components/cmpt/controls/vo_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/rtl/format_settings.h"

namespace {

char g_ring[FORMAT_RING_SIZE][FORMAT_BUFFER_SIZE];
int g_ring_index = FORMAT_RING_SIZE;

constexpr char kNoBreakSpace = static_cast<char>(0xA0);

char locale_decimal_byte() {
    return static_cast<char>(FormatSettings().DecimalSeparator & 0xFF);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_separator(char c) { return c == '.' || c == ',' || c == locale_decimal_byte(); }

// Drops trailing zeros of the fraction text[sep + 1, end) while more than `min_decimals` digits
// remain, and the separator itself when no digit is left. Returns the new end.
size_t trim_fraction(const char* text, size_t sep, size_t end, int min_decimals) {
    size_t min_end = sep + 1 + static_cast<size_t>(min_decimals);
    while (end > min_end && end > sep + 1 && text[end - 1] == '0') --end;
    if (end == sep + 1) end = sep;
    return end;
}

size_t find_separator(const char* text, size_t end) {
    for (size_t i = 0; i < end; ++i)
        if (is_separator(text[i])) return i;
    return end;
}

void copy_text(char* buf, const char* text) {
    std::snprintf(buf, FORMAT_BUFFER_SIZE, "%s", text);
}

// Exponent form for values whose plain form does not fit a ring buffer: 1.5e+120.
void format_exponent(char* buf, double value, int decimals, int min_decimals) {
    char tmp[64];
    auto [end, ec] = std::to_chars(tmp, tmp + sizeof tmp - 1, value, std::chars_format::scientific, decimals);
    if (ec != std::errc()) end = tmp;
    *end = '\0';
    const char* exponent = std::strchr(tmp, 'e');
    size_t mantissa_end = exponent ? static_cast<size_t>(exponent - tmp) : std::strlen(tmp);
    size_t sep = find_separator(tmp, mantissa_end);
    size_t kept = sep < mantissa_end ? trim_fraction(tmp, sep, mantissa_end, min_decimals)
                                     : mantissa_end;
    std::snprintf(buf, FORMAT_BUFFER_SIZE, "%.*s%s", static_cast<int>(kept), tmp,
                  exponent ? exponent : "");
    to_locale_decimal(buf);
}

// "-0" and "-0,00" read as zero: the sign goes.
void drop_sign_of_zero(char* buf) {
    if (buf[0] != '-') return;
    for (const char* p = buf + 1; *p; ++p)
        if (*p != '0' && !is_separator(*p)) return;
    std::memmove(buf, buf + 1, std::strlen(buf));
}

}  // namespace

char* next_format_buffer() {
    if (g_ring_index > 0)
        --g_ring_index;
    else
        g_ring_index = FORMAT_RING_SIZE - 1;
    return g_ring[g_ring_index];
}

char* format_double(double value, int decimals, int min_decimals) {
    decimals = std::clamp(decimals, 0, FORMAT_MAX_DECIMALS);
    min_decimals = std::clamp(min_decimals, 0, decimals);
    char* buf = next_format_buffer();
    if (std::isnan(value)) {
        copy_text(buf, "NaN");
        return buf;
    }
    if (std::isinf(value)) {
        copy_text(buf, value < 0 ? "-INF" : "INF");
        return buf;
    }
    // Plain form, as "%.<decimals>f" writes it in the C locale, when it fits the buffer.
    auto plain = std::to_chars(buf, buf + FORMAT_BUFFER_SIZE - 1, value, std::chars_format::fixed, decimals);
    if (plain.ec != std::errc()) {
        format_exponent(buf, value, decimals, min_decimals);
        return buf;
    }
    *plain.ptr = '\0';
    group_thousands(buf, FORMAT_BUFFER_SIZE - 1);
    to_locale_decimal(buf);
    const size_t end = std::strlen(buf);
    const size_t sep = find_separator(buf, end);
    if (sep < end) buf[trim_fraction(buf, sep, end, min_decimals)] = '\0';
    drop_sign_of_zero(buf);
    return buf;
}

char* format_int(int value) {
    char* buf = next_format_buffer();
    std::snprintf(buf, FORMAT_BUFFER_SIZE, "%d", value);
    return buf;
}

char* to_locale_decimal(char* text) {
    char sep = locale_decimal_byte();
    if (text && sep != '.') {
        for (char* p = text; *p; ++p)
            if (*p == '.') *p = sep;
    }
    return text;
}

int count_decimals(const char16_t* text) {
    if (!text) return 0;
    const char16_t* sep = nullptr;
    const char16_t locale_sep = FormatSettings().DecimalSeparator;
    for (const char16_t* p = text; *p && !sep; ++p)
        if (*p == locale_sep) sep = p;
    for (const char16_t* p = text; *p && !sep; ++p)
        if (*p == u'.') sep = p;
    if (!sep) return 0;
    int count = 0;
    for (const char16_t* p = sep + 1; *p >= u'0' && *p <= u'9' && count < FORMAT_MAX_DECIMALS; ++p)
        ++count;
    return count;
}

// 1. The first ',' becomes '.'.
// 2. With limit > 0 the text stays ungrouped when the grouped integer part (sign included)
//    would not fit in limit less the length of the fraction (separator included).
// 3. From the right end of the integer part, a 0xA0 byte goes in front of every group of three
//    digits that has a digit before it (so "-1234" gives "-1", 0xA0, "234" and "-123" stays).
void group_thousands(char* text, int limit) {
    if (!text) return;
    if (char* comma = std::strchr(text, ',')) *comma = '.';
    size_t length = std::strlen(text);
    const char* dot = std::strchr(text, '.');
    size_t int_end = dot ? static_cast<size_t>(dot - text) : length;
    if (limit > 0) {
        // The grouped integer part must fit, its sign included.
        long remaining = limit - static_cast<long>(length - int_end);
        long count = std::count_if(text, text + int_end, is_digit);
        long signs = static_cast<long>(int_end) - count;
        if (signs + count + (count - 1) / 3 > remaining) return;
    }
    long a = static_cast<long>(int_end);
    for (;;) {
        a -= 4;
        if (a < 0 || !is_digit(text[a])) break;
        std::memmove(text + a + 2, text + a + 1, length - static_cast<size_t>(a));
        text[a + 1] = kNoBreakSpace;
        ++length;
        ++a;
    }
}

UnicodeString widen_format_text(const char* text) {
    UnicodeString result;
    if (!text) return result;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        result.push_back(static_cast<char16_t>(*p));
    return result;
}
