#pragma once
// The plug-in object: puts the ribbon group with its four buttons into the viewer, reads the
// shared translated texts, asks its windows (PluginWindows) to open the window of a clicked button,
// and passes the viewer's colour, model and selection events on to them. It also keeps the model's
// object list and the field-name lists that the windows share, and hands the engines their scope
// with the memory their runs work in, which it gives back when the plug-in is unloaded.
#include <cstdint>
#include <memory>
#include <vector>

#include "plugin/plugin_base.h"
#include "plugin/plugin_windows.h"
#include "plugin/query/query_scope.h"

class VO_standard_grid;

// The shared translated texts, read at every load.
struct PluginTexts {
    UnicodeString name;                   // "txt_name"
    UnicodeString description;            // "txt_description"
    UnicodeString entity;                 // "txt_entity"
    UnicodeString user_tag;               // "txt_user_tag"
    UnicodeString material_name;          // "txt_material_name"
    UnicodeString dont_have;              // "<" + "txt_dont_have" + ">"
    UnicodeString yes;                    // "txt_yes"
    UnicodeString no;                     // "txt_no"
    UnicodeString set_user_tag;           // "txt_set_user_tag"
    UnicodeString ok;                     // "txt_ok"
    UnicodeString objects;                // "txt_objects"
    UnicodeString objects_with_children;  // "txt_objects_with_children"
    UnicodeString menu_show;              // "txt_menu_show"
    UnicodeString menu_hide;              // "txt_menu_hide"
    UnicodeString menu_transparent;       // "txt_menu_transparent"
    UnicodeString menu_activate;          // "txt_menu_activate"
    UnicodeString menu_deactivate;        // "txt_menu_deactivate"
};

class Plugin : public cpp::PluginBase {
public:
    explicit Plugin(cpp::ModuleHandle module);
    ~Plugin() override;

    void get_plugin_info(ardv_plugin_info* info) override;
    void on_plugin_load(ardv_handle handle, bool flag, ardv_window owner) override;
    void on_plugin_unload() override;
    void on_gui_colors_change() override;
    void on_selection_change() override;
    void on_button_click(int32_t button_id) override;
    void on_model_load() override;

    // The window of a ribbon button; false for an id that is none of the four buttons.
    bool window_of_button(int32_t button_id, RibbonWindow& window) const;

    // The object list and the two name lists, read once per loaded model (plugin_objects.cpp):
    // does nothing while the bare name list is filled.
    void collect_property_names();
    // The object list, or the part of it that passes the state and geometry tests.
    void get_objects(std::vector<object_id>& result, bool only_active, bool only_visible,
                     bool only_selected, bool geometric) const;

    // What the engines and iterators see of this object: the handle, the object list with its
    // state filter, the yes / no texts, the memory. A plug-in object stands wherever a scope is
    // asked for.
    QueryScope query_scope() const { return QueryScope(handle, objects, texts.yes, texts.no, *query_memory_); }
    operator QueryScope() const { return query_scope(); }
    // The memory the runs work in, kept between runs until the plug-in is unloaded.
    QueryMemory& query_memory() const { return *query_memory_; }

    // The viewer's interface theme is the light one (its colour 6 is exactly 0xC1C1C1).
    bool is_light_theme() const;
    // Colours one grid of the library from the viewer's theme: its background, the header,
    // read-only and normal cell elements of its text-element table (the shared default table when
    // it uses it, so every grid on that table changes) and its colour set. Defined with the
    // windows (plugin/gui), which are its only callers.
    void set_grid_colors(VO_standard_grid* grid) const;

    // The windows the events reach; null puts back the default, which has none.
    void set_windows(std::unique_ptr<PluginWindows> new_windows);
    PluginWindows& windows() const { return *windows_; }

    // --- fields ---
    int32_t group_id = 0;
    int32_t search_button_id = 0;
    int32_t group_button_id = 0;
    int32_t filter_button_id = 0;
    int32_t select_button_id = 0;
    std::vector<object_id> objects;                    // every object of the loaded model
    PluginTexts texts;
    std::vector<UnicodeString> property_names;         // field texts, then property names
    std::vector<UnicodeString> grouped_property_names; // field texts, then "set | property"

private:
    void create_ribbon();
    void read_texts();

    std::unique_ptr<PluginWindows> windows_;
    std::unique_ptr<QueryMemory> query_memory_;
};
