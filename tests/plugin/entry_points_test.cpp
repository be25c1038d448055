// The exported entry points, the load sequence as the viewer sees it, the event callbacks, and
// exceptions stopping at the boundary.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "host/core/host.h"
#include "plugin/exports.h"
#include "plugin/host_api.h"
#include "test_support.h"

using host::Event;
using host::Host;
using plugin_test::RecordingPlugin;

namespace {

class EntryPoints : public ::testing::Test {
protected:
    // Each test gets a fresh host and its own plug-in slot handle, with the host functions bound.
    void SetUp() override {
        resolve_host_api();
        Host::instance().reset();
        handle = Host::instance().new_plugin_slot();
    }
    void TearDown() override {
        // Tests point the_plugin at local objects that die at the end of the test, so it is
        // cleared before the next test runs.
        the_plugin = nullptr;
        Host::instance().reset();
    }
    // The names the plug-in used with the host for this slot, in call order.
    std::vector<std::string>& trace() { return Host::instance().slot(handle)->trace; }

    ardv_handle handle = 0;
};

// The load export registers 14 event callbacks before the plug-in's own load, which shows up as
// create_group. It registers on_model_load and on_save_kpf after it.
TEST_F(EntryPoints, LoadSequenceRegistersAroundThePluginsOwnLoad) {
    // The plug-in's own load shows in the trace through a ribbon group.
    struct Loader : RecordingPlugin {
        void on_plugin_load(ardv_handle h, bool f, ardv_window o) override {
            RecordingPlugin::on_plugin_load(h, f, o);
            host_api::create_group(h, 0, u"g");
        }
    } loader;
    the_plugin = &loader;
    // A distinct non-null window value, so owner_window can be compared against it.
    on_plugin_load(handle, true, reinterpret_cast<ardv_window>(0x1234));
    const std::vector<std::string> expected = {
        "on_measure_change", "on_model_clear", "on_selection_change", "on_hover", "on_draw",
        "on_draw_object_click", "on_context_menu", "on_gallery_item_context_menu", "on_tab_change",
        "on_tab_sheet_placement", "on_tab_sheet_change", "on_plugin_message", "on_property_change",
        "on_object_list_changed", "create_group", "on_model_load", "on_save_kpf"};
    EXPECT_EQ(trace(), expected);
    EXPECT_EQ(loader.handle, handle);
    EXPECT_EQ(loader.owner_window, reinterpret_cast<ardv_window>(0x1234));
    EXPECT_NE(loader.click_callback, nullptr);
    EXPECT_EQ(loader.calls, std::vector<std::string>{"on_plugin_load"});
    // The special ids hold before any model event: a model open at load is reached by them.
    EXPECT_EQ(loader.all_objects_id, host::kAllObjectsId);
    EXPECT_EQ(loader.selection_id, host::kSelectionId);
}

// calls is cleared before each event, so each one must give exactly one operation.
// draw_object_click and gallery_item_context_menu record the argument 0.
TEST_F(EntryPoints, EveryEventReachesItsOperation) {
    RecordingPlugin plugin;
    the_plugin = &plugin;
    on_plugin_load(handle, false, nullptr);
    Host& host = Host::instance();
    const int32_t group = host_api::create_group(handle, 0, u"g");
    const int32_t button = host_api::create_button(handle, group, plugin.click_callback);

    struct Case { Event event; std::string expected; };
    const Case cases[] = {
        {Event::property_change, "on_property_change"}, {Event::measure_change, "on_measure_change"},
        {Event::model_clear, "on_model_clear"}, {Event::save_kpf, "on_save_kpf"},
        {Event::object_list_changed, "on_object_list_changed"}, {Event::selection_change, "on_selection_change"},
        {Event::hover, "on_hover"}, {Event::draw, "on_draw"}, {Event::draw_object_click, "on_draw_object_click(0)"},
        {Event::context_menu, "on_context_menu"}, {Event::gallery_item_context_menu, "on_gallery_item_context_menu(0)"},
        {Event::tab_change, "on_tab_change"}, {Event::model_load, "on_model_load"},
    };
    for (const Case& c : cases) {
        plugin.calls.clear();
        host.fire(c.event);
        EXPECT_EQ(plugin.calls, std::vector<std::string>{c.expected}) << host::event_name(c.event);
    }
    plugin.calls.clear();
    // Events with a value pass it through: 7 and -3 appear in the recorded names.
    host.fire_int(Event::tab_sheet_placement, 7);
    host.fire_int(Event::tab_sheet_change, -3);
    EXPECT_TRUE(host.fire_message(11, 22));
    // click and fire_message report true once the call was delivered. The button's id appears in
    // the recorded click.
    EXPECT_TRUE(host.click(button));
    const std::vector<std::string> expected = {"on_tab_sheet_placement(7)", "on_tab_sheet_change(-3)",
                                               "on_plugin_message(11,22)",
                                               "on_button_click(" + std::to_string(button) + ")"};
    EXPECT_EQ(plugin.calls, expected);
    EXPECT_EQ(plugin.all_objects_id, host::kAllObjectsId);
    EXPECT_EQ(plugin.selection_id, host::kSelectionId);
}

// Whether the plug-in object exists or not, and for any viewer version, including {-1, -1} and
// null, the answer is 5.37.
TEST_F(EntryPoints, ApiVersionIs537WhateverTheViewersVersion) {
    for (bool with_plugin : {false, true}) {
        RecordingPlugin plugin;
        the_plugin = with_plugin ? &plugin : nullptr;
        const ardv_version viewer_versions[] = {{0, 0}, {5, 37}, {99, 1}, {-1, -1}};
        for (const ardv_version& viewer : viewer_versions) {
            ardv_version answer{0, 0};
            get_api_verion(&viewer, &answer);
            EXPECT_EQ(answer.major, 5);
            EXPECT_EQ(answer.minor, 37);
        }
        ardv_version answer{0, 0};
        get_api_verion(nullptr, &answer);
        EXPECT_EQ(answer.minor, 37);
        // A null answer pointer must not crash the export.
        get_api_verion(nullptr, nullptr);
    }
}

TEST_F(EntryPoints, DragExportsAcceptNothing) {
    RecordingPlugin plugin;
    // Both with no plug-in object and with one, every drag export answers 0.
    for (cpp::PluginBase* p : {static_cast<cpp::PluginBase*>(nullptr), static_cast<cpp::PluginBase*>(&plugin)}) {
        the_plugin = p;
        EXPECT_EQ(on_drag_enter(1, 2, 3), 0);
        EXPECT_EQ(on_drag_over(1, 2, 3), 0);
        EXPECT_EQ(on_drop(1, 2, 3, 4), 0);
    }
}

TEST_F(EntryPoints, WithoutAPluginObjectNothingHappens) {
    the_plugin = nullptr;
    // Without a plug-in object the exports register nothing with the host and leave info zeroed.
    on_plugin_load(handle, false, nullptr);
    on_plugin_unload();
    on_gui_colors_change();
    ardv_plugin_info info{};
    get_plugin_info(&info);
    EXPECT_TRUE(trace().empty());
    EXPECT_EQ(info.name, nullptr);
}

// Throws from every operation it overrides.
class ThrowingPlugin : public RecordingPlugin {
public:
    // The base load runs first so the recorded fields are set before the throw.
    void on_plugin_load(ardv_handle h, bool f, ardv_window o) override {
        RecordingPlugin::on_plugin_load(h, f, o);
        throw std::runtime_error("load failed");
    }
    void on_selection_change() override { throw std::runtime_error("selection"); }
    // Thrown types include int, const char* and std::bad_alloc, so the exports must catch more
    // than std::exception.
    void on_button_click(int32_t) override { throw 1; }
    void on_plugin_message(uint32_t, uint32_t) override { throw std::bad_alloc(); }
    void on_tab_sheet_change(int32_t) override { throw "text"; }
    void on_model_load() override { throw std::logic_error("model"); }
    void on_plugin_unload() override { throw 2; }
    void on_gui_colors_change() override { throw 3; }
    int32_t on_drop(uint32_t, uint32_t, uint32_t, uint32_t) override { throw 4; }
    void get_plugin_info(ardv_plugin_info*) override { throw std::runtime_error("info"); }
};

TEST_F(EntryPoints, ExceptionsNeverReachTheViewer) {
    ThrowingPlugin plugin;
    the_plugin = &plugin;
    // The exports write what they caught to stderr, which is captured to check the messages at the
    // end.
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(on_plugin_load(handle, false, nullptr));
    // A failed load of the plug-in's own part still leaves its model events registered.
    EXPECT_EQ(trace().back(), "on_save_kpf");
    Host& host = Host::instance();
    const int32_t button = host_api::create_button(handle, host_api::create_group(handle, 0, u"g"), plugin.click_callback);
    EXPECT_NO_THROW(host.fire(Event::selection_change));
    EXPECT_NO_THROW(host.click(button));
    // fire_message still reports true although the operation threw.
    EXPECT_TRUE(host.fire_message(1, 2));
    EXPECT_NO_THROW(host.fire_int(Event::tab_sheet_change, 1));
    EXPECT_NO_THROW(host.set_model(std::make_unique<host::Model>()));
    EXPECT_NO_THROW(on_plugin_unload());
    EXPECT_NO_THROW(on_gui_colors_change());
    // on_drop throws 4, yet the export answers 0.
    EXPECT_EQ(on_drop(1, 2, 3, 4), 0);
    ardv_plugin_info info{};
    EXPECT_NO_THROW(get_plugin_info(&info));
    const std::string errors = testing::internal::GetCapturedStderr();
    // A std::exception's message is written after the prefix "lorvane:" and the operation's name.
    EXPECT_NE(errors.find("lorvane: on_plugin_load: load failed"), std::string::npos) << errors;
    EXPECT_NE(errors.find("on_selection_change: selection"), std::string::npos) << errors;
}

} // namespace
