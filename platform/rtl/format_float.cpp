#include "platform/rtl/format_float.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/rtl/format_settings.h"

namespace {
// What a one-section mask asks for.
struct float_mask {
    UnicodeString prefix, suffix;
    int minInt = 0;      // integer digits always written
    int minDecimals = 0; // decimals always written
    int maxDecimals = 0; // decimals written when significant
    bool grouped = false;
};

float_mask read_mask(const UnicodeString& format) {
    float_mask m;
    bool seenDigit = false, seenPoint = false;
    bool intZero = false;  // a '0' of the integer part met: every place from there counts
    int decimalPlace = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char16_t c = format[i];
        UnicodeString& literal = seenDigit ? m.suffix : m.prefix;
        if (c == u'\'' || c == u'"') {
            const size_t end = format.find(c, i + 1);
            literal += format.substr(i + 1, end == UnicodeString::npos ? UnicodeString::npos : end - i - 1);
            if (end == UnicodeString::npos) break;
            i = end;
        } else if (c == u'0' || c == u'#') {
            seenDigit = true;
            m.suffix.clear();  // text between digit places is not kept
            if (seenPoint) {
                ++decimalPlace;
                m.maxDecimals = decimalPlace;
                if (c == u'0') m.minDecimals = decimalPlace;
            } else {
                intZero = intZero || c == u'0';
                if (intZero) ++m.minInt;
            }
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else if (c == u',' && !seenPoint) {
            m.grouped = true;
        } else {
            literal += c;
        }
    }
    return m;
}
// The value's digits rounded to `places` decimals, a tie away from zero (as a person rounds; the
// digits are the value's exact decimal expansion, so only a true tie rounds up from 5).
void round_half_away(double value, int places, std::string& intPart, std::string& decimals) {
    // Every digit of a double: 309 before the point, at most 1074 after it.
    static thread_local std::string buf(1500, '\0');
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 1074);
    places = std::min(places, 1073);
    const std::string_view digits(buf.data(), static_cast<size_t>(r.ptr - buf.data()));
    const size_t point = digits.find('.');
    intPart.assign(digits.substr(0, point));
    decimals.assign(digits.substr(point + 1, static_cast<size_t>(places)));
    if (digits[point + 1 + static_cast<size_t>(places)] < '5') return;
    // Carry from the last kept digit up through the integer part.
    for (size_t i = decimals.size(); i-- > 0;) {
        if (decimals[i] != '9') {
            ++decimals[i];
            return;
        }
        decimals[i] = '0';
    }
    for (size_t i = intPart.size(); i-- > 0;) {
        if (intPart[i] != '9') {
            ++intPart[i];
            return;
        }
        intPart[i] = '0';
    }
    intPart.insert(intPart.begin(), '1');
}
}  // namespace

UnicodeString FormatFloat(const UnicodeString& Format, double Value) {
    if (std::isnan(Value)) return u"NAN";
    if (std::isinf(Value)) return Value < 0 ? u"-INF" : u"INF";
    const float_mask m = read_mask(Format.empty() ? UnicodeString(u"0.###############") : Format);
    std::string intPart, decimals;
    round_half_away(std::fabs(Value), m.maxDecimals, intPart, decimals);
    while (static_cast<int>(decimals.size()) > m.minDecimals && decimals.back() == '0') decimals.pop_back();
    if (intPart == "0" && m.minInt == 0) intPart.clear();
    if (static_cast<int>(intPart.size()) < m.minInt) intPart.insert(0, static_cast<size_t>(m.minInt) - intPart.size(), '0');
    const bool zero = intPart.find_first_not_of('0') == std::string::npos && decimals.find_first_not_of('0') == std::string::npos;

    UnicodeString out;
    if (Value < 0 && !zero) out += u'-';
    out += m.prefix;
    const size_t n = intPart.size();
    for (size_t i = 0; i < n; ++i) {
        if (m.grouped && i > 0 && (n - i) % 3 == 0) out += FormatSettings().ThousandSeparator;
        out += static_cast<char16_t>(intPart[i]);
    }
    if (!decimals.empty()) {
        out += FormatSettings().DecimalSeparator;
        for (char d : decimals) out += static_cast<char16_t>(d);
    }
    out += m.suffix;
    return out;
}
