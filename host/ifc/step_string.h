#pragma once
// Decoding of STEP (ISO 10303-21) string literals to UTF-16.
#include <string>
#include <string_view>

namespace host::ifc {

// Appends the text of a string literal to `out`. `raw` is what stands between the quotes, with
// quotes still doubled. Handles '' and a doubled backslash, the code-page directives \PA\ to
// \PI\ (ISO 8859-1 to 8859-9) with \S\, \X\hh, \X2\...\X0\ (UTF-16, surrogate pairs
// included), \X4\...\X0\, and \N\ (a line break). Raw UTF-8 sequences are decoded, any other
// raw byte is read as ISO 8859-1. A backslash that starts no directive is kept as it stands, as
// exporters write plain paths that way.
void decode_step_string(std::string_view raw, std::u16string& out);

inline std::u16string decode_step_string(std::string_view raw) {
    std::u16string out;
    decode_step_string(raw, out);
    return out;
}

} // namespace host::ifc
