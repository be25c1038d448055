/*
 * Keeps DrawHTML's text colour stack in one function-local static that every call shares, and
 * derives styled fonts from the LOGFONTW record of a base font.
 */
#include "components/cmpt/controls/html_style.h"

namespace {

// Shared by every call, as the text colours of nested font and highlight tags are.
struct Color_stack {
    COLORREF saved[HTML_COLOR_STACK_SIZE] = {};
    int count = 0;
};

Color_stack& color_stack() {
    // Built on first use; its entries start at zero, so the bottom colour is black until a push
    // writes it.
    static Color_stack stack;
    return stack;
}

} // namespace

void resetTextColorStack() { color_stack().count = 0; }

void pushTextColor(HDC hdc, COLORREF color) {
    Color_stack& s = color_stack();
    if (s.count < HTML_COLOR_STACK_SIZE) s.saved[s.count++] = GetTextColor(hdc);
    SetTextColor(hdc, color);
}

void popTextColor(HDC hdc) {
    Color_stack& s = color_stack();
    SetTextColor(hdc, s.count > 0 ? s.saved[--s.count] : s.saved[0]);
}

HFONT createFontVariant(HDC, HGDIOBJ base, int style) {
    LOGFONTW lf;
    // GetObjectW must fill the whole record, so base has to be a font; the device context argument
    // is not used.
    if (GetObjectW(base, sizeof lf, &lf) != static_cast<int>(sizeof lf)) return nullptr;
    lf.lfWeight = (style & HTML_STYLE_BOLD) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style & HTML_STYLE_ITALIC) ? 1 : 0;
    lf.lfUnderline = (style & HTML_STYLE_UNDERLINE) ? 1 : 0;
    // The cast truncates toward zero: a height of -16 becomes -14.72 and then -14.
    if (style & (HTML_STYLE_SUPERSCRIPT | HTML_STYLE_SUBSCRIPT)) lf.lfHeight = static_cast<int>(lf.lfHeight * 0.92);
    return CreateFontIndirectW(&lf);
}
