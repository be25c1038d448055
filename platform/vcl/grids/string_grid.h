#pragma once
// TStringGrid: a draw grid that keeps a text and an object for every cell,
// `grid->Cells[col][row] = u"text"; TObject* o = grid->Objects[col][row];`. The texts are drawn when
// DefaultDrawing is on and feed the in-place editor. Storage is per row and made on first write,
// so an empty million-row grid costs one pointer per row.
#include <memory>
#include <vector>

#include "platform/vcl/grids/draw_grid.h"

// Two-level indexed property: Prop[col][row].
template <class Owner, class T, T (Owner::*Getter)(int, int) const, void (Owner::*Setter)(int, int, T)>
class TCellProperty {
public:
    class Ref {
    public:
        Ref(Owner* o, int c, int r) : owner_(o), col_(c), row_(r) {}
        operator T() const { return (owner_->*Getter)(col_, row_); }
        Ref& operator=(T value) {
            (owner_->*Setter)(col_, row_, std::move(value));
            return *this;
        }
        Ref& operator=(const Ref& other) { return *this = static_cast<T>(other); }
        friend bool operator==(const Ref& a, const T& b) { return static_cast<T>(a) == b; }

    private:
        Owner* owner_;
        int col_, row_;
    };
    class Column {
    public:
        Column(Owner* o, int c) : owner_(o), col_(c) {}
        Ref operator[](int row) const { return Ref(owner_, col_, row); }

    private:
        Owner* owner_;
        int col_;
    };
    explicit TCellProperty(Owner* o) : owner_(o) {}
    TCellProperty(const TCellProperty&) = delete;
    TCellProperty& operator=(const TCellProperty&) = delete;
    Column operator[](int col) const { return Column(owner_, col); }

private:
    Owner* owner_;
};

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
