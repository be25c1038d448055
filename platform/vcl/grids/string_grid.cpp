/*
 * Keeps each cell's text and object in rows_, one row vector per row, created only when the row is
 * first written. Reads go through Find, which answers null for missing or short rows. Writes go
 * through Slot, which throws outside the grid and creates the row or widens it to ColCount. The
 * overrides keep rows_ in step with the grid: moved rows and columns carry their cells, size
 * changes add, drop or trim rows, and the editor reads and writes the cell text.
 */
#include "platform/vcl/grids/string_grid.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/large_pages.h"
#include "platform/vcl/grids/move_item.h"

TStringGrid::TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner) {
    // One empty row slot for each row, none of them allocated yet.
    rows_.resize(static_cast<size_t>(GetRowCount()));
}

TStringGrid::~TStringGrid() = default;

void TStringGrid::reserve_cell_rows(std::size_t count) {
    if (rows_.capacity() >= count) return;
    rows_.reserve(count);
    // The new buffer of count row pointers is handed to prepare_pages.
    prepare_pages(rows_.data(), count * sizeof(rows_[0]));
}

const TStringGrid::TCell* TStringGrid::Find(int ACol, int ARow) const {
    // A row is null until written, and shorter than ColCount when it was made before the column
    // count grew.
    if (ACol < 0 || ARow < 0 || ARow >= static_cast<int>(rows_.size()) || ACol >= GetColCount()) return nullptr;
    const TRowCells* row = rows_[static_cast<size_t>(ARow)].get();
    if (!row || ACol >= static_cast<int>(row->size())) return nullptr;
    return &(*row)[static_cast<size_t>(ACol)];
}

TStringGrid::TCell& TStringGrid::Slot(int ACol, int ARow) {
    if (ACol < 0 || ARow < 0 || ACol >= GetColCount() || ARow >= GetRowCount())
        throw EInvalidOperation("Grid index out of range");
    auto& row = rows_[static_cast<size_t>(ARow)];
    if (!row) row = std::make_unique<TRowCells>();
    // Widened to the full column count, not just ACol + 1, so later writes in the row need no
    // resize.
    if (static_cast<int>(row->size()) <= ACol) row->resize(static_cast<size_t>(GetColCount()));
    return (*row)[static_cast<size_t>(ACol)];
}

UnicodeString TStringGrid::GetCell(int ACol, int ARow) const {
    const TCell* c = Find(ACol, ARow);
    return c ? c->Text : UnicodeString();
}

void TStringGrid::SetCell(int ACol, int ARow, UnicodeString Value) {
    TCell& c = Slot(ACol, ARow);
    // Unchanged text causes no repaint.
    if (c.Text == Value) return;
    c.Text = std::move(Value);
    InvalidateCell(ACol, ARow);
}

TObject* TStringGrid::GetObject(int ACol, int ARow) const {
    const TCell* c = Find(ACol, ARow);
    return c ? c->Object : nullptr;
}

// Setting an object does not repaint the cell.
void TStringGrid::SetObject(int ACol, int ARow, TObject* Value) { Slot(ACol, ARow).Object = Value; }

UnicodeString TStringGrid::GetEditText(int ACol, int ARow) {
    UnicodeString value = GetCell(ACol, ARow);
    // OnGetEditText may replace the text handed to the editor.
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, value);
    return value;
}

void TStringGrid::SetEditText(int ACol, int ARow, const UnicodeString& Value) {
    SetCell(ACol, ARow, Value);
    TDrawGrid::SetEditText(ACol, ARow, Value);
}

void TStringGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    if (GetDefaultDrawing()) {
        const TCell* c = Find(ACol, ARow);
        // Text is drawn 2 pixels in from the corner and clipped to the cell; missing or empty
        // cells draw nothing before the base drawing.
        if (c && !c->Text.empty()) Canvas->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, c->Text);
    }
    TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

void TStringGrid::ColumnMoved(int FromIndex, int ToIndex) {
    for (auto& row : rows_) {
        if (!row) continue;
        // Rows are widened first so that both indices exist; null rows hold nothing and are
        // skipped.
        if (static_cast<int>(row->size()) < GetColCount()) row->resize(static_cast<size_t>(GetColCount()));
        // Moving from 1 to 3 turns a row a b c d into a c d b.
        MoveItem(*row, FromIndex, ToIndex);
    }
    TDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TStringGrid::RowMoved(int FromIndex, int ToIndex) {
    // Only the row pointers move, so cells go with their rows without being copied.
    MoveItem(rows_, FromIndex, ToIndex);
    TDrawGrid::RowMoved(FromIndex, ToIndex);
}

void TStringGrid::SizeChanged(int OldColCount, int OldRowCount) {
    // A smaller count frees the rows beyond it; a larger one adds unallocated rows.
    rows_.resize(static_cast<size_t>(GetRowCount()));
    // Columns are trimmed only when the count shrank; on growth rows stay short and Find covers
    // the gap.
    if (GetColCount() < OldColCount)
        for (auto& row : rows_)
            if (row && static_cast<int>(row->size()) > GetColCount()) row->resize(static_cast<size_t>(GetColCount()));
    TDrawGrid::SizeChanged(OldColCount, OldRowCount);
}
