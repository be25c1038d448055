/*
 * Builds the filter window on field_rows_form<Filter>: a condition grid (field, operator, value,
 * remove), an options bar and an embedded results window. The operator and value editors record
 * editing_row on entry and write into that row's condition on exit. After the write, apply_filter
 * reruns every condition and rebuilds the results as a match group and a no-match group. The value
 * list is filled from the model only when it drops down. reset_filter, run on each show and on a
 * change of the group-name box, drops all conditions and empties the results.
 */
#include "plugin/gui/gui_filter.h"

#include "plugin/gui/cursor_wait.h"
#include "plugin/gui/gui_results.h"
#include "plugin/host_api.h"
#include "plugin/plugin.h"
#include "plugin/query/field_values.h"
#include "plugin/query/filter_engine.h"

namespace {

// Column ids (the grid keeps them at these positions).
enum { FILTER_PROPERTY = 0, FILTER_OP = 1, FILTER_VALUE = 2, FILTER_REMOVE = 3 };

// One entry per column id above, in the same order; set_up_field_grid receives the count 4 along
// with this table.
const GRID_COLUMN kFilterColumns[4] = {
    {"COL_PROPERTY", nullptr, u"888888888888888888", 0, false},
    {"COL_OP", nullptr, nullptr, 40, false},
    {"COL_VALUE", nullptr, u"8", 0, false},
    {"COL_REMOVE", nullptr, nullptr, 22, false},
};

// The operator's text; none for an operator out of range.
const char16_t* operator_text(std::int32_t op) { return is_filter_operator(op) ? FILTER_OPERATORS[op] : u""; }

// Every option box sits at top 8 with size 100 x 17. Only left differs: 8, 110 and 211 in
// build_options.
TCheckBox* option_box(TComponent* owner, TWinControl* parent, const char16_t* name, const char16_t* caption, int left) {
    auto* box = new TCheckBox(owner);
    box->SetName(name);
    box->Parent = parent;
    box->Caption = caption;
    box->SetBounds(left, 8, 100, 17);
    return box;
}

}  // namespace

Tfrm_filter::Tfrm_filter(Plugin* p) : field_rows_form<Filter>(p, u"frm_filter", FILTER_REMOVE) {
    // Three empty header texts stand in until read_texts assigns the localized ones.
    header_texts.assign(3, UnicodeString());
    SetClientSize(514, 403);
    Constraints->MinHeight = 300;
    Constraints->MinWidth = 360;
    OnMouseLeave = [this](TObject*) { grid->Repaint(); };

    // The Top values 40, 200 and 210 order the top-aligned grid, splitter and options bar from the
    // top down.
    grid->Top = 40;
    grid->Align = alTop;
    grid->SetHeight(128);
    grid->Margins->SetBounds(8, 4, 8, 2);
    grid->Constraints->MinHeight = 50;

    cmb_op = new VO_combo(this);
    cmb_op->SetName(u"cmb_op");
    cmb_op->Parent = this;
    cmb_op->Visible = false;
    cmb_op->Style = csDropDownList;
    cmb_op->SetWidth(73);
    // Items follow FILTER_OPERATORS, so ItemIndex is the operator id that cmb_opEnter and
    // cmb_opExit read and write.
    for (const char16_t* op : FILTER_OPERATORS) cmb_op->Items->Add(op);
    cmb_op->OnEnter = [this](TObject* s) { cmb_opEnter(s); };
    cmb_op->OnExit = [this](TObject* s) { cmb_opExit(s); };
    cmb_op->OnCloseUp = [this](TObject*) { post_editor_closed(); };

    cmb_value = new VO_combo(this);
    cmb_value->SetName(u"cmb_value");
    cmb_value->Parent = this;
    cmb_value->Visible = false;
    cmb_value->DropDownCount = 30;
    cmb_value->AutoComplete = false;
    // The editor records its row and empties its list on entry. Values are collected only when the
    // list drops down.
    cmb_value->OnEnter = [this](TObject*) {
        editing_row = grid->getRow();
        cmb_value->Items->Clear();
    };
    cmb_value->OnDropDown = [this](TObject*) { collect_values(); };
    cmb_value->OnExit = [this](TObject* s) { cmb_valueExit(s); };
    cmb_value->OnCloseUp = [this](TObject*) { post_editor_closed(); };

    build_options();
    set_up_grid();

    results = new Tfrm_results(this, p);
    results->embed(pnl_results);

    saved_filters.attach();
    // The results' first column starts at the width of the grid's property column.
    // OnColSizeChanged keeps the two in step.
    results->set_first_col_width(grid->getColWidths(FILTER_PROPERTY));
}

Tfrm_filter::~Tfrm_filter() {
    // The controls go while the conditions, texts and saved lists they reach in their events
    // (a focus leaving an editor, the mouse leaving the grid) still exist.
    Destroying();
    DestroyComponents();
}

