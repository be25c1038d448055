// VO_standard_grid: selection, the current row, mouse, keyboard and wheel, link and check-box cells,
// copying a cell and the accessibility events that follow the current cell and the rows.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "components/cmpt/grids/vo_standard_grid.h"
#include "platform/vcl/clipbrd.h"
#include "platform/vcl/window_functions.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/win_events.h"
#include "platform/win/window_api.h"

// The id is row times 1000, plus the column, plus one, worked in 64 bits and then cut to 32. For
// example, column 2 of row 5 gives 5003. The +1 keeps cell (0,0) away from id 0, which is
// CHILDID_SELF.
LONG grid_child_id(int col, int row) {
    const std::int64_t id = static_cast<std::int64_t>(row) * 1000 + col + 1;
    return static_cast<LONG>(static_cast<std::uint32_t>(id));
}

// ---------------------------------------------------------------- selection

bool VO_standard_grid::SelectCell(int ACol, int ARow) {
    // MouseDown sets this flag only around the base MouseDown. A press on the current cell is
    // therefore accepted at once, with no repaint and no events.
    if (pressOnCurrentCell_ && ACol == GetCol() && ARow == GetRow()) return true;
    // Both the new row and the old row are repainted so the highlight moves from one to the other.
    if (HighlightCurrentRow) {
        InvalidateRow(ARow);
        InvalidateRow(GetRow());
    }
    return invokeOnSelectCellEvents(ACol, ARow);
}

bool VO_standard_grid::invokeOnSelectCellEvents(int col, int row) {
    // With no handler assigned, the move is allowed without filling selectCell.
    if (!OnSelectCellEx && !OnSelectCell) return true;
    if (!initCellSelecting(col, row)) return false;
    if (OnSelectCellEx) OnSelectCellEx(this, selectCell);
    // OnSelectCell sees any fields OnSelectCellEx changed, and its canSelect reference writes
    // straight back into selectCell.
    if (OnSelectCell) OnSelectCell(this, selectCell.col, selectCell.row, selectCell.canSelect);
    // The cause is reset so that a later selection which no mouse, key or wheel path marked reads
    // as none.
    selectCell.selectCause = select_cause_none;
    return selectCell.canSelect;
}

bool VO_standard_grid::initCellSelecting(int col, int row) {
    // The old position is taken from the current cell before the base moves it.
    selectCell.oldRow = GetRow();
    selectCell.oldCol = GetCol();
    selectCell.row = row;
    selectCell.col = col;
    selectCell.canSelect = true;
    selectCell.node = nullptr;
    return true;
}

void VO_standard_grid::setRow(int row) {
    // The upper bound is never below the lower one, as std::clamp requires. With one fixed row and
    // a row count of 1, both bounds are 1.
    SetRow(std::clamp(row, GetFixedRows(), std::max(GetFixedRows(), GetRowCount() - 1)));
}

void VO_standard_grid::SelectRow(int row) {
    setRow(row);
    // AdjustRowNumber paints the first data row in the top row's place while BlockFirstRow is set.
    // So, once the grid has scrolled, the current row is moved off that row.
    if (BlockFirstRow && GetRow() == GetTopRow() && GetTopRow() > GetFixedRows()) setRow(GetRow() + 1);
    // The requested row is stored, not the clamped one. MouseDown and SetCheckAdd use lastRow as
    // the start of a check series.
    lastRow = row;
    // The row goes one row above the bottom, or to the top when a single row (or none) fits.
    const int visible = GetVisibleRowCount();
    // Example: with 10 visible rows, top 5 and row 15, 15 >= 15 scrolls the top to min(15, 7) = 7.
    // Row 15 then sits second from the bottom.
    if (GetRow() >= GetTopRow() + visible) SetTopRow(std::min(GetRow(), GetRow() - visible + 2));
    notifyWinEvents(GetCol(), GetRow());
}

bool VO_standard_grid::IsCurrentRowVisible() const {
    // Counts only the scrolling rows from the top row. A current row hidden above or below them
    // reads as not visible.
    return GetTopRow() <= GetRow() && GetRow() < GetTopRow() + GetVisibleRowCount();
}

