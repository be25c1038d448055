#pragma once
// VO_standard_grid: the library's grid on the framework's string grid, the base of every grid of
// the library. It draws each visible cell itself: one function (getCellData) fills the grid's cell
// record for a (column, row) and hands it to OnCellData; painting, measuring, copying, the
// accessibility texts and the automation driver's cell reading all go through that function.
// The cell is composed in a bitmap shared by all grids (the steps are in cell_painting.h) and
// copied to the screen. Rows are measured from their cells (AutoRowHeight), one column can take
// the free width (AlignColNumber), rows can be checked (a bit per row, UseChecks), and link and
// check-box cells answer clicks and keys.
//
// The implementation is spread over files by concern: vo_standard_grid.cpp (construction, statics,
// properties, repaint control), standard_grid_paint.cpp (the pipeline), standard_grid_sizing.cpp
// (row heights, column widths, the sizing hit test, window messages), standard_grid_checks.cpp
// (row checks) and standard_grid_input.cpp (selection, mouse, keyboard, clipboard).
#include <memory>

#include "components/cmpt/grids/grid_cell_data.h"
#include "components/cmpt/grids/grid_select_cell.h"
#include "components/cmpt/grids/standard_grid_events.h"
#include "components/cmpt/grids/standard_grid_types.h"
#include "platform/rtl/bits.h"
#include "platform/rtl/pointer_property.h"
#include "platform/vcl/grids/cell_text_source.h"
#include "platform/vcl/grids/string_grid.h"

class TBitmap;
class TPopupMenu;
class VO_Colors;
struct cell_paint_context;

// The accessibility child id of a cell: row * 1000 + col + 1, computed without overflow (ids of
// rows past two million wrap around as 32-bit values do).
LONG grid_child_id(int col, int row);

class VO_standard_grid : public TStringGrid, public ICellTextSource {
public:
    explicit VO_standard_grid(TComponent* AOwner);
    ~VO_standard_grid() override;

    // ---- statics shared by all grids ----
    static VO_FONT* DefaultFontTable;
    static TEXT_ELEM* DefaultTextElemTable;
    static TBitmap* bitmap;
    static TFont* symbolFont;
    static int referenceCount;
    static GridSortArrows sortArrows;
    static GridCheckboxImages CheckboxImages;
    static bool touchMode;
    static int touchModeMargin;
    static int minColumnWidth;
    static bool useWinScrolling;
    static unsigned MessageCustomEditor;

    // ---- internal state ----
    VO_FONT* fontTable = nullptr;
    TEXT_ELEM* textElemTable = nullptr;
    TCanvas* bitmapCanvas = nullptr;
    GridCellData cellData;
    GridSelectCell selectCell;
    GridEditorCell editorCell;
    TRect cellRect;
    TRect textRect;
    bool noWinEvents = false;
    bool rebuilding = false;
    bool extendedCheckMode = false;
    bool repaintAllowed = true;
    bool viewValid = false;
    bool alignColClamped = false;
    std::unique_ptr<TBits> checks;
    int metering = 0;
    int checkCount = 0;
    int anchorRow = 0;
    int mouseDownRow = -1;
    int lastRow = 0;
    TColor gradientHi = clBtnFace;
    TColor gradientLo = clBtnFace;

    // ---- properties ----
    TPopupMenu* get_popup_menu() const { return dataPopupMenu_; }
    void set_popup_menu(TPopupMenu* v);
    VO_Colors* getColors() const { return colors_.get(); }
    void setColors(VO_Colors* v);
    int getAlignColNumber() const { return alignColNumber_; }
    void setAlignColNumber(int v);
    bool getAutoRowHeight() const { return autoRowHeight_; }
    void setAutoRowHeight(bool v);
    bool getOneLineList() const { return oneLineList_; }
    void setOneLineList(bool v);
    bool getShowBorder() const { return showBorder_; }
    void setShowBorder(bool v);
    int getSortColNumber() const { return sortColNumber_; }
    void setSortColNumber(int v);
    SORT_COL_TYPE getSortColType() const { return sortColType_; }
    void setSortColType(SORT_COL_TYPE v);
    bool getUseChecks() const { return useChecks_; }
    void setUseChecks(bool v);
    void SetAutoSize(bool v) override;

