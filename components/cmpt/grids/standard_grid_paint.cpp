// VO_standard_grid: painting. Every visible cell goes through drawCell: the cell record
// (getCellData: the cell data event, then colours and font resolved), the background, the sort
// arrow and the texts, the frame, the check box, the finishing marks, and one copy of the composed
// cell from the shared bitmap to the screen.
#include "components/cmpt/controls/cmpt_drawing.h"
#include "components/cmpt/grids/cell_painting.h"
#include "components/cmpt/grids/vo_standard_grid.h"
#include "platform/graphics/bitmap.h"
#include "platform/vcl/window_functions.h"

namespace {

// Drawn by DrawCheckSymbol and DrawSumSymbol in the cell's text element.
constexpr char16_t kCheckSymbol[] = u"\u221A";
constexpr char16_t kSumSymbol[] = u"\u2211";

// The sort-arrow images are loaded on first use and freed when the library unloads.
struct sort_arrow_release {
    // Deletes both arrow bitmaps and empties the shared record, so a later use loads them again.
    ~sort_arrow_release() {
        GridSortArrows& a = VO_standard_grid::sortArrows;
        if (a.up) DeleteObject(a.up);
        if (a.down) DeleteObject(a.down);
        a = GridSortArrows{};
    }
};

// Each bitmap is loaded while it is still null, so a failed load is retried on the next call.
const GridSortArrows& loaded_sort_arrows() {
    GridSortArrows& a = VO_standard_grid::sortArrows;
    if (!a.up) a.up = LoadBitmapW(nullptr, u"UP");
    if (!a.down) a.down = LoadBitmapW(nullptr, u"DOWN");
    // Made after the drawing functions' own tables, so it is gone before them.
    static sort_arrow_release release;
    // The shared record is returned, so every grid uses the same two bitmaps.
    return a;
}

}  // namespace

// ---------------------------------------------------------------- the cell record

TGridDrawState VO_standard_grid::getGridDrawState(int col, int row) {
    // Fixed cells get only gdFixed. This state is used when a cell is measured or read instead of
    // painted.
    if (col < GetFixedCols() || row < GetFixedRows()) return TGridDrawState{gdFixed};
    TGridDrawState state;
    // Only the current cell is selected, and it is focused only while the grid has focus.
    if (row == GetRow() && col == GetCol()) {
        state << gdSelected;
        if (Focused()) state << gdFocused;
    }
    return state;
}

int VO_standard_grid::AdjustRowNumber(int row) {
    // Example: with BlockFirstRow set, one fixed row and the top at row 7, row 7 reads the data of
    // row 1. With the top at row 1 nothing changes.
    return BlockFirstRow && row == GetTopRow() ? GetFixedRows() : row;
}

VO_FONT* VO_standard_grid::GetVoFont(GRID_CELL_TYPE type) const {
    // The cell type selects a text element, and that element's font index selects the font.
    return getVoFont(textElemTable[getTextElemIndex(type)].fontIndex);
}

// The grayed font is the sub-text element's font, which findRowHeight and GetCellTextWidth measure
// sub-texts with.
TFont* VO_standard_grid::getGrayedFont() const { return getVoFont(textElemTable[elem_sub_text].fontIndex)->font; }

bool VO_standard_grid::getCellData(int col, int row, const TRect& rect, TGridDrawState* state, bool forEditor) {
    // Painting passes its own state. Measuring and reading derive the state from the current cell.
    const TGridDrawState drawState = state ? *state : getGridDrawState(col, row);
    // The adjusted row is used, so measuring and GetCellText also read the top row as the first
    // data row under BlockFirstRow.
    if (!initCellDrawing(col, AdjustRowNumber(row), rect, drawState)) return false;
    cellData.forEditor = forEditor;
    // The cell data event runs before colours and fonts are resolved, so what it sets takes effect
    // in this same pass.
    invokeCellDataEvent();
    updateFontsAndColors();
    return true;
}

bool VO_standard_grid::initCellDrawing(int col, int row, const TRect& rect, TGridDrawState state) {
    cellData.initCellData(this, col, row, rect, state);
    // Uses the adjusted row, so under BlockFirstRow the highlight follows the data shown, not the
    // screen row.
    if (HighlightCurrentRow && row == GetRow() && col >= GetFixedCols()) cellData.setStateFlags(gcsHighlighted);
    return true;
}