void VO_standard_grid::SetCurrentRowVisible(bool center) {
    // The view is brought up to date first so the visible row count is current.
    UpdateView();
    const int visible = GetVisibleRowCount();
    // n is the wanted offset of the current row below the top. When centring, n is half the
    // visible rows, unless every row already fits. Example: 10 visible rows, row 30 and top 5 with
    // centring give n = 5 and a top of 25.
    int n = center && visible + GetFixedRows() != GetRowCount() ? visible / 2 : visible - 1;
    n = std::max(n, 0);
    if (GetRow() - GetTopRow() > n) SetTopRow(GetRow() - n);
    // A row above the view is brought in 4 rows below the top, but the top never moves into the
    // fixed rows.
    if (GetRow() < GetTopRow()) SetTopRow(std::max(GetRow() - 4, GetFixedRows()));
}

// ---------------------------------------------------------------- what a cell holds

int VO_standard_grid::GetCellState(int col, int row) {
    // getCellData fills the shared cellData, and the check-box and link handlers below read that
    // record after this call. A cell that cannot be prepared reports state 0.
    const TRect rect(0, 0, GetColWidths(col), GetRowHeights(row));
    return getCellData(col, row, rect, nullptr, false) ? cellData.state : 0;
}

UnicodeString VO_standard_grid::GetCellText(int col, int row) {
    // The unbounded rect keeps the text from being cut to a cell size.
    return getCellData(col, row, TRect(0, 0, INT_MAX, INT_MAX), nullptr, false) ? cellData.text : UnicodeString();
}

void VO_standard_grid::CopyCellToClipboard(int col, int row) { Clipboard()->AsText = GetCellText(col, row); }

void VO_standard_grid::notifyWinEvents(int col, int row) {
    // Nothing is sent while events are switched off or before the window exists.
    if (noWinEvents || !HandleAllocated()) return;
    const LONG id = grid_child_id(col, row);
    // Selection is always reported. Focus is reported only while the grid has focus.
    NotifyWinEvent(EVENT_OBJECT_SELECTION, GetHandle(), OBJID_CLIENT, id);
    if (Focused()) NotifyWinEvent(EVENT_OBJECT_FOCUS, GetHandle(), OBJID_CLIENT, id);
}

void VO_standard_grid::notifyRowsChanged() {
    // Reports that the grid's children changed as a whole (CHILDID_SELF), not one cell.
    if (!noWinEvents && HandleAllocated()) NotifyWinEvent(EVENT_OBJECT_REORDER, GetHandle(), OBJID_CLIENT, CHILDID_SELF);
}

// Reads the live cursor position, unlike getCellFromCursor below, which uses the stored FHitTest
// point.
void VO_standard_grid::GetCellFromCursor(int& col, int& row) {
    POINT screen;
    GetCursorPos(&screen);
    const TPoint p = ScreenToClient(screen);
    MouseToCell(p.X, p.Y, col, row);
}

void VO_standard_grid::getCellFromCursor(int& col, int& row) { MouseToCell(FHitTest.X, FHitTest.Y, col, row); }

// ---------------------------------------------------------------- link, check-box and editor cells

void VO_standard_grid::InvokeCustomEditor(const GridCellData& cell) {
    // The fields are copied because cellData is overwritten by the next paint or measure before
    // the posted message arrives.
    editorCell.row = cell.row;
    editorCell.col = cell.col;
    editorCell.colId = cell.colId;
    editorCell.text = cell.text;
    editorCell.node = cell.node;
    // The message is posted, so OnCustomEditor runs later from WndProc, after the current event
    // returns. Without a window handle nothing is posted.
    if (HandleAllocated()) PostMessage(GetHandle(), MessageCustomEditor, 0, 0);
}

void VO_standard_grid::invokeOnCheckboxClickEvent(int col, int row, GridCheckboxButton button) {
    // MouseToCell yields -1 for a point outside the cells.
    if (col == -1 || row == -1) return;
    // Called only to fill cellData for the checks below; its return value is not used.
    GetCellState(col, row);
    if (cellData.hasStateFlags(gcsCheckbox) && cellData.checkEnabled && OnCheckboxClick) {
        cellData.checkButton = button;
        OnCheckboxClick(this, cellData);
    }
}

void VO_standard_grid::invokeOnLinkClickEvent(int col, int row) {
    if (col == -1 || row == -1) return;
    GetCellState(col, row);
    if (cellData.hasStateFlags(gcsLink) && OnLinkClick) OnLinkClick(this, cellData, cellData.text);
}

