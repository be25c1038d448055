/*
 * Turns cell texts into the forms an export writes: mark-up reduced to its words and line breaks,
 * a quoted CSV field with formula-like texts defused, and UTF-8 with a sixteen-unit ASCII path.
 * append_utf8 sizes its buffer by utf8_max_per_unit before put_utf8 writes, and append_xlsx_text
 * builds an escaped, cut copy that it then passes to append_utf8.
 */
#include "components/cmpt/grids/export_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "components/cmpt/controls/html_token.h"
#include "components/cmpt/controls/utf_text.h"
#include "components/cmpt/grids/export_number.h"

bool is_markup_text(const UnicodeString& text) { return !text.empty() && text[0] == HTML_TEXT_MARKER; }

UnicodeString export_plain_text(const UnicodeString& text) {
    if (!is_markup_text(text)) return text;
    UnicodeString out;
    const char16_t* p = text.data() + 1;
    int remaining = static_cast<int>(text.size()) - 1;
    const char16_t* token = nullptr;
    int length = 0, row = 0;
    bool pending = false;
    for (;;) {
        // pending is passed to getHtmlToken by reference and cleared here after each break or
        // text; when it is set, a space goes before the next text unless the output is empty or
        // already ends a line.
        const int code = getHtmlToken(p, remaining, token, length, pending, row);
        if (code == HTML_END_OF_TEXT) break;
        if (code & HTML_END_TAG) continue;
        if (code == HTML_BREAK || code == HTML_PARAGRAPH) {
            if (!out.empty()) out += u'\n';
            pending = false;
        } else if (code == HTML_TEXT) {
            if (pending && !out.empty() && out.back() != u'\n') out += u' ';
            pending = false;
            out.append(token, static_cast<size_t>(length));
        }
    }
    return out;
}

void append_csv_field(UnicodeString& line, const UnicodeString& text) {
    line += u'"';
    // A spreadsheet skips leading tabs and carriage returns before it looks for a formula.
    const size_t lead = text.find_first_not_of(u"\t\r");
    const char16_t first = lead == UnicodeString::npos ? u'\0' : text[lead];
    double number = 0;
    // A leading sign or formula character gets an apostrophe unless the whole text reads as a
    // number: "-12" stays as it is, while "-A1" becomes '-A1.
    if ((first == u'=' || first == u'+' || first == u'-' || first == u'@') && !read_export_number(text, number))
        line += u'\'';
    size_t from = 0;
    // Each quote is copied with the text before it and then written once more, so a"b becomes
    // "a""b";.
    for (size_t quote = text.find(u'"'); quote != UnicodeString::npos; quote = text.find(u'"', quote + 1)) {
        line.append(text, from, quote + 1 - from);
        line += u'"';
        from = quote + 1;
    }
    line.append(text, from, UnicodeString::npos);
    line += u"\";";
}

char* put_utf8(char* out, std::u16string_view text) {
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    auto put = [&out](char32_t b) { *out++ = static_cast<char>(b); };
    while (p != end) {
#if defined(__SSE2__)
        // Runs of ASCII, the common case, go sixteen units at a time.
        for (; end - p >= 16; p += 16, out += 16) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
            const __m128i zero = _mm_setzero_si128();
            // Any bit at 0x80 or above marks a non-ASCII unit, and a NUL needs its replacement, so
            // either one sends the block to the unit-by-unit path. Otherwise every value is below
            // 0x80, so the pack cannot saturate and the sixteen bytes come out unchanged.
            const __m128i above = _mm_and_si128(_mm_or_si128(low, high), _mm_set1_epi16(static_cast<short>(0xFF80)));
            const __m128i nul = _mm_or_si128(_mm_cmpeq_epi16(low, zero), _mm_cmpeq_epi16(high, zero));
            if (_mm_movemask_epi8(_mm_andnot_si128(nul, _mm_cmpeq_epi16(above, zero))) != 0xFFFF) break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
        }
        if (p == end) break;
#endif
        char32_t c = *p++;
        if (c < 0x80 && c != 0) {
            put(c);
            continue;
        }
        if (c == 0) c = 0x2400;
        if (c >= 0xD800 && c <= 0xDFFF) {
            // A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x10000
            // + (0x3D << 10) + 0x200 = 0x1F600, which takes four bytes.
            if (c <= 0xDBFF && p != end && *p >= 0xDC00 && *p <= 0xDFFF)
                c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
            else
                c = 0xFFFD;
        }
        if (c < 0x800) {
            put(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            put(0xE0 | (c >> 12));
            put(0x80 | ((c >> 6) & 0x3F));
        } else {
            put(0xF0 | (c >> 18));
            put(0x80 | ((c >> 12) & 0x3F));
            put(0x80 | ((c >> 6) & 0x3F));
        }
        put(0x80 | (c & 0x3F));
    }
    return out;
}

void append_utf8(std::string& out, std::u16string_view text) {
    const size_t start = out.size();
    // The worst case is reserved first and the string is then shrunk to what put_utf8 wrote: the
    // single unit é reserves three bytes and keeps two.
    out.resize(start + text.size() * utf8_max_per_unit);
    out.resize(static_cast<size_t>(put_utf8(out.data() + start, text) - out.data()));
}

namespace {

bool is_hex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Whether an escape _xHHHH_ starts at text[i].
bool escape_at(std::u16string_view text, size_t i) {
    return i + 7 <= text.size() && text[i] == u'_' && text[i + 1] == u'x' && is_hex(text[i + 2]) &&
           is_hex(text[i + 3]) && is_hex(text[i + 4]) && is_hex(text[i + 5]) && text[i + 6] == u'_';
}

}  // namespace

void append_xlsx_text(std::string& out, std::u16string_view text, size_t max_chars) {
    // With no underscore, U+FFFE or U+FFFF there is nothing to escape, so the characters written
    // equal the units and the length check alone shows that no cut is needed.
    if (text.size() <= max_chars && text.find_first_of(u"_\uFFFE\uFFFF") == std::u16string_view::npos) {
        append_utf8(out, text);
        return;
    }
    std::u16string written;
    size_t units = 0, chars = 0;
    for (size_t i = 0; i < text.size();) {
        const char16_t c = text[i];
        const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        const size_t own = pair ? 2 : 1;
        const char16_t* escape = c == u'\uFFFE' ? u"_xFFFE_" : c == u'\uFFFF' ? u"_xFFFF_" : escape_at(text, i) ? u"_x005F_" : nullptr;
        const size_t count = escape ? 7 : 1;
        // units counts source units and chars counts written characters, a pair counting as one.
        // With max_chars 10, "_x0041_abc" writes _x005F_ (units 1, chars 7), then x, 0 and 0, and
        // stops before 4, which would make chars 11.
        if (units + own > max_chars || chars + count > max_chars) break;
        if (escape)
            written += escape;
        else
            written.append(text.substr(i, own));
        units += own;
        chars += count;
        i += own;
    }
    append_utf8(out, written);
}
