// VO_standard_grid: row heights measured from the cells, the align column, fitted column widths,
// the sizing hit test and the window messages.
#include <algorithm>
#include <climits>

#include "components/cmpt/grids/cell_text_measure.h"
#include "components/cmpt/grids/vo_standard_grid.h"
#include "platform/vcl/scroll_bar_model.h"
#include "platform/win/win_events.h"

namespace {

// Nested calls of checkAllRowsHeight (a height change that lays the grid out again) return at once.
bool g_checking_all_rows = false;

// Used where a cell's text width must be measured without a cell size limiting it.
constexpr TRect kUnboundedRect(0, 0, INT_MAX, INT_MAX);

}  // namespace

// ---------------------------------------------------------------- align column and row heights

void VO_standard_grid::updateColsRowsSizes(int width) {
    // Clearing viewValid during the align recalculation makes the ColWidthsChanged call that
    // SetColWidths triggers return here at once, and keeps OnColSizeChanged from firing.
    if (!viewValid) return;
    viewValid = false;
    recalcAlignColSize(width);
    viewValid = true;
    // With AutoSize every row is measured and the grid height follows; otherwise only the visible
    // rows are measured.
    if (GetAutoSize())
        checkAllRowsHeight();
    else
        CheckVisibleRowsHeight();
}

void VO_standard_grid::recalcAlignColSize(int width) {
    // -1 means the client width; WM_SIZE passes the new width itself.
    if (width < 0) width = GetClientWidth();
    alignColClamped = false;
    const int align = alignColNumber_;
    // A hidden align column stays hidden: the free width is not forced on it.
    if (align < 0 || align >= GetColCount() || GetColWidths(align) == -1) return;
    // A hidden column (width -1) takes neither pixels nor a grid line.
    int used = 0;
    // Example: visible columns of 50 and 80 plus the align column, a line width of 1 and a width
    // of 300 give used = 3 + 130 = 133, so the align column gets 167.
    for (int i = 0; i < GetColCount(); ++i) {
        if (GetColWidths(i) < 0) continue;
        used += GetGridLineWidth();
        if (i != align) used += GetColWidths(i);
    }
    int w = width - used;
    // Below the minimum the column is clamped, and alignColClamped makes checkAllRowsHeight add
    // room for a scroll bar.
    if (w < AlignColMinWidth) {
        w = AlignColMinWidth;
        alignColClamped = true;
    }
    // The width is set only when it differs, so an unchanged width triggers no change
    // notification.
    if (GetColWidths(align) != w) SetColWidths(align, w);
}

bool VO_standard_grid::canCheckRowsHeight() {
    // Rows are measured only for a visible grid with auto row height and at least one row.
    if (!autoRowHeight_ || GetRowCount() <= 0 || !GetVisible()) return false;
    // An owner that is not a control does not block measuring.
    auto* owner = dynamic_cast<TControl*>(Owner());
    return owner == nullptr || owner->GetVisible();
}

int VO_standard_grid::UpdateRowHeight(int row, bool forEditor) {
    // While the view is not valid, the stored height is returned unchanged.
    if (!viewValid) return GetRowHeights(row);
    int h = GetDefaultRowHeight();
    // metering holds back RowHeightsChanged and CM_INVALIDATE while heights are set. rowsMeasured
    // reports the change once all measuring is done.
    ++metering;
    for (int c = 0; c < GetColCount(); ++c)
        if (GetColWidths(c) != -1) h = std::max(h, findRowHeight(c, row, forEditor && c == GetCol()));
    // Example: a default of 20 and a touch margin of 6 make every row at least 32 high.
    if (touchMode) h = std::max(h, GetDefaultRowHeight() + 2 * touchModeMargin);
    // The handler gets the adjusted row and has the last word on the height.
    if (OnDrawCellSetRowHeight) OnDrawCellSetRowHeight(this, AdjustRowNumber(row), h);
    const int current = GetRowHeights(row);
    // A hidden row (-1) is not resized, and rowsResized_ records that a height really changed.
    if (current != h && current != -1) {
        SetRowHeights(row, h);
        rowsResized_ = true;
    }
    --metering;
    return h;
}

