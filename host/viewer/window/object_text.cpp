/*
 * Turns model texts into strings a cell can show: a text is cut to a unit limit without splitting
 * a surrogate pair, each control unit becomes a visible escape, and the units looked at are added
 * to a global counter. Null-terminated model texts are measured only up to the limit before taking
 * the same path, and object labels join the escaped name with the entity type name.
 */
#include "host/viewer/window/object_text.h"

namespace viewer_app {

namespace {
// Writes the low `digits` hex digits of value, most significant first: 0x07 with 2 digits gives
// "07", 0x2028 with 4 gives "2028".
void append_hex(std::u16string& out, unsigned value, int digits) {
    static const char16_t hex[] = u"0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += hex[(value >> shift) & 0xF];
}
}  // namespace

uint64_t visible_text_units = 0;

std::u16string visible_text(std::u16string_view text, size_t limit) {
    if (text.size() > limit) {
        // A high surrogate as the last kept unit would lose its pair, so it is dropped too: limit
        // 3 on a, b, 0xD83D, 0xDE00 keeps only a and b.
        const bool split = limit > 0 && text[limit - 1] >= 0xD800 && text[limit - 1] < 0xDC00;
        text = text.substr(0, limit - (split ? 1 : 0));
    }
    visible_text_units += text.size();
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'\t') out += u"\\t";
        else if (c == u'\n') out += u"\\n";
        else if (c == u'\r') out += u"\\r";
        else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            out += u"\\x";
            append_hex(out, c, 2);
        } else if (c == 0x2028 || c == 0x2029) {
            out += u"\\u";
            append_hex(out, c, 4);
        } else {
            out += c;
        }
    }
    return out;
}

std::u16string visible_text(host::Text text, size_t limit) {
    if (!text) return std::u16string();
    // The length is looked for no further than the limit: a long text is not read to its end.
    size_t n = 0;
    while (n <= limit && text[n]) ++n;
    // Counting up to the limit inclusive hands a longer text over with limit + 1 units, so the
    // view overload still sees it as too long and applies its cut and surrogate check.
    return visible_text(std::u16string_view(text, n), limit);
}

std::u16string object_label(const host::Model& model, const host::Object& o, size_t limit) {
    host::Text entity = o.entity ? model.entity_type_name(o.entity) : nullptr;
    std::u16string name = visible_text(o.name, limit);
    if (!entity) {
        if (!name.empty()) return name;
        const std::string id = "#" + std::to_string(o.id);
        return std::u16string(id.begin(), id.end());
    }
    return name.empty() ? std::u16string(entity) : name + u" (" + entity + u")";
}

}  // namespace viewer_app
