#pragma once
// Decoding of STEP (ISO 10303-21) string literals to UTF-16.
#include <cstddef>
#include <string>
#include <string_view>

namespace host::ifc {

// Appends the text of a string literal to `out`. `raw` is what stands between the quotes, with
// quotes still doubled. Handles '' and a doubled backslash, the code-page directives \PA\ to
// \PI\ (ISO 8859-1 to 8859-9) with \S\, \X\hh, \X2\...\X0\ (UTF-16, surrogate pairs
// included), \X4\...\X0\, and \N\ (a line break). Raw UTF-8 sequences are decoded, any other
// raw byte is read as ISO 8859-1. \S\ takes the next character whatever it is (\S\' too). A
// backslash that starts no directive is kept as it stands, as exporters write plain paths that
// way. A NUL (raw or escaped) becomes U+2400 SYMBOL FOR NULL, so no text ends early.
void decode_step_string(std::string_view raw, std::u16string& out);

// The bytes of the directive at a backslash `p` of a string (before `end`), as far as where the
// string ends depends on them: \\, \S\ with the character after it whatever it is (a quote
// too), \N\, \X\, \P?\, \X0\, \X2\ and \X4\ (whose closing backslash starts nothing);
// 1 for a backslash that starts none. The lexer and the decoder both step over directives so.
inline size_t step_directive_length(const char* p, const char* end) {
    const size_t left = static_cast<size_t>(end - p);
    if (left >= 2 && p[1] == '\\') return 2;
    if (left >= 4 && p[1] == 'S' && p[2] == '\\') return 4;
    if (left >= 3 && p[2] == '\\' && (p[1] == 'N' || p[1] == 'X')) return 3;
    if (left >= 4 && p[3] == '\\' &&
        ((p[1] == 'P' && p[2] >= 'A' && p[2] <= 'I') || (p[1] == 'X' && (p[2] == '0' || p[2] == '2' || p[2] == '4'))))
        return 4;
    return 1;
}

inline std::u16string decode_step_string(std::string_view raw) {
    std::u16string out;
    decode_step_string(raw, out);
    return out;
}

} // namespace host::ifc
