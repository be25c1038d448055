#pragma once
// TCustomGrid: the framework's grid base. Columns and rows with their sizes (-1 hides one), fixed
// columns and rows, the current cell and the selection, scrolling (TopRow/LeftCol, and the framed
// control's standard scroll bars in cell units), painting of the visible cells only, mouse and keyboard handling with column and
// row sizing and moving, and an in-place editor. Derived grids override the virtual hooks below
// (DrawCell, SelectCell, the *Changed notifications, CalcSizingState, the editor hooks, the mouse
// and key handlers), as the framework's grids do.
//
// Geometry: a cell rectangle starts at the cell's first pixel and its Right/Bottom is the pixel of
// its own grid line (CellRect(c, r).Right = left + ColWidths[c]); hidden cells have no pixels and
// give an empty rectangle. The cost of painting, hit tests and scrolling does not depend on the
// number of rows (logarithmic once sizes were set one by one).
#include <memory>

#include "platform/rtl/index_property.h"
#include "platform/vcl/framed_control.h"
#include "platform/vcl/grids/grid_axis.h"
#include "platform/vcl/grids/grid_types.h"

class TInplaceEdit;

class TCustomGrid : public TFramedControl {
public:
    explicit TCustomGrid(TComponent* AOwner);
    ~TCustomGrid() override;

    // ---- geometry ----
    void CalcDrawInfo(TGridDrawInfo& DrawInfo) const;
    TGridDrawInfo CalcDrawInfo() const;
    // Like CalcDrawInfo for a client of the given size.
    void CalcDrawInfoXY(TGridDrawInfo& DrawInfo, int UseWidth, int UseHeight) const;
    TRect CellRect(int ACol, int ARow) const;
    // The client rectangle of a range of cells as far as it is on screen; empty when none is.
    TRect BoxRect(int ALeft, int ATop, int ARight, int ABottom) const;
    TGridCoord MouseCoord(int X, int Y) const;
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;

