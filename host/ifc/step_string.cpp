#include "host/ifc/step_string.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "host/ifc/iso8859_pages.h"

namespace host::ifc {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The value of `digits` hex digits at raw[i], or -1.
long hex_value(std::string_view raw, size_t i, size_t digits) {
    if (i + digits > raw.size()) return -1;
    long v = 0;
    for (size_t k = 0; k < digits; ++k) {
        const int d = hex_digit(raw[i + k]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

// U+0000 is written as U+2400 SYMBOL FOR NULL: texts leave the reader zero-terminated.
constexpr char16_t kNulSymbol = u'\u2400';

void append_unit(char16_t unit, std::u16string& out) { out += unit ? unit : kNulSymbol; }

void append_code_point(char32_t cp, std::u16string& out) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        append_unit(static_cast<char16_t>(cp), out);
    }
}

// A raw byte from 0x80 up: a whole UTF-8 sequence when one starts here (i advances past it),
// else the byte as ISO 8859-1.
void append_raw_high(std::string_view raw, size_t& i, std::u16string& out) {
    const unsigned char b = static_cast<unsigned char>(raw[i]);
    size_t len = 0;
    char32_t cp = 0;
    if (b >= 0xC2 && b <= 0xDF) { len = 2; cp = b & 0x1F; }
    else if (b >= 0xE0 && b <= 0xEF) { len = 3; cp = b & 0x0F; }
    else if (b >= 0xF0 && b <= 0xF4) { len = 4; cp = b & 0x07; }
    if (len && i + len <= raw.size()) {
        bool ok = true;
        for (size_t k = 1; k < len && ok; ++k) {
            const unsigned char c = static_cast<unsigned char>(raw[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
        if (ok && !overlong && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
            append_code_point(cp, out);
            i += len;
            return;
        }
    }
    out += static_cast<char16_t>(b);
    ++i;
}

// Reads the hex groups of \X2\ (4 digits) or \X4\ (8 digits) from raw[i] up to \X0\; answers the
// index after \X0\, or npos when the sequence is malformed (nothing appended then).
size_t decode_wide(std::string_view raw, size_t i, size_t digits, std::u16string& out) {
    std::u16string part;
    while (i < raw.size() && raw[i] != '\\') {
        const long v = hex_value(raw, i, digits);
        if (v < 0) return std::string_view::npos;
        if (digits == 4) append_unit(static_cast<char16_t>(v), part);
        else append_code_point(static_cast<char32_t>(v), part);
        i += digits;
    }
    if (raw.compare(i, 4, "\\X0\\") != 0) return std::string_view::npos;
    out += part;
    return i + 4;
}

// A directive that is malformed or unknown, kept as it stands; answers the index after it.
size_t append_literal(std::string_view raw, size_t i, std::u16string& out) {
    const size_t n = step_directive_length(raw.data() + i, raw.data() + raw.size());
    for (size_t k = 0; k < n; ++k) out += static_cast<char16_t>(raw[i + k]);
    return i + n;
}

// Writes `raw` widened to `to` while it is plain ASCII (no quote, backslash or NUL), sixteen
// bytes at a time where sixteen remain; false at the first other byte.
bool widen_plain(std::string_view raw, char16_t* to) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= raw.size(); i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw.data() + i));
        const __m128i other = _mm_or_si128(  // a quote, a backslash, NUL or a byte from 0x80 (below 1 as signed)
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\'')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
            _mm_cmpgt_epi8(_mm_set1_epi8(1), v));
        if (_mm_movemask_epi8(other)) return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 8), _mm_unpackhi_epi8(v, zero));
    }
#endif
    for (; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\'' || c == '\\' || static_cast<unsigned char>(c - 1) >= 0x7F) return false;
        to[i] = static_cast<char16_t>(c);
    }
    return true;
}

} // namespace

void decode_step_string(std::string_view raw, std::u16string& out) {
    // Most texts are plain ASCII without quotes, directives or NUL: widen them in one go.
    const size_t at = out.size();
    out.resize(at + raw.size());
    if (widen_plain(raw, out.data() + at)) return;
    out.resize(at);
    out.reserve(out.size() + raw.size());
    int page = 0;  // ISO 8859-1 until a \P?\ directive
    size_t i = 0;
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\'') {  // a doubled quote stands for one
            out += u'\'';
            i += (i + 1 < raw.size() && raw[i + 1] == '\'') ? 2 : 1;
            continue;
        }
        if (static_cast<unsigned char>(c) >= 0x80) {
            append_raw_high(raw, i, out);
            continue;
        }
        if (c != '\\') {
            append_unit(static_cast<char16_t>(c), out);
            ++i;
            continue;
        }
        const std::string_view rest = raw.substr(i);
        if (rest.size() >= 2 && rest[1] == '\\') {
            out += u'\\';
            i += 2;
        } else if (rest.size() >= 4 && rest[1] == 'S' && rest[2] == '\\') {
            const unsigned char ch = static_cast<unsigned char>(rest[3]);
            const unsigned char high = static_cast<unsigned char>(ch | 0x80);
            out += high >= 0xA0 ? kIso8859Pages[page][high - 0xA0] : static_cast<char16_t>(high);
            i += 4;  // the character after \S\ whatever it is, a quote too
        } else if (rest.size() >= 4 && rest[1] == 'P' && rest[2] >= 'A' && rest[2] <= 'I' && rest[3] == '\\') {
            page = rest[2] - 'A';
            i += 4;
        } else if (rest.size() >= 3 && rest[1] == 'N' && rest[2] == '\\') {
            out += u'\n';
            i += 3;
        } else if (rest.compare(0, 3, "\\X\\") == 0 && hex_value(rest, 3, 2) >= 0) {
            append_unit(static_cast<char16_t>(hex_value(rest, 3, 2)), out);
            i += 5;
        } else if (rest.compare(0, 4, "\\X2\\") == 0 || rest.compare(0, 4, "\\X4\\") == 0) {
            const size_t next = decode_wide(raw, i + 4, rest[2] == '2' ? 4 : 8, out);
            if (next == std::string_view::npos) i = append_literal(raw, i, out);
            else i = next;
        } else {
            i = append_literal(raw, i, out);
        }
    }
}

} // namespace host::ifc
