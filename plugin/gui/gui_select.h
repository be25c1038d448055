#pragma once
// Tfrm_select: the select window behind the ribbon's select button. The user lists fields, one
// per grid row, and the window shows each field's value for the object selected in the viewer,
// refreshed when the selection changes. The rows can be saved under a name and applied again
// (SelectFiltersList, file "select_filter.dat").
#include <vector>

#include "platform/vcl/menus/menu_item.h"
#include "plugin/gui/field_rows_form.h"
#include "plugin/gui/saved_rows_list.h"
#include "plugin/query/saved_select_file.h"

// The saved row lists of the select window.
class SelectFiltersList
    : public saved_rows_list<SavedSelectFilter, SelectFilter, &SavedSelectFilter::rows, SavedSelectFile> {
public:
    using saved_rows_list::saved_rows_list;
};

class Tfrm_select : public field_rows_form<SelectFilter> {
public:
    explicit Tfrm_select(Plugin* plugin);
    ~Tfrm_select() override;

    // The viewer's colours (at a colour change and at every show).
    void apply_gui_colors();
    // The field chooser refilled and the values shown again; the rows stay (at a model load and
    // every show).
    void reset_select();
    // Every row's value for the first object selected in the viewer.
    void show_selection();

    // --- components ---
    TPopupMenu* popup_grid = nullptr;
    TMenuItem* menu_copy_value = nullptr;

    SelectFiltersList saved_lists{*this, SAVED_SELECT_FILE};

protected:
    void read_texts() override;
    void every_show() override;
    void entries_changed() override { show_selection(); }

private:
    void gridCellData(TObject* Sender, GridCellData& cell);
};