    // ---- properties ----
    int GetColCount() const { return cols_.Count(); }
    void SetColCount(int Value);
    int GetRowCount() const { return rows_.Count(); }
    void SetRowCount(int Value);
    int GetFixedCols() const { return fixedCols_; }
    void SetFixedCols(int Value);
    int GetFixedRows() const { return fixedRows_; }
    void SetFixedRows(int Value);
    int GetDefaultColWidth() const { return cols_.DefaultSize(); }
    void SetDefaultColWidth(int Value);
    int GetDefaultRowHeight() const { return rows_.DefaultSize(); }
    void SetDefaultRowHeight(int Value);
    int GetColWidths(int Index) const { return cols_.Size(Index); }
    void SetColWidths(int Index, int Value);
    int GetRowHeights(int Index) const { return rows_.Size(Index); }
    void SetRowHeights(int Index, int Value);
    int GetGridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int Value);
    // The line width between columns (goVertLine) and between rows (goHorzLine).
    int HorzLineWidth() const;
    int VertLineWidth() const;
    int EffectiveLineWidth() const { return HorzLineWidth(); }
    int GetTopRow() const { return topLeft_.Y; }
    void SetTopRow(int Value);
    int GetLeftCol() const { return topLeft_.X; }
    void SetLeftCol(int Value);
    int GetRow() const { return current_.Y; }
    void SetRow(int Value);
    int GetCol() const { return current_.X; }
    void SetCol(int Value);
    TGridRect GetSelection() const;
    void SetSelection(TGridRect Value);
    TGridOptions GetOptions() const { return options_; }
    void SetOptions(TGridOptions Value);
    int GetVisibleRowCount() const;
    int GetVisibleColCount() const;
    bool GetDefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool Value);
    bool GetEditorMode() const { return editorMode_; }
    void SetEditorMode(bool Value);
    TInplaceEdit* GetInplaceEditor() const { return inplaceEdit_; }
    TScrollStyle GetScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle Value);
    TColor GetFixedColor() const { return fixedColor_; }
    void SetFixedColor(TColor Value);
    TGridState GetGridState() const { return FGridState; }
    // The largest TopRow / LeftCol that the last row / column allows.
    int MaxTopRow() const;
    int MaxLeftCol() const;

    TProperty<TCustomGrid, int, &TCustomGrid::GetColCount, &TCustomGrid::SetColCount> ColCount{this};
    TProperty<TCustomGrid, int, &TCustomGrid::GetRowCount, &TCustomGrid::SetRowCount> RowCount{this};
    TProperty<TCustomGrid, int, &TCustomGrid::GetFixedCols, &TCustomGrid::SetFixedCols> FixedCols{this};
    TProperty<TCustomGrid, int, &TCustomGrid::GetFixedRows, &TCustomGrid::SetFixedRows> FixedRows{this};
    TProperty<TCustomGrid, int, &TCustomGrid::GetDefaultColWidth, &TCustomGrid::SetDefaultColWidth> DefaultColWidth{this};
    TProperty<TCustomGrid, int, &TCustomGrid::GetDefaultRowHeight, &TCustomGrid::SetDefaultRowHeight> DefaultRowHeight{this};
    TIndexProperty<TCustomGrid, int, &TCustomGrid::GetColWidths, &TCustomGrid::SetColWidths> ColWidths{this};
    TIndexProperty<TCustomGrid, int, &TCustomGrid::GetRowHeights, &TCustomGrid::SetRowHeights> RowHeights{this};
    TProperty<TCustomGrid, int, &TCustomGrid::GetGridLineWidth, &TCustomGrid::SetGridLineWidth> GridLineWidth{this};
    TProperty<TCustomGrid, int, &TCustomGrid::GetTopRow, &TCustomGrid::SetTopRow> TopRow{this};
    TProperty<TCustomGrid, int, &TCustomGrid::GetLeftCol, &TCustomGrid::SetLeftCol> LeftCol{this};
    TProperty<TCustomGrid, int, &TCustomGrid::GetRow, &TCustomGrid::SetRow> Row{this};
    TProperty<TCustomGrid, int, &TCustomGrid::GetCol, &TCustomGrid::SetCol> Col{this};
    TProperty<TCustomGrid, TGridRect, &TCustomGrid::GetSelection, &TCustomGrid::SetSelection> Selection{this};
    TProperty<TCustomGrid, TGridOptions, &TCustomGrid::GetOptions, &TCustomGrid::SetOptions> Options{this};
    TProperty<TCustomGrid, bool, &TCustomGrid::GetDefaultDrawing, &TCustomGrid::SetDefaultDrawing> DefaultDrawing{this};
    TProperty<TCustomGrid, bool, &TCustomGrid::GetEditorMode, &TCustomGrid::SetEditorMode> EditorMode{this};
    TProperty<TCustomGrid, TScrollStyle, &TCustomGrid::GetScrollBars, &TCustomGrid::SetScrollBars> ScrollBars{this};
    TProperty<TCustomGrid, TColor, &TCustomGrid::GetFixedColor, &TCustomGrid::SetFixedColor> FixedColor{this};

    // ---- the current cell ----
    // Asks SelectCell, moves the current cell (and the anchor), scrolls it into view, then Click.
    void FocusCell(int ACol, int ARow, bool MoveAnchor);
    // Asks SelectCell and moves the current cell; scrolls it into view when Show. No Click.
    void MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show);

    // ---- repainting ----
    virtual void InvalidateCell(int ACol, int ARow);
    virtual void InvalidateRow(int ARow);
    virtual void InvalidateCol(int ACol);
    void InvalidateGrid();
    void InvalidateEditor();

    // ---- editing ----
    void ShowEditor();
    void HideEditor();
    // Puts the cell's text back into the editor and hides it without storing anything.
    void CancelEdit();
    // Commits the editor's text to the cell (SetEditText).
    void UpdateText();

    // ---- structure ----
    void MoveColumn(int FromIndex, int ToIndex);
    void MoveRow(int FromIndex, int ToIndex);
    void DeleteColumn(int ACol);
    void DeleteRow(int ARow);

    // Overridable hooks (public here so that derived grids of the library may also call them).
    virtual bool SelectCell(int ACol, int ARow);
    virtual void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
    virtual bool CanEditShow();
    virtual bool CanEditModify();
    virtual UnicodeString GetEditText(int ACol, int ARow);
    virtual void SetEditText(int ACol, int ARow, const UnicodeString& Value);
    virtual UnicodeString GetEditMask(int ACol, int ARow);
    virtual int GetEditLimit();

