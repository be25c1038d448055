#pragma once
// What the filter and select windows share: a tool window owned by the viewer's window with a
// grid of field rows (header row, one row per entry, the "+ add" row below them), the field
// chooser as the first column's in-cell editor, the remove mark at the end of each entry's row,
// the group-name check box and the button of the saved lists' popup.
//
// The grid shows no tree: its row count is set to entries + 2 directly and it is repainted.
// (ForceRedraw would count the rows of an empty tree and drop every entry.)
#include <cstdint>
#include <vector>

#include "components/cmpt/controls/vo_combo.h"
#include "components/cmpt/grids/vo_tree_grid.h"
#include "host/sdk/ardenview_sdk.h"
#include "platform/graphics/image_list.h"
#include "platform/vcl/form.h"
#include "platform/vcl/menus/popup_menu.h"
#include "platform/vcl/stdctrls/button.h"
#include "platform/vcl/stdctrls/check_box.h"

class Plugin;

// The private message an in-cell combo posts to its window when its list closes: the window then
// gives the focus back to the grid, which ends the edit.
constexpr UINT WM_EDITOR_CLOSED = WM_USER + 100;

// Image indexes of the windows' image list.
enum : int { IMG_STRUCTURE = 0, IMG_REMOVE_HOT = 1, IMG_REMOVE = 2, IMG_SAVED_LISTS = 3, IMG_ADD = 4 };

// The colour of grey texts (the add row, rows without a value).
constexpr TColor GREY_TEXT = static_cast<TColor>(0x808080);

template <class Entry>
class field_rows_form : public TForm {
public:
    // The window named `name`, over the viewer's window; `remove_col` is the id of the column of
    // remove marks. The grid is set up by the derived window.
    field_rows_form(Plugin* plugin, const char16_t* name, int remove_col);
    ~field_rows_form() override;

    // The entry shown in a grid row: rows 1..n the entries, row n + 1 the new entry; else null.
    Entry* get_item(int row);
    bool is_new_row(int row) const { return row == static_cast<int>(rows.size()) + 1; }
    bool is_entry_row(int row) const { return row >= 1 && row <= static_cast<int>(rows.size()); }
    // Row count = entries + 2, then a repaint.
    void set_row_count();
    // Takes over a saved list: the group-name box as saved (a change resets the window), then
    // the entries (those a window can use only), then the window shows them.
    void load_rows(bool group_name, const std::vector<Entry>& saved_rows);
    bool group_name() const { return cbx_group_name->GetChecked(); }

    // --- components ---
    TCheckBox* cbx_group_name = nullptr;
    TButton* btn_load_filters = nullptr;
    VO_tree_grid* grid = nullptr;
    VO_combo* cmb_property = nullptr;
    TPopupMenu* popup = nullptr;
    TImageList images;

    // --- fields ---
    Plugin* plugin;
    ardv_handle handle;
    std::vector<UnicodeString> header_texts;  // by column id
    UnicodeString add_text;
    std::vector<Entry> rows;
    Entry new_row;

protected:
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;

    // OnShow: on the first show of this window it places itself 10 pixels inside the right and
    // top of the viewer's view and reads its texts (the flag is the window's own, so a window
    // made after the plug-in was loaded again starts afresh); then every_show.
    void FormShow(TObject* Sender);
    // Grid, field chooser and window in the viewer's colours; in touch mode the chooser's rows
    // are 24 pixels high and it shows 15 of them.
    void apply_common_colors();
    // The field chooser's items: the field texts, then the property names (with their set's
    // name when the group-name box is ticked); the model's names are read first when shown.
    void refill_property_items();
    // Posts WM_EDITOR_CLOSED to the window (an in-cell combo's OnCloseUp).
    void post_editor_closed();

    // The derived window's reaction to a changed entry list (filter run, values shown).
    virtual void entries_changed() = 0;
    // The translated texts, at the first show.
    virtual void read_texts() = 0;
    // What every show does after the first show's placing and texts (colours, reset).
    virtual void every_show() = 0;

    // Cell contents shared by both grids: DT_NOPREFIX everywhere, the headers, and the field
    // column. Answers the row's entry (null for the header row).
    Entry* field_cell_data(GridCellData& cell);
    void indent_text(TRect& rect, const GridCellData& cell, std::initializer_list<int> col_ids);
    // The remove mark of an entry's row (hot under the mouse).
    void draw_remove_mark(TCanvas* canvas, const TRect& rect, const GridCellData& cell);
    // A press on a cell makes it current; on an entry's remove mark the entry goes.
    void before_mouse_down(int x, int y);

    // The field chooser as the first column's editor.
    void property_enter();
    void property_exit();
    void property_draw_item(int index, TRect rect, TOwnerDrawState state);

    int editing_row = -1;  // the grid row whose editor was opened last

private:
    void build_common();
    bool first_show = true;
    int remove_col_id;
};

// The grid set-up shared by both windows ("vo_grid2": a header row, no fixed column, the tree
// column 0, `align_col` taking the free width): no header button, no checks, the columns at the
// given positions aligned, two rows.
void set_up_field_grid(VO_tree_grid* grid, const GRID_COLUMN* columns, int col_count, int align_col,
                       std::initializer_list<int> aligned_positions);
