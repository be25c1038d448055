/*
 * Fills and resolves the per-cell record that the standard grid draws from. initCellData resets
 * every field and derives the selection state from the draw state; the grid's OnCellData handler
 * then adjusts the record; resolveColors and applyCellFont then turn cell type, state bits and
 * overrides into the final colours and font. Both read the grid's text-element and font tables,
 * with a default element table when the grid has none. The record's grid pointer links it to these
 * tables.
 */
#include "components/cmpt/grids/grid_cell_data.h"

#include "components/cmpt/grids/vo_standard_grid.h"
#include "components/cmpt/controls/vo_colors.h"
#include "platform/graphics/draw_text.h"

// Cell type 1 gives elem_header's index; types without a case, including 0, give elem_normal.
int textElemIndexOf(GRID_CELL_TYPE cellType) {
    switch (cellType) {
    case 1: return 1;
    case 4: return 17;
    case 5: return 15;
    case 6: return 14;
    case 7: return 5;
    case 8: return 2;
    case 9: return 11;
    case 10: return 19;
    default: return elem_normal;
    }
}

// gcsSpan is set in every case; the selection marks need markCurrent, a grid, and the record's row
// equal to the grid's current row.
void GridCellData::setSpanning(bool markCurrent) {
    setStateFlags(gcsSpan);
    if (!markCurrent || !grid || row != grid->getRow()) return;
    setStateFlags(gcsSelected);
    if (grid->Focused()) setStateFlags(gcsFocused);
}

// The error colour needs the grid's colour set, so a record without a grid keeps its resolved font
// colour even with gcsError.
TColor GridCellData::effectiveFontColor() const {
    if ((state & gcsError) && grid) return grid->Colors->ErrorColor;
    return textElem.fontColor;
}

// Each later step overwrites the earlier ones. For a focused read-only cell with a backColor
// override, the font colour ends as the focused element's and the background as the override.
void GridCellData::resolveColors() {
    const TEXT_ELEM* table = grid && grid->textElemTable ? grid->textElemTable : VO_standard_grid::DefaultTextElemTable;
    textElem = table[textElemIndex()];
    if (state & gcsReadOnly) {
        // Only a normal cell takes the read-only font colour; other types keep their element's
        // font colour but still get the read-only background.
        if (cellType == 0) textElem.fontColor = table[elem_read_only].fontColor;
        textElem.backColor = table[elem_read_only].backColor;
    }
    auto take = [&](int index) {
        textElem.fontColor = table[index].fontColor;
        textElem.backColor = table[index].backColor;
    };
    if (state & gcsFixed) take(elem_header);
    if (state & gcsSelected) take(elem_selected);
    // Coming after selected, focused wins when both bits are set.
    if (state & gcsFocused) take(elem_focused);
    if (state & gcsLink) textElem.fontColor = clBlue;
    if (fontColor != GRID_NO_COLOR) textElem.fontColor = fontColor;
    if (backColor != GRID_NO_COLOR) textElem.backColor = backColor;
}

// Needs a grid for the font table. Style bits are added to the table font's own style, and a
// fontSize of 0 keeps the table font's size.
void GridCellData::applyCellFont(TCanvas* canvas) const {
    canvas->Font->Assign(grid->getVoFont(textElem.fontIndex)->font);
    TFontStyles style = canvas->Font->GetStyle();
    if (state & gcsBold) style = style << fsBold;
    if (state & gcsItalic) style = style << fsItalic;
    if (state & gcsStrikeOut) style = style << fsStrikeOut;
    if (state & gcsLink) style = style << fsUnderline;
    canvas->Font->SetStyle(style);
    if (fontSize != 0) canvas->Font->SetSize(fontSize);
}

// Every field is reset because the same record is reused cell after cell, so nothing set for the
// previous cell carries over.
void GridCellData::initCellData(VO_standard_grid* owner, int c, int r, const TRect& cellRect, TGridDrawState ds) {
    col = c;
    colId = c;
    row = r;
    grid = owner;
    rect = cellRect;
    drawState = ds;
    drawParts = cell_parts_all;
    node = nullptr;
    forEditor = false;
    text.clear();
    subText.clear();
    fontColor = backColor = lineColor = GRID_NO_COLOR;
    fontSize = 0;
    checkState = 0;
    checkEnabled = true;
    checkButton = gcbOther;
    // Fixed takes precedence over focus and selection. In a row-select grid that has the focus,
    // every selected cell is also marked focused, so the whole row shows the focused look.
    if (ds.Contains(gdFixed))
        state = gcsFixed;
    else if (ds.Contains(gdFocused))
        state = gcsSelected | gcsFocused;
    else if (ds.Contains(gdSelected))
        state = owner->GetOptions().Contains(goRowSelect) && owner->Focused() ? gcsSelected | gcsFocused : gcsSelected;
    else
        state = 0;
    // Only a fixed cell in row 0 starts as a header; other fixed cells stay type 0, while gcsFixed
    // still gives them header colours.
    cellType = r == 0 && ds.Contains(gdFixed) ? 1 : 0;
    textFlags = DT_WORDBREAK;
}
