// The column grid's widths, hidden columns and rows, fixed columns, column moves and defaults.
#include <algorithm>

#include "components/cmpt/controls/vo_grid_capability.h"
#include "components/cmpt/grids/vo_column_grid.h"
#include "platform/rtl/exceptions.h"

namespace {
// Clears the grid's view-valid flag for a scope and puts the old value back.
class view_invalid_scope {
public:
    // The constructor goes through setValidData(false), but the destructor writes viewValid back
    // directly. While a scope lives, setColWidths stores no config and ColWidthsChanged neither
    // clamps nor writes.
    explicit view_invalid_scope(VO_standard_grid* g) : grid(g), saved(g->viewValid) { grid->setValidData(false); }
    ~view_invalid_scope() { grid->viewValid = saved; }
    view_invalid_scope(const view_invalid_scope&) = delete;
    view_invalid_scope& operator=(const view_invalid_scope&) = delete;

private:
    VO_standard_grid* grid;
    bool saved;
};

size_t at(int i) { return static_cast<size_t>(i); }
}  // namespace

// ---------------------------------------------------------------- widths and visibility

void VO_column_grid::setColWidths(int pos, int w) {
    // Takes a position, not an id. Nothing happens when the width equals the stored one. The store
    // is written only while the view is valid, so bulk changes made inside a view_invalid_scope do
    // not write once per column.
    const int id = get_col_id(pos);
    if (id < 0 || id >= static_cast<int>(widthById.size()) || w == widthById[at(id)]) return;
    set_width(id, w);
    if (viewValid) WriteColumnsToConfig();
}

// Works by id. widthById always takes the new width. For the active alignment column only
// AlignColMinWidth changes, and its shown width is left to recalcAlignColSize. Exceptions from
// SetColWidths are swallowed, so the stored width stays even when the grid refused it.
void VO_column_grid::set_width(int id, int w) {
    if (id < 0 || id >= static_cast<int>(widthById.size())) return;
    view_invalid_scope scope(this);
    widthById[at(id)] = w;
    if (id == getAlignColId() && id >= 0) {
        AlignColMinWidth = w;
        return;
    }
    try {
        SetColWidths(get_col_nr(id), w);
    } catch (const Exception&) {
    }
}

// A column is hidden when its width is -1. An id that maps to no position also counts as hidden.
bool VO_column_grid::getColHidden(int id) const {
    const int pos = get_col_nr(id);
    return pos < 0 || pos >= GetColCount() || GetColWidths(pos) == -1;
}

// The shown width is saved into widthById before hiding, so showing the column again restores it.
// Example: a column 120 wide is hidden, widthById keeps 120 and the width becomes -1; shown again,
// it returns to 120. setFixedCols is re-run because the first shown position may have moved.
// ColWidthsChanged runs after the scope ends, with viewValid back in place.
void VO_column_grid::setColHidden(int id, bool hide) {
    {
        view_invalid_scope scope(this);
        const int pos = get_col_nr(id);
        if (pos >= 0 && pos < GetColCount() && id >= 0 && id < static_cast<int>(widthById.size())) {
            if (GetColWidths(pos) != -1) widthById[at(id)] = GetColWidths(pos);
            try {
                SetColWidths(pos, hide ? -1 : widthById[at(id)]);
            } catch (const Exception&) {
            }
        }
        setFixedCols(fixedCols_);
    }
    VO_editors_grid::ColWidthsChanged();
}

// A row shown again gets the default row height, not the height it had before it was hidden.
void VO_column_grid::setRowHidden(int row, bool hide) {
    {
        view_invalid_scope scope(this);
        SetRowHeights(row, hide ? -1 : GetDefaultRowHeight());
    }
    VO_editors_grid::RowHeightsChanged();
}

// The column is hidden even when id is outside Columns. It is always marked Disabled, and it is
// made invisible, which drops it from the column dialog's list, only when hide is true.
void VO_column_grid::ColDisable(int id, bool hide) {
    setColHidden(id, hide);
    if (id < 0 || id >= Columns->Count()) return;
    VO_column* c = Columns->Items(id);
    c->Disabled = true;
    c->Hidden = hide;
    if (hide) c->setVisible(false);
}

// Only a column that ColDisable marked Disabled is changed; any other column is left alone.
void VO_column_grid::ColEnable(int id, bool hide) {
    if (id < 0 || id >= Columns->Count()) return;
    VO_column* c = Columns->Items(id);
    if (!c->Disabled) return;
    setColHidden(id, hide);
    c->Disabled = false;
    c->Hidden = hide;
    c->setVisible(true);
}

// ---------------------------------------------------------------- editors by column id

