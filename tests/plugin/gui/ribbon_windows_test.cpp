// The plug-in's window slots: made on the first click under the hour-glass, shown on every click,
// the viewer's events passed to the windows that exist, freed in slot order at unload, and the
// hint window without shadow while the plug-in is loaded.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/cmpt/grids/vo_standard_grid.h"
#include "host/core/host.h"
#include "platform/automation/driver.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/vcl/top_level_window.h"
#include "platform/vcl/create_params.h"
#include "platform/vcl/hint_manager.h"
#include "platform/vcl/screen.h"
#include "plugin/exports.h"
#include "plugin/gui/hint_window_no_shadow.h"
#include "plugin/gui/ribbon_windows.h"
#include "plugin/host_api.h"

using host::Host;

namespace {

const char ribbon_module_anchor = 0;
std::vector<std::string> calls;

// A window that tells of its life and of what reached it.
class Tfrm_probe : public TForm {
public:
    Tfrm_probe(std::string window_name, Plugin& plugin) : TForm(nullptr, 0), name(std::move(window_name)) {
        calls.push_back("create " + name + (Screen->Cursor == crHourGlass ? " hour-glass" : ""));
        set_owner_window(*this, plugin);
    }
    ~Tfrm_probe() override { calls.push_back("free " + name); }
    std::string name;

protected:
    void CreateParams(TCreateParams& Params) override {
        TForm::CreateParams(Params);
        Params.Style &= ~WS_CHILD;
    }
};

WindowKind probe_kind(const std::string& name, bool selection = false) {
    WindowKind kind;
    kind.create = [name](Plugin& plugin) -> TCustomForm* {
        if (name == "broken") throw std::runtime_error("cannot build");
        return new Tfrm_probe(name, plugin);
    };
    kind.apply_gui_colors = [](TCustomForm& f) { calls.push_back("colors " + static_cast<Tfrm_probe&>(f).name); };
    kind.model_changed = [](TCustomForm& f) { calls.push_back("model " + static_cast<Tfrm_probe&>(f).name); };
    if (selection)
        kind.show_selection = [](TCustomForm& f) { calls.push_back("selection " + static_cast<Tfrm_probe&>(f).name); };
    return kind;
}

class RibbonWindowSlots : public ::testing::Test {
protected:
    void SetUp() override {
        resolve_host_api();
        Host::instance().reset();
        calls.clear();
        plugin = std::make_unique<Plugin>(&ribbon_module_anchor);
        // The group window is not built; the select window shows the selection.
        plugin->set_windows(std::make_unique<RibbonWindows>(
            *plugin, WindowKinds{probe_kind("find"), WindowKind{}, probe_kind("broken"), probe_kind("select", true),
                                 probe_kind("user_tag")}));
        the_plugin = plugin.get();
        on_plugin_load(Host::instance().new_plugin_slot(), false, nullptr);
    }
    void TearDown() override {
        on_plugin_unload();
        the_plugin = nullptr;
        plugin.reset();
        Host::instance().reset();
        VO_standard_grid::touchMode = false;
    }
    RibbonWindows& windows() { return *ribbon_windows(*plugin); }
    // The calls one action caused.
    template <class Action>
    std::vector<std::string> after(Action&& action) {
        calls.clear();
        action();
        return calls;
    }

