#pragma once
// Text formatting flags with the Windows values, and the line layout behind TCanvas::DrawText.
#include <string_view>
#include <vector>

#include "platform/graphics/font.h"
#include "platform/graphics/types.h"
#include "platform/rtl/unicode_string.h"

class TTextEngine;

constexpr unsigned DT_TOP = 0x0;
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_EXPANDTABS = 0x40;
constexpr unsigned DT_TABSTOP = 0x80;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_EXTERNALLEADING = 0x200;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;
constexpr unsigned DT_INTERNAL = 0x1000;
constexpr unsigned DT_EDITCONTROL = 0x2000;
constexpr unsigned DT_PATH_ELLIPSIS = 0x4000;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;
constexpr unsigned DT_MODIFYSTRING = 0x10000;
constexpr unsigned DT_RTLREADING = 0x20000;
constexpr unsigned DT_WORD_ELLIPSIS = 0x40000;
constexpr unsigned DT_NOFULLWIDTHCHARBREAK = 0x80000;
constexpr unsigned DT_HIDEPREFIX = 0x100000;
constexpr unsigned DT_PREFIXONLY = 0x200000;

constexpr unsigned ETO_OPAQUE = 0x2;
constexpr unsigned ETO_CLIPPED = 0x4;

// Background modes (SetBkMode).
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// One laid-out line: its text as drawn (prefix marks removed, tabs expanded, ellipsis applied),
// its position relative to the formatting rectangle's left/top and its width, and the offset of
// the underlined prefix character (-1 when none).
struct TTextLine {
    UnicodeString Text;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int PrefixPos = -1;
};

struct TTextLayout {
    std::vector<TTextLine> Lines;
    int Height = 0;      // what DrawText returns when drawing (from the top to the text's bottom when placed vertically)
    int TextHeight = 0;  // the height of the lines (what DrawText returns with DT_CALCRECT)
    TRect Bounds;      // the rectangle DT_CALCRECT gives back
};

// Lays text out in rect as DrawText does with these flags. Windows quirks kept on purpose:
// DT_VCENTER and DT_BOTTOM act only with DT_SINGLELINE; with DT_CALCRECT the rectangle's right
// edge follows the widest line (and the bottom the height), its left/top stay; lines break at
// spaces only, a word wider than the line stays whole unless DT_EDITCONTROL is given; an empty
// text is one empty line. DT_WORD_ELLIPSIS and DT_PATH_ELLIPSIS shorten like DT_END_ELLIPSIS;
// DT_RTLREADING and DT_TABSTOP are ignored.
// Long lines cost what shows: a line that ends in an ellipsis is measured only as far as the
// rectangle reaches, and a left-aligned line that is drawn (not DT_CALCRECT) only as far as
// shownWidth (how far right of rect.Left anything shows: the clip) reaches, its text cut there
// (TTextEngine::VisiblePrefix). Centred and right-aligned lines without an ellipsis, DT_CALCRECT and
// word breaking measure all of the text (a long line in pieces, so in bounded memory; the canvas
// then draws only the pieces that show).
TTextLayout LayoutText(TTextEngine& engine, const TFontData& font, std::u16string_view text,
                       const TRect& rect, unsigned format, int shownWidth = 0x7FFFFFFF);
