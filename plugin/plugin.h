#pragma once
// The plug-in object: puts the ribbon group with its four buttons into the viewer, reads the
// shared translated texts, opens the tool window of a clicked button, and passes the viewer's
// colour, model and selection events on to the windows that exist. It also keeps the model's
// object list and the field-name lists that the windows share.
#include <cstdint>
#include <vector>

#include "plugin/plugin_base.h"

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

// The four ribbon windows, in ribbon order.
enum class RibbonWindow { find, group, filter, select };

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
                     bool only_selected, bool geometric);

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

    // The window side (plugin_windows.cpp): create on first use and show; free; recolour;
    // reset after a model load; refresh the select window with the viewer's selection.
    void open_window(RibbonWindow window);
    void free_windows();
    void set_touch_mode(bool touch);
    void recolor_windows();
    void reset_windows();
    void show_selection();
};
