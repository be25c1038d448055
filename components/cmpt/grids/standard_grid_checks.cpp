// VO_standard_grid: row checks, one bit per row beside the framework's selection. checkCount is the
// number of checked rows: it moves only when a bit really changes.
#include <algorithm>

#include "components/cmpt/grids/vo_standard_grid.h"

// Returns false when checks are off or the row lies outside the bit array, so any out-of-range row
// reads as unchecked.
bool VO_standard_grid::getChecks(int row) {
    return useChecks_ && row >= 0 && row < checks->GetSize() && checks->Get(row);
}

// Does nothing while checks are off. Otherwise it goes through checkRow, so checkCount and
// OnCheckRowChanged stay in step with the bit.
void VO_standard_grid::setChecks(int row, bool value) {
    if (useChecks_) checkRow(row, value);
}

// Returns false for a row outside the array. It also returns false when OnCheckChanged is assigned
// and the row already has the wanted state. In every other case it fires OnCheckRowChanged with
// the old state and repaints the row, even if the bit did not change.
bool VO_standard_grid::checkRow(int row, bool value) {
    if (row < 0 || row >= checks->GetSize()) return false;
    const bool old = checks->Get(row);
    if (OnCheckChanged && getChecks(row) == value) return false;
    if (old != value) {
        checks->Set(row, value);
        checkCount += value ? 1 : -1;
    }
    if (OnCheckRowChanged) OnCheckRowChanged(this, row, old);
    InvalidateRow(row);
    return true;
}

void VO_standard_grid::CheckAll() {
    bool any = false;
    // checkRow is placed before the || so that it runs for every row. CheckAll skips the fixed
    // rows, while ClearChecks below starts at row 0.
    for (int i = GetFixedRows(); i < GetRowCount(); ++i) any = checkRow(i, true) || any;
    if (any && OnCheckChanged) OnCheckChanged(this, TRange{0, GetRowCount() - 1});
}

void VO_standard_grid::ClearChecks() {
    bool any = false;
    for (int i = 0; i < GetRowCount(); ++i) any = checkRow(i, false) || any;
    if (any && OnCheckChanged) OnCheckChanged(this, TRange{0, GetRowCount() - 1});
}

void VO_standard_grid::SetCheckAdd(int row) {
    if (extendedCheckMode && checkCount == 0) {
        // The series starts at lastRow, or at the clicked row when lastRow is 0. A start that
        // falls in the fixed rows is not toggled.
        const int a = lastRow != 0 ? lastRow : row;
        anchorRow = a;
        if (a >= GetFixedRows()) checkRow(a, !getChecks(a));
    }
    toggle_check(row);
}

void VO_standard_grid::toggle_check(int row) {
    checkRow(row, !getChecks(row));
    // The range holds only this row. The row handler has already fired for it inside checkRow.
    if (useChecks_ && OnCheckChanged) OnCheckChanged(this, TRange{row, row});
    if (extendedCheckMode) {
        setRow(row);
        lastRow = row;
    }
}

void VO_standard_grid::SetCheckUpTo(int row) {
    // Example: anchor 3 and row 6 check rows 3 to 6 and report the range 4 to 6. Going the other
    // way, anchor 6 and row 3 report the range 3 to 5.
    if (checkCount == 0) anchorRow = lastRow != 0 ? lastRow : row;
    anchorRow = std::max(anchorRow, GetFixedRows());
    TRange range;
    if (anchorRow < row) {
        for (int i = anchorRow; i <= row; ++i) checkRow(i, true);
        range = TRange{anchorRow + 1, row};
    } else {
        for (int i = anchorRow; i >= row; --i) checkRow(i, true);
        range = TRange{row, anchorRow - 1};
    }
    if (useChecks_ && OnCheckChanged) OnCheckChanged(this, range);
    setRow(row);
}

void VO_standard_grid::SetCheckOnly(int row) {
    ClearChecks();
    anchorRow = row;
    // Exactly this row: the extended mode's series start (the last row) is not toggled here.
    toggle_check(row);
    setRow(row);
}
