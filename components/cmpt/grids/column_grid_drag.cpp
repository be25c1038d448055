// Dragging a data row of the column grid to another place: the drag starts after a vertical move
// of more than 10 pixels with the button held, the framework's grid then moves the row (its timer
// scrolls while the pointer is beyond the rows), and two events may refuse the drag and the drop.
#include <cstdlib>

#include "components/cmpt/grids/vo_column_grid.h"
#include "platform/win/window_api.h"

namespace {
constexpr UINT_PTR drag_timer_id = 1;
constexpr UINT drag_timer_ms = 60;
constexpr int drag_threshold = 10;
}  // namespace

bool VO_column_grid::row_drag_may_start(int Y) {
    if (!IsMouseDown() || FGridState == gsRowMoving || !GetOptions().Contains(goRowMoving)) return false;
    if (std::abs(Y - dragStartY) <= drag_threshold) return false;
    // A press that began sizing a column or row, or one on a fixed row, drags nothing.
    if (FGridState != gsNormal && FGridState != gsSelecting) return false;
    if (dragStartRow < GetFixedRows()) return false;
    TWinControl* editor = VO_editors_grid::getColEditors(GetCol());
    if (editor && editor->GetVisible()) return false;
    return dragStartCol >= GetFixedCols();
}

void VO_column_grid::MouseMove(TShiftState Shift, int X, int Y) {
    if (row_drag_may_start(Y)) {
        int from = dragStartRow;
        int to = dragStartRow;
        if (BeginRowDrag(from, to, TPoint(X, Y))) {
            CancelMouseDown();
            FGridState = gsRowMoving;
            FMoveIndex = from;
            FMovePos = from;
            Canvas->Pen->Color = 0xC0C0C0;
            DrawMove();
            if (HandleAllocated()) SetTimer(GetHandle(), drag_timer_id, drag_timer_ms, nullptr);
        }
    }
    VO_editors_grid::MouseMove(Shift, X, Y);
}

bool VO_column_grid::BeginRowDrag(int& Origin, int& Destination, const TPoint& MousePt) {
    bool can = true;
    if (OnCanDragRow) OnCanDragRow(this, Origin, Destination, MousePt, can);
    if (can && !IsMouseDown()) MouseUp(mbLeft, TShiftState(), MousePt.X, MousePt.Y);
    return can;
}

bool VO_column_grid::EndRowDrag(int& Origin, int& Destination, const TPoint& MousePt) {
    bool can = true;
    if (OnCanDropRow) OnCanDropRow(this, Origin, Destination, MousePt, can);
    return can;
}