int VO_standard_grid::findRowHeight(int col, int row, bool forEditor) {
    // Only the width matters here, because text wraps at the column width. The height of 1 is not
    // used for measuring.
    const TRect rect(0, 0, GetColWidths(col) + GetGridLineWidth() - 1, 1);
    ++metering;
    int h = 0;
    if (getCellData(col, row, rect, nullptr, forEditor)) {
        // The handler may narrow textRect, and calculateCellHeight wraps at that narrowed width.
        if (OnCellTextRect) OnCellTextRect(this, textRect, cellData);
        if (cellData.hasDrawParts(cell_part_text)) {
            if (!cellData.text.empty()) h = calculateCellHeight(cellData.text, cellData.textElem.fontIndex);
            if (!cellData.subText.empty()) {
                // Measured in the font the sub-text is drawn with.
                bitmapCanvas->Font->Assign(getGrayedFont());
                // The sub-text's height is added below the text's height.
                h += calculateCellHeight(cellData.subText, textElemTable[elem_sub_text].fontIndex);
            }
        }
    }
    --metering;
    return h;
}

int VO_standard_grid::calculateCellHeight(const UnicodeString& text, int fontIndex) {
    const VO_FONT& font = *getVoFont(fontIndex);
    // Empty text counts as one line plus 4 pixels.
    if (text.empty()) return font.textHeight + 4;
    const int m = measure_cell_text_height(bitmapCanvas, font.charWidth, textRect.Right - textRect.Left,
                                           cellData.textFlags, text);
    // A measure below one line is raised to one line plus 4. Example: textHeight 16 and m 12 give
    // 20. A font with textHeight 0 returns m as measured.
    if (font.textHeight > 0 && m / font.textHeight < 1) return font.textHeight + 4;
    return m;
}

int VO_standard_grid::calculateCellWidth(const UnicodeString& text, int fontIndex) {
    const int margin = getVoFont(fontIndex)->charWidth;
    // The font's character width is added as a margin.
    return measure_cell_text_width(bitmapCanvas, cellData.textFlags, text) + margin;
}

int VO_standard_grid::CalcCellHeight(GRID_CELL_TYPE type, int width, long format, const UnicodeString& text) {
    return CalcCellHeight(GetVoFont(type), width, format, text);
}

int VO_standard_grid::CalcCellHeight(VO_FONT* font, int width, long format, const UnicodeString& text) {
    bitmapCanvas->Font->Assign(font->font);
    unsigned flags = static_cast<unsigned>(format);
    // oneLineList_ forces one line here too, matching how invokeCellDataEvent lays out data rows.
    if (oneLineList_) flags = (flags | DT_SINGLELINE) & ~DT_WORDBREAK;
    return measure_cell_text_height(bitmapCanvas, font->charWidth, width, flags, text);
}

int VO_standard_grid::CalcCellWidth(GRID_CELL_TYPE type, const UnicodeString& text, bool plusTen, bool plusMargin) {
    return CalcCellWidth(GetVoFont(type), text, plusTen, plusMargin);
}

int VO_standard_grid::CalcCellWidth(VO_FONT* font, const UnicodeString& text, bool plusTen, bool plusMargin) {
    bitmapCanvas->Font->Assign(font->font);
    int w = measure_cell_text_width(bitmapCanvas, 0, text);
    if (plusMargin) w += font->charWidth;
    // Ten pixels are added only to non-empty text.
    if (plusTen && !text.empty()) w += 10;
    return w;
}

void VO_standard_grid::SetDefaultRowHeight() {
    // The default height is one line of the sample in the cell font, measured at a width of 1000.
    const int h = CalcCellHeight(GRID_CELL_TYPE{0}, 1000, 0, u"Mg");
    if (GetDefaultRowHeight() != h) SetDefaultRowHeight(h);
}