TWinControl* VO_column_grid::getColEditors(int id) const {
    const int pos = get_col_nr(id);
    return pos < 0 ? nullptr : VO_editors_grid::getColEditors(pos);
}

void VO_column_grid::setColEditors(int id, TWinControl* editor) { VO_editors_grid::setColEditors(get_col_nr(id), editor); }

// Slots are indexed by column id, for ids 0 to GetColCount()-1, so restoreColEditors can put each
// editor back at its column's new position.
void VO_column_grid::saveColEditors(std::vector<TWinControl*>& out) const {
    out.assign(at(GetColCount()), nullptr);
    for (int id = 0; id < GetColCount(); ++id) out[at(id)] = getColEditors(id);
}

void VO_column_grid::restoreColEditors(const std::vector<TWinControl*>& in) {
    // Every slot is emptied first, so an editor that moved is not let go by the slot it left.
    for (int p = 0; p < GetColCount(); ++p) VO_editors_grid::setColEditors(p, nullptr);
    for (int id = 0; id < static_cast<int>(in.size()); ++id) setColEditors(id, in[at(id)]);
}

// OnGetEditor receives the column id rather than the position and may replace the editor. An
// editor whose capability points to another grid is rebound to this one.
TWinControl* VO_column_grid::getEditorForCell(int col, int row) {
    TWinControl* editor = VO_editors_grid::getEditorForCell(col, row);
    if (!OnGetEditor) return editor;
    OnGetEditor(this, get_col_id(col), row, editor);
    if (VO_grid_capability* capability = getGridCapability(editor); capability && capability->get_grid() != static_cast<grid_editor_host*>(this))
        capability->set_grid(this);
    return editor;
}

// ---------------------------------------------------------------- fixed columns

void VO_column_grid::setFixedCols(int n) {
    // fixedCols_ keeps the requested count. After initialisation, the fixed count becomes the
    // first shown position at or after n. Example: with n = 1 and positions 1 and 2 hidden,
    // SetFixedCols(3). If every column from n on is hidden, the fixed count stays as it was.
    fixedCols_ = n;
    if (!initialized) {
        SetFixedCols(n);
        return;
    }
    for (int p = n; p < GetColCount(); ++p)
        if (GetColWidths(p) != -1) {
            SetFixedCols(p);
            return;
        }
}

// True only when the fixed columns end right after the alignment column and that column is not the
// last visible one.
bool VO_column_grid::getAlignColFixed() const {
    if (!initialized) return false;
    const int pos = get_col_nr(initData.AlignColId);
    return pos >= 0 && pos + 1 == GetFixedCols() && GetLastVisibleCol(-1) != pos;
}

// Fixing up to the alignment column needs at least one column after it; otherwise the declared
// initData.FixedCols is used.
void VO_column_grid::setAlignColFixed(bool on) {
    if (!initialized) return;
    const int pos = get_col_nr(initData.AlignColId);
    if (on && pos >= 0 && pos + 1 < GetColCount())
        SetFixedCols(pos + 1);
    else
        SetFixedCols(initData.FixedCols);
}

// ---------------------------------------------------------------- moves and defaults

void VO_column_grid::ExchangeColumns(int p1, int p2, bool swapWidths) {
    // The alignment, sort and fixed state is captured before the swap and applied again after
    // repaint is allowed. This is because setAlignColNumber(-1) and the position change would
    // otherwise leave these pointing at the wrong positions.
    const int n = GetColCount();
    if (p1 < 0 || p2 < 0 || p1 >= n || p2 >= n || !initialized) return;
    const int alignId = getAlignColId();
    const int sortId = getSortColId();
    const bool alignFixed = getAlignColFixed();
    const int fixed = fixedCols_;
    {
        view_invalid_scope scope(this);
        DenyRepaint();
        setAlignColNumber(-1);
        std::swap(colIdAt[at(p1)], colIdAt[at(p2)]);
        // After the first swap, colIdAt[p1] holds the id that was at p2. Swapping the colPosOf
        // entries of those two ids keeps colPosOf the inverse of colIdAt.
        std::swap(colPosOf[at(colIdAt[at(p1)])], colPosOf[at(colIdAt[at(p2)])]);
        TWinControl* e1 = VO_editors_grid::getColEditors(p1);
        TWinControl* e2 = VO_editors_grid::getColEditors(p2);
        // Both slots are emptied before either is set, as in restoreColEditors.
        VO_editors_grid::setColEditors(p1, nullptr);
        VO_editors_grid::setColEditors(p2, nullptr);
        VO_editors_grid::setColEditors(p1, e2);
        VO_editors_grid::setColEditors(p2, e1);
        if (swapWidths) {
            const int w1 = GetColWidths(p1);
            SetColWidths(p1, GetColWidths(p2));
            SetColWidths(p2, w1);
            if (alignId >= 0) SetColWidths(get_col_nr(alignId), AlignColMinWidth);
        }
        setSortColNumber(get_col_nr(sortId));
    }
    AllowRepaint();
    setFixedCols(fixed);
    setAlignColId(alignId);
    setAlignColFixed(alignFixed);
}

