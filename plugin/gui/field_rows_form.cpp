/*
 * Implements the base shared by the filter and select windows, instantiated for Filter and
 * SelectFilter at the end. The constructor builds the images and common controls; the derived
 * window sets up the grid's columns and supplies entries_changed, read_texts and every_show.
 * get_item maps grid rows onto the entry list: row 0 is the header, rows 1..n are the entries, and
 * row n + 1 is the new entry. Every change to the list is followed by set_row_count and
 * entries_changed. Editing runs through the property combo: property_enter selects the entry's
 * item and drops the list, the close-up posts WM_EDITOR_CLOSED so that focus returns to the grid,
 * and property_exit writes the choice back.
 */
#include "plugin/gui/field_rows_form.h"

#include <cstdio>

#include "platform/rtl/module_path.h"
#include "platform/vcl/create_params.h"
#include "platform/vcl/screen.h"
#include "platform/win/window_api.h"
#include "plugin/gui/window_kind.h"
#include "plugin/host_api.h"
#include "plugin/plugin.h"
#include "plugin/query/filter_condition.h"
#include "plugin/query/saved_select_file.h"

namespace {

// Pixel size of each image, used to centre the remove mark in its cell.
constexpr int kImageSize = 16;
// Left padding in pixels for indented grid texts and combo items.
constexpr int kTextIndent = 3;
// The five field texts lead the chooser's items (item i is field kind i + 1).
constexpr int kFieldItems = 5;

// The window's images: structure, remove mark (hot, then plain: the hot one in grey), saved
// lists, add.
void fill_images(TImageList& images) {
    // The order of the adds must match the IMG_ enum: structure, remove hot, remove plain, saved
    // lists, add.
    images.AddFromPngFile(PlatformResourcePath("structure.png"));
    images.AddFromPngFile(PlatformResourcePath("remove.png"));
    // A second copy of the remove image whose visible pixels are recoloured before it is added at
    // index 2.
    TBitmap plain;
    plain.LoadFromPngFile(PlatformResourcePath("remove.png"));
    for (int y = 0; y < plain.GetHeight(); ++y) {
        std::uint32_t* line = plain.ScanLine(y);
        for (int x = 0; x < plain.GetWidth(); ++x) {
            // Pixels with alpha 128 or more become opaque grey 0xA0A0A0, while the rest keep their
            // colour and alpha. For example, alpha 0x80 turns grey and alpha 0x7F is kept.
            if ((line[x] >> 24) >= 128) line[x] = 0xFFA0A0A0u;
        }
    }
    images.Add(&plain, nullptr);
    images.AddFromPngFile(PlatformResourcePath("saved_lists.png"));
    images.AddFromPngFile(PlatformResourcePath("add.png"));
}

}  // namespace

void set_up_field_grid(VO_tree_grid* grid, const GRID_COLUMN* columns, int col_count, int align_col,
                       std::initializer_list<int> aligned_positions) {
    INIT_GRID setup;
    setup.ColCount = col_count;
    // Two rows are the header row and the add row, the layout of an empty list.
    setup.RowCount = 2;
    setup.AlignColId = align_col;
    setup.FixedCols = 0;
    setup.FixedRows = 1;
    std::snprintf(setup.Id, sizeof setup.Id, "%s", "vo_grid2");
    setup.TreeColId = 0;
    setup.ExtraWidth = false;
    grid->init_grid(&setup, columns, nullptr, false);
    for (int position : aligned_positions) grid->Columns->Items(position)->Align = true;
    grid->setShowButtonAndMenu(false);
    grid->setUseChecks(false);
    // The row count is set to 2 again after init_grid and the option calls, giving the header and
    // add rows.
    grid->RowCount = 2;
}

template <class Entry>
field_rows_form<Entry>::field_rows_form(Plugin* p, const char16_t* name, int remove_col)
    : TForm(nullptr, 0), plugin(p), handle(p->handle), remove_col_id(remove_col) {
    SetName(name);
    set_owner_window(*this, *p);
    BorderStyle = bsSizeToolWin;
    Font->Name = u"Tahoma";
    // A negative height gives the character height in pixels, 11 here.
    Font->Height = -11;
    fill_images(images);
    build_common();
    OnShow = [this](TObject* sender) { FormShow(sender); };
}

template <class Entry>
field_rows_form<Entry>::~field_rows_form() = default;

