/*
 * Each function reads the locale's decimal separator from FormatSettings on every call.
 * read_number_text takes text that clean_number_text has filtered, and check_number_range and
 * range_message work on the number it returns.
 */
#include "components/cmpt/controls/number_edit_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "components/cmpt/controls/vo_format.h"
#include "platform/rtl/format_settings.h"

UnicodeString clean_number_text(const UnicodeString& text, const UnicodeString& charRange) {
    const char16_t sep = FormatSettings().DecimalSeparator;
    UnicodeString s = text;
    // The cut looks for a ',' before a '.', whatever their order: "1.5,2" with charRange
    // "0123456789" is cut to "1.5" and then filtered to "15".
    if (charRange.find(sep) == UnicodeString::npos) {
        size_t p = s.find(u',');
        if (p == UnicodeString::npos) p = s.find(u'.');
        if (p == UnicodeString::npos) p = s.find(sep);
        if (p != UnicodeString::npos) s.resize(p);
    }
    UnicodeString out;
    out.reserve(s.size());
    for (char16_t c : s)
        if (charRange.find(c) != UnicodeString::npos) out += c;
    return out;
}

double read_number_text(UnicodeString text, int& decimals) {
    std::erase_if(text, [](char16_t c) { return c == u' ' || c == u'\u00A0'; });
    decimals = count_decimals(text.c_str());
    const size_t sep = text.find(FormatSettings().DecimalSeparator);
    if (sep != UnicodeString::npos) text[sep] = u'.';
    // As the standard conversion, whatever the process locale: leading white space and a sign,
    // then the number up to the first character that does not fit; any character outside ASCII
    // ends it.
    std::string ascii;
    ascii.reserve(text.size());
    // Each unit outside ASCII becomes DEL, which from_chars never accepts, so the number stops
    // there.
    for (char16_t c : text) ascii += c < 128 ? static_cast<char>(c) : '\x7f';
    size_t i = ascii.find_first_not_of(" \t\r\n\v\f");
    if (i == std::string::npos) return 0;
    // from_chars accepts no '+', so a lone leading '+' is stepped over. "+-1" keeps its '+' and
    // parses as no number, giving 0.
    if (ascii[i] == '+' && i + 1 < ascii.size() && ascii[i + 1] != '-') ++i;
    double value = 0;
    const auto r = std::from_chars(ascii.data() + i, ascii.data() + ascii.size(), value);
    // On overflow or underflow from_chars leaves value untouched, so strtod is asked for the
    // signed out-of-range result instead.
    if (r.ec == std::errc::result_out_of_range) return std::strtod(ascii.c_str() + i, nullptr);  // HUGE_VAL or 0
    return r.ec == std::errc() ? value : 0;
}

range_verdict check_number_range(double value, double min, double max) {
    if (min == 0 && max == 0) return range_verdict::inside;
    // The tolerance scales with the limit: with max 100 it is 1e-11, so 100.000000000005 is
    // clamped while 100.0001 is too high. A limit of 0 gives no tolerance.
    if (value > max) return value <= max + std::fabs(max) * 1e-13 ? range_verdict::clamp_to_max : range_verdict::too_high;
    if (value < min) return value >= min - std::fabs(min) * 1e-13 ? range_verdict::clamp_to_min : range_verdict::too_low;
    return range_verdict::inside;
}

UnicodeString range_message(const UnicodeString& templateText, double limit) {
    // "%lf": fixed, six decimals, every integer digit (the largest double has 309).
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, limit, std::chars_format::fixed, 6);
    UnicodeString number;
    for (const char* p = buf; p != r.ptr; ++p) number += static_cast<char16_t>(*p);
    UnicodeString text = templateText;
    const size_t at = text.find(u"%lf");
    // Only the first "%lf" is replaced; a template without one comes back unchanged.
    if (at != UnicodeString::npos) text.replace(at, 3, number);
    return text;
}
