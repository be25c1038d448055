#pragma once
// VO_column_grid: the editors grid with a column model. Every column has a stable column id (its
// index in Columns); the grid keeps two maps between ids and display positions, so columns can be
// moved, hidden and shown again while the application keeps addressing them by id. A grid is set
// up in one call, init_grid, from an INIT_GRID record and a GRID_COLUMN table. A column or row is
// hidden exactly when its platform width or height is -1. FixedCols is a logical count: hidden
// columns right after the fixed ones join the platform's fixed part, so the first scrollable column
// is always a visible one.
//
// The implementation is spread over files by concern: vo_column_grid.cpp (construction, statics,
// the maps, set-up), column_grid_layout.cpp (widths, hiding, fixed columns, moves, defaults) and
// column_grid_select.cpp (selection and arrow keys over hidden cells, editors by id, drawing),
// column_grid_menu.cpp (the header button and menu, fitting widths), column_grid_dialog.cpp (the
// column dialog's list and its close), column_grid_drag.cpp (dragging a row) and
// column_grid_config.cpp (the stored layout).
#include <functional>
#include <memory>
#include <vector>

#include "components/cmpt/grids/grid_accessible.h"
#include "components/cmpt/grids/grid_column.h"
#include "components/cmpt/grids/vo_editors_grid.h"

class TImageList;
class TMenuItem;
class TPopupMenu;
class TStringList;
class Tdlg_cols;
class TSaveDialog;
struct lxw_workbook;
namespace config {
class Grids;
struct Grid;
}

// Chooses the in-cell editor of one cell; it may replace the editor it is given.
using TGetEditorEvent = std::function<void(TObject* sender, int colId, int row, TWinControl*& editor)>;
using TOnMouseEnter = std::function<void(TObject* Sender)>;
// Replace the export's content: the workbook (its first sheet exists) or the CSV lines.
using TExportXlsEvent = std::function<void(TObject* sender, lxw_workbook* xls)>;
using TExportCsvEvent = std::function<void(TObject* sender, TStringList* list)>;
// Asked before a row drag starts and before a dragged row is dropped; Can false refuses.
using TCanDragDrop = std::function<void(TObject* Sender, int From, int To, const TPoint& Point, bool& Can)>;

// The header menu's items by menu index.
enum column_grid_menu_item { menu_choose_columns, menu_export, menu_one_row_list, menu_adjust_col_size, menu_item_count };

class VO_column_grid : public VO_editors_grid, public accessible_grid {
public:
    explicit VO_column_grid(TComponent* AOwner);
    ~VO_column_grid() override;

    // ---- statics shared by all column grids ----
    static bool EnableExport;
    static bool EnableAccessibility;
    static bool EnableColumnLocalization;
    static config::Grids* GridsConfig;  // the application's layout store; never set by the library
    // The export is offered only when an application sets one; a VO_save_dialog adds the box that
    // opens the written file.
    static TSaveDialog* SaveDialog;
    static TImageList* Images;
    static HGDIOBJ m_pin_icon;  // deleted by every column grid's destructor when set
    // What the header menu's export item runs: ExportGridToFile, unless an application or a test
    // puts in its own; null: the item does nothing.
    static void (*export_grid_to_file)(VO_column_grid* grid);

    // ---- state ----
    bool initialized = false;
    std::vector<int> colIdAt;    // display position -> column id
    std::vector<int> colPosOf;   // column id -> display position
    std::vector<int> widthById;  // remembered width of each column id (kept while hidden)
    INIT_GRID initData;
    TPopupMenu* headerMenu = nullptr;  // owned (component of the grid), with its items
    TMenuItem* menuItems[menu_item_count] = {};
    bool menuButtonDown = false;
    int dragStartY = 0;
    int dragStartRow = -1;
    int dragStartCol = -1;

    // ---- properties and events ----
    std::unique_ptr<VO_columns> Columns;
    int ButtonWidth = 15;
    bool ShowButtonAndMenu = true;
    UnicodeString DocumentName;
    UnicodeString Id;
    TGetEditorEvent OnGetEditor;
    TOnMouseEnter OnOneLineListChanged;
    TOnMouseEnter OnBeforePopupGridMenu;
    TOnMouseEnter OnColumnDialogClose;
    UnicodeString exportDir;
    TExportXlsEvent OnExportXls;
    TExportCsvEvent OnExportCsv;
    TCanDragDrop OnCanDragRow;
    TCanDragDrop OnCanDropRow;
    void setShowButtonAndMenu(bool v);
    void setButtonWidth(int v);
    void setColumns(const VO_columns* columns) { Columns->Assign(columns); }

    // ---- ids and positions ----
    int get_col_id(int pos) const;
    int get_col_nr(int id) const;
    int getCurrentColId() const { return get_col_id(GetCol()); }
    void setCurrentColId(int id) { SetCol(get_col_nr(id)); }
    int getAlignColId() const { return get_col_id(getAlignColNumber()); }
    void setAlignColId(int id) { setAlignColNumber(get_col_nr(id)); }
    int getSortColId() const { return get_col_id(getSortColNumber()); }
    void setSortColId(int id) { setSortColNumber(get_col_nr(id)); }
    int GetFirstVisibleCol(int id) const;
    int GetLastVisibleCol(int id) const;
    int GetFirstVisibleColId(int id) const { return get_col_id(GetFirstVisibleCol(id)); }
    int GetLastVisibleColId(int id) const { return get_col_id(GetLastVisibleCol(id)); }
    static int get_visible_col_nr(const TCustomGrid* grid, int n);
    TRect RectBefore(int id, int row, bool fromStart);
    TRect RectAfter(int id, int row);