void VO_standard_grid::invokeCellDataEvent() {
    // Checked rows are marked selected before the handler runs, so the handler can still change
    // the flag.
    if (cellData.col >= GetFixedCols() && UseChecksOptions.Contains(ucDrawSelected) && getChecks(cellData.row))
        cellData.setStateFlags(gcsSelected);
    if (viewValid && OnCellData) OnCellData(this, cellData);
    // Applied after the handler, so the handler cannot turn wrapping back on for data rows.
    if (oneLineList_ && cellData.row >= GetFixedRows())
        cellData.textFlags = (cellData.textFlags | DT_SINGLELINE | DT_END_ELLIPSIS) & ~DT_WORDBREAK;
    // The cell is composed at the top-left of the bitmap, so cellRect starts at 0,0. textRect
    // starts equal to it and OnCellTextRect may narrow it.
    cellRect = TRect(0, 0, cellData.rect.Width(), cellData.rect.Height());
    textRect = cellRect;
    // A check-box cell is read-only unless its check is enabled.
    if (cellData.hasStateFlags(gcsCheckbox)) {
        cellData.setReadOnly();
        if (cellData.checkEnabled) cellData.clearStateFlags(gcsReadOnly);
    }
}

void VO_standard_grid::updateFontsAndColors() {
    cellData.resolveColors();
    // The font goes onto the bitmap canvas, so measuring after getCellData uses the cell's own
    // font.
    cellData.applyCellFont(bitmapCanvas);
}

// ---------------------------------------------------------------- painting

void VO_standard_grid::Paint() {
    // While repainting is not allowed the paint is skipped entirely.
    if (!repaintAllowed) return;
    if (!viewValid) {
        // What bringing the view up to date invalidates is painted now.
        UpdateView();
        ValidateRect(GetHandle(), nullptr);
    }
    // Nothing is painted while the grid is rebuilding.
    if (rebuilding) return;
    if (ComponentState.Contains(csDesigning))
        TStringGrid::Paint();
    else
        customPaint();
}

void VO_standard_grid::customPaint() {
    // Four blocks are drawn: the fixed corner, the fixed rows scrolled sideways, the fixed columns
    // scrolled vertically and the data cells, each between its pixel boundaries.
    const TGridDrawInfo info = CalcDrawInfo();
    const TGridAxisDrawInfo& h = info.Horz;
    const TGridAxisDrawInfo& v = info.Vert;
    const TGridDrawState fixed{gdFixed};
    customDrawCells(0, 0, 0, 0, h.FixedBoundary, v.FixedBoundary, fixed, info);
    customDrawCells(GetLeftCol(), 0, h.FixedBoundary, 0, h.GridBoundary, v.FixedBoundary, fixed, info);
    customDrawCells(0, GetTopRow(), 0, v.FixedBoundary, h.FixedBoundary, v.GridBoundary, fixed, info);
    customDrawCells(GetLeftCol(), GetTopRow(), h.FixedBoundary, v.FixedBoundary, h.GridBoundary, v.GridBoundary,
                    TGridDrawState(), info);
    // WM_ERASEBKGND is swallowed in WndProc, so the space right of the last column and below the
    // last row is filled with the background colour here.
    if (h.GridExtent > h.GridBoundary) {
        const TRect r(h.GridBoundary, 0, h.GridExtent, v.GridBoundary);
        fillSolidRectOnCanvas(Canvas, &r, colors_->Background);
    }
    if (v.GridExtent > v.GridBoundary) {
        const TRect r(0, v.GridBoundary, h.GridExtent, v.GridExtent);
        fillSolidRectOnCanvas(Canvas, &r, colors_->Background);
    }
}