    // Popup menu of the data rows (also the control's menu until a press on a fixed row).
    TPointerProperty<VO_standard_grid, TPopupMenu, &VO_standard_grid::get_popup_menu, &VO_standard_grid::set_popup_menu>
        PopupMenu{this};
    TPopupMenu* PopupMenuHead = nullptr;
    TPointerProperty<VO_standard_grid, VO_Colors, &VO_standard_grid::getColors, &VO_standard_grid::setColors> Colors{this};
    TProperty<VO_standard_grid, int, &VO_standard_grid::getAlignColNumber, &VO_standard_grid::setAlignColNumber>
        AlignColNumber{this};
    int AlignColMinWidth = 0;
    bool AlwaysSelectCell = false;
    bool ArrowsChangeRow = true;
    TProperty<VO_standard_grid, bool, &VO_standard_grid::getAutoRowHeight, &VO_standard_grid::setAutoRowHeight>
        AutoRowHeight{this};
    bool BlockFirstRow = false;
    bool DblClickAdjustColumnSize = false;
    bool HighlightCurrentRow = false;
    TProperty<VO_standard_grid, bool, &VO_standard_grid::getOneLineList, &VO_standard_grid::setOneLineList>
        OneLineList{this};
    TProperty<VO_standard_grid, bool, &VO_standard_grid::getShowBorder, &VO_standard_grid::setShowBorder>
        ShowBorder{this};
    TProperty<VO_standard_grid, int, &VO_standard_grid::getSortColNumber, &VO_standard_grid::setSortColNumber>
        SortColNumber{this};
    TProperty<VO_standard_grid, SORT_COL_TYPE, &VO_standard_grid::getSortColType, &VO_standard_grid::setSortColType>
        SortColType{this};
    TProperty<VO_standard_grid, bool, &VO_standard_grid::getUseChecks, &VO_standard_grid::setUseChecks> UseChecks{this};
    TChecksOptions UseChecksOptions;

    // ---- events ----
    TCellDataEvent OnCellData;
    TCellDrawBackgroundEvent OnCellDrawBackground;
    TCellTextRectEvent OnCellTextRect;
    TCellFinishEvent OnCellFinish;
    TDrawCellSetRowHeightEvent OnDrawCellSetRowHeight;
    TNotifyEvent OnColSizeChanged;
    TNotifyEvent OnRowSizeChanged;
    TCheckChangedEvent OnCheckChanged;
    TCheckRowChangedEvent OnCheckRowChanged;
    TClickHeadEvent OnClickHead;
    TClickHeadEvent OnDblClickHead;
    TMouseEvent OnBeforeMouseDown;
    TMouseEvent OnAfterMouseUp;
    TCheckboxClickEvent OnCheckboxClick;
    TDrawCheckboxEvent OnDrawCheckbox;
    TLinkClickEvent OnLinkClick;
    TSelectCellExEvent OnSelectCellEx;
    TCustomEditorEvent OnCustomEditor;

    // ---- repaint and update control ----
    virtual void DontUpdateView();
    virtual void UpdateView();
    virtual void DenyRepaint();
    virtual void AllowRepaint();
    virtual bool CanRepaint();
    virtual void setValidData(bool value);

    // ---- the cell record ----
    // Fills cellData for a cell (the one way any code learns what a cell shows); false when the
    // grid refuses the cell. state null: the state the cell has now.
    bool getCellData(int col, int row, const TRect& rect, TGridDrawState* state, bool forEditor);
    virtual bool initCellDrawing(int col, int row, const TRect& rect, TGridDrawState state);
    virtual void invokeCellDataEvent();
    TGridDrawState getGridDrawState(int col, int row);
    // The data row shown at row: the first data row stays on top with BlockFirstRow.
    int AdjustRowNumber(int row);
    VO_FONT* getVoFont(int index) const { return &fontTable[index]; }
    VO_FONT* GetVoFont(GRID_CELL_TYPE type) const;
    TFont* getGrayedFont() const;
    static int getTextElemIndex(GRID_CELL_TYPE type) { return textElemIndexOf(type); }

    // ---- drawing ----
    // Lays out and draws `sample` in the cell fonts (plain, bold and the sub-text font) in the
    // cell bitmap, as a paint of rows does: the fonts are loaded and the sample's glyphs rendered,
    // so that the first paint of the rows costs what a later one does. Nothing on the screen changes.
    void prepare_text_drawing(const UnicodeString& sample);
    void customPaint();
    void customDrawCells(long ACol, long ARow, int StartX, int StartY, int StopX, int StopY, TGridDrawState state,
                         const TGridDrawInfo& info);
    bool drawCell(int col, int row, const TRect& rect, TGridDrawState state);
    virtual void drawCellBackground();
    virtual void finishCellDrawing();
    void DrawCellBackGround(TCanvas* canvas, TRect& rect, GridCellData& cell);
    void DrawCellText(TCanvas* canvas, const UnicodeString& text, const TRect& rect, TEXT_ELEM& element, long format);
    void DrawGlassCellBackground(TCanvas* canvas, const TRect& rect, TColor color);
    void DrawCheckSymbol(TEXT_ELEM& element, TRect& rect);
    void DrawSumSymbol(TEXT_ELEM& element, TRect& rect);
    void drawSelectedCellFrame();
    static void createStaticObjects();
    static void deleteStaticObjects();