template <class Entry>
void field_rows_form<Entry>::build_common() {
    cbx_group_name = new TCheckBox(this);
    cbx_group_name->SetName(u"cbx_group_name");
    cbx_group_name->Parent = this;
    cbx_group_name->Caption = u"Include property group name";
    cbx_group_name->AlignWithMargins = true;
    // The right margin keeps room for the 26-pixel saved-lists button plus a 4-pixel gap inside
    // the 8-pixel margin.
    cbx_group_name->Margins->SetBounds(8, 8, 8 + 26 + 4, 4);
    cbx_group_name->Align = alTop;

    popup = new TPopupMenu(this);
    popup->SetName(u"popup");

    btn_load_filters = new TButton(this);
    btn_load_filters->SetName(u"btn_load_filters");
    btn_load_filters->Parent = this;
    // Placed 8 pixels from the client's right edge and anchored top-right, so it follows resizing.
    btn_load_filters->SetBounds(GetClientWidth() - 26 - 8, 4, 26, 25);
    btn_load_filters->Anchors = TAnchors{akTop, akRight};
    btn_load_filters->Images = &images;
    btn_load_filters->ImageIndex = IMG_SAVED_LISTS;
    btn_load_filters->ShowHint = true;
    btn_load_filters->OnClick = [this](TObject*) {
        // The popup opens at the mouse position, in screen coordinates.
        const TPoint at = Mouse->GetCursorPos();
        popup->Popup(at.X, at.Y);
    };

    grid = new VO_tree_grid(this);
    grid->SetName(u"grid");
    grid->Parent = this;
    grid->AlignWithMargins = true;
    grid->BorderStyle = bsNone;
    grid->DefaultDrawing = false;
    grid->UseChecks = false;
    grid->DblClickActivateEditor = true;
    grid->DefaultRowHeight = 24;
    // Repainting on each move and on leave keeps the hot remove mark current, since
    // draw_remove_mark reads the cursor at paint time.
    grid->OnMouseMove = [this](TObject*, TShiftState, int, int) { grid->Repaint(); };
    grid->OnMouseLeave = [this](TObject*) { grid->Repaint(); };
    grid->OnBeforeMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) { before_mouse_down(x, y); };
    grid->OnCellFinish = [this](TObject*, TCanvas* canvas, TRect rect, GridCellData& cell) {
        draw_remove_mark(canvas, rect, cell);
    };

    cmb_property = new VO_combo(this);
    cmb_property->SetName(u"cmb_property");
    cmb_property->Parent = this;
    cmb_property->Visible = false;
    cmb_property->Style = csOwnerDrawFixed;
    cmb_property->DropDownCount = 30;
    cmb_property->OnEnter = [this](TObject*) { property_enter(); };
    cmb_property->OnExit = [this](TObject*) { property_exit(); };
    cmb_property->OnDrawItem = [this](TWinControl*, int index, TRect rect, TOwnerDrawState state) {
        property_draw_item(index, rect, state);
    };
    // The close-up posts a message instead of moving focus at once; WndProc hands focus to the
    // grid after the current handler has ended.
    cmb_property->OnCloseUp = [this](TObject*) { post_editor_closed(); };
}

template <class Entry>
Entry* field_rows_form<Entry>::get_item(int row) {
    // Grid row r maps to rows[r - 1]. With 3 entries, rows 1..3 are entries, row 4 is the new
    // entry, and rows 0 and 5 give null.
    if (is_entry_row(row)) return &rows[static_cast<std::size_t>(row - 1)];
    if (is_new_row(row)) return &new_row;
    return nullptr;
}

template <class Entry>
void field_rows_form<Entry>::set_row_count() {
    // The +2 covers the header row and the add row; the count is set directly rather than taken
    // from a tree.
    grid->RowCount = static_cast<int>(rows.size()) + 2;
    grid->Repaint();
}

template <class Entry>
void field_rows_form<Entry>::load_rows(bool group_name, const std::vector<Entry>& saved_rows) {
    cbx_group_name->SetChecked(group_name);
    // The saved entries pass through usable_entries, and the result replaces rows instead of being
    // merged.
    rows = usable_entries(saved_rows);
    set_row_count();
    entries_changed();
}

template <class Entry>
void field_rows_form<Entry>::CreateParams(TCreateParams& Params) {
    TForm::CreateParams(Params);
    // Clearing WS_CHILD makes the form a top-level window although it has an owner.
    Params.Style &= ~static_cast<DWORD>(WS_CHILD);
}

template <class Entry>
void field_rows_form<Entry>::WndProc(TMessage& Message) {
    if (Message.Msg == WM_EDITOR_CLOSED) {
        // Focus moves only to a visible grid; the message is consumed either way and never reaches
        // TForm::WndProc.
        if (grid->GetVisible()) ActiveControl = grid;
        return;
    }
    TForm::WndProc(Message);
}

