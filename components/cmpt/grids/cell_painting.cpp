/*
 * Each function paints one piece of a grid cell from its GridCellData record and the grid's
 * colours and tables, drawing through the cmpt_drawing helpers. paint_cell_texts reuses
 * paint_element_text for the sub-text, and paint_cell_background uses paint_glass_background for
 * highlighted rows; the others call none of the rest.
 */
#include "components/cmpt/grids/cell_painting.h"

#include <algorithm>

#include "components/cmpt/controls/cmpt_drawing.h"

namespace {

bool header_look(GRID_CELL_TYPE type) { return type == 1 || type == 2 || type == 3; }

}  // namespace

void paint_glass_background(TCanvas* canvas, const TRect& rect, TColor back, const VO_Colors* colors) {
    // Each of the three focus colours is mixed with the cell's background through blendColors with
    // 25.
    fillGradient2(canvas, &rect, blendColors(colors->FocusGradientHi, back, 25),
                  blendColors(colors->FocusGradientMid, back, 25), blendColors(colors->FocusGradientLo, back, 25));
}

void paint_cell_background(TCanvas* canvas, const TRect& rect, const GridCellData& cell, const cell_paint_context& ctx) {
    const VO_Colors* c = ctx.colors;
    // The first matching state wins, focus before selection before highlight, so a focused cell
    // that is also selected shows the focus gradient.
    if (cell.hasStateFlags(gcsFocused)) {
        fillGradient2(canvas, &rect, c->FocusGradientHi, c->FocusGradientMid, c->FocusGradientLo);
    } else if (cell.hasStateFlags(gcsSelected)) {
        fillGradient2(canvas, &rect, c->SelGradientHi, c->SelGradientMid, c->SelGradientLo);
    } else if (cell.hasStateFlags(gcsHighlighted)) {
        paint_glass_background(canvas, rect, cell.textElem.backColor, c);
    } else if (header_look(cell.cellType) && cell.backColor == GRID_NO_COLOR) {
        const bool reversed = cell.cellType == 2;
        fillGradient(canvas, &rect, reversed ? ctx.gradientLo : ctx.gradientHi, reversed ? ctx.gradientHi : ctx.gradientLo);
    } else {
        fillSolidRectOnCanvas(canvas, &rect, cell.textElem.backColor);
    }
}

void paint_sort_arrow(TCanvas* canvas, const TRect& rect, const GridCellData& cell, SORT_COL_TYPE type,
                      const GridSortArrows& arrows) {
    const int w = canvas->TextWidth(cell.text);
    // y is the cell's middle less 3 pixels, one pixel lower for the up arrow.
    const int y = (rect.Top + rect.Bottom - 6) / 2 + (type == sctUp ? 1 : 0);
    int x;
    // x follows the text: for centred text, rect 0..100 and a text width of 40 give (0 + 100 + 40)
    // / 2 + 6 = 76, just past the text's right end; right-aligned text puts it 12 pixels before
    // the text, left-aligned 6 pixels after it.
    if (cell.textFlags & DT_CENTER)
        x = (rect.Left + rect.Right + w) / 2 + 6;
    else if (cell.textFlags & DT_RIGHT)
        x = rect.Right - w - 12;
    else
        x = rect.Left + w + 6;
    // The arrow never starts later than 8 pixels before the right edge, even when it then overlaps
    // the text.
    x = std::min(x, rect.Right - 8);
    HBITMAP image = type == sctUp ? arrows.up : arrows.down;
    if (!image) return;
    const auto data = reinterpret_cast<std::intptr_t>(image);
    // The same bitmap is drawn twice at one spot, first with DSS_DISABLED, then with DSS_MONO.
    DrawStateW(canvas, nullptr, nullptr, data, 0, x, y, 7, 8, DST_BITMAP | DSS_DISABLED);
    DrawStateW(canvas, nullptr, nullptr, data, 0, x, y, 7, 8, DST_BITMAP | DSS_MONO);
}

void paint_element_text(TCanvas* canvas, const UnicodeString& text, const TRect& rect, const TEXT_ELEM& element,
                        const VO_FONT* fontTable, unsigned format) {
    if (text.empty()) return;
    const VO_FONT& font = fontTable[element.fontIndex];
    canvas->Font->Assign(font.font);
    drawUtfText(canvas, font.charWidth, element.fontColor, &rect, text, format);
}