// cbx_group_name and btn_load_filters are not created here, yet this method and read_texts use
// them.
void Tfrm_filter::build_options() {
    splitter = new VO_splitter(this);
    splitter->SetName(u"splitter");
    splitter->Parent = this;
    splitter->Top = 200;
    splitter->Align = alTop;
    splitter->SetHeight(4);
    splitter->AlignWithMargins = true;
    splitter->Margins->SetBounds(4, 0, 4, 0);
    splitter->Cursor = crVSplit;
    splitter->Beveled = true;
    splitter->BevelType = bvtStripes;

    Panel1 = new TPanel(this);
    Panel1->SetName(u"Panel1");
    Panel1->Parent = this;
    Panel1->Top = 210;
    Panel1->Align = alTop;
    Panel1->SetHeight(32);
    Panel1->BevelOuter = bvNone;
    Panel1->ShowCaption = false;

    cbx_active = option_box(this, Panel1, u"cbx_active", u"Only active", 8);
    cbx_visible = option_box(this, Panel1, u"cbx_visible", u"Only visible", 110);
    cbx_geometrical = option_box(this, Panel1, u"cbx_geometrical", u"Geometric", 211);
    cbx_geometrical->ShowHint = true;
    for (TCheckBox* box : {cbx_active, cbx_visible, cbx_geometrical}) box->OnClick = [this](TObject*) { apply_filter(); };

    btn_structure = new TButton(this);
    btn_structure->SetName(u"btn_structure");
    btn_structure->Parent = Panel1;
    // The button sits 8 pixels in from the bar's right edge and is anchored right and bottom, so
    // it follows resizing.
    btn_structure->SetBounds(Panel1->GetClientWidth() - 26 - 8, 4, 26, 25);
    btn_structure->Anchors = TAnchors{akRight, akBottom};
    btn_structure->Images = &images;
    btn_structure->ImageIndex = IMG_STRUCTURE;
    btn_structure->ShowHint = true;
    btn_structure->OnClick = [this](TObject*) { host_api::show_ifc_structure_grid(handle, true); };

    pnl_results = new TPanel(this);
    pnl_results->SetName(u"pnl_results");
    pnl_results->Parent = this;
    pnl_results->Align = alClient;
    pnl_results->AlignWithMargins = true;
    pnl_results->Margins->SetBounds(8, 0, 8, 8);
    pnl_results->BevelOuter = bvNone;
    pnl_results->ShowCaption = false;
    pnl_results->Constraints->MinHeight = 50;

    // A change of the group-name box drops all conditions and results rather than rerunning them.
    cbx_group_name->OnClick = [this](TObject*) {
        CursorWait wait;
        reset_filter();
    };
}

void Tfrm_filter::set_up_grid() {
    // The grid setup is told the value column and the property and value columns as a set of its
    // own.
    set_up_field_grid(grid, kFilterColumns, 4, FILTER_VALUE, {FILTER_PROPERTY, FILTER_VALUE});
    grid->setColEditors(FILTER_PROPERTY, cmb_property);
    grid->setColEditors(FILTER_OP, cmb_op);
    grid->setColEditors(FILTER_VALUE, cmb_value);
    // The add row has no operator or value until its field is chosen.
    grid->OnGetEditor = [this](TObject*, int colId, int row, TWinControl*& editor) {
        // Only the operator and value editors of the add row are withheld; other rows always get
        // them.
        if ((colId == FILTER_OP || colId == FILTER_VALUE) && is_new_row(row) && new_row.property.empty()) editor = nullptr;
    };
    grid->OnCellData = [this](TObject* s, GridCellData& cell) { gridCellData(s, cell); };
    grid->OnCellTextRect = [this](TObject*, TRect& rect, GridCellData& cell) {
        indent_text(rect, cell, {FILTER_PROPERTY, FILTER_OP});
    };
    // results is checked because the grid can report a size change before the results window is
    // made in the constructor.
    grid->OnColSizeChanged = [this](TObject*) {
        if (results) results->set_first_col_width(grid->getColWidths(FILTER_PROPERTY));
    };
}

// Every show starts from an empty filter with the current colours.
void Tfrm_filter::every_show() {
    apply_gui_colors();
    reset_filter();
    // A run's memory, sized from the model, so that the first one costs what a repeat does.
    prepare_filter(plugin->query_scope(), plugin->objects.size(), last_run);
}

