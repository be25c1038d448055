/*
 * Defines the single plug-in object and the exported entry points the viewer calls. Each entry
 * point and each event callback does nothing while that object is null; otherwise it runs its work
 * through guarded, which reports an exception to stderr and stops it there. on_plugin_load first
 * registers the event callbacks, then lets the plug-in set itself up, and only after that
 * registers the model-load and save callbacks. The drag-and-drop entry points answer the plug-in's
 * result, or 0 when there is no object or it threw.
 */
#include "plugin/exports.h"

#include <cstdio>

#include "plugin/guarded.h"
#include "plugin/host_api.h"

// Set by dll_entry on attach (left null when creation throws) and cleared before the delete on
// detach.
cpp::PluginBase* the_plugin = nullptr;

namespace cpp {

// A null `what` prints as an empty text rather than being passed to fprintf.
void report_failure(const char* where, const char* what) noexcept {
    std::fprintf(stderr, "lorvane: %s: %s\n", where, what ? what : "");
}

namespace {

// Runs an event's work on the plug-in object, when there is one.
template <class Work>
void on_plugin(const char* where, Work&& work) noexcept {
    // Tested on every call, because the object may be missing after a failed attach or already
    // gone after detach.
    if (!the_plugin) return;
    // Capturing `work` by reference is sound here: the lambda runs and ends before on_plugin
    // returns.
    guarded(where, [&] { work(*the_plugin); });
}

// --- event callbacks: each forwards one viewer event to one virtual operation ---

void button_click_callback() {
    // The clicked button is asked from the viewer through the plug-in's handle at the moment of
    // the click.
    on_plugin("button click", [](PluginBase& p) { p.on_button_click(host_api::clicked_button(p.handle)); });
}
void on_measure_change_callback() {
    on_plugin("on_measure_change", [](PluginBase& p) { p.on_measure_change(); });
}
void on_model_load_callback() {
    on_plugin("on_model_load", [](PluginBase& p) { p.on_model_load(); });
}
void on_model_clear_callback() {
    on_plugin("on_model_clear", [](PluginBase& p) { p.on_model_clear(); });
}
void on_selection_change_callback() {
    on_plugin("on_selection_change", [](PluginBase& p) { p.on_selection_change(); });
}
void on_hover_callback() {
    on_plugin("on_hover", [](PluginBase& p) { p.on_hover(); });
}
void on_draw_callback() {
    on_plugin("on_draw", [](PluginBase& p) { p.on_draw(); });
}
void on_draw_object_click_callback() {
    on_plugin("on_draw_object_click",
              [](PluginBase& p) { p.on_draw_object_click(host_api::get_draw_object_id(p.handle)); });
}
void on_context_menu_callback() {
    on_plugin("on_context_menu", [](PluginBase& p) { p.on_context_menu(); });
}
void on_gallery_item_context_menu_callback() {
    on_plugin("on_gallery_item_context_menu",
              [](PluginBase& p) { p.on_gallery_item_context_menu(host_api::clicked_button(p.handle)); });
}
void on_tab_change_callback() {
    on_plugin("on_tab_change", [](PluginBase& p) { p.on_tab_change(); });
}
void on_tab_sheet_placement_callback(int32_t value) {
    on_plugin("on_tab_sheet_placement", [value](PluginBase& p) { p.on_tab_sheet_placement(value); });
}
void on_tab_sheet_change_callback(int32_t value) {
    on_plugin("on_tab_sheet_change", [value](PluginBase& p) { p.on_tab_sheet_change(value); });
}
bool on_plugin_message_callback(uint32_t a, uint32_t b) {
    on_plugin("on_plugin_message", [a, b](PluginBase& p) { p.on_plugin_message(a, b); });
    // Answers true whether the plug-in handled the message normally or threw.
    return true;
}
void on_save_kpf_callback() {
    on_plugin("on_save_kpf", [](PluginBase& p) { p.on_save_kpf(); });
}
void on_property_change_callback() {
    on_plugin("on_property_change", [](PluginBase& p) { p.on_property_change(); });
}
void on_object_list_changed_callback() {
    on_plugin("on_object_list_changed", [](PluginBase& p) { p.on_object_list_changed(); });
}

} // namespace
} // namespace cpp

