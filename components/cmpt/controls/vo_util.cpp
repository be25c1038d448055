#include "components/cmpt/controls/vo_util.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

#include "platform/rtl/format_settings.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// Fallback for values that from_chars reports out of range: strtod in the C locale tells an
// overflow (HUGE_VAL) from an underflow (a tiny value or zero).
bool convert_out_of_range(const char* normalized, double& value) {
    static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (!c_locale) return false;
    errno = 0;
    double v = strtod_l(normalized, nullptr, c_locale);
    if (std::isinf(v) || std::fabs(v) > std::numeric_limits<double>::max()) return false;
    value = v;
    return true;
}

// Checks the grammar and writes the number in plain C form ('.' separator, no '+') into
// `normalized`; `extra_separator` is a second character taken as the decimal separator.
bool normalize_number(const char* text, char locale_sep, char extra_separator, std::string& normalized) {
    const char* p = text;
    while (is_blank(*p)) ++p;
    if (*p == '+' || *p == '-') {
        if (*p == '-') normalized.push_back('-');
        ++p;
    }
    int digits = 0;
    while (is_ascii_digit(*p)) normalized.push_back(*p++), ++digits;
    if (*p == locale_sep || *p == extra_separator) {
        normalized.push_back('.');
        ++p;
        while (is_ascii_digit(*p)) normalized.push_back(*p++), ++digits;
    }
    if (digits == 0) return false;
    if (*p == 'e' || *p == 'E') {
        normalized.push_back('e');
        ++p;
        if (*p == '+' || *p == '-') {
            if (*p == '-') normalized.push_back('-');
            ++p;
        }
        if (!is_ascii_digit(*p)) return false;
        while (is_ascii_digit(*p)) normalized.push_back(*p++);
    }
    while (is_blank(*p)) ++p;
    return *p == '\0';
}

bool parse_number(const char* text, char extra_separator, double* out) {
    if (!text) return false;
    char locale_sep = static_cast<char>(FormatSettings().DecimalSeparator & 0xFF);
    if (extra_separator == '\0') extra_separator = locale_sep;
    std::string normalized;  // short numbers stay in the string's own storage
    if (!normalize_number(text, locale_sep, extra_separator, normalized)) return false;
    double value = 0.0;
    const char* first = normalized.data();
    const char* last = first + normalized.size();
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (!convert_out_of_range(first, value)) return false;
    } else if (ec != std::errc() || ptr != last) {
        return false;
    }
    if (out) *out = value;
    return true;
}

}  // namespace

bool parse_double(const char* text, double* out) { return parse_number(text, '\0', out); }

bool text_to_double(const char* text, double* out) {
    if (out) *out = 0.0;
    return parse_number(text, '.', out);
}