    TDriver driver;
    std::unique_ptr<Plugin> plugin;
};

using Calls = std::vector<std::string>;

TEST_F(RibbonWindowSlots, AWindowIsMadeOnceAndShownOnEveryClick) {
    Host& host = Host::instance();
    Screen->Cursor = crIBeam;
    EXPECT_EQ(after([&] { host.click(plugin->search_button_id); }), Calls{"create find hour-glass"});
    TCustomForm* find = windows().window(WindowSlot::find);
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->Showing());
    EXPECT_EQ(Screen->Cursor, crIBeam);
    find->Close();
    EXPECT_EQ(after([&] { host.click(plugin->search_button_id); }), Calls{});
    EXPECT_EQ(windows().window(WindowSlot::find), find);
    EXPECT_TRUE(find->Showing());
    // A window not built opens nothing; one whose constructor throws stays unmade, and the cursor
    // comes back; the next click tries again.
    EXPECT_EQ(after([&] { host.click(plugin->group_button_id); }), Calls{});
    EXPECT_EQ(after([&] { host.click(plugin->filter_button_id); }), Calls{});
    EXPECT_EQ(windows().window(WindowSlot::filter), nullptr);
    EXPECT_EQ(Screen->Cursor, crIBeam);
    // The user-tag dialog is made on use, not shown.
    TCustomForm* tag = windows().make_window(WindowSlot::user_tag);
    ASSERT_NE(tag, nullptr);
    EXPECT_FALSE(tag->Showing());
    EXPECT_EQ(windows().make_window(WindowSlot::user_tag), tag);
    Screen->Cursor = crDefault;
}

TEST_F(RibbonWindowSlots, EventsReachTheWindowsThatExistAndUnloadFreesThemInOrder) {
    Host& host = Host::instance();
    EXPECT_EQ(after([] { on_gui_colors_change(); }), Calls{});
    host.click(plugin->select_button_id);
    windows().make_window(WindowSlot::user_tag);
    host.click(plugin->search_button_id);
    host.touch_mode = true;
    EXPECT_EQ(after([] { on_gui_colors_change(); }), (Calls{"colors find", "colors select", "colors user_tag"}));
    EXPECT_TRUE(VO_standard_grid::touchMode);
    EXPECT_EQ(after([&] { host.set_model(std::make_unique<host::Model>()); }),
              (Calls{"model find", "model select", "model user_tag"}));
    EXPECT_EQ(after([&] { host.set_selection({}); }), Calls{"selection select"});
    windows().window(WindowSlot::select)->Hide();
    EXPECT_EQ(after([&] { host.set_selection({}); }), Calls{});
    EXPECT_EQ(after([] { on_plugin_unload(); }), (Calls{"free find", "free select", "free user_tag"}));
    EXPECT_EQ(windows().window(WindowSlot::find), nullptr);
    // Loaded again, the next click makes a new window.
    on_plugin_load(host.new_plugin_slot(), false, nullptr);
    EXPECT_EQ(after([&] { host.click(plugin->search_button_id); }), Calls{"create find hour-glass"});
}

// The windows stay top-level windows above the viewer's window that the plug-in got at load.
TEST_F(RibbonWindowSlots, WindowsAreOwnedByTheViewersWindow) {
    TForm viewer(nullptr, 0);
    viewer.Show();
    on_plugin_unload();
    on_plugin_load(Host::instance().new_plugin_slot(), false, HwndToPtr(viewer.Handle()));
    Host::instance().click(plugin->search_button_id);
    TCustomForm* find = windows().window(WindowSlot::find);
    EXPECT_EQ(find->GetParentWindow(), viewer.Handle());
    const auto* window = driver.Backend().Find(find->TopLevelWindow()->Id());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Params.Owner, viewer.TopLevelWindow()->Id());
    EXPECT_FALSE(window->Params.Child);
    on_plugin_unload();
}

// While the plug-in is loaded the hint machinery makes hint windows without shadow; unloading
// puts the earlier class back, and the hint window made from the plug-in's class goes.
TEST_F(RibbonWindowSlots, HintWindowsHaveNoShadowWhileLoaded) {
    struct Params : THintWindowNoShadow {
        using THintWindowNoShadow::THintWindowNoShadow;
        DWORD class_style() {
            TCreateParams p;
            CreateParams(p);
            return p.WindowClass.style;
        }
    };
    std::unique_ptr<THintWindow> hint(HintWindowClass(nullptr));
    EXPECT_NE(dynamic_cast<THintWindowNoShadow*>(hint.get()), nullptr);
    EXPECT_EQ(Params(nullptr).class_style() & CS_DROPSHADOW, 0u);
    on_plugin_unload();
    hint.reset(HintWindowClass(nullptr));
    EXPECT_EQ(dynamic_cast<THintWindowNoShadow*>(hint.get()), nullptr);
}

}  // namespace
