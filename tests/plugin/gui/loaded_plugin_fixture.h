#pragma once
// The plug-in loaded as the viewer loads it, with its real ribbon windows and one of the language
// files of the code, over a model of one object; its user data in a scratch folder of the test.
#include <filesystem>
#include <memory>
#include <string>

#include "plugin/exports.h"
#include "tests/plugin/gui/results_fixture.h"
#include "tests/plugin/test_support.h"

namespace results_test {

class LoadedPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        resolve_host_api();
        host::Host::instance().reset();
        query_test::ModelBuilder b;
        b.object(1, u"Wall");
        host::Host::instance().set_model(std::move(b.m));
        folder = plugin_test::scratch_folder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        unload();
        host::Host::instance().reset();
        std::filesystem::remove_all(folder);
    }
    // Loads the plug-in (language "en" or "pl"); a loaded one is unloaded first.
    void load(const char* language = "en") {
        unload();
        plugin = std::make_unique<Plugin>(&query_test::module_anchor);
        install_ribbon_windows(*plugin);
        the_plugin = plugin.get();
        const ardv_handle h = host::Host::instance().new_plugin_slot();
        host::Host::instance().load_texts(h, std::string(ARDV_SOURCE_DIR) + "/plugin/lorvane_data/lang." + language);
        on_plugin_load(h, false, nullptr);
        plugin->user_data_folder = Utf8ToUtf16(folder.string() + "/");
    }
    void unload() {
        if (!plugin) return;
        on_plugin_unload();
        driver.ProcessMessages();
        the_plugin = nullptr;
        plugin.reset();
    }
    TCustomForm* window(WindowSlot slot) const { return ribbon_windows(*plugin)->window(slot); }
    template <class Form>
    Form* window_as(WindowSlot slot) const { return ribbon_windows(*plugin)->window_as<Form>(slot); }

    TDriver driver;
    std::unique_ptr<Plugin> plugin;
    std::filesystem::path folder;
};

}  // namespace results_test
