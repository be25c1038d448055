/*
 * Reads a control's cells into rows of texts. The cell-text interface is tried before the string
 * grid, so a control that offers both is read as it presents itself.
 */
#include "host/viewer/window/grid_text.h"

#include "platform/vcl/grids/cell_text_source.h"
#include "platform/vcl/grids/string_grid.h"

namespace viewer_app {
namespace {
template <class Cell>
GridRows collect(int cols, int rows, Cell cell) {
    // Rows are indexed out[row][col], while the callback takes (column, row), so the loops swap
    // the order.
    GridRows out(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) out[static_cast<size_t>(r)].push_back(cell(c, r));
    return out;
}
}  // namespace

bool read_grid(TControl* control, GridRows& rows) {
    if (auto* src = dynamic_cast<ICellTextSource*>(control)) {
        rows = collect(src->CellTextColCount(), src->CellTextRowCount(), [src](int c, int r) { return src->CellText(c, r); });
        return true;
    }
    if (auto* g = dynamic_cast<TStringGrid*>(control)) {
        rows = collect(g->GetColCount(), g->GetRowCount(), [g](int c, int r) { return g->GetCell(c, r); });
        return true;
    }
    return false;
}

}  // namespace viewer_app
