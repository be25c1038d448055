#pragma once
// TStringGrid: a draw grid that keeps a text and an object for every cell,
// `grid->Cells[col][row] = u"text"; TObject* o = grid->Objects[col][row];`. The texts are drawn when
// DefaultDrawing is on and feed the in-place editor. Storage is per row and made on first write,
// so an empty million-row grid costs one pointer per row.
#include <memory>
#include <vector>

#include "platform/rtl/cell_property.h"
#include "platform/vcl/grids/draw_grid.h"

class TStringGrid : public TDrawGrid {
public:
    explicit TStringGrid(TComponent* AOwner);
    ~TStringGrid() override;

    // Outside the grid: reading answers empty / null, writing raises EInvalidOperation.
    UnicodeString GetCell(int ACol, int ARow) const;
    void SetCell(int ACol, int ARow, UnicodeString Value);
    TObject* GetObject(int ACol, int ARow) const;
    void SetObject(int ACol, int ARow, TObject* Value);

    TCellProperty<TStringGrid, UnicodeString, &TStringGrid::GetCell, &TStringGrid::SetCell> Cells{this};
    TCellProperty<TStringGrid, TObject*, &TStringGrid::GetObject, &TStringGrid::SetObject> Objects{this};

    UnicodeString GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const UnicodeString& Value) override;
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    // Room for the cells of `count` rows, brought in at once (see large_pages.h), so that the row
    // count grows up to it in memory already mapped.
    void reserve_cell_rows(std::size_t count);

protected:
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    void SizeChanged(int OldColCount, int OldRowCount) override;

private:
    struct TCell {
        UnicodeString Text;
        TObject* Object = nullptr;
    };
    using TRowCells = std::vector<TCell>;
    const TCell* Find(int ACol, int ARow) const;
    TCell& Slot(int ACol, int ARow);

    std::vector<std::unique_ptr<TRowCells>> rows_;
};
