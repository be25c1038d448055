#pragma once
// Helpers shared by the plug-in core tests: a scratch folder and a plug-in object that records
// which of its operations the viewer reached.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "plugin/plugin_base.h"

namespace plugin_test {

// A fresh, empty folder below $ARDV_TEST_TMP (or the system's temporary folder).
inline std::filesystem::path scratch_folder(const std::string& name) {
    const char* root = std::getenv("ARDV_TEST_TMP");
    std::filesystem::path folder = root && *root ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
    folder /= "plugin_core_" + name + "_" + std::to_string(::getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// An address inside the test program (a module handle for plug-in objects).
inline const char module_anchor = 0;

// Records every operation the viewer reaches as "name" or "name(args)".
class RecordingPlugin : public cpp::PluginBase {
public:
    RecordingPlugin() : cpp::PluginBase(&module_anchor, u"Recorder") {}

    std::vector<std::string> calls;

    void on_plugin_load(ardv_handle h, bool flag, ardv_window owner) override {
        cpp::PluginBase::on_plugin_load(h, flag, owner);
        calls.push_back("on_plugin_load");
    }
    void on_plugin_unload() override { calls.push_back("on_plugin_unload"); }
    void on_gui_colors_change() override { calls.push_back("on_gui_colors_change"); }
    void on_measure_change() override { calls.push_back("on_measure_change"); }
    void on_model_clear() override { calls.push_back("on_model_clear"); }
    void on_save_kpf() override { calls.push_back("on_save_kpf"); }
    void on_selection_change() override { calls.push_back("on_selection_change"); }
    void on_hover() override { calls.push_back("on_hover"); }
    void on_draw() override { calls.push_back("on_draw"); }
    void on_draw_object_click(int32_t id) override { calls.push_back("on_draw_object_click(" + std::to_string(id) + ")"); }
    void on_context_menu() override { calls.push_back("on_context_menu"); }
    void on_gallery_item_context_menu(int32_t id) override {
        calls.push_back("on_gallery_item_context_menu(" + std::to_string(id) + ")");
    }
    void on_tab_change() override { calls.push_back("on_tab_change"); }
    void on_property_change() override { calls.push_back("on_property_change"); }
    void on_object_list_changed() override { calls.push_back("on_object_list_changed"); }
    void on_button_click(int32_t id) override { calls.push_back("on_button_click(" + std::to_string(id) + ")"); }
    void on_tab_sheet_placement(int32_t v) override { calls.push_back("on_tab_sheet_placement(" + std::to_string(v) + ")"); }
    void on_tab_sheet_change(int32_t v) override { calls.push_back("on_tab_sheet_change(" + std::to_string(v) + ")"); }
    void on_plugin_message(uint32_t a, uint32_t b) override {
        calls.push_back("on_plugin_message(" + std::to_string(a) + "," + std::to_string(b) + ")");
    }
    void on_model_load() override {
        cpp::PluginBase::on_model_load();
        calls.push_back("on_model_load");
    }
};

} // namespace plugin_test