using namespace cpp;

// The version is written even when there is no plug-in object; a null out-parameter is skipped.
void get_api_verion(const ardv_version* host, ardv_version* plugin) {
    if (plugin) {
        plugin->major = kApiMajor;
        plugin->minor = kApiMinor;
    }
    on_plugin("get_api_verion", [host](PluginBase& p) { p.get_api_verion(host); });
}

void get_plugin_info(ardv_plugin_info* info) {
    on_plugin("get_plugin_info", [info](PluginBase& p) { p.get_plugin_info(info); });
}

// Three separately guarded steps: when one step throws, that step is reported and the following
// steps still run.
void on_plugin_load(ardv_handle handle, bool flag, ardv_window owner) {
    if (!the_plugin) return;
    on_plugin("on_plugin_load", [handle](PluginBase& p) {
        // The click callback is stored on the plug-in object, while every other event is
        // registered with the viewer.
        p.click_callback = button_click_callback;
        host_api::on_measure_change(handle, on_measure_change_callback);
        host_api::on_model_clear(handle, on_model_clear_callback);
        host_api::on_selection_change(handle, on_selection_change_callback);
        host_api::on_hover(handle, on_hover_callback);
        host_api::on_draw(handle, on_draw_callback);
        host_api::on_draw_object_click(handle, on_draw_object_click_callback);
        host_api::on_context_menu(handle, on_context_menu_callback);
        host_api::on_gallery_item_context_menu(handle, on_gallery_item_context_menu_callback);
        host_api::on_tab_change(handle, on_tab_change_callback);
        host_api::on_tab_sheet_placement(handle, on_tab_sheet_placement_callback);
        host_api::on_tab_sheet_change(handle, on_tab_sheet_change_callback);
        host_api::on_plugin_message(handle, on_plugin_message_callback);
        host_api::on_property_change(handle, on_property_change_callback);
        host_api::on_object_list_changed(handle, on_object_list_changed_callback);
    });
    // A failure while the plug-in sets itself up still leaves its model events registered.
    on_plugin("on_plugin_load", [=](PluginBase& p) { p.on_plugin_load(handle, flag, owner); });
    // Runs after the plug-in's own set-up step, whether or not that step threw; only the captured
    // handle is used.
    on_plugin("on_plugin_load", [handle](PluginBase&) {
        host_api::on_model_load(handle, on_model_load_callback);
        host_api::on_save_kpf(handle, on_save_kpf_callback);
    });
}

void on_plugin_unload() {
    on_plugin("on_plugin_unload", [](PluginBase& p) { p.on_plugin_unload(); });
}

void on_gui_colors_change() {
    on_plugin("on_gui_colors_change", [](PluginBase& p) { p.on_gui_colors_change(); });
}

// Answers 0 when there is no plug-in object, and also when the plug-in throws.
int32_t on_drag_enter(uint32_t a, uint32_t b, uint32_t c) {
    if (!the_plugin) return 0;
    // The global is read again inside the lambda, directly after the null test above.
    return guarded<int32_t>("on_drag_enter", 0, [=] { return the_plugin->on_drag_enter(a, b, c); });
}

int32_t on_drag_over(uint32_t a, uint32_t b, uint32_t c) {
    if (!the_plugin) return 0;
    return guarded<int32_t>("on_drag_over", 0, [=] { return the_plugin->on_drag_over(a, b, c); });
}

int32_t on_drop(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    if (!the_plugin) return 0;
    return guarded<int32_t>("on_drop", 0, [=] { return the_plugin->on_drop(a, b, c, d); });
}
