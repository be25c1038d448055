// The column grid's selection and arrow keys over hidden columns and rows, its cell record and
// the default colours of a grid.
#include <algorithm>

#include "components/cmpt/grids/vo_column_grid.h"

// SelectCell treats a width of -1 as a hidden column and a height of -1 as a hidden row. Row
// select skips the column test. Only a visible cell is reported and passed to the base class; for
// a hidden row or column the selection is refused and the move goes on one cell further.
bool VO_column_grid::SelectCell(int ACol, int ARow) {
    if (GetColWidths(ACol) != -1 || GetOptions().Contains(goRowSelect)) {
        if (GetRowHeights(ARow) != -1) {
            notifyWinEvents(ACol, ARow);
            return VO_editors_grid::SelectCell(ACol, ARow);
        }
        // The step follows the direction of travel and stops short of the fixed rows and the last
        // row. For example, with the current row at 5 and hidden row 4 asked for, the move goes to
        // row 3; a hidden first or last row just refuses.
        if (ARow < GetRow() && ARow > GetFixedRows())
            MoveColRow(ACol, ARow - 1, true, true);
        else if (ARow > GetRow() && ARow < GetRowCount() - 1)
            MoveColRow(ACol, ARow + 1, true, true);
        return false;
    }
    step_over_hidden_col(ACol, ARow);
    return false;
}

// Picks the next cell in the direction of travel, wrapping between rows. Moving left from the
// first scrollable column goes to the last visible column of the row above, or to the first
// visible column on the first scrollable row. Moving onto the last column goes to the first
// visible column of the next row, or to the last visible column on the last row.
void VO_column_grid::step_over_hidden_col(int col, int row) {
    const int last = GetColCount() - 1;
    int c = col;
    int r = row;
    if (col < GetCol()) {
        if (col == GetFixedCols()) {
            if (row == GetFixedRows()) {
                c = GetFirstVisibleCol(-1);
            } else {
                c = GetLastVisibleCol(-1);
                r = row - 1;
            }
        } else {
            c = col - 1;
        }
    } else if (col == last) {
        if (row >= GetRowCount() - 1) {
            c = GetLastVisibleCol(-1);
        } else {
            c = GetFirstVisibleCol(-1);
            r = row + 1;
        }
    } else {
        c = col + 1;
    }
    r = std::min(r, GetRowCount() - 1);
    // When the step lands back on the cell asked for, there is nowhere else to go, so nothing
    // moves.
    if (c == col && r == row) return;
    MoveColRow(c, r, true, true);
}

// Arrow keys wrap at the visible edges: Right on the last visible column goes to the next row, and
// Left on the first visible column goes to the row above but never into the fixed rows. Zeroing
// the key keeps the default handling from moving again.
void VO_column_grid::handleArrowsChangeRow(WORD& key) {
    const int col = GetCol();
    const int row = GetRow();
    if (key == VK_RIGHT && col == GetLastVisibleCol(-1) && row < GetRowCount() - 1) {
        FocusCell(GetFirstVisibleCol(-1), row + 1, true);
        key = 0;
    } else if (key == VK_LEFT && col == GetFirstVisibleCol(-1) && row > GetFixedRows()) {
        FocusCell(GetLastVisibleCol(-1), row - 1, true);
        key = 0;
    }
}

bool VO_column_grid::invokeOnSelectCellEvents(int col, int row) {
    // Both column ids are recorded before the base events run, so their handlers can read them.
    selectCell.oldColId = getCurrentColId();
    selectCell.colId = get_col_id(col);
    return VO_editors_grid::invokeOnSelectCellEvents(col, row);
}

bool VO_column_grid::initCellDrawing(int col, int row, const TRect& rect, TGridDrawState state) {
    // Hidden cells are never drawn. Before the grid is initialized, drawing goes ahead without any
    // column data.
    if (GetColWidths(col) == -1 || GetRowHeights(row) == -1) return false;
    if (!VO_editors_grid::initCellDrawing(col, row, rect, state)) return false;
    if (!initialized) return true;
    cellData.colId = get_col_id(col);
    if (row == 0) {
        cellData.cellType = 1;
        cellData.setTextFlags(DT_CENTER | DT_VCENTER);
        // The id is range-checked, so a header cell without a matching column keeps its text.
        if (cellData.colId >= 0 && cellData.colId < Columns->Count()) cellData.text = Columns->Items(cellData.colId)->Caption;
    }
    // The corner cell leaves room for the button: its left edge moves right by ButtonWidth + 1.
    if (col == 0 && row == 0 && ShowButtonAndMenu) cellData.rect.Left += ButtonWidth + 1;
    return true;
}

// Draws nothing: a temporary cell record for cell (0, 0) with an empty rect, fixed or not,
// resolves its colours and copies out its text element.
void VO_column_grid::get_default_colors(VO_standard_grid* grid, bool fixed, TEXT_ELEM& out) {
    GridCellData cell;
    TGridDrawState state;
    if (fixed) state << gdFixed;
    cell.initCellData(grid, 0, 0, TRect(), state);
    cell.resolveColors();
    out = cell.textElem;
}
