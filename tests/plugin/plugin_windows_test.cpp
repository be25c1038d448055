// What the plug-in object asks of its windows when the viewer's events reach it, and the
// default that has no windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/core/host.h"
#include "plugin/exports.h"
#include "plugin/host_api.h"
#include "plugin/plugin.h"
#include "test_support.h"

using host::Host;

namespace {

// Records each window operation as text in a vector owned by the fixture. The destructor also
// records "destroyed", so the test can see the plug-in dropping its windows.
class RecordingWindows : public PluginWindows {
public:
    explicit RecordingWindows(std::vector<std::string>& log) : calls(log) {}
    ~RecordingWindows() override { calls.push_back("destroyed"); }

    void open_window(RibbonWindow window) override {
        calls.push_back("open_window(" + std::to_string(static_cast<int>(window)) + ")");
    }
    void free_windows() override { calls.push_back("free_windows"); }
    void set_touch_mode(bool touch) override { calls.push_back(std::string("set_touch_mode(") + (touch ? "1)" : "0)")); }
    void recolor_windows() override { calls.push_back("recolor_windows"); }
    void reset_windows() override { calls.push_back("reset_windows"); }
    void show_selection() override { calls.push_back("show_selection"); }

    std::vector<std::string>& calls;
};

class PluginWindowsRouting : public ::testing::Test {
protected:
    // The order matters. The recorder is installed and the_plugin set before load, so the
    // touch-mode call made during load is recorded.
    void SetUp() override {
        resolve_host_api();
        Host::instance().reset();
        plugin = std::make_unique<Plugin>(&plugin_test::module_anchor);
        plugin->set_windows(std::make_unique<RecordingWindows>(calls));
        the_plugin = plugin.get();
        on_plugin_load(Host::instance().new_plugin_slot(), false, nullptr);
    }
    void TearDown() override {
        the_plugin = nullptr;
        plugin.reset();
        Host::instance().reset();
    }
    // The calls one viewer event caused.
    template <class Event>
    std::vector<std::string> after(Event&& event) {
        // Clearing first means the result holds only the calls this event caused.
        calls.clear();
        event();
        return calls;
    }

    // This is declared before plugin so it is destroyed after it. The recorder's destructor still
    // writes into it.
    std::vector<std::string> calls;
    std::unique_ptr<Plugin> plugin;
};

using Calls = std::vector<std::string>;

// Each open_window entry logs RibbonWindow as its integer value.
TEST_F(PluginWindowsRouting, EachEventReachesItsWindowOperation) {
    Host& host = Host::instance();
    // Loading opens nothing; the grids take the viewer's touch mode at once.
    EXPECT_EQ(calls, Calls{"set_touch_mode(0)"});
    EXPECT_EQ(after([&] { host.click(plugin->search_button_id); }), Calls{"open_window(0)"});
    EXPECT_EQ(after([&] { host.click(plugin->filter_button_id); }), Calls{"open_window(2)"});
    EXPECT_EQ(after([&] { host.click(plugin->select_button_id); }), Calls{"open_window(3)"});
    // An unknown button id reaches no window.
    EXPECT_EQ(after([&] { plugin->on_button_click(plugin->select_button_id + 100); }), Calls{});
    host.touch_mode = true;
    // A colour change passes on the host's current touch mode first, then recolours.
    EXPECT_EQ(after([] { on_gui_colors_change(); }), (Calls{"set_touch_mode(1)", "recolor_windows"}));
    EXPECT_EQ(after([&] { host.set_model(std::make_unique<host::Model>()); }), Calls{"reset_windows"});
    EXPECT_EQ(after([&] { host.set_selection({}); }), Calls{"show_selection"});
    // Unloading frees the windows but keeps the window object. Reloading therefore records again,
    // with touch mode now on.
    EXPECT_EQ(after([] { on_plugin_unload(); }), Calls{"free_windows"});
    EXPECT_EQ(after([&] { on_plugin_load(host.new_plugin_slot(), false, nullptr); }), Calls{"set_touch_mode(1)"});
}

TEST_F(PluginWindowsRouting, WithoutWindowsEventsReachNone) {
    // Passing null destroys the recorder at once. Every later event finds no windows and records
    // nothing.
    EXPECT_EQ(after([&] { plugin->set_windows(nullptr); }), Calls{"destroyed"});
    EXPECT_EQ(after([&] {
                  Host::instance().click(plugin->search_button_id);
                  on_gui_colors_change();
                  Host::instance().set_model(std::make_unique<host::Model>());
                  on_plugin_unload();
              }),
              Calls{});
}

} // namespace
