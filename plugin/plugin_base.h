#pragma once
// The base of the plug-in object: every exported entry point and every viewer event reaches
// one virtual operation of the single object derived from it (the_plugin). It owns what any
// plug-in needs: the viewer's handle, the owner window, the folders, the language file, the
// two special object ids and the description the viewer shows.
#include <cstdint>

#include "host/sdk/ardenview_sdk.h"
#include "platform/rtl/unicode_string.h"
#include "plugin/plugin_folders.h"

namespace cpp {

class PluginBase {
public:
    PluginBase(ModuleHandle module, UnicodeString name);
    PluginBase(const PluginBase&) = delete;
    PluginBase& operator=(const PluginBase&) = delete;

    // --- virtual operations, one per entry point or event ---
    virtual ~PluginBase();
    virtual void get_api_verion(const ardv_version* host_version);
    virtual void get_plugin_info(ardv_plugin_info* info);
    virtual int32_t on_drag_enter(uint32_t a, uint32_t b, uint32_t c);
    virtual int32_t on_drag_over(uint32_t a, uint32_t b, uint32_t c);
    virtual int32_t on_drop(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // Stores the handle and the owner window, reads the two special ids (of a model open already),
    // then loads the language file; the flag is unused.
    virtual void on_plugin_load(ardv_handle handle, bool flag, ardv_window owner);
    virtual void on_plugin_unload() {}
    virtual void on_gui_colors_change() {}
    virtual void on_measure_change() {}
    virtual void on_model_clear() {}
    virtual void on_save_kpf() {}
    virtual void on_selection_change() {}
    virtual void on_hover() {}
    virtual void on_draw() {}
    virtual void on_draw_object_click(int32_t /*draw_object_id*/) {}
    virtual void on_context_menu() {}
    virtual void on_gallery_item_context_menu(int32_t /*clicked_item_id*/) {}
    virtual void on_tab_change() {}
    virtual void on_property_change() {}
    virtual void on_object_list_changed() {}
    virtual void on_button_click(int32_t /*button_id*/) {}
    virtual void on_tab_sheet_placement(int32_t /*value*/) {}
    virtual void on_tab_sheet_change(int32_t /*value*/) {}
    virtual void on_plugin_message(uint32_t /*a*/, uint32_t /*b*/) {}
    // Reads the two special ids of the newly loaded model.
    virtual void on_model_load();
    // The two special ids from the viewer.
    void read_special_ids();
    // The module's file stem + "_data".
    virtual UnicodeString data_folder_name();

    // resource folder + file name.
    UnicodeString resource_path(const UnicodeString& file_name) const;
    // Loads "lang." + the viewer's language from the resource folder, else "lang.en".
    void load_language();
    // The viewer's text of a language key (a missing text reads as empty).
    UnicodeString text(const char* key) const;

    // --- fields ---
    ModuleHandle module_instance = nullptr;
    ardv_callback click_callback = nullptr;  // given to the viewer for every ribbon button
    ardv_handle handle = 0;                  // from on_plugin_load; first argument of every host call
    UnicodeString resource_folder;           // ends in "/"
    UnicodeString user_data_folder;          // ends in "/"; empty when there is no per-user folder
    UnicodeString common_data_folder;        // ends in "/"
    object_id all_objects_id = 0;            // the viewer's id for all objects (refreshed at model load)
    object_id selection_id = 0;              // the viewer's id for the current selection
    UnicodeString plugin_name;
    ardv_window owner_window = nullptr;      // parent of the plug-in's windows
};

} // namespace cpp