template <class Entry>
void field_rows_form<Entry>::post_editor_closed() {
    // Without an allocated handle there is no window to post to, so nothing is posted.
    if (HandleAllocated()) PostMessage(GetHandle(), WM_EDITOR_CLOSED, 0, 0);
}

template <class Entry>
void field_rows_form<Entry>::FormShow(TObject*) {
    // first_show belongs to each window, so every new window places itself and reads its texts
    // once.
    if (first_show) {
        first_show = false;
        ardv_rect rect{};
        host_api::get_view_rect(handle, &rect);
        // Keeps the size and puts the right edge 10 pixels inside the view. For example, view
        // right 1200 and width 300 give Left 890, and Top is view top + 10.
        SetBounds(rect.right - GetWidth() - 10, rect.top + 10, GetWidth(), GetHeight());
        read_texts();
    }
    every_show();
}

template <class Entry>
void field_rows_form<Entry>::apply_common_colors() {
    // The window's background is the viewer's GUI colour with index 1.
    Color = static_cast<TColor>(host_api::get_gui_color(handle, 1));
    plugin->set_grid_colors(grid);
    const bool touch = host_api::is_touch_mode(handle);
    cmb_property->ItemHeight = touch ? 24 : 16;
    cmb_property->DropDownCount = touch ? 15 : 30;
}

template <class Entry>
void field_rows_form<Entry>::refill_property_items() {
    // Property names are read again from the model only while the window is visible; otherwise the
    // lists already held are used.
    if (GetVisible()) plugin->collect_property_names();
    cmb_property->SetText(u"");
    const std::vector<UnicodeString>& names =
        cbx_group_name->GetChecked() ? plugin->grouped_property_names : plugin->property_names;
    cmb_property->Items->BeginUpdate();
    cmb_property->Items->Clear();
    for (const UnicodeString& name : names) cmb_property->Items->Add(name);
    cmb_property->Items->EndUpdate();
}

template <class Entry>
Entry* field_rows_form<Entry>::field_cell_data(GridCellData& cell) {
    cell.setTextFlags(DT_NOPREFIX);
    if (cell.row == 0) {
        // Header texts are looked up by column id; an id outside header_texts leaves the cell's
        // text unchanged.
        if (cell.colId >= 0 && cell.colId < static_cast<int>(header_texts.size()))
            cell.text = header_texts[static_cast<std::size_t>(cell.colId)];
        return nullptr;
    }
    // Body cells get plain type, default alignment, no selected or focused highlight, and are not
    // read-only.
    cell.cellType = 0;
    cell.clearTextFlags(DT_CENTER | DT_VCENTER);
    cell.clearStateFlags(gcsSelected | gcsFocused | gcsReadOnly);
    Entry* entry = get_item(cell.row);
    // Columns other than the field column are left to the derived window, which gets the entry
    // back.
    if (!entry || cell.colId != 0) return entry;
    // The add row shows the grey prompt only while the new entry has no property; after that it
    // shows the property.
    if (is_new_row(cell.row) && entry->property.empty()) {
        cell.text = u"+ " + add_text;
        cell.fontColor = GREY_TEXT;
    } else {
        cell.text = entry->property;
    }
    // Every entry whose kind is not FIELD_PROPERTY shows in bold.
    if (entry->kind != FIELD_PROPERTY) cell.setStateFlags(gcsBold);
    return entry;
}

template <class Entry>
void field_rows_form<Entry>::indent_text(TRect& rect, const GridCellData& cell, std::initializer_list<int> col_ids) {
    // The header row is never indented. An id listed twice in col_ids indents twice.
    if (cell.row <= 0) return;
    for (int id : col_ids)
        if (cell.colId == id) rect.Left += kTextIndent;
}

template <class Entry>
void field_rows_form<Entry>::draw_remove_mark(TCanvas* canvas, const TRect& rect, const GridCellData& cell) {
    // Only the remove column of entry rows is marked; the header and the add row get no mark.
    if (cell.colId != remove_col_id || !is_entry_row(cell.row)) return;
    int col = -1, row = -1;
    const TPoint mouse = grid->ScreenToClient(Mouse->GetCursorPos());
    grid->MouseToCell(mouse.X, mouse.Y, col, row);
    const bool hot = col == cell.col && row == cell.row;
    // The mark is centred, one pixel lower. For example, a cell spanning 100..124 gives x = (100 +
    // 124 - 16) / 2 = 104.
    images.Draw(canvas, (rect.Left + rect.Right - kImageSize) / 2, (rect.Top + rect.Bottom - kImageSize) / 2 + 1,
                hot ? IMG_REMOVE_HOT : IMG_REMOVE, true);
}

