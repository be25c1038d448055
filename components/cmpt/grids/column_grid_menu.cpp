// The column grid's header button and menu: the button in the top-left header cell, the menu it
// opens (columns, export, one-row list, fit all widths), and what those items do.
#include <algorithm>

#include "components/cmpt/controls/cmpt_grid_button.h"
#include "components/cmpt/controls/sizeform.h"
#include "components/cmpt/controls/vo_localization.h"
#include "components/cmpt/grids/vo_column_grid.h"
#include "platform/vcl/menus/menu_item.h"
#include "platform/vcl/menus/popup_menu.h"

// The menu's export item calls through this pointer. By default it runs ExportGridToFile; set to
// null, the item does nothing.
void (*VO_column_grid::export_grid_to_file)(VO_column_grid* grid) = [](VO_column_grid* grid) { grid->ExportGridToFile(); };

// menuItemClick dispatches on MenuIndex, so the items must be added in the order of the menu_*
// constants, as the captions array gives. Choose columns starts hidden until
// setMenuColsVisible(true); with EnableExport off, export is disabled and unhooked.
void VO_column_grid::createMenuItems() {
    headerMenu = new TPopupMenu(this);
    headerMenu->AutoHotkeys = maManual;
    static constexpr int captions[menu_item_count] = {LT_GRID_CHOOSE_COLUMNS, LT_GRID_EXPORT_INTO_FILE,
                                                      LT_GRID_ONE_ROW_LIST, LT_GRID_ADJUST_COL_SIZE};
    for (int i = 0; i < menu_item_count; ++i) {
        auto* item = new TMenuItem(this);
        item->SetCaption(localizedText(captions[i]));
        item->ImageIndex = i;
        item->OnClick = [this](TObject* s) { menuItemClick(s); };
        headerMenu->Items->Add(item);
        menuItems[i] = item;
    }
    menuItems[menu_choose_columns]->SetVisible(false);
    if (!EnableExport) {
        menuItems[menu_export]->SetEnabled(false);
        menuItems[menu_export]->OnClick = nullptr;
    }
}

bool VO_column_grid::getMenuColsVisible() const {
    return menuItems[menu_choose_columns] && menuItems[menu_choose_columns]->GetVisible();
}

void VO_column_grid::setMenuColsVisible(bool visible) {
    if (menuItems[menu_choose_columns]) menuItems[menu_choose_columns]->SetVisible(visible);
}

void VO_column_grid::setShowButtonAndMenu(bool v) {
    if (v == ShowButtonAndMenu) return;
    ShowButtonAndMenu = v;
    invalidate_button_cell();
}

void VO_column_grid::setButtonWidth(int v) {
    if (v == ButtonWidth) return;
    ButtonWidth = v;
    invalidate_button_cell();
}

void VO_column_grid::invalidate_button_cell() {
    if (GetColCount() > 0 && GetRowCount() > 0) InvalidateCell(0, 0);
}

// ---------------------------------------------------------------- the button

bool VO_column_grid::pointInMenuButtonRect(int x, int y) {
    // The button takes the left part of cell (0,0): ButtonWidth wide, but at most the column width
    // minus 3. Example: ButtonWidth 20 in a column 16 wide gives 13. A hidden column 0 (width -1)
    // has no button.
    if (!ShowButtonAndMenu || GetColCount() == 0 || GetRowCount() == 0) return false;
    const TRect cell = CellRect(0, 0);
    const int cellWidth = GetColWidths(0);
    if (cellWidth < 0) return false;
    const int width = std::min(ButtonWidth, cellWidth - 3);
    return x >= cell.Left && x <= cell.Left + width && y >= cell.Top && y <= cell.Bottom;
}

// Drawn while cell (0,0) is finished; menuButtonDown selects the pressed look.
void VO_column_grid::drawMenuButton() {
    const TRect r(0, 0, ButtonWidth + 1, cellRect.Bottom + 1);
    drawGridButton(Canvas, &r, menuButtonDown, getColors());
}

void VO_column_grid::finishCellDrawing() {
    if (cellData.col == 0 && cellData.row == 0 && ShowButtonAndMenu) drawMenuButton();
    VO_editors_grid::finishCellDrawing();
}

// The press position is recorded for row_drag_may_start's threshold. A press on the button returns
// early, so the base grid starts no selection or sizing.
void VO_column_grid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    dragStartY = Y;
    MouseToCell(X, Y, dragStartCol, dragStartRow);
    if (GetFixedRows() > 0 && pointInMenuButtonRect(X, Y)) {
        menuButtonDown = true;
        invalidate_button_cell();
        return;
    }
    VO_editors_grid::MouseDown(Button, Shift, X, Y);
}

void VO_column_grid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The button pops back on any release, also when it was switched off meanwhile.
    if (menuButtonDown) {
        menuButtonDown = false;
        invalidate_button_cell();
        // The menu opens only when the release is inside the button; the grid takes focus first
        // when it can.
        if (pointInMenuButtonRect(X, Y)) {
            if (GetEnabled() && CanFocus()) setActiveControlSafe(this, this);
            popupGridMenu();
        }
    }
    VO_editors_grid::MouseUp(Button, Shift, X, Y);
}

// ---------------------------------------------------------------- the menu

void VO_column_grid::popupGridMenu() {
    // OnBeforePopupGridMenu runs before the items are adjusted. The export and fit-widths
    // visibility and the one-row check are set after it, so they override whatever the handler set
    // for those items.
    const TRect cell = CellRect(0, 0);
    const TPoint at = ClientToScreen(TPoint(cell.Left, cell.Bottom));
    if (OnBeforePopupGridMenu) OnBeforePopupGridMenu(this);
    menuItems[menu_export]->SetVisible(SaveDialog != nullptr);
    menuItems[menu_one_row_list]->SetChecked(getOneLineList());
    menuItems[menu_adjust_col_size]->SetVisible(DblClickAdjustColumnSize);
    headerMenu->Images = Images;
    headerMenu->Popup(at.X, at.Y);
}

void VO_column_grid::menuItemClick(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    // A sender that is not a menu item maps to -1 and does nothing.
    switch (item ? item->MenuIndex() : -1) {
    case menu_choose_columns: executeColumnDialog(); break;
    case menu_export:
        if (export_grid_to_file) export_grid_to_file(this);
        break;
    case menu_one_row_list: switchOneLineList(); break;
    case menu_adjust_col_size: AdjustAllColSizes(0); break;
    default: break;
    }
}

// OnOneLineListChanged sees the new state before the view updates; the store is written last.
void VO_column_grid::switchOneLineList() {
    DontUpdateView();
    setOneLineList(!getOneLineList());
    if (OnOneLineListChanged) OnOneLineListChanged(this);
    UpdateView();
    WriteColumnsToConfig();
}

// Only non-fixed, shown columns with a positive width are sized, and the active alignment column
// is skipped. They go through setColWidths, which writes the store when the view is valid. The
// alignment columns then share the rest of the client width.
void VO_column_grid::AdjustAllColSizes(int w) {
    for (int p = fixedCols_; p < GetColCount(); ++p)
        if (GetColWidths(p) > 0 && p != getAlignColNumber()) setColWidths(p, getCellsMaxWidth(p, w));
    recalcAlignColSize(-1);
}