    // ---- sizing ----
    virtual int GetCellTextWidth(int col, int row);
    virtual void recalcAlignColSize(int width);
    virtual int calculateCellHeight(const UnicodeString& text, int fontIndex);
    virtual int calculateCellWidth(const UnicodeString& text, int fontIndex);
    int UpdateRowHeight(int row, bool forEditor);
    void CheckVisibleRowsHeight();
    void checkAllRowsHeight();
    bool canCheckRowsHeight();
    // The default row height measured from "Mg" in the normal cell's font.
    void SetDefaultRowHeight();
    using TCustomGrid::SetDefaultRowHeight;
    void updateColsRowsSizes(int width);
    int CalcCellHeight(GRID_CELL_TYPE type, int width, long format, const UnicodeString& text);
    int CalcCellHeight(VO_FONT* font, int width, long format, const UnicodeString& text);
    int CalcCellWidth(GRID_CELL_TYPE type, const UnicodeString& text, bool plusTen, bool plusMargin);
    int CalcCellWidth(VO_FONT* font, const UnicodeString& text, bool plusTen, bool plusMargin);
    bool isMetering() const { return metering > 0; }
    int getColWidths(int col) const { return GetColWidths(col); }
    void setColWidths(int col, int width);
    void adjustColumnSize(int col, int maxRows);
    int getNearestVisibleColumn(int col) const;
    int getCellsMaxWidth(int col, int maxRows);
    int get_some_cols_width(int from, int to) const;
    int get_some_rows_height(int from, int to) const;
    int left_col_shift() const { return get_some_cols_width(GetFixedCols(), GetLeftCol()); }
    static int extra_cell_height() { return 4; }
    static int extra_cell_width(const VO_FONT* font) { return font->charWidth & ~1; }
    bool getHasVerticalScroll() const { return ScrollBarVisible(SB_VERT); }
    void UpdateFrame();

    // ---- selection ----
    bool SelectCell(int ACol, int ARow) override;
    virtual bool invokeOnSelectCellEvents(int col, int row);
    virtual bool initCellSelecting(int col, int row);
    void SelectRow(int row);
    void setRow(int row);
    int getRow() const { return GetRow(); }
    bool IsCurrentRowVisible() const;
    void SetCurrentRowVisible(bool center);
    int GetCellState(int col, int row);
    UnicodeString GetCellText(int col, int row);
    void CopyCellToClipboard(int col, int row);
    void CopyActiveCellToClipboard() { CopyCellToClipboard(GetCol(), GetRow()); }
    void notifyWinEvents(int col, int row);
    // The rows were rebuilt or brought up to date with the data: the cells' texts may have changed.
    void notifyRowsChanged();
    void GetCellFromCursor(int& col, int& row);
    void getCellFromCursor(int& col, int& row);
    void ResetLastMouseHitPoint(int x, int y) { FHitTest = TPoint(x, y); }
    void NotCheckMouseUp() { mouseDownRow = -1; }
    int GetMouseDownRow() const { return mouseDownRow; }

    // ---- row checks ----
    virtual bool getChecks(int row);
    void setChecks(int row, bool value);
    virtual bool checkRow(int row, bool value);
    void CheckAll();
    void ClearChecks();
    void SetCheckOnly(int row);
    void SetCheckAdd(int row);
    void SetCheckUpTo(int row);
    bool IsChecked() const { return checkCount != 0; }
    int CheckCount() const { return checkCount; }

    // ---- link, check-box and editor cells ----
    void InvokeCustomEditor(const GridCellData& cell);
    void invokeOnCheckboxClickEvent(int col, int row, GridCheckboxButton button);
    void invokeOnLinkClickEvent(int col, int row);
    static GridCheckboxButton mouseButtonToGridCheckboxButton(TMouseButton button);
    virtual void handleArrowsChangeRow(WORD& key);

    // ---- the automation driver's cell reading ----
    int CellTextColCount() override { return GetColCount(); }
    int CellTextRowCount() override { return GetRowCount(); }
    UnicodeString CellText(int col, int row) override { return GetCellText(col, row); }

protected:
    void WndProc(TMessage& Message) override;
    void Paint() override;
    TInplaceEdit* CreateEditor() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void ColWidthsChanged() override;
    void RowHeightsChanged() override;
    void TopLeftChanged() override;
    void SizeChanged(int OldColCount, int OldRowCount) override;
    void WMNCPaint(TMessage& Message) override;
    // Wider in touch mode. The framework's sizing test passes over hidden cells, so a hidden
    // column is never grabbed, not even with no grid lines.
    int SizingZone() const override;

private:
    void onChangeColors();
    // Toggles one row's check, reports it, and in the extended mode makes it the current row.
    void toggle_check(int row);
    int findRowHeight(int col, int row, bool forEditor);
    void rowsMeasured();
    void updateFontsAndColors();
    void adjustBitmapToFitCell(const TRect& rect);
    void drawCellText();
    cell_paint_context paint_context() const;
    void handleMouseWheel(TMessage& Message);

    std::unique_ptr<VO_Colors> colors_;
    TPopupMenu* dataPopupMenu_ = nullptr;
    int alignColNumber_ = -1;
    bool autoRowHeight_ = true;
    bool oneLineList_ = false;
    bool showBorder_ = true;
    int sortColNumber_ = -1;
    SORT_COL_TYPE sortColType_ = sctDown;
    bool useChecks_ = true;
    bool pressOnCurrentCell_ = false;
    bool rowsResized_ = false;  // a measured row changed its height since the framework last heard
};
