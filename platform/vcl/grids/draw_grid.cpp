/*
 * Turns the grid's hooks into the application's events: each override calls its event only when
 * one is assigned. Without handlers SelectCell allows every cell, DrawCell paints nothing,
 * GetEditText returns an empty string and moves go unreported; TopLeftChanged runs the base
 * version before OnTopLeftChanged fires.
 */
#include "platform/vcl/grids/draw_grid.h"

TDrawGrid::TDrawGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}

bool TDrawGrid::SelectCell(int ACol, int ARow) {
    // The handler may clear can to refuse the cell.
    bool can = true;
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, can);
    return can;
}

void TDrawGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

UnicodeString TDrawGrid::GetEditText(int ACol, int ARow) {
    UnicodeString value;
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, value);
    return value;
}

void TDrawGrid::SetEditText(int ACol, int ARow, const UnicodeString& Value) {
    if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}

void TDrawGrid::ColumnMoved(int FromIndex, int ToIndex) {
    if (OnColumnMoved) OnColumnMoved(this, FromIndex, ToIndex);
}

void TDrawGrid::RowMoved(int FromIndex, int ToIndex) {
    if (OnRowMoved) OnRowMoved(this, FromIndex, ToIndex);
}

void TDrawGrid::TopLeftChanged() {
    TCustomGrid::TopLeftChanged();
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}