// Walks rows from ARow and columns from ACol across the pixel box. It stops at the box edge or at
// the row or column count.
void VO_standard_grid::customDrawCells(long ACol, long ARow, int StartX, int StartY, int StopX, int StopY,
                                       TGridDrawState state, const TGridDrawInfo& info) {
    const bool focused = Focused();
    const TGridRect selection = GetSelection();
    int row = static_cast<int>(ARow);
    TRect r;
    r.Top = StartY;
    while (r.Top < StopY && row < GetRowCount()) {
        const int height = GetRowHeights(row);
        // Hidden rows and columns take no pixels: the position stays where it is.
        if (height < 0) {
            ++row;
            continue;
        }
        // The bottom carries one extra pixel that is dropped when drawing and when stepping on.
        // Example: top 0, height 20, line width 1 gives a cell from 0 to 20 and a next top of 21.
        r.Bottom = r.Top + height + 1;
        int col = static_cast<int>(ACol);
        r.Left = StartX;
        while (r.Left < StopX && col < GetColCount()) {
            const int width = getColWidths(col);
            if (width < 0) {
                ++col;
                continue;
            }
            // The visibility test includes one extra pixel on the right, which is then taken back
            // before drawing.
            r.Right = r.Left + width + 1;
            const bool visible = RectVisible(Canvas, &r);
            r.Right -= 1;
            if (visible) {
                TGridDrawState cellState = state;
                if (focused && row == GetRow() && col == GetCol()) cellState << gdFocused;
                // The focus and selection flags are added per cell on top of the block's state.
                if (selection.Contains(col, row)) cellState << gdSelected;
                drawCell(col, row, TRect(r.Left, r.Top, r.Right, r.Bottom - 1), cellState);
            }
            r.Left = r.Right + info.Horz.EffectiveLineWidth;
            ++col;
        }
        r.Top = r.Bottom - 1 + info.Vert.EffectiveLineWidth;
        ++row;
    }
}

bool VO_standard_grid::drawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    // The record is prepared with the exact state this cell is drawn with.
    if (!getCellData(col, row, rect, &state, false)) return false;
    // The shared bitmap only grows, so it ends as large as the largest cell drawn.
    adjustBitmapToFitCell(rect);
    if (cellData.hasDrawParts(cell_part_background)) drawCellBackground();
    if (cellData.hasDrawParts(cell_part_text)) drawCellText();
    // The frame is painted for every cell, whatever parts are enabled.
    paint_cell_frame(bitmapCanvas, cellRect, cellData, colors_.get());
    if (cellData.hasStateFlags(gcsCheckbox)) {
        // A handler that clears defaultDrawing draws the check box itself at this origin.
        const TPoint at = checkbox_origin(cellRect, CheckboxImages.list);
        bool defaultDrawing = true;
        if (OnDrawCheckbox) OnDrawCheckbox(this, bitmapCanvas, at.X, at.Y, cellData, defaultDrawing);
        if (defaultDrawing) paint_cell_checkbox(bitmapCanvas, at, cellData, CheckboxImages);
    }
    finishCellDrawing();
    // The cell's own place. A grid that keeps the left part of a cell for itself (the header
    // button) narrows the record from the left, and that part is not painted over; a record
    // widened over its neighbours (a spanning caption) still fills only its own cell.
    TRect to = rect;
    if (cellData.rect.Left > rect.Left && cellData.rect.Left < rect.Right) to.Left = cellData.rect.Left;
    // The rect's right and bottom are inclusive, hence the +1. Example: a rect from 0 to 20 copies
    // 21 pixels.
    BitBlt(Canvas, to.Left, to.Top, to.Width() + 1, to.Height() + 1, bitmapCanvas, 0, 0, SRCCOPY);
    return true;
}

void VO_standard_grid::adjustBitmapToFitCell(const TRect& rect) {
    // The bitmap is resized only when the rect exceeds it in some direction.
    const int w = std::max(bitmap->GetWidth(), rect.Width() + 1);
    const int h = std::max(bitmap->GetHeight(), rect.Height() + 1);
    if (w != bitmap->GetWidth() || h != bitmap->GetHeight()) bitmap->SetSize(w, h);
}

