#include "components/cmpt/grids/export_text.h"

#include "components/cmpt/controls/html_token.h"
#include "components/cmpt/controls/utf_text.h"
#include "components/cmpt/grids/export_number.h"

UnicodeString export_plain_text(const UnicodeString& text) {
    if (text.empty() || text[0] != HTML_TEXT_MARKER) return text;
    UnicodeString out;
    const char16_t* p = text.data() + 1;
    int remaining = static_cast<int>(text.size()) - 1;
    const char16_t* token = nullptr;
    int length = 0, row = 0;
    bool pending = false;
    for (;;) {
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

UnicodeString csv_field(const UnicodeString& text) {
    UnicodeString out;
    out.reserve(text.size() + 4);
    out += u'"';
    double number = 0;
    if (!text.empty() && (text[0] == u'=' || text[0] == u'+' || text[0] == u'-' || text[0] == u'@') &&
        !read_export_number(text, number))
        out += u'\'';
    for (char16_t c : text) {
        if (c == u'"') out += u'"';
        out += c;
    }
    out += u"\";";
    return out;
}