void Tfrm_filter::read_texts() {
    Caption = plugin->text("frm_filter");
    cbx_group_name->Caption = plugin->text("cbx_group_name");
    cbx_active->Caption = plugin->text("cbx_active");
    cbx_visible->Caption = plugin->text("cbx_visible");
    cbx_geometrical->Caption = plugin->text("cbx_geometrical");
    cbx_geometrical->SetHint(plugin->text("cbx_geometrical.hint"));
    btn_structure->SetHint(plugin->text("btn_structure.hint"));
    btn_load_filters->SetHint(plugin->text("btn_load_filters.hint"));
    saved_filters.read_texts("");
    // The header texts are in column order: property, operator, value.
    header_texts = {plugin->text("col_param"), plugin->text("col_op"), plugin->text("col_value")};
    add_text = plugin->text("txt_add");
}

void Tfrm_filter::apply_gui_colors() {
    apply_common_colors();
    plugin->set_grid_colors(results->grid);
    const bool touch = host_api::is_touch_mode(handle);
    // Touch mode doubles as the switch for item heights (24 or 16) and the value list length (15
    // or 30).
    cmb_op->ItemHeight = touch ? 24 : 16;
    cmb_value->ItemHeight = touch ? 24 : 16;
    cmb_value->DropDownCount = touch ? 15 : 30;
    splitter->Color = static_cast<TColor>(host_api::get_gui_color(handle, 1));
    splitter->setColorBorderHi(static_cast<TColor>(host_api::get_gui_color(handle, 0)));
    splitter->setColorBorderLo(static_cast<TColor>(host_api::get_gui_color(handle, 5)));
    grid->UpdateView();
    results->grid->UpdateView();
}

// The property items are refilled and every condition is dropped. The add row becomes an empty
// Filter and the value editor is blanked.
void Tfrm_filter::reset_filter() {
    refill_property_items();
    conditions.clear();
    new_row = Filter{};
    set_row_count();
    // The results are cleared between begin_update and end_update, so they redraw once.
    cmb_value->SetText(u"");
    results->begin_update();
    results->clear();
    results->end_update();
}

void Tfrm_filter::gridCellData(TObject*, GridCellData& cell) {
    const Filter* f = field_cell_data(cell);
    if (!f) return;
    // A row whose field is not chosen shows no value; the add row stays blank until its field is
    // picked.
    if (cell.colId == FILTER_OP) cell.text = operator_text(f->op);
    else if (cell.colId == FILTER_VALUE && !f->property.empty()) cell.text = f->value;
}

void Tfrm_filter::cmb_opEnter(TObject*) {
    editing_row = grid->getRow();
    const Filter* f = get_item(editing_row);
    // An operator out of range shows no selection (-1). The list opens as soon as the editor is
    // entered.
    cmb_op->ItemIndex = f && is_filter_operator(f->op) ? f->op : -1;
    cmb_op->DroppedDown = true;
}

void Tfrm_filter::cmb_opExit(TObject*) {
    Filter* f = get_item(editing_row);
    const int index = cmb_op->ItemIndex;
    // No item chosen (the list closed without one) leaves the operator as it was.
    if (!f || !is_filter_operator(index)) return;
    // Only a valid index reaches the condition, and the filter reruns right away.
    f->op = index;
    apply_filter();
}

void Tfrm_filter::cmb_valueExit(TObject*) {
    Filter* f = get_item(editing_row);
    if (!f) return;
    // The typed text is taken as is, an empty one included, and the filter reruns each time the
    // editor is left.
    f->value = cmb_value->GetText();
    apply_filter();
}

void Tfrm_filter::collect_values() {
    CursorWait wait;
    const Filter* f = get_item(editing_row);
    std::vector<UnicodeString> values;
    // With no condition at editing_row the list is just emptied. Values depend on the condition's
    // kind, property and the current group name.
    if (f) values = collect_field_values(plugin->query_scope(), f->kind, f->property, group_name());
    cmb_value->Items->BeginUpdate();
    cmb_value->Items->Clear();
    for (const UnicodeString& v : values) cmb_value->Items->Add(v);
    cmb_value->Items->EndUpdate();
}

void Tfrm_filter::apply_filter() {
    CursorWait wait;
    FilterOptions options;
    options.group_name = group_name();
    options.only_active = cbx_active->GetChecked();
    options.only_visible = cbx_visible->GetChecked();
    options.geometric = cbx_geometrical->GetChecked();
    // The run reads nothing of the results window: it goes first, before the old rows are freed.
    run_filter(plugin->query_scope(), conditions, options, last_run);
    const FilterRun& run = last_run;
    results->begin_update();
    results->clear();
    // With no fields in the run the results stay empty. An empty match or no-match group is left
    // out.
    if (!run.fields.empty()) {
        if (!run.matches.empty())
            results->add_filter_group(FILTER_MATCH_CAPTION, run.matches, run.fields, options.group_name);
        if (!run.complement.empty())
            results->add_filter_group(FILTER_NO_MATCH_CAPTION, run.complement, run.fields, options.group_name);
    }
    results->end_update();
}
