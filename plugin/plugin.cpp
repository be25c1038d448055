/*
 * Builds the viewer side of the plug-in. On load it creates the ribbon group with one button per
 * kButtons entry, reads the shared texts and prepares the windows. Later viewer events go to the
 * PluginWindows object, which set_windows may replace and which is never null. A click finds its
 * window through the stored button ids. Unload frees the windows and puts in fresh query memory,
 * and a model load empties the name lists so that collect_property_names reads them again.
 */
#include "plugin/plugin.h"

#include "plugin/host_api.h"

namespace {

constexpr const char16_t* kDescription = u"Search, group, filter and choose objects by name, type or property.";

// One ribbon button: a member pointer to the Plugin field that receives its id, the language keys
// of its caption and hint, and its two image file names inside the resource folder.
struct RibbonButtonSpec {
    int32_t Plugin::*id;
    const char* caption_key;
    const char* hint_key;
    const char16_t* image;
    const char16_t* small_image;
};

// create_ribbon makes the buttons in this order, so this order is the ribbon order.
constexpr RibbonButtonSpec kButtons[] = {
    {&Plugin::search_button_id, "btn_search", "btn_search.hint", u"find.png", u"find_small.png"},
    {&Plugin::group_button_id, "btn_group", "btn_group.hint", u"group.png", u"group_small.png"},
    {&Plugin::filter_button_id, "btn_filter", "btn_filter.hint", u"filter.png", u"filter_small.png"},
    {&Plugin::select_button_id, "btn_select", "btn_select.hint", u"select.png", u"select_small.png"},
};

} // namespace

// windows_ starts as the do-nothing base, so events that arrive before set_windows still have a
// target; query_memory_ exists before any scope is built.
Plugin::Plugin(cpp::ModuleHandle module)
    : cpp::PluginBase(module, u"Lorvane"), windows_(std::make_unique<PluginWindows>()),
      query_memory_(std::make_unique<QueryMemory>()) {}

Plugin::~Plugin() = default;

void Plugin::get_plugin_info(ardv_plugin_info* info) {
    cpp::PluginBase::get_plugin_info(info);
    if (info) info->description = kDescription;
}

void Plugin::on_plugin_load(ardv_handle new_handle, bool flag, ardv_window owner) {
    // The base runs first because it sets handle and loads the language file, and create_ribbon
    // and read_texts both call text().
    cpp::PluginBase::on_plugin_load(new_handle, flag, owner);
    create_ribbon();
    read_texts();
    // The grids start in the viewer's current touch mode, not only after its next colour event.
    windows_->set_touch_mode(host_api::is_touch_mode(handle));
    windows_->loaded();
}

void Plugin::create_ribbon() {
    group_id = host_api::create_group(handle, 0, text("ribbon_group").c_str());
    for (const RibbonButtonSpec& spec : kButtons) {
        const int32_t id = host_api::create_button(handle, group_id, click_callback);
        // Writes the id through the member pointer, so for the first entry it lands in
        // search_button_id.
        this->*spec.id = id;
        host_api::set_button_text(handle, id, text(spec.caption_key).c_str(), text(spec.hint_key).c_str());
        host_api::set_button_image(handle, id, resource_path(spec.image).c_str());
        host_api::set_button_small_image(handle, id, resource_path(spec.small_image).c_str());
    }
}

void Plugin::read_texts() {
    texts.name = text("txt_name");
    texts.description = text("txt_description");
    texts.entity = text("txt_entity");
    texts.user_tag = text("txt_user_tag");
    texts.material_name = text("txt_material_name");
    texts.dont_have = u"<" + text("txt_dont_have") + u">";
    texts.yes = text("txt_yes");
    texts.no = text("txt_no");
    texts.set_user_tag = text("txt_set_user_tag");
    texts.ok = text("txt_ok");
    texts.objects = text("txt_objects");
    texts.objects_with_children = text("txt_objects_with_children");
    texts.menu_show = text("txt_menu_show");
    texts.menu_hide = text("txt_menu_hide");
    texts.menu_transparent = text("txt_menu_transparent");
    texts.menu_activate = text("txt_menu_activate");
    texts.menu_deactivate = text("txt_menu_deactivate");
}

void Plugin::set_windows(std::unique_ptr<PluginWindows> new_windows) {
    // Keeps windows_ non-null: a null argument installs a fresh base instead.
    windows_ = new_windows ? std::move(new_windows) : std::make_unique<PluginWindows>();
}

void Plugin::on_plugin_unload() {
    // The windows are freed before their run memory is replaced.
    windows_->free_windows();
    // The runs' memory (tens of megabytes in a large model) goes with the windows that used it.
    query_memory_ = std::make_unique<QueryMemory>();
}

void Plugin::on_gui_colors_change() {
    windows_->set_touch_mode(host_api::is_touch_mode(handle));
    windows_->recolor_windows();
}

bool Plugin::is_light_theme() const { return host_api::get_gui_color(handle, 6) == 0xC1C1C1; }

void Plugin::on_selection_change() { windows_->show_selection(); }

bool Plugin::window_of_button(int32_t button_id, RibbonWindow& window) const {
    // Compared in ribbon order; the first match wins.
    const int32_t ids[] = {search_button_id, group_button_id, filter_button_id, select_button_id};
    const RibbonWindow windows[] = {RibbonWindow::find, RibbonWindow::group, RibbonWindow::filter,
                                    RibbonWindow::select};
    // Both arrays have four entries; an unknown id leaves window unchanged and returns false.
    for (int i = 0; i < 4; ++i) {
        if (ids[i] == button_id) {
            window = windows[i];
            return true;
        }
    }
    return false;
}

void Plugin::on_button_click(int32_t button_id) {
    RibbonWindow window{};
    if (window_of_button(button_id, window)) windows_->open_window(window);
}

void Plugin::on_model_load() {
    cpp::PluginBase::on_model_load();
    // Emptied so that the next collect_property_names passes its guard and refetches objects and
    // both name lists for the new model.
    property_names.clear();
    grouped_property_names.clear();
    windows_->reset_windows();
}
