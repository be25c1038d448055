/*
 * Shows in a grid, one row per field, the value each field has for the first object selected in
 * the viewer. The constructor adds a popup with a copy entry, sets up the grid's columns and the
 * property column's editor, and routes the grid's cell events to gridCellData and indent_text.
 * Each showing and each click of the group-name box go through reset_select, which refills the
 * property chooser and then runs show_selection. show_selection fetches the first selected object,
 * fills every row's value and redraws the grid.
 */
#include "plugin/gui/gui_select.h"

#include "plugin/gui/cursor_wait.h"
#include "plugin/host_api.h"
#include "plugin/plugin.h"
#include "plugin/query/field_values.h"
#include "plugin/query/host_lists.h"

namespace {

// Column ids (the grid keeps them at these positions).
enum { SELECT_PROPERTY = 0, SELECT_VALUE = 1, SELECT_REMOVE = 2 };

// The entries follow the enum order, because the grid keeps each column at its id's position.
const GRID_COLUMN kSelectColumns[3] = {
    {"COL_PROPERTY", nullptr, u"888888888888888888", 0, false},
    {"COL_VALUE", nullptr, u"8", 0, false},
    {"COL_REMOVE", nullptr, nullptr, 22, false},
};

}  // namespace

Tfrm_select::Tfrm_select(Plugin* p) : field_rows_form<SelectFilter>(p, u"frm_select", SELECT_REMOVE) {
    // Two empty header texts, so the headers exist before read_texts replaces them with the
    // property and value titles.
    header_texts.assign(2, UnicodeString());
    SetClientSize(316, 192);

    popup_grid = new TPopupMenu(this);
    popup_grid->SetName(u"popup_grid");
    menu_copy_value = new TMenuItem(popup_grid);
    menu_copy_value->SetName(u"menu_copy_value");
    menu_copy_value->SetCaption(u"Copy");
    menu_copy_value->ShortCut = scCtrl | 'C';
    // Copies the value column of the current row, whichever cell the popup was opened on.
    menu_copy_value->OnClick = [this](TObject*) { grid->CopyCellToClipboard(SELECT_VALUE, grid->getRow()); };
    popup_grid->Items->Add(menu_copy_value);

    grid->Top = 40;
    grid->Align = alClient;
    grid->Margins->SetBounds(8, 4, 8, 8);
    grid->Constraints->MinHeight = 50;
    grid->Constraints->MinWidth = 150;
    grid->PopupMenu = popup_grid;
    set_up_field_grid(grid, kSelectColumns, 3, SELECT_VALUE, {SELECT_PROPERTY, SELECT_VALUE});
    grid->setColEditors(SELECT_PROPERTY, cmb_property);
    grid->OnCellData = [this](TObject* s, GridCellData& cell) { gridCellData(s, cell); };
    // Only the property column's text is indented.
    grid->OnCellTextRect = [this](TObject*, TRect& rect, GridCellData& cell) { indent_text(rect, cell, {SELECT_PROPERTY}); };

    // Changing the grouping discards every row and the row being entered, and then resets the row
    // count, the chooser and the values.
    cbx_group_name->OnClick = [this](TObject*) {
        CursorWait wait;
        rows.clear();
        new_row = SelectFilter{};
        set_row_count();
        reset_select();
    };

    saved_lists.attach();
}

Tfrm_select::~Tfrm_select() {
    // The controls go while the conditions, texts and saved lists they reach in their events
    // (a focus leaving an editor, the mouse leaving the grid) still exist.
    Destroying();
    DestroyComponents();
}

void Tfrm_select::every_show() {
    apply_gui_colors();
    reset_select();
}

void Tfrm_select::read_texts() {
    Caption = plugin->text("frm_select");
    cbx_group_name->Caption = plugin->text("cbx_group_name");
    btn_load_filters->SetHint(plugin->text("btn_load_filters[lst].hint"));
    saved_lists.read_texts("[lst]");
    header_texts = {plugin->text("col_param"), plugin->text("col_value")};
    add_text = plugin->text("txt_add");
    menu_copy_value->SetCaption(plugin->text("menu_copy_value"));
}

void Tfrm_select::apply_gui_colors() {
    apply_common_colors();
    grid->UpdateView();
}

void Tfrm_select::reset_select() {
    refill_property_items();
    show_selection();
}

void Tfrm_select::show_selection() {
    object_id id = 0;
    // id is 0 beforehand, so fill_select_values gets 0 if the fetch leaves it unwritten.
    fetch_first_selected(handle, id);
    fill_select_values(plugin->query_scope(), id, group_name(), rows);
    grid->UpdateView();
}

void Tfrm_select::gridCellData(TObject*, GridCellData& cell) {
    // Cells without a row keep their defaults.
    const SelectFilter* row = field_cell_data(cell);
    if (!row) return;
    // A row without a value greys its property text; a value cell shows the row's value only once
    // a property is chosen.
    if (cell.colId == SELECT_PROPERTY && !row->has_value) cell.fontColor = GREY_TEXT;
    else if (cell.colId == SELECT_VALUE && !row->property.empty()) cell.text = row->value;
}