// Draws the sample three times on the bitmap: in the cell font, in the cell font made bold, and in
// the sub-text font.
void VO_standard_grid::prepare_text_drawing(const UnicodeString& sample) {
    const VO_FONT& cell = *GetVoFont(0);
    const VO_FONT& sub = *getVoFont(textElemTable[elem_sub_text].fontIndex);
    for (int i = 0; i < 3; ++i) {
        const VO_FONT& font = i == 2 ? sub : cell;
        bitmapCanvas->Font->Assign(font.font);
        if (i == 1) bitmapCanvas->Font->SetStyle(bitmapCanvas->Font->GetStyle() << fsBold);
        // A text outside the bitmap would be measured but not drawn.
        const TSize size = bitmapCanvas->TextExtent(sample);
        // The width adds the font's character width, which is passed to drawUtfText as well.
        const TRect rect(0, 0, size.cx + font.charWidth, size.cy);
        adjustBitmapToFitCell(rect);
        drawUtfText(bitmapCanvas, font.charWidth, clBlack, &rect, sample, DT_SINGLELINE | DT_NOPREFIX);
    }
}

cell_paint_context VO_standard_grid::paint_context() const {
    // Bundles the colours, gradient colours and font and text element tables that the shared
    // painting functions need.
    return cell_paint_context{colors_.get(), gradientHi, gradientLo, fontTable, textElemTable};
}

void VO_standard_grid::drawCellBackground() {
    // A handler that clears defaultDrawing replaces the default background for this cell.
    if (OnCellDrawBackground) {
        bool defaultDrawing = true;
        OnCellDrawBackground(this, bitmapCanvas, cellRect, cellData, defaultDrawing);
        if (!defaultDrawing) return;
    }
    DrawCellBackGround(bitmapCanvas, cellRect, cellData);
}

void VO_standard_grid::DrawCellBackGround(TCanvas* canvas, TRect& rect, GridCellData& cell) {
    paint_cell_background(canvas, rect, cell, paint_context());
}

void VO_standard_grid::DrawGlassCellBackground(TCanvas* canvas, const TRect& rect, TColor color) {
    paint_glass_background(canvas, rect, color, colors_.get());
}

void VO_standard_grid::drawCellText() {
    // Cells of type 1 in the sort column get the sort arrow. The arrow bitmaps are loaded the
    // first time one is needed.
    if (cellData.cellType == 1 && cellData.col == sortColNumber_) {
        paint_sort_arrow(bitmapCanvas, cellRect, cellData, sortColType_, loaded_sort_arrows());
    }
    // A cell with neither text nor sub-text returns before OnCellTextRect, so that handler is not
    // called for it.
    if (cellData.text.empty() && cellData.subText.empty()) return;
    if (OnCellTextRect) OnCellTextRect(this, textRect, cellData);
    paint_cell_texts(bitmapCanvas, textRect, cellData, paint_context());
}

void VO_standard_grid::finishCellDrawing() {
    // The check mark goes only into column 0 of checked rows, and only with ucDrawCheck.
    if (cellData.col == 0 && UseChecksOptions.Contains(ucDrawCheck) && getChecks(cellData.row))
        DrawCheckSymbol(cellData.textElem, cellRect);
    // OnCellFinish runs last, after the check mark, so what it draws lands on top just before the
    // copy to the screen.
    if (OnCellFinish) OnCellFinish(this, bitmapCanvas, cellRect, cellData);
}

void VO_standard_grid::DrawCellText(TCanvas* canvas, const UnicodeString& text, const TRect& rect, TEXT_ELEM& element,
                                    long format) {
    paint_element_text(canvas, text, rect, element, fontTable, static_cast<unsigned>(format));
}

void VO_standard_grid::DrawCheckSymbol(TEXT_ELEM& element, TRect& rect) {
    // Format 0 leaves the layout to paint_element_text.
    DrawCellText(bitmapCanvas, kCheckSymbol, rect, element, 0);
}

void VO_standard_grid::DrawSumSymbol(TEXT_ELEM& element, TRect& rect) {
    DrawCellText(bitmapCanvas, kSumSymbol, rect, element, 0);
}

void VO_standard_grid::drawSelectedCellFrame() {
    paint_selected_cell_frame(bitmapCanvas, cellRect, cellData, colors_->FocusedBorder);
}

void VO_standard_grid::WMNCPaint(TMessage& Message) {
    // The base paints the frame first, and the border is drawn over it when showBorder_ is set.
    TStringGrid::WMNCPaint(Message);
    if (showBorder_) paint_grid_border(WindowCanvas(), GetWidth(), GetHeight(), colors_.get());
}
