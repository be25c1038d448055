// The real plug-in loaded by the viewer's loader in this process, as the viewer loads it.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/core/host.h"
#include "host/core/plugin_loader.h"
#include "host/viewer/script.h"
#include "host/viewer/viewer_state.h"
#include "host/viewer/window/ui_session.h"
#include "host/viewer/window/viewer_form.h"
#include "host/viewer/window/window_session.h"
#include "platform/vcl/hint_window.h"

using host::Host;

namespace {

// A failed load is a non-fatal expectation that shows the error text. The null pointer still comes
// back, so callers stop on ASSERT_TRUE.
std::unique_ptr<host::LoadedPlugin> load() {
    std::string error;
    auto p = host::LoadedPlugin::load(ARDV_PLUGIN_PATH, error);
    EXPECT_TRUE(p) << error;
    return p;
}

class PluginLoad : public ::testing::Test {
protected:
    // Without the reset, groups, buttons and slots left by earlier tests would add to the counts
    // below.
    void SetUp() override { Host::instance().reset(); }
};

TEST_F(PluginLoad, DescribesItselfWithVersion537) {
    auto p = load();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->description().version.major, 5);
    EXPECT_EQ(p->description().version.minor, 37);
    EXPECT_EQ(p->description().name, u"Lorvane");
    EXPECT_EQ(p->description().producer, u"Larkwell Sp. z o.o.");
    EXPECT_EQ(p->description().description, u"Search, group, filter and choose objects by name, type or property.");
    // resource_folder is UTF-16. The path is built from its code units so that the parent folder's
    // name can be compared.
    const std::filesystem::path resources(std::u8string(p->description().resource_folder.begin(),
                                                        p->description().resource_folder.end()));
    EXPECT_EQ(resources.parent_path().filename(), "lorvane_data");
    EXPECT_EQ(p->drag_enter(1, 2, 3), 0);
    EXPECT_EQ(p->drag_over(1, 2, 3), 0);
    EXPECT_EQ(p->drop(1, 2, 3, 4), 0);
    EXPECT_TRUE(Host::instance().fire_message(1, 2));
}

TEST_F(PluginLoad, RegistersEventsAroundItsOwnLoad) {
    auto p = load();
    ASSERT_TRUE(p);
    // This is the slot's trace of the load, in order: fourteen event registrations, one group,
    // four buttons, and then the on_model_load and on_save_kpf registrations, which come after the
    // ribbon.
    const std::vector<std::string> expected = {
        "on_measure_change", "on_model_clear", "on_selection_change", "on_hover", "on_draw",
        "on_draw_object_click", "on_context_menu", "on_gallery_item_context_menu", "on_tab_change",
        "on_tab_sheet_placement", "on_tab_sheet_change", "on_plugin_message", "on_property_change",
        "on_object_list_changed",
        "create_group", "create_button", "create_button", "create_button", "create_button",
        "on_model_load", "on_save_kpf"};
    EXPECT_EQ(Host::instance().slot(p->handle())->trace, expected);
}

TEST_F(PluginLoad, BuildsItsRibbonWithTextsAndImages) {
    auto p = load();
    ASSERT_TRUE(p);
    const Host& h = Host::instance();
    ASSERT_EQ(h.groups().size(), 1u);
    EXPECT_FALSE(h.groups()[0].caption.empty());
    ASSERT_EQ(h.buttons().size(), 4u);
    for (const host::RibbonButton& b : h.buttons()) {
        EXPECT_FALSE(b.caption.empty());
        EXPECT_FALSE(b.hint.empty());
        // Both images of every button must name a regular file that exists on disk.
        for (const std::u16string& image : {b.image, b.small_image}) {
            const std::filesystem::path file(std::u8string(image.begin(), image.end()));
            EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
        }
    }
    // Clicking a button whose window does not exist yet changes nothing in the viewer.
    for (const host::RibbonButton& b : h.buttons()) Host::instance().click(b.id);
    EXPECT_TRUE(h.call_log().empty());
}

TEST_F(PluginLoad, TheSameLibraryIsNotLoadedTwice) {
    auto p = load();
    ASSERT_TRUE(p);
    const std::filesystem::path path(ARDV_PLUGIN_PATH);
    std::string error;
    // The "." in the path spells the same file differently, and the load is still refused. The
    // group count staying 1 shows the refused load added no ribbon. After unload, the same path
    // loads again.
    EXPECT_FALSE(host::LoadedPlugin::load((path.parent_path() / "." / path.filename()).string(), error));
    EXPECT_NE(error.find("is loaded already"), std::string::npos) << error;
    EXPECT_EQ(Host::instance().groups().size(), 1u);
    p->unload();
    EXPECT_TRUE(load());
}

TEST_F(PluginLoad, LoadsAgainAfterUnloadWithAFreshRibbon) {
    // Each round must see exactly one group and four buttons, so the ribbon of the previous load
    // cannot have survived its unload. The model, selection and colour calls send events into the
    // plug-in before it goes.
    for (int round = 0; round < 2; ++round) {
        auto p = load();
        ASSERT_TRUE(p);
        EXPECT_EQ(Host::instance().groups().size(), 1u) << round;
        EXPECT_EQ(Host::instance().buttons().size(), 4u) << round;
        // Events reach the plug-in and come back without harm.
        Host::instance().set_model(std::make_unique<host::Model>());
        Host::instance().set_selection({});
        p->gui_colors_changed();
        p->unload();
        EXPECT_TRUE(Host::instance().groups().empty());
    }
}

} // namespace

namespace {

// The viewer gives the plug-in its window as owner: the search window stays a top-level window
// above it. Unloading with the window open frees it and leaves the framework's hint windows to
// code that is still there.
TEST(PluginWindowsInTheViewer, AreOwnedByTheViewerWindowAndGoWithThePlugin) {
    Host::instance().reset();
    std::string error;
    viewer_app::UiMode mode;
    ASSERT_TRUE(viewer_app::start_ui(true, true, mode, error)) << error;
    // The viewer window is made before the plug-in loads, so the plug-in can get it as the owner
    // of its windows.
    viewer_app::TViewerForm* viewer = viewer_app::make_viewer_window();
    ASSERT_TRUE(viewer_app::load_plugin(ARDV_PLUGIN_PATH, error)) << error;
    viewer_app::open_viewer_window("");
    ASSERT_FALSE(Host::instance().buttons().empty());
    Host::instance().click(Host::instance().buttons().front().id);
    TCustomForm* find = viewer_app::find_form("frm_find");
    EXPECT_TRUE(find->Showing());
    // The parent window is the viewer's handle while GetParent is null: the search form is owned
    // by the viewer, not placed inside it.
    EXPECT_EQ(find->GetParentWindow(), viewer->Handle());
    EXPECT_EQ(find->GetParent(), nullptr);
    viewer_app::unload_plugins();
    // The throw shows that unloading freed the open search form.
    EXPECT_THROW(viewer_app::find_form("frm_find"), viewer_app::ScriptError);
    // The hint window is made after the unload, which checks that the hint window class still
    // leads to code that is present.
    std::unique_ptr<THintWindow> hint(HintWindowClass(nullptr));
    EXPECT_NE(hint, nullptr);
    hint.reset();
    viewer_app::close_ui();
    Host::instance().reset();
}

}  // namespace
