/*
 * Lists the names of the viewer's function table, in table order, as a compile-time array;
 * index_of maps a name to its position. host_api.cpp sizes its pointer table by kNameCount and
 * binds entry i by looking up kNames[i]. Its wrappers find their slot with index_of at compile
 * time, and a name missing from this list fails a static_assert there; another static_assert
 * rejects duplicates, since index_of only ever finds the first.
 */
#pragma once
// Every name of the viewer's function table, in table order (263 names). The plug-in calls only
// those listed in ARDV_HOST_FUNCTIONS; the others are kept as table entries.
#include <array>
#include <cstddef>
#include <string_view>

namespace host_api {

// Must match the number of names below: more names would not compile, and fewer would leave
// default entries at the end of the array.
constexpr std::size_t kNameCount = 263;

// The position of a name here is its slot in host_api.cpp's table. Inserting a name moves every
// later slot, which the wrappers pick up through index_of when they are recompiled. The executable
// is asked for each name exactly as spelled here, so an entry is filled only when a symbol of that
// exact name exists.
inline constexpr std::array<std::string_view, kNameCount> kNames = {
    "get_selected_id", "get_all_objects_id", "set_color", "set_color_object",
    "set_default_color", "use_selection_color", "treat_openings_as_normal_objects", "set_visible",
    "set_visible_object", "set_visible_many", "set_visible_many_objects", "set_object_color",
    "set_object_color_rgb", "set_object_default_color", "get_object_color", "set_object_edge_color",
    "set_object_edge_default_color", "set_object_visible", "set_object_active", "select",
    "unselect_openings", "select_many", "apply_select_rules", "zoom_to",
    "zoom_to_in_view", "zoom_to_box", "get_camera_pos", "set_camera_pos",
    "get_direction_camera", "set_direction_camera", "get_cutting_planes", "set_cutting_planes",
    "invalidate", "get_draw_time", "get_all_objects", "get_selected",
    "get_visible", "get_active", "get_current_product", "get_object_state",
    "is_visible", "is_transparent", "is_selected", "is_active",
    "has_representation", "get_bounds", "get_offset", "set_offset",
    "get_childs", "get_object_info", "set_user_data", "get_user_data",
    "get_project", "get_building", "get_storey", "get_parent",
    "get_object_info2", "get_object_materials", "get_object_materials2", "get_object_materials3",
    "get_object_type_style", "get_object_type_style2", "get_layers", "get_layer_objects",
    "get_zones", "get_zones2", "get_zone_objects", "get_systems",
    "get_system_objects", "get_groups", "get_group_objects", "get_property_sets",
    "get_properties", "get_properties2", "filter_properties", "select_property",
    "get_object_properties", "get_material_properties", "get_type_style_properties", "delete_object_property_or_set",
    "add_or_change_object_property", "on_property_change", "get_classifications", "get_classification_references",
    "get_object_classification_references", "get_classification_data", "get_classification_reference_data", "get_projects_offsets",
    "get_unit_factor", "first_geometry", "get_total_geometry_bounds", "get_geometry",
    "get_geometry_color", "get_geometry_edges", "next_geometry", "on_tab_sheet_placement",
    "on_tab_sheet_change", "on_measure_change", "get_measure", "get_measure_objects",
    "get_measure_elements", "clear_measure", "set_measure_type", "get_volume",
    "get_centroid", "get_total_area", "get_measure_state", "set_measure_state",
    "get_measure_count", "get_detailed_measure_state", "set_detailed_measure_state", "construct_measure_state",
    "change_measure_state_density", "get_plugin_status", "send_plugin_massage", "on_plugin_message",
    "get_loaded_ifc_path", "get_project_path", "get_loaded_ifc_files_count", "get_loaded_ifc_filename",
    "load_ifc", "add_ifc", "calculate_object_id", "on_model_load",
    "on_model_clear", "file_was_added", "begin_read_kpf", "read_kpf",
    "get_kpf_size", "on_save_kpf", "begin_write_kpf", "write_kpf",
    "begin_read_kpf_v2", "read_kpf_v2", "save_kpf_sub_file_v2", "get_kpf_dir_file_list_v2",
    "get_kpf_size_v2", "begin_write_kpf_v2", "write_kpf_v2", "write_file_to_kpf_v2",
    "can_clear_model", "need_save_kpf", "save_file", "need_save_changes",
    "on_object_list_changed", "on_selection_change", "on_hover", "get_clicked_pos",
    "get_clicked_normal", "get_hovered_pos", "get_dropped_pos", "set_hover_objects",
    "on_draw", "set_draw_object_id", "on_draw_object_click", "get_draw_object_id",
    "draw_point", "draw_line", "draw_sphere", "create_intersection_solid",
    "delete_solid", "draw_solid", "get_solid_volume", "get_solid_area",
    "get_solid_center_point", "zoom_to_solids", "zoom_to_objects", "load_icon_image",
    "draw_icon", "draw_label", "get_element_pos", "set_drag_mode",
    "get_language", "create_user_object", "delete_user_object", "check_triangle",
    "add_geometry_user_object", "delete_geometry_user_object", "set_geometry_edges_user_object", "save_file_as",
    "load_texts", "get_text", "get_text_global", "get_entity_type_name",
    "get_object_below_mouse", "create_tab_sheet", "activate_tab_sheet", "close_tab_sheet",
    "show_tab_sheet", "is_active_tab_sheet", "create_tab", "create_group",
    "show_group", "create_button", "create_small_button", "create_checkbox",
    "create_radio_button", "create_dropdown_button", "create_sub_button", "create_sub_button2",
    "add_button", "add_separator", "set_button_text", "set_button_image",
    "set_button_small_image", "set_button_shortcut", "set_button_state", "set_button_down",
    "set_button_guid", "enable_button", "show_button", "clicked_button",
    "begin_control_group", "on_context_menu", "add_context_button", "clear_context_menu",
    "create_gallery_button", "set_gallery_style", "create_gallery_category", "set_gallery_category_text",
    "set_gallery_category_style", "delete_gallery_category", "create_gallery_item", "set_gallery_item_text",
    "set_gallery_item_image", "delete_gallery_item", "clear_gallery", "on_gallery_item_context_menu",
    "is_center_view", "get_active_tab", "on_tab_change", "get_gui_color",
    "get_gui_theme", "message_box", "set_open_dialog_params", "open_file_dialog",
    "get_open_dialog_file_count", "get_open_dialog_file_nr", "set_save_dialog_params", "set_save_dialog_default_extension",
    "save_dialog", "get_save_dialog_name", "show_progress_bar", "update_progress_bar",
    "get_view_rect", "show_ifc_structure_grid", "set_ribbon_state", "set_grids_state",
    "item_command", "set_item_value", "get_item_value", "register_on_button_click",
    "is_touch_mode", "get_view_state", "set_view_state", "render_screenshot",
    "set_screenshot_style", "get_2d_bounds", "project_to_2d", "recalc_cross_sections",
    "cross_sections_style", "close_application", "debug_test",
};

// Table position of a name; kNameCount when the name is not in the table.
constexpr std::size_t index_of(std::string_view name) {
    // A linear search over all entries; the wrappers and the static_asserts run it at compile
    // time, and entry() runs it at run time. For example, index_of("set_color") is 2, the third
    // name.
    for (std::size_t i = 0; i < kNameCount; ++i)
        if (kNames[i] == name) return i;
    // A miss returns the past-the-end count, which every caller tests with `< kNameCount`.
    return kNameCount;
}

} // namespace host_api
