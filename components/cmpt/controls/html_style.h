#pragma once
// The text colour stack and the font variants of DrawHTML.
#include "platform/graphics/gdi.h"

// Style bits of a word (they index DrawHTML's per-call font cache of 32 entries).
enum : int {
    HTML_STYLE_BOLD = 1,
    HTML_STYLE_ITALIC = 2,
    HTML_STYLE_UNDERLINE = 4,
    HTML_STYLE_SUPERSCRIPT = 8,
    HTML_STYLE_SUBSCRIPT = 0x10,
    HTML_STYLE_COUNT = 32,
};

// The process-wide stack of up to 12 saved text colours. DrawHTML empties it at every call (the
// entries stay). push saves the current text colour while fewer than 12 are saved, then sets
// color; pop restores and drops the last saved colour, or with none saved sets the bottom entry
// (black before any push).
constexpr int HTML_COLOR_STACK_SIZE = 12;
void resetTextColorStack();
void pushTextColor(HDC hdc, COLORREF color);
void popTextColor(HDC hdc);

// A font like base with the style bits: weight 700 with bold, else 400; italic and underline from
// their bits; super- and subscript 0.92 of the height. Null when base's record cannot be read.
HFONT createFontVariant(HDC hdc, HGDIOBJ base, int style);