void VO_standard_grid::CheckVisibleRowsHeight() {
    if (!canCheckRowsHeight()) return;
    for (int i = 0; i < GetFixedRows(); ++i) UpdateRowHeight(i, false);
    // Measures the fixed rows, then the visible rows plus one partly shown row, without going past
    // the row count.
    for (int i = GetTopRow(); i < GetTopRow() + GetVisibleRowCount() + 1 && i < GetRowCount(); ++i)
        UpdateRowHeight(i, false);
    rowsMeasured();
}

void VO_standard_grid::rowsMeasured() {
    // Heights change silently while they are measured; once done, the framework hears of them
    // once (the scroll bars follow the new extent), and the grid repaints.
    if (rowsResized_ && metering == 0 && !rebuilding) {
        rowsResized_ = false;
        TStringGrid::RowHeightsChanged();
    }
    Invalidate();
}

void VO_standard_grid::checkAllRowsHeight() {
    // The guard makes a nested call return at once; it is cleared at the end.
    if (g_checking_all_rows) return;
    g_checking_all_rows = true;
    int sum = 0;
    if (canCheckRowsHeight()) {
        for (int i = 0; i < GetRowCount(); ++i) {
            UpdateRowHeight(i, false);
            // A hidden row takes no pixels.
            if (GetRowHeights(i) != -1) sum += GetRowHeights(i) + GetGridLineWidth();
        }
        // OnRowSizeChanged fires only when rows were actually measured.
        if (OnRowSizeChanged) OnRowSizeChanged(this);
    }
    // With AutoSize outside the designer, the grid takes the summed height plus 2. Example: three
    // rows of 20 with a line width of 1 give 65. A clamped align column adds kScrollBarSize.
    if (!GetAutoSize() || ComponentState.Contains(csDesigning)) {
        rowsMeasured();
    } else {
        if (alignColClamped) sum += kScrollBarSize;
        SetHeight(sum + 2);
    }
    g_checking_all_rows = false;
}

// ---------------------------------------------------------------- column widths

void VO_standard_grid::setColWidths(int col, int width) {
    // A width given for the align column becomes its minimum, because recalcAlignColSize decides
    // its actual width. Widths below -1 become -1, which hides the column.
    if (col == alignColNumber_) AlignColMinWidth = width;
    SetColWidths(col, std::max(width, -1));
}

int VO_standard_grid::GetCellTextWidth(int col, int row) {
    ++metering;
    int w = 0;
    if (getCellData(col, row, kUnboundedRect, nullptr, false)) {
        if (OnCellTextRect) OnCellTextRect(this, textRect, cellData);
        // Spanning cells are not counted, so a caption spread over several columns does not widen
        // one of them.
        if (cellData.hasDrawParts(cell_part_text) && !cellData.hasStateFlags(gcsSpan)) {
            if (!cellData.text.empty()) w = calculateCellWidth(cellData.text, cellData.textElem.fontIndex);
            if (!cellData.subText.empty()) {
                bitmapCanvas->Font->Assign(getGrayedFont());
                w = std::max(w, calculateCellWidth(cellData.subText, textElemTable[elem_sub_text].fontIndex));
            }
        }
    }
    --metering;
    // textRect.Left adds any left indent that OnCellTextRect set.
    return w + textRect.Left;
}

int VO_standard_grid::getCellsMaxWidth(int col, int maxRows) {
    int w = minColumnWidth;
    // A maxRows of 0 measures every row. Fixed rows are included, so header captions count toward
    // the width.
    const int n = maxRows != 0 ? std::min(maxRows, GetRowCount()) : GetRowCount();
    for (int i = 0; i < n; ++i) w = std::max(w, GetCellTextWidth(col, i));
    return w + GetGridLineWidth();
}

int VO_standard_grid::getNearestVisibleColumn(int col) const {
    int c = col;
    while (GetColWidths(c) == -1 && c - 1 >= GetFixedCols()) --c;
    return c;
}

