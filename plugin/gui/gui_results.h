#pragma once
// Tfrm_results: the results tree that the group and filter windows each embed in a panel. A row
// per group (caption and object count), under it a row per object (its entity type), and for
// filter results the values of the fields the filter used. Clicking marks rows (Ctrl adds to the
// marked set) and selects their objects in the viewer, a double click zooms to the selection, and
// the context menu (results_menu.cpp) shows, hides, tags... the marked objects.
//
// A refill is bracketed: begin_update, clear, add_group / add_filter_group..., end_update.
#include <deque>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "components/cmpt/grids/vo_tree_grid.h"
#include "host/sdk/ardenview_sdk.h"
#include "platform/vcl/form.h"
#include "platform/vcl/menus/menu_item.h"
#include "platform/vcl/menus/popup_menu.h"
#include "plugin/gui/result_nodes.h"
#include "plugin/gui/row_texts.h"
#include "plugin/query/filter_condition.h"

class Plugin;

class Tfrm_results : public TForm {
public:
    // Owned by the embedding window; the plug-in object is not owned.
    Tfrm_results(TComponent* owner, Plugin* plugin);
    ~Tfrm_results() override;

    // Puts the window into a panel of the embedding window, filling it.
    void embed(TWinControl* panel);

    void begin_update();
    void end_update();
    // Brings in the memory a fill with rows for `objects` objects in up to `groups` groups works
    // in (see large_pages.h), so that the first fill finds it mapped as a refill does. Between
    // fills only.
    void prepare(std::size_t objects, std::size_t groups);
    // Deletes every group with its rows.
    void clear();
    // One group: caption "text (count)", a row per id with the object's entity type name.
    void add_group(std::u16string_view text, std::span<const object_id> ids);
    // One group whose object rows carry value rows for the columns (fields or properties).
    void add_filter_group(const UnicodeString& text, const std::vector<object_id>& ids,
                          const std::vector<PropertySelect>& columns, bool include_set_name);
    // The objects of the marked rows, in tree order, duplicates kept.
    void checked_objects(std::vector<object_id>& out);
    // Selects the marked objects in the viewer (nothing changes when none is marked).
    void select_in_host();
    void set_first_col_width(int width);
    // Called when the embedding window hides; nothing to do.
    void hide_results() {}

    // The context menu's common body of the user-tag items (results_menu.cpp).
    void apply_user_tag(int tag, bool with_children);

    // --- components ---
    VO_tree_grid* grid = nullptr;
    TPopupMenu* popup_menu = nullptr;
    TMenuItem* menu_objects = nullptr;
    TMenuItem* menu_item_user_tag = nullptr;
    TMenuItem* menu_custom_tag = nullptr;
    TMenuItem* menu_show = nullptr;
    TMenuItem* menu_hide = nullptr;
    TMenuItem* menu_transparent = nullptr;
    TMenuItem* menu_activate = nullptr;
    TMenuItem* menu_deactivate = nullptr;
    TMenuItem* menu_children = nullptr;
    TMenuItem* menu_item_user_tag_children = nullptr;
    TMenuItem* menu_custom_tag_children = nullptr;
    TMenuItem* menu_show_children = nullptr;
    TMenuItem* menu_hide_children = nullptr;
    TMenuItem* menu_transparent_children = nullptr;
    TMenuItem* menu_activate_children = nullptr;
    TMenuItem* menu_deactivate_children = nullptr;

private:
    // grid handlers
    void gridSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void gridMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void gridBeforeMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void gridDblClick(TObject* Sender);
    void gridCellData(TObject* Sender, GridCellData& cell);
    void gridCellTextRect(TObject* Sender, TRect& rect, GridCellData& cell);
    void gridCellFinish(TObject* Sender, TCanvas* canvas, TRect rect, GridCellData& cell);

    // context menu (results_menu.cpp)
    void build_menu();
    void set_visible(int state, bool with_children);
    void set_active(bool active, bool with_children);
    void menu_custom_tagClick(TObject* Sender);
    // Calls act(id) for every id of checked_objects; false when nothing is marked.
    template <class Act>
    bool for_checked_objects(Act&& act);

    // A group node with its object rows (each given its value rows by `rows`), appended after the
    // last group.
    template <class Rows>
    void append_group(std::u16string_view text, std::span<const object_id> ids, Rows&& rows);
    void uncheck_all();
    // The viewer's type name of an entity, asked once per entity and refill.
    const UnicodeString& type_name(const char* entity);
    // The entity's own text (the value of an entity field row), made once per entity and refill.
    std::u16string_view entity_value(const char* entity);
    // A heading of value rows, kept until the rows go.
    const row_heading& heading(std::u16string_view label, std::u16string_view set_name);

    Plugin* plugin;
    ardv_handle handle;
    bool select_allowed = false;
    GroupObjNode* last_group = nullptr;  // the group the next one is appended after
    std::unordered_map<const char*, UnicodeString> type_names;  // by the viewer's entity text; rows view them
    std::unordered_map<const char*, std::u16string_view> entity_values;  // the same, in texts
    row_texts texts;  // the texts of the group captions and of the value rows
    row_items<object_id> group_ids;  // the object lists of the group rows
    std::size_t tree_rows = 0;       // the group and object rows of the fill
    UnicodeString caption;  // a group caption made here, before it is kept
    std::deque<row_heading> headings;  // the headings of the value rows; rows point at them
};