// After the base grid has moved the column, repeated exchanges shift the id mapping to match.
// Example: ids a b c d, From 1, To 3: exchange(1,3) gives a d c b, then exchange(1,2) gives a c d
// b. Widths are not swapped because the base move already carried them.
void VO_column_grid::ColumnMoved(int FromIndex, int ToIndex) {
    VO_editors_grid::ColumnMoved(FromIndex, ToIndex);
    const int step = ToIndex < FromIndex ? 1 : -1;
    for (int q = ToIndex; q != FromIndex; q += step) ExchangeColumns(FromIndex, q, false);
}

// Positions go back to identity order with declared widths and hidden flags. Editors are taken by
// id before the reset and put back by id after it. Positions beyond Columns keep the identity
// mapping but get no width.
void VO_column_grid::set_to_default() {
    std::vector<TWinControl*> editors;
    saveColEditors(editors);
    const int sortId = getSortColId();
    const int alignId = initData.AlignColId;
    {
        view_invalid_scope scope(this);
        DenyRepaint();
        setAlignColNumber(-1);
        for (int p = 0; p < GetColCount(); ++p) {
            colPosOf[at(p)] = p;
            colIdAt[at(p)] = p;
        }
        restoreColEditors(editors);
        for (int p = 0; p < GetColCount(); ++p) {
            if (p >= Columns->Count()) continue;
            const VO_column* c = Columns->Items(p);
            SetColWidths(p, c->Width);
            widthById[at(p)] = c->Width;
            if (c->Hidden) setColHidden(p, true);
        }
        setSortColNumber(get_col_nr(sortId));
        if (alignId >= 0) SetColWidths(get_col_nr(alignId), AlignColMinWidth);
    }
    AllowRepaint();
    setAlignColId(alignId);
    if (alignId >= 0 && alignId < Columns->Count()) AlignColMinWidth = Columns->Items(alignId)->Width;
    setFixedCols(fixedCols_);
}

// ---------------------------------------------------------------- sizing

void VO_column_grid::recalcAlignColSize(int width) {
    // The grid's own sharing runs only when getAlignColId() is below -1; any other value goes to
    // the base class. Line widths and the widths of non-Align columns are taken off the client
    // width. Example: 4 columns with line width 1, non-Align widths 100 and 150, client width 600:
    // rest = 600 - 254 = 346, shared by two Align columns as 173 and 173.
    if (getAlignColId() >= -1) {
        VO_editors_grid::recalcAlignColSize(width);
        return;
    }
    int fixedSum = GetColCount() * GetGridLineWidth();
    std::vector<int> list;
    for (int p = 0; p < Columns->Count() && p < GetColCount(); ++p) {
        const int id = get_col_id(p);
        if (id >= 0 && !Columns->Items(id)->Align)
            fixedSum += GetColWidths(p);
        else if (GetColWidths(p) != -1)
            list.push_back(p);
    }
    if (list.empty()) return;
    if (width < 0) width = GetClientWidth();
    int rest = width - fixedSum;
    const int n = static_cast<int>(list.size());
    const int share = std::max(rest / n, AlignColMinWidth);
    for (int i = 0; i + 1 < n; ++i) {
        SetColWidths(list[at(i)], share);
        rest -= share;
    }
    // The last column takes the remainder, so an odd rest is not lost: a rest of 347 gives 173 and
    // 174. It never gets less than AlignColMinWidth.
    SetColWidths(list.back(), std::max(rest, AlignColMinWidth));
}

// Runs only with a valid view. Shown widths below minColumnWidth are raised, and every shown width
// is recorded by id. Hidden columns (-1) are skipped, so widthById keeps the width to restore them
// with.
void VO_column_grid::ColWidthsChanged() {
    VO_editors_grid::ColWidthsChanged();
    if (!viewValid) return;
    for (int p = 0; p < GetColCount(); ++p) {
        const int w = GetColWidths(p);
        if (w == -1) continue;
        if (w < minColumnWidth) SetColWidths(p, minColumnWidth);
        const int id = get_col_id(p);
        if (id >= 0 && id < static_cast<int>(widthById.size())) widthById[at(id)] = GetColWidths(p);
    }
    WriteColumnsToConfig();
}
