#pragma once
// The screen geometry of one grid axis: where the fixed and the scrolled cells lie in client
// pixels, which cell is under a pixel, and how far the axis may scroll. Everything costs the
// visible cells or a logarithm of the cell count, never the whole axis.
//
// Cell ranges on screen follow the grid's painting: a cell starts at its first pixel and its end
// is the pixel of its own grid line (its start plus its size), so that with a line width of 0
// neighbouring cells share a pixel, and a cell of size 0 is one pixel wide.
#include "platform/vcl/grids/grid_axis.h"
#include "platform/vcl/grids/grid_types.h"

namespace grid_geometry {

TGridAxisDrawInfo CalcAxis(const TGridAxis& axis, int lineWidth, int fixedCount, int firstCell, int gridExtent);

// Client position of the start of a cell: fixed cells from 0, the others after the fixed ones and
// counted from FirstGridCell (negative for cells scrolled away).
int CellStart(const TGridAxisDrawInfo& info, int index);

// The client range [lo, hi] (hi = the grid-line pixel of the last cell) of the cells from..to as
// far as they are on screen. False when none of them is (scrolled away, hidden, or beyond).
bool ScreenRange(const TGridAxisDrawInfo& info, int from, int to, int& lo, int& hi);

// The cell under a client pixel, -1 outside the cells.
int CellAt(const TGridAxisDrawInfo& info, int pixel);

// The largest first cell for which the cells from it to the end fill the space after the fixed
// cells (at least the fixed count; the last shown cell when even that one does not fit).
int MaxFirstCell(const TGridAxis& axis, int lineWidth, int fixedCount, int gridExtent);

// The first cell to scroll to so that cell index is wholly visible (or at the start of the
// scrolled part when it is larger than the space), given the current first cell.
int FirstCellToShow(const TGridAxis& axis, int lineWidth, int fixedCount, int gridExtent, int firstCell, int index);

}  // namespace grid_geometry