// Any button not listed becomes gcbOther.
GridCheckboxButton VO_standard_grid::mouseButtonToGridCheckboxButton(TMouseButton button) {
    switch (button) {
    case mbLeft: return gcbLeft;
    case mbRight: return gcbRight;
    case mbMiddle: return gcbMiddle;
    }
    return gcbOther;
}

// ---------------------------------------------------------------- mouse

void VO_standard_grid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The row before the base moves it becomes the series start used by SetCheckAdd and
    // SetCheckUpTo.
    lastRow = GetRow();
    if (OnBeforeMouseDown) OnBeforeMouseDown(this, Button, Shift, X, Y);
    int col = -1, row = -1;
    MouseToCell(X, Y, col, row);
    if (Button == mbRight) {
        // A right press on a data cell focuses it first, so the popup acts on that cell.
        if (row >= GetFixedRows() && col >= GetFixedCols()) FocusCell(col, row, true);
        // The menu is chosen per press. Data rows get dataPopupMenu_. Header rows, and row -1
        // outside the cells, get PopupMenuHead.
        TControl::SetPopupMenu(row >= GetFixedRows() ? dataPopupMenu_ : PopupMenuHead);
    }
    // MouseUp compares its row with this one and changes checks only when they match.
    mouseDownRow = row;
    const bool sizing = Sizing(X, Y);
    if (!sizing) {
        // The check-box handler takes precedence: the link handler runs only when no check-box
        // handler is assigned.
        if (OnCheckboxClick)
            invokeOnCheckboxClickEvent(col, row, mouseButtonToGridCheckboxButton(Button));
        else if (OnLinkClick)
            invokeOnLinkClickEvent(col, row);
    }
    // The cause is set before the base MouseDown so that SelectCell and the selection events it
    // triggers see a mouse selection.
    selectCell.selectCause = select_cause_mouse;
    // A press on the current cell selects nothing new: it is reported only with AlwaysSelectCell.
    const bool onCurrent = col == GetCol() && row == GetRow();
    if (AlwaysSelectCell && onCurrent) invokeOnSelectCellEvents(col, row);
    {
        // The destructor resets pressOnCurrentCell_ on any exit from the block, including an
        // exception from the base. The assignment binds the reference to the member.
        struct flag_scope {
            bool& flag;
            ~flag_scope() { flag = false; }
        } scope{pressOnCurrentCell_ = onCurrent};
        TStringGrid::MouseDown(Button, Shift, X, Y);
    }
    // Header clicks are reported after the base has handled the press, only for the left button
    // and only outside a sizing zone.
    if (!sizing && Button == mbLeft && row >= 0 && row < GetFixedRows() && OnClickHead && viewValid)
        OnClickHead(this, col, row);
}

void VO_standard_grid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The base runs first, so the current row has already moved when checks are changed.
    TStringGrid::MouseUp(Button, Shift, X, Y);
    if (useChecks_ && GetFixedCols() > 0) {
        int col = -1, row = -1;
        MouseToCell(X, Y, col, row);
        // A release on another row than the press, a right release or one outside the cells
        // changes no checks. It also returns before OnAfterMouseUp.
        if (row != mouseDownRow || Button == mbRight || row < 0 || col < 0) return;
        const bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
        // A left release without Alt on a data row changes checks when it lands in a fixed column,
        // uses Shift or Ctrl, or hits a row that is already checked. Shift takes precedence over
        // Ctrl.
        if (Button == mbLeft && !Shift.Contains(ssAlt) && row >= GetFixedRows() &&
            (col < GetFixedCols() || shift || ctrl || getChecks(row))) {
            if (shift)
                SetCheckUpTo(row);
            else if (ctrl)
                SetCheckAdd(row);
            else
                SetCheckOnly(row);
        } else if (IsChecked()) {
            // Any other release, such as a plain click in a data column of an unchecked row,
            // clears all checks when IsChecked() holds.
            ClearChecks();
        }
    }
    if (OnAfterMouseUp) OnAfterMouseUp(this, Button, Shift, X, Y);
}

