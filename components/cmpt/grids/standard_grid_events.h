/*
 * Declares the grid's event signatures as std::function aliases, each taking the sender first. The
 * cell events receive the grid's shared cell record, which getCellData fills, so a handler sees
 * and may change the cell being painted or measured. TCellDrawBackgroundEvent and
 * TDrawCheckboxEvent can clear defaultDrawing to skip the default painting.
 * TDrawCellSetRowHeightEvent can raise or lower the measured height. TSelectCellExEvent answers
 * through the canSelect field of the selection record.
 */
#pragma once
// The event types of the standard grid. Each fires only when assigned; events that answer do so
// through their reference parameters.
#include <functional>

#include "components/cmpt/grids/grid_cell_data.h"
#include "components/cmpt/grids/grid_select_cell.h"
#include "platform/rtl/classes.h"
#include "platform/vcl/control_types.h"

// A forward declaration is enough because the aliases take TCanvas only by pointer.
class TCanvas;

using TCellDataEvent = std::function<void(TObject* sender, GridCellData& cell)>;
using TCellDrawBackgroundEvent =
    std::function<void(TObject* sender, TCanvas* canvas, TRect rect, GridCellData& cell, bool& defaultDrawing)>;
using TCellTextRectEvent = std::function<void(TObject* sender, TRect& rect, GridCellData& cell)>;
using TCellFinishEvent = std::function<void(TObject* sender, TCanvas* canvas, TRect rect, GridCellData& cell)>;
using TDrawCellSetRowHeightEvent = std::function<void(TObject* sender, int row, int& height)>;
using TCheckChangedEvent = std::function<void(TObject* sender, TRange range)>;
using TCheckRowChangedEvent = std::function<void(TObject* sender, int row, bool oldState)>;
// Called with (column, row) of the header cell.
using TClickHeadEvent = std::function<void(TObject* Sender, int OldIndex, int NewIndex)>;
using TCheckboxClickEvent = std::function<void(TObject* sender, const GridCellData& cell)>;
using TDrawCheckboxEvent =
    std::function<void(TObject* sender, TCanvas* canvas, int x, int y, const GridCellData& cell, bool& defaultDrawing)>;
using TLinkClickEvent = std::function<void(TObject* sender, const GridCellData& cell, const UnicodeString& link)>;
using TSelectCellExEvent = std::function<void(TObject* sender, GridSelectCell& select)>;
using TCustomEditorEvent = std::function<void(TObject* sender, GridEditorCell& cell)>;