template <class Entry>
void field_rows_form<Entry>::before_mouse_down(int x, int y) {
    int col = -1, row = -1;
    grid->MouseToCell(x, y, col, row);
    // Presses on the header, outside any cell, or past the last row are ignored.
    if (row <= 0 || col < 0 || row >= grid->GetRowCount()) return;
    // Any pressed body cell becomes current, also when the press then removes its row.
    grid->setRow(row);
    grid->SetCol(col);
    // The column position is turned into an id before comparing, so the order of the columns does
    // not matter.
    if (grid->get_col_id(col) != remove_col_id || !is_entry_row(row)) return;
    // Row r erases rows[r - 1]; the add row has no mark and cannot be removed this way.
    rows.erase(rows.begin() + (row - 1));
    set_row_count();
    entries_changed();
}

template <class Entry>
void field_rows_form<Entry>::property_enter() {
    // property_exit writes back to this remembered row, not to whatever row is current at exit.
    editing_row = grid->getRow();
    const Entry* entry = get_item(editing_row);
    int index = -1;
    // The add row and rows without an entry open with no item selected and an empty text.
    if (entry && !is_new_row(editing_row)) {
        if (entry->kind == FIELD_PROPERTY) {
            // Property names are searched only from kFieldItems on, so a property that equals a
            // field text is not taken for a field; the first equal name wins.
            for (int i = kFieldItems; i < cmb_property->Items->Count() && index < 0; ++i)
                if (cmb_property->Items->Strings(i) == entry->property) index = i;
        } else if (is_field_kind(entry->kind)) {
            // Field kind k is item k - 1, the inverse of the index + 1 in property_exit.
            index = entry->kind - 1;
        }
    }
    if (index < 0) cmb_property->SetText(u"");
    cmb_property->ItemIndex = index;
    cmb_property->DroppedDown = true;
}

template <class Entry>
void field_rows_form<Entry>::property_exit() {
    const int index = cmb_property->ItemIndex;
    Entry* entry = get_item(editing_row);
    // No choice (index -1) or no entry for the row leaves everything unchanged.
    if (index < 0 || !entry) return;
    // Items 0..4 give field kinds 1..5, and any later item gives FIELD_PROPERTY. For example,
    // index 2 gives kind 3, and index 7 gives FIELD_PROPERTY with that item's text.
    const std::int32_t kind = index < kFieldItems ? index + 1 : FIELD_PROPERTY;
    // The combo's text is stored as the property for field kinds as well.
    const UnicodeString property = cmb_property->GetText();
    // A choice on the add row is appended as a new entry. new_row is then reset so the add row is
    // empty again, and the row count grows by one.
    if (is_new_row(editing_row)) {
        Entry added;
        added.kind = kind;
        added.property = property;
        rows.push_back(std::move(added));
        new_row = Entry{};
        set_row_count();
    } else {
        entry->kind = kind;
        entry->property = property;
    }
    entries_changed();
}

template <class Entry>
void field_rows_form<Entry>::property_draw_item(int index, TRect rect, TOwnerDrawState state) {
    TCanvas* canvas = cmb_property->ItemCanvas();
    // The font is chosen before filling: bold for the field items 0..4, plain otherwise.
    canvas->Font->Style = index >= 0 && index < kFieldItems ? TFontStyles{fsBold} : TFontStyles{};
    canvas->FillRect(rect);
    // The background is filled even for index -1 or an index out of range, and then nothing more
    // is drawn.
    if (index < 0 || index >= cmb_property->Items->Count()) return;
    TRect text = rect;
    text.Left += kTextIndent;
    // A clear brush keeps the text from painting over the filled background; the brush is made
    // solid again for later fills.
    canvas->Brush->Style = bsClear;
    canvas->DrawText(cmb_property->Items->Strings(index), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    canvas->Brush->Style = bsSolid;
    // A line under the last field item separates fields from properties in the drop-down list, but
    // it is not drawn in the combo's edit part.
    if (index == kFieldItems - 1 && !state.Contains(odComboBoxEdit)) {
        canvas->Pen->Color = clBlack;
        canvas->MoveTo(text.Left, rect.Bottom - 1);
        canvas->LineTo(rect.Right, rect.Bottom - 1);
    }
}

// The members are defined only in this file, so these two explicit instantiations are the only
// Entry types the template can be used with.
template class field_rows_form<Filter>;
template class field_rows_form<SelectFilter>;