void VO_standard_grid::DblClick() {
    int col = -1, row = -1;
    GetCellFromCursor(col, row);
    if (col == -1 || row == -1) return;
    // Data rows go to the base double click. The rest of this method handles only header rows.
    if (row >= GetFixedRows()) {
        TStringGrid::DblClick();
        return;
    }
    if (!viewValid) return;
    POINT screen;
    GetCursorPos(&screen);
    const TPoint p = ScreenToClient(screen);
    const TRect r = CellRect(col, row);
    if (DblClickAdjustColumnSize) {
        // A double click within 3 pixels of a column's right edge fits that column. One near the
        // left edge fits the column before it. INT_MAX measures every row.
        if (std::abs(p.X - r.Right) < 4) {
            adjustColumnSize(col, INT_MAX);
            return;
        }
        if (std::abs(p.X - r.Left) < 4) {
            adjustColumnSize(col - 1, INT_MAX);
            return;
        }
    }
    // Sizing is tested at the cursor position, so a double click on a sizing zone fires no header
    // event.
    if (OnDblClickHead && !Sizing(p.X, p.Y)) OnDblClickHead(this, col, row);
}

void VO_standard_grid::handleMouseWheel(TMessage& Message) {
    // The high word of wParam is the signed delta. The division truncates, so a delta of 60 gives
    // n = 0 and -360 gives n = -3.
    const int delta = static_cast<short>(HIWORD(Message.WParam));
    const int n = delta / WHEEL_DELTA;
    // The message is always marked handled, and WndProc never passes it to the base.
    Message.Result = 1;
    if (useWinScrolling) {
        // A single notch scrolls one line. Larger turns set the thumb position directly: n = -3
        // moves it 3 down.
        if (n == -1)
            Perform(WM_VSCROLL, SB_LINEDOWN, 0);
        else if (n == 1)
            Perform(WM_VSCROLL, SB_LINEUP, 0);
        else
            Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(GetScrollPos(SB_VERT) - n)), 0);
        return;
    }
    // The cause is set so selection events see a wheel selection.
    selectCell.selectCause = select_cause_wheel;
    // The top bit of the 32-bit wParam is the delta's sign bit. A partial notch, which gives n =
    // 0, therefore still moves one row in the wheel's direction.
    const auto signedParam = static_cast<std::int32_t>(static_cast<std::uint32_t>(Message.WParam));
    // Turning the wheel away (positive n) moves the current row up by n rows. setRow keeps the
    // result inside the data rows.
    if (n != 0)
        setRow(GetRow() - n);
    else if (signedParam > 0)
        setRow(GetRow() - 1);
    else if (signedParam < 0)
        setRow(GetRow() + 1);
    else
        setRow(GetRow());
}

// ---------------------------------------------------------------- keyboard

void VO_standard_grid::handleArrowsChangeRow(WORD& key) {
    // Right on the last column wraps to the first data column of the next row. Left on the first
    // data column wraps to the last column of the previous row. Zeroing the key keeps the base
    // from moving again.
    if (key == VK_RIGHT && GetCol() == GetColCount() - 1 && GetRow() < GetRowCount() - 1) {
        FocusCell(GetFixedCols(), GetRow() + 1, true);
        key = 0;
    } else if (key == VK_LEFT && GetCol() == GetFixedCols() && GetRow() > GetFixedRows()) {
        FocusCell(GetColCount() - 1, GetRow() - 1, true);
        key = 0;
    }
}

void VO_standard_grid::KeyDown(WORD& Key, TShiftState Shift) {
    // Runs before the base so that a zeroed key is ignored there.
    if (ArrowsChangeRow) handleArrowsChangeRow(Key);
    const bool ctrl = Shift.Contains(ssCtrl);
    // View updates are suspended around CheckAll, so checking every row leads to one update
    // instead of one per row.
    if (useChecks_ && Key == 'A' && ctrl && !Shift.Contains(ssAlt)) {
        DontUpdateView();
        CheckAll();
        UpdateView();
    }
    // Shift with Up or Down toggles the current row before the base moves to the next one.
    if (useChecks_ && (Key == VK_UP || Key == VK_DOWN) && Shift.Contains(ssShift)) SetCheckAdd(GetRow());
    if (Key == 'C' && ctrl) CopyActiveCellToClipboard();
    // Set before the base so selection events caused by this key see a key selection.
    selectCell.selectCause = select_cause_key;
    TStringGrid::KeyDown(Key, Shift);
}

void VO_standard_grid::KeyPress(char16_t& Key) {
    // Enter fires the link handler and Space the check-box handler with gcbSpace, both for the
    // current cell and both before the base sees the key.
    if (Key == u'\r' && OnLinkClick) invokeOnLinkClickEvent(GetCol(), GetRow());
    if (Key == u' ' && OnCheckboxClick) invokeOnCheckboxClickEvent(GetCol(), GetRow(), gcbSpace);
    TStringGrid::KeyPress(Key);
}