void VO_standard_grid::adjustColumnSize(int col, int maxRows) {
    const int c = getNearestVisibleColumn(col);
    // The align column, fixed columns and columns past the count are never fitted.
    if (c != alignColNumber_ && c >= GetFixedCols() && c < GetColCount()) setColWidths(c, getCellsMaxWidth(c, maxRows));
}

int VO_standard_grid::get_some_cols_width(int from, int to) const {
    int w = 0;
    // Each column from from up to, but not including, to adds its width plus one grid line.
    for (int i = from; i < to; ++i) w += GetColWidths(i) + GetGridLineWidth();
    return w;
}

int VO_standard_grid::get_some_rows_height(int from, int to) const {
    int h = 0;
    for (int i = from; i < to; ++i) h += GetRowHeights(i) + GetGridLineWidth();
    return h;
}

// ---------------------------------------------------------------- notifications of the base

void VO_standard_grid::ColWidthsChanged() {
    updateColsRowsSizes(-1);
    // OnColSizeChanged fires only while the user is dragging a column edge.
    if (viewValid && GetGridState() == gsColSizing && OnColSizeChanged) OnColSizeChanged(this);
    TStringGrid::ColWidthsChanged();
}

void VO_standard_grid::RowHeightsChanged() {
    // Held back while measuring or rebuilding; rowsMeasured reports the change afterwards.
    if (metering == 0 && !rebuilding) TStringGrid::RowHeightsChanged();
}

void VO_standard_grid::TopLeftChanged() {
    TStringGrid::TopLeftChanged();
    // Rows scrolled into view are measured.
    CheckVisibleRowsHeight();
}

void VO_standard_grid::SizeChanged(int OldColCount, int OldRowCount) {
    TStringGrid::SizeChanged(OldColCount, OldRowCount);
    const int rows = GetRowCount();
    // The bit array grows with the row count and never shrinks.
    if (useChecks_ && rows > checks->GetSize()) checks->SetSize(rows);
    // Rows that went away take their checks with them (the bits themselves stay).
    for (int i = rows; i < OldRowCount && i < checks->GetSize(); ++i)
        if (checks->Get(i)) {
            checks->Set(i, false);
            // checkCount loses one for each cleared bit, so it keeps matching the set bits.
            --checkCount;
        }
    updateColsRowsSizes(-1);
    notifyRowsChanged();
}

// ---------------------------------------------------------------- sizing hit test

int VO_standard_grid::SizingZone() const { return touchMode ? 17 : 7; }

// ---------------------------------------------------------------- window messages

void VO_standard_grid::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SIZE:
        // The low word of LParam is the new client width, and the align column is fitted to it.
        if (repaintAllowed) updateColsRowsSizes(LOWORD(Message.LParam));
        break;
    // Focus gain is reported to accessibility for the current cell's child id, and the message
    // then goes on to the base.
    case WM_SETFOCUS:
        // The framework's enter and exit notifications fire OnEnter and OnExit, once each.
        NotifyWinEvent(EVENT_OBJECT_FOCUS, GetHandle(), OBJID_CLIENT, grid_child_id(GetCol(), GetRow()));
        break;
    // The background is never erased, which avoids flicker; customPaint fills the areas no cell
    // covers.
    case WM_ERASEBKGND: Message.Result = 1; return;
    case WM_MOUSEWHEEL: handleMouseWheel(Message); return;
    case CM_ENABLEDCHANGED: Invalidate(); break;
    // A font change repaints and does not reach the base.
    case CM_FONTCHANGED: Invalidate(); return;
    case CM_INVALIDATE:
        // Invalidation requests made while rows are measured are dropped; rowsMeasured invalidates
        // once afterwards.
        if (metering > 0) return;
        break;
    default:
        // This is the message InvokeCustomEditor posted; the handler gets the record copied there.
        if (Message.Msg == MessageCustomEditor && OnCustomEditor) OnCustomEditor(this, editorCell);
        break;
    }
    TStringGrid::WndProc(Message);
}