    // ---- widths and visibility ----
    int getColWidths(int pos) const { return GetColWidths(pos); }
    void setColWidths(int pos, int w);
    void set_width(int id, int w);
    bool getColHidden(int id) const;
    void setColHidden(int id, bool hide);
    bool getRowHidden(int row) const { return GetRowHeights(row) == -1; }
    void setRowHidden(int row, bool hide);
    void ColDisable(int id, bool hide);
    void ColEnable(int id, bool hide);
    int getColCount() const { return GetColCount(); }
    void setColCount(int n);
    TWinControl* getColEditors(int id) const;
    void setColEditors(int id, TWinControl* editor);
    void saveColEditors(std::vector<TWinControl*>& out) const;
    void restoreColEditors(const std::vector<TWinControl*>& in);
    static void get_default_colors(VO_standard_grid* grid, bool fixed, TEXT_ELEM& out);
    int FindColWidth(const UnicodeString& mask, const UnicodeString& caption, int extra);

    // ---- set-up and reset ----
    void init_grid(const INIT_GRID* rec, const GRID_COLUMN* cols);
    virtual void init_grid(const INIT_GRID* rec, bool noUpdate);
    void set_to_default();
    void ExchangeColumns(int pos1, int pos2, bool swapWidths);
    int getFixedCols() const { return fixedCols_; }
    void setFixedCols(int n);
    bool getAlignColFixed() const;
    void setAlignColFixed(bool on);

    // ---- export (column_grid_export.cpp): the header menu's export item calls ExportGridToFile ----
    void ExportGridToFile();
    // Both write the file and answer whether it was written; a failure shows the library's message.
    bool ExportToXls(const UnicodeString& fileName);
    bool ExportToCsv(const UnicodeString& fileName);
    void exportCsvContent(TStringList* list);
    // The default CSV lines (those exportCsvContent adds), one at a time as each is made.
    void forEachCsvLine(const std::function<void(const UnicodeString& line)>& take);
    bool trySaveXls(lxw_workbook* xls, const UnicodeString& fileName);
    UnicodeString getGridTitle() const;
    void SetDocumentNameFromFileName(UnicodeString fileName);

    // ---- header button and menu, column dialog ----
    void createMenuItems();
    bool pointInMenuButtonRect(int x, int y);
    void drawMenuButton();
    void popupGridMenu();
    void menuItemClick(TObject* Sender);
    bool getMenuColsVisible() const;
    void setMenuColsVisible(bool visible);
    void switchOneLineList();
    void AdjustAllColSizes(int w);
    void executeColumnDialog();
    void load_cols_to_list(Tdlg_cols* dlg);

    // ---- stored layout ----
    void ReadColumnsFromConfig();
    void WriteColumnsToConfig();
    void SetColumnsToGridData(config::Grid* g);
    void SetColumnsFromGridData(config::Grid* g);
    int getColumnIdFromString(const UnicodeString& text) const;
    void addMissingColumns(config::Grid* g);

    // ---- overrides ----
    bool SelectCell(int ACol, int ARow) override;
    bool initCellDrawing(int col, int row, const TRect& rect, TGridDrawState state) override;
    void handleArrowsChangeRow(WORD& key) override;
    bool invokeOnSelectCellEvents(int col, int row) override;
    void recalcAlignColSize(int width) override;
    TWinControl* getEditorForCell(int col, int row) override;
    void finishCellDrawing() override;

    // ---- the accessible object's view of the grid ----
    HWND accessible_window() override { return Handle(); }
    UnicodeString accessible_id() override { return Id; }
    int accessible_col_count() override { return GetColCount(); }
    int accessible_row_count() override { return GetRowCount(); }
    bool accessible_row_select() override { return GetOptions().Contains(goRowSelect); }
    UnicodeString accessible_cell_text(int col, int row) override { return GetCellText(col, row); }
    UnicodeString accessible_column_caption(int col) override;
    int accessible_col() override { return GetCol(); }
    int accessible_row() override { return GetRow(); }
    bool accessible_focused() override { return Focused(); }
    VO::GridAccessible* accessible() const { return accessible_.object(); }

protected:
    void WndProc(TMessage& Message) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void ColWidthsChanged() override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    bool BeginRowDrag(int& Origin, int& Destination, const TPoint& MousePt) override;
    bool EndRowDrag(int& Origin, int& Destination, const TPoint& MousePt) override;

private:
    void initColumnMechanism();
    // Applies the logical fixed count to the platform grid.
    void apply_fixed_cols();
    // Moves the current cell one step on from a hidden column (SelectCell).
    void step_over_hidden_col(int col, int row);
    // Whether a move with a button down starts dragging the row pressed on.
    bool row_drag_may_start(int Y);
    void invalidate_button_cell();
    int fixedCols_ = 0;
    grid_accessible_owner accessible_{this};
};