protected:
    void Paint() override;
    void Dispatch(TMessage& Message) override;

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void DoExit() override;

    virtual void SizeChanged(int OldColCount, int OldRowCount);
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    virtual void TopLeftChanged();
    virtual void ColumnMoved(int FromIndex, int ToIndex);
    virtual void RowMoved(int FromIndex, int ToIndex);
    // Whether a press at (X, Y) starts sizing a column or a row (State, Index, the line's
    // position and the press's offset from it); FixedInfo is the grid's draw info.
    virtual void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs,
                                 TGridDrawInfo& FixedInfo);
    bool Sizing(int X, int Y);
    // How wide the zone around a border is in which a press starts sizing (7 pixels).
    virtual int SizingZone() const;
    virtual bool BeginColumnDrag(int& Origin, int& Destination, const TPoint& MousePt);
    virtual bool BeginRowDrag(int& Origin, int& Destination, const TPoint& MousePt);
    virtual bool CheckColumnDrag(int& Origin, int& Destination, const TPoint& MousePt);
    virtual bool CheckRowDrag(int& Origin, int& Destination, const TPoint& MousePt);
    virtual bool EndColumnDrag(int& Origin, int& Destination, const TPoint& MousePt);
    virtual bool EndRowDrag(int& Origin, int& Destination, const TPoint& MousePt);
    virtual TInplaceEdit* CreateEditor();
    // Places, fills and shows the editor when CanEditShow allows it, else hides it.
    void UpdateEdit();
    // Draws the insertion line of a row or column move at FMovePos.
    void DrawMove();

    void WMEraseBkgnd(TMessage& Message) override;
    void WMSize(TMessage& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMSetCursor(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    virtual void WMVScroll(TMessage& Message);
    virtual void WMHScroll(TMessage& Message);
    virtual void WMTimer(TMessage& Message);

    // The framework's grid state, visible to derived grids.
    TGridState FGridState = gsNormal;
    int FSizingIndex = -1;
    int FSizingPos = 0;
    int FSizingOfs = 0;
    int FMoveIndex = -1;
    int FMovePos = -1;
    TPoint FHitTest;  // the last mouse press or move in client coordinates

private:
    friend class TInplaceEdit;
    void MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show, bool AskSelect);
    void MoveTopLeft(int ALeft, int ATop);
    void InvalidateBox(const TRect& r);
    void ClampInView(int ACol, int ARow);
    void ClampAfterResize();
    void SelectionMoved(const TGridRect& OldSel);
    // Shows the scroll bars the cells need and sets their range, page and position in cell units
    // (position 0: the first scrollable cell at the top or left).
    void UpdateScrollBars();
    void ScrollBarMessage(TMessage& Message, bool vertical);
    void PaintLines(const TGridDrawInfo& info, const TRect& clip);
    // Paints the cells from cells.Left/Top up to (not including) cells.Right/Bottom that lie in the
    // client area given.
    void PaintRegion(const TGridDrawInfo& info, const TGridRect& cells, const TRect& area, bool fixedRegion,
                     const TRect& clip);
    void ChangeSize(int NewColCount, int NewRowCount);
    int ClientExtent(bool vertical) const;

    TGridAxis cols_;
    TGridAxis rows_;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int gridLineWidth_ = 1;
    TGridCoord current_{1, 1};
    TGridCoord anchor_{1, 1};
    TGridCoord topLeft_{1, 1};
    TGridOptions options_;
    bool defaultDrawing_ = true;
    bool editorMode_ = false;
    TInplaceEdit* inplaceEdit_ = nullptr;
    TGridCoord editCell_{-1, -1};  // the cell the editor's text belongs to
    TScrollStyle scrollBars_ = ssBoth;
    TColor fixedColor_ = clBtnFace;
    bool updatingBars_ = false;
    bool selectingTimer_ = false;
};

// `grid->Options = grid->Options << goRowSelect;` reads the property and gives the changed set.
template <class O, TGridOptions (O::*G)() const, void (O::*S)(TGridOptions)>
TGridOptions operator<<(const TProperty<O, TGridOptions, G, S>& options, TGridOption option) {
    return options.Get() << option;
}
template <class O, TGridOptions (O::*G)() const, void (O::*S)(TGridOptions)>
TGridOptions operator>>(const TProperty<O, TGridOptions, G, S>& options, TGridOption option) {
    return options.Get() >> option;
}
