#include "components/cmpt/controls/html_token.h"

#include <string_view>

const Html_tag html_tags[HTML_TAG_ROWS] = {
    {u"", HTML_TEXT, false, false, 0},
    {u"b", HTML_BOLD, false, false, 0},
    {u"br", HTML_BREAK, false, true, 0},
    {u"em", HTML_ITALIC, false, false, 0},
    {u"font", HTML_FONT, true, false, 0},
    {u"hl", HTML_HIGHLIGHT, false, false, RGB(56, 216, 120)},
    {u"i", HTML_ITALIC, false, false, 0},
    {u"p", HTML_PARAGRAPH, false, true, 0},
    {u"sl", HTML_SELECT, false, false, RGB(255, 15, 196)},
    {u"strong", HTML_BOLD, false, false, 0},
    {u"sub", HTML_SUB, false, false, 0},
    {u"sup", HTML_SUP, false, false, 0},
    {u"u", HTML_UNDERLINE, false, false, 0},
    {u"mk", HTML_MARK, false, false, RGB(0, 192, 255)},
};

bool isHtmlWhiteSpace(char16_t c) { return c == u' ' || c == u'\u00A0' || c == u'\t' || c == u'\n'; }

namespace {

char16_t ascii_lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// Whether [text, end) begins with the (lower-case) name, in any letter case.
bool begins_with_name(const char16_t* text, const char16_t* end, std::u16string_view name) {
    if (end - text < static_cast<std::ptrdiff_t>(name.size())) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (ascii_lower(text[i]) != name[i]) return false;
    return true;
}

bool ends_name(char16_t c) { return isHtmlWhiteSpace(c) || c == u'<' || c == u'>'; }

// The table row whose name the text begins with, searched from the last row up (so "br" is found
// before "b"); 0 when none.
int find_tag(const char16_t* name, const char16_t* end) {
    for (int row = HTML_TAG_ROWS - 1; row >= 1; --row)
        if (begins_with_name(name, end, html_tags[row].name)) return row;
    return 0;
}

// A tag after its '<': an optional '/', the name matched against the table, for "font" its
// attributes up to '>' or '<', and a closing '>'. Returns where the tag ends; row is 0 for a tag
// that is not in the table (or a known name not closed at once by '>'), drawn as a word.
const char16_t* read_tag(const char16_t* p, const char16_t* end, int& row, int& code) {
    const bool endTag = p < end && *p == u'/';
    if (endTag) ++p;
    const char16_t* name = p;
    row = find_tag(name, end);
    if (row) {
        const Html_tag& tag = html_tags[row];
        const char16_t* after = name + std::u16string_view(tag.name).size();
        if (tag.attributes && !endTag) {
            p = after;
            while (p < end && *p != u'>' && *p != u'<') ++p;
        } else if (after < end && *after == u'>') {
            p = after;
        } else {
            row = 0;
        }
    }
    if (!row)
        while (p < end && !ends_name(*p)) ++p;
    if (p < end && *p == u'>') ++p;
    code = html_tags[row].code | (endTag ? HTML_END_TAG : 0);
    return p;
}

} // namespace

int getHtmlToken(const char16_t*& text, int& remaining, const char16_t*& token, int& length, bool& pendingSpace,
                 int& row) {
    const char16_t* p = text;
    const char16_t* const end = text + (remaining > 0 ? remaining : 0);
    row = 0;
    if (!pendingSpace && p < end && isHtmlWhiteSpace(*p)) pendingSpace = true;
    while (p < end && isHtmlWhiteSpace(*p)) ++p;
    token = p;
    int code = HTML_END_OF_TEXT;
    if (p < end && *p != u'<') {
        while (p < end && !isHtmlWhiteSpace(*p) && *p != u'<') ++p;
        code = HTML_TEXT;
    } else if (p < end) {
        p = read_tag(p + 1, end, row, code);
    }
    length = static_cast<int>(p - token);
    if (row) {
        // White space after a tag is swallowed after a block tag, or when white space came before.
        const bool wasPending = pendingSpace;
        if (html_tags[row].block) pendingSpace = false;
        if (html_tags[row].block || wasPending)
            while (p < end && isHtmlWhiteSpace(*p)) ++p;
    }
    remaining -= static_cast<int>(p - text);
    text = p;
    return code;
}

int hexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return 0;
}

COLORREF parseHtmlColor(const char16_t* text, const char16_t* end) {
    const char16_t* p = text;
    if (p < end && (*p == u'\'' || *p == u'"')) ++p;
    if (p < end && *p == u'#') ++p;
    auto digit = [&](int i) { return p + i < end ? hexDigitValue(p[i]) : 0; };
    return RGB(digit(0) * 16 + digit(1), digit(2) * 16 + digit(3), digit(4) * 16 + digit(5));
}
