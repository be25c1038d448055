/*
 * Exposes a grid to Windows accessibility as a table whose children are cells, or rows when the
 * grid selects whole rows. A child ID packs a cell as row * 1000 + column + 1, with 0 for the grid
 * itself, and every method decodes IDs the same way. grid_accessible_owner creates the object on
 * the first WM_GETOBJECT for the client area and keeps its window attached. When destroyed it
 * disconnects the object, so calls that still arrive find no grid.
 */
#include "components/cmpt/grids/grid_accessible.h"

#include <algorithm>
#include <climits>

#include "platform/rtl/sysutils.h"
#include "platform/win/win_events.h"

namespace VO {

namespace {
constexpr int kIdsPerRow = 1000;
}

int GridAccessible::named_columns(int colCount) { return std::clamp(colCount, 0, kIdsPerRow); }

// Rows are capped so the largest ID stays within INT_MAX: (INT_MAX - 1000) / 1000 is 2147482, and
// the last row, 2147481, gives at most 2147481 * 1000 + 999 + 1 = 2147482000.
int GridAccessible::named_rows(int rowCount) { return std::clamp(rowCount, 0, (INT_MAX - kIdsPerRow) / kIdsPerRow); }

GridAccessible::GridAccessible(accessible_grid* g) : grid(g) { attachWindow(g->accessible_window()); }

Accessible* GridAccessible::createClone() { return grid ? new GridAccessible(grid) : nullptr; }

int GridAccessible::getChildCount() {
    if (!grid) return 0;
    const long long cells = static_cast<long long>(named_rows(grid->accessible_row_count())) *
                            named_columns(grid->accessible_col_count());
    return static_cast<int>(std::min<long long>(cells, INT_MAX));
}

bool GridAccessible::isValidChild(int childId) {
    if (childId == 0) return true;
    if (childId < 0 || !grid) return false;
    const int row = (childId - 1) / kIdsPerRow, col = (childId - 1) % kIdsPerRow;
    return col < named_columns(grid->accessible_col_count()) && row < named_rows(grid->accessible_row_count());
}

int GridAccessible::childIdAt(int index) {
    // cols is at least 1, so an empty or disconnected grid does not divide by zero; with five
    // columns, index 7 is row 1, column 2, ID 1003.
    const int cols = std::max(1, named_columns(grid ? grid->accessible_col_count() : 0));
    return (index / cols) * kIdsPerRow + index % cols + 1;
}

BSTR GridAccessible::getChildName(int childId) {
    if (!grid) return nullptr;
    if (childId == 0) return SysAllocString(grid->accessible_id().c_str());
    const int row = (childId - 1) / kIdsPerRow;
    UnicodeString name;
    if (grid->accessible_row_select()) {
        const int cols = grid->accessible_col_count();
        for (int i = 0; i < cols; ++i) name += u"\n- " + grid->accessible_cell_text(i, row);
        return SysAllocString(name.c_str());
    }
    const int col = (childId - 1) % kIdsPerRow;
    name = grid->accessible_cell_text(col, row);
    const int current = grid->accessible_col();
    // The caption of the child's column goes before only the first name asked for after the grid's
    // current column changes, and only when that caption is not blank.
    if (current != lastCol) {
        lastCol = current;
        const UnicodeString caption = grid->accessible_column_caption(col);
        if (!Trim(caption).empty()) name = u"Kolumna:" + caption + u":" + name;
    }
    return SysAllocString(name.c_str());
}

int GridAccessible::getChildRole(int childId) {
    if (childId == 0) return ROLE_SYSTEM_TABLE;
    return grid && grid->accessible_row_select() ? ROLE_SYSTEM_ROW : ROLE_SYSTEM_CELL;
}

int GridAccessible::getChildState(int childId) {
    int state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (grid && childId == getFocusChild() && grid->accessible_focused()) state |= STATE_SYSTEM_FOCUSED;
    return state;
}

int GridAccessible::getFocusChild() {
    if (!grid) return 0;
    return grid->accessible_row() * kIdsPerRow + grid->accessible_col() + 1;
}

void GridAccessible::disconnect() {
    // With grid null, later calls report no children and no names rather than reach a grid that
    // may be gone.
    grid = nullptr;
    Accessible::disconnect();
}

}  // namespace VO

grid_accessible_owner::~grid_accessible_owner() {
    if (!object_) return;
    object_->disconnect();
    object_->Release();
}

bool grid_accessible_owner::answer(TMessage& Message) {
    // Only a request for the client object is answered; returning false leaves every other message
    // to the caller.
    if (Message.Msg != WM_GETOBJECT || static_cast<LONG>(Message.LParam) != OBJID_CLIENT) return false;
    if (!object_) object_ = new VO::GridAccessible(grid_);
    Message.Result = LresultFromObject(IID_IAccessible, Message.WParam, static_cast<IAccessible*>(object_));
    return true;
}

void grid_accessible_owner::window_created(HWND window) {
    if (object_) object_->attachWindow(window);
}

void grid_accessible_owner::window_destroyed() {
    if (object_) object_->attachWindow(nullptr);
}