void paint_cell_texts(TCanvas* canvas, TRect& textRect, const GridCellData& cell, const cell_paint_context& ctx) {
    unsigned format = cell.textFlags;
    // Right-aligned text may reach into the margin.
    if (format & DT_RIGHT) format |= DT_NOCLIP;
    int h = 0;
    // With no main text h stays 0 and the sub-text starts at the rectangle's top.
    if (!cell.text.empty())
        h = drawUtfText(canvas, ctx.fontTable[cell.textElem.fontIndex].charWidth, cell.effectiveFontColor(), &textRect,
                        cell.text, format);
    if (!cell.subText.empty()) {
        // The height drawUtfText returned moves the sub-text below the text, and the caller sees
        // the moved rectangle.
        textRect.Top += h;
        paint_element_text(canvas, cell.subText, textRect, ctx.textElemTable[elem_sub_text], ctx.fontTable, format);
    }
}

void paint_cell_frame(TCanvas* canvas, const TRect& rect, const GridCellData& cell, const VO_Colors* colors) {
    if (rect.IsEmpty()) return;
    if (header_look(cell.cellType)) {
        TRect r(rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1);
        Frame3D(canvas, r, cell.lineColorOr(colors->HeaderBorderHi), cell.lineColorOr(colors->HeaderBorderLo), 1);
        return;
    }
    const TColor c = cell.lineColorOr(colors->LineColor);
    if (cell.hasDrawParts(cell_part_bottom_line)) drawHLineOnCanvas(canvas, rect.Left, rect.Bottom, rect.Right + 1, c);
    if (cell.hasDrawParts(cell_part_right_line)) drawVLineOnCanvas(canvas, rect.Right, rect.Top, rect.Bottom, c);
}

TPoint checkbox_origin(const TRect& rect, const TCustomImageList* list) {
    // A 40 x 20 cell at (0, 0) with a 16 x 16 image gives the origin (12, 2).
    const int iw = list ? list->Width : 16, ih = list ? list->Height : 16;
    return TPoint((rect.Left + rect.Right - iw) / 2, (rect.Top + rect.Bottom - ih) / 2);
}

void paint_cell_checkbox(TCanvas* canvas, TPoint at, const GridCellData& cell, const GridCheckboxImages& images) {
    if (!images.list) return;
    int index;
    switch (cell.checkState) {
    case 0: index = images.uncheckedIndex; break;
    case 1: index = images.checkedIndex; break;
    case 2: index = images.grayedIndex; break;
    default: return;
    }
    // cell.checkEnabled is passed on to the image list's Draw.
    images.list->Draw(canvas, at.X, at.Y, index, cell.checkEnabled);
}

void paint_selected_cell_frame(TCanvas* canvas, const TRect& rect, const GridCellData& cell, TColor color) {
    const bool bottom = cell.hasDrawParts(cell_part_bottom_line), right = cell.hasDrawParts(cell_part_right_line);
    if (bottom) drawHLineOnCanvas(canvas, rect.Left, rect.Bottom, rect.Right + 1, color);
    if (right) drawVLineOnCanvas(canvas, rect.Right, rect.Top, rect.Bottom, color);
    // The top and left sides lie one pixel outside rect, on the neighbouring cells' lines, and are
    // drawn only when the record asks for the bottom and right lines respectively.
    if (bottom) drawHLineOnCanvas(canvas, rect.Left, rect.Top - 1, rect.Right + 1, color);
    if (right) drawVLineOnCanvas(canvas, rect.Left - 1, rect.Top, rect.Bottom, color);
}

void paint_grid_border(TCanvas* windowCanvas, int width, int height, const VO_Colors* colors) {
    // w and h are the last pixel's coordinates; the top, left and right edges use BorderLo, only
    // the bottom edge BorderHi.
    const int w = width - 1, h = height - 1;
    drawHLine(windowCanvas, 0, 0, w, colors->BorderLo);
    drawHLine(windowCanvas, 0, h, w, colors->BorderHi);
    drawVLine(windowCanvas, 0, 0, h, colors->BorderLo);
    drawVLine(windowCanvas, w, 0, h, colors->BorderLo);
}
