// The viewer window on real windows (GTK on a private Xvfb): a real X click on a ribbon button
// reaches the button's callback, typing into the filter field filters the object list, the screen
// shows exactly what the window painted (the structure grid open, in both themes), and a model
// read on a worker wakes the waiting loop.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <sstream>

#include "host/core/host.h"
#include "host/core/host_api.h"
#include "host/viewer/open_model.h"
#include "host/viewer/window/object_list.h"
#include "host/viewer/window/structure_grid.h"
#include "host/viewer/window/viewer_form.h"
#include "host/viewer/window/window_session.h"
#include "platform/backend/gtk/gtk_backend.h"
#include "platform/graphics/image_canvas.h"
#include "platform/automation/driver.h"
#include "platform/vcl/application.h"
#include "platform/vcl/menus/popup_menu.h"
#include "platform/vcl/top_level_window.h"
#include "platform/vcl/window_system.h"
#include "tests/platform/backend/gtk/xvfb_session.h"
#include "tests/support/sample_data.h"
#include "tests/support/wait_until.h"

namespace {

int g_clicks = 0;
void ARDV_CALL OnButton() { ++g_clicks; }

class ViewerGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ARDV_REQUIRE_DISPLAY();
        if (!gui_test::HaveTool("xdotool")) GTEST_SKIP() << "xdotool is not installed";
        if (!sample_data::has("ifc/small_house.ifc")) GTEST_SKIP() << sample_data::missing("ifc/small_house.ifc");
        model = sample_data::path("ifc/small_house.ifc");
        host::Host& h = host::Host::instance();
        h.reset();
        std::string error;
        std::ostringstream quiet;
        ASSERT_TRUE(viewer_app::open_model(model, error, quiet, {quiet, ""})) << error;
        const ardv_handle handle = h.new_plugin_slot();
        button = h.create_button(handle, h.create_group(handle, u"Tools"), OnButton);
        h.button(button)->caption = u"Count";
        g_clicks = 0;
        viewer_app::UiMode mode;
        ASSERT_TRUE(viewer_app::start_ui(false, false, mode, error)) << error;
        ASSERT_EQ(mode, viewer_app::UiMode::Window);
        form = viewer_app::open_viewer_window(model);
        id_ = form->TopLevelWindow()->Id();
        ASSERT_TRUE(gui_test::PumpUntil([&] { return !GtkBackend()->ScreenBounds(id_).IsEmpty(); }));
        gui_test::Pump(100);
    }
    void TearDown() override {
        viewer_app::close_ui();
        gui_test::Pump(20);
        host::Host::instance().reset();
    }
    // Moves the real pointer onto a point of the control and clicks there.
    void RealClick(TControl* c, TPoint at) {
        const TRect screen = GtkBackend()->ScreenBounds(id_);
        const TPoint p = c->ClientToScreen(at), o = form->ClientOrigin();
        const std::string x = std::to_string(screen.Left + p.X - o.X), y = std::to_string(screen.Top + p.Y - o.Y);
        EXPECT_EQ(gui_test::RunTool({"xdotool", "mousemove", x, y, "click", "1"}).status, 0);
    }

    std::string model;
    int32_t button = 0;
    viewer_app::TViewerForm* form = nullptr;
    BackendWindow id_ = 0;
};

TEST_F(ViewerGuiTest, ARealClickOnARibbonButtonAndTypingReachTheViewer) {
    auto* ribbonButton = TDriver::Get<TControl>(form, u"btn_ribbon_" + Utf8ToUtf16(std::to_string(button)));
    RealClick(ribbonButton, TPoint(ribbonButton->GetWidth() / 2, ribbonButton->GetHeight() / 2));
    EXPECT_TRUE(gui_test::PumpUntil([] { return g_clicks == 1; }));

    const int all = form->objects().row_count();
    ASSERT_GT(all, 3);
    auto* filter = TDriver::Get<TControl>(form, u"edt_filter");
    RealClick(filter, TPoint(10, 8));
    EXPECT_EQ(gui_test::RunTool({"xdotool", "type", "--delay", "15", "wall"}).status, 0);
    EXPECT_TRUE(gui_test::PumpUntil([&] { return filter->GetText() == u"wall"; })) << Utf16ToUtf8(filter->GetText());
    EXPECT_GT(form->objects().row_count(), 0);
    EXPECT_LT(form->objects().row_count(), all);
}

// The first click right after the window maps, on a fresh window each time: one jump of the
// pointer, then the click.
TEST_F(ViewerGuiTest, TheFirstClickRightAfterTheWindowMapsReachesTheRibbon) {
    for (int start = 0; start < 5; ++start) {
        SCOPED_TRACE(start);
        viewer_app::close_ui();
        // The pointer waits outside where the window will be.
        ASSERT_EQ(gui_test::RunTool({"xdotool", "mousemove", "5", "5"}).status, 0);
        std::string error;
        viewer_app::UiMode mode;
        ASSERT_TRUE(viewer_app::start_ui(false, false, mode, error)) << error;
        g_clicks = 0;
        form = viewer_app::open_viewer_window(model);
        id_ = form->TopLevelWindow()->Id();
        ASSERT_TRUE(gui_test::PumpUntil([&] {
            return GtkBackend()->NativeId(id_) != 0 && !GtkBackend()->ScreenBounds(id_).IsEmpty();
        }));
        auto* ribbonButton = TDriver::Get<TControl>(form, u"btn_ribbon_" + Utf8ToUtf16(std::to_string(button)));
        RealClick(ribbonButton, TPoint(ribbonButton->GetWidth() / 2, ribbonButton->GetHeight() / 2));
        EXPECT_TRUE(gui_test::PumpUntil([] { return g_clicks == 1; }));
    }
}

TEST_F(ViewerGuiTest, TheContextMenuIsAPopupWindowThatTakesARealClick) {
    auto* list = TDriver::Get<TControl>(form, u"lst_objects");
    // Row 5 (under the header, rows of 20 pixels) is the fifth object.
    const TPoint row(120, 20 + 4 * 20 + 10);
    const object_id id = host::Host::instance().model().objects()[4].id;
    RealClick(list, row);
    ASSERT_TRUE(gui_test::PumpUntil([&] { return host::Host::instance().model().find(id)->selected; }));
    // One run of the tool: a right click opens the menu (its loop runs while the tool sleeps),
    // then a click on the first item ("Hide") closes it.
    const TRect screen = GtkBackend()->ScreenBounds(id_);
    const TPoint p = list->ClientToScreen(row), o = form->ClientOrigin();
    const int x = screen.Left + p.X - o.X, y = screen.Top + p.Y - o.Y;
    EXPECT_EQ(gui_test::RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "3", "sleep",
                                 "0.6", "mousemove", std::to_string(x + 30), std::to_string(y + 11), "click", "1"})
                  .status,
              0);
    EXPECT_TRUE(gui_test::PumpUntil([&] { return host::Host::instance().model().find(id)->visibility == 0; }));
    EXPECT_EQ(TPopupMenu::Current(), nullptr);
}

TEST_F(ViewerGuiTest, TheScreenShowsThePaintedWindow) {
    TImageCanvas screen(1, 1);
    TImageCanvas* surface = GtkBackend()->Surface(id_);
    int differing = -1;
    // The display may still be catching up with the last paint: wait until they agree.
    gui_test::PumpUntil([&] {
        if (!GtkBackend()->ReadScreen(id_, screen) || screen.Width() != surface->Width() ||
            screen.Height() != surface->Height())
            return false;
        differing = 0;
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x)
                if ((screen.RawPixel(x, y) & 0xFFFFFF) != (surface->RawPixel(x, y) & 0xFFFFFF)) ++differing;
        return differing == 0;
    });
    EXPECT_EQ(differing, 0);
    const std::string dir = std::string(ARDV_BINARY_DIR) + "/test-tmp";
    std::filesystem::create_directories(dir);
    screen.SavePng(dir + "/viewer_on_screen.png");
    // The window is no blank sheet: the tool bar shows its captions.
    int inked = 0;
    const uint32_t ground = screen.RawPixel(0, 0);
    for (int y = 4; y < 28; ++y)
        for (int x = 0; x < 600; ++x)
            if (screen.RawPixel(x, y) != ground) ++inked;
    EXPECT_GT(inked, 200);
}

// What the screen shows once it agrees with the window's own picture.
bool ScreenShows(BackendWindow id, TImageCanvas& screen) {
    return gui_test::PumpUntil([&] {
        TImageCanvas* surface = GtkBackend()->Surface(id);
        if (!GtkBackend()->ReadScreen(id, screen) || screen.Width() != surface->Width()) return false;
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x)
                if ((screen.RawPixel(x, y) & 0xFFFFFF) != (surface->RawPixel(x, y) & 0xFFFFFF)) return false;
        return true;
    });
}

// A plug-in's search hit with the structure grid open, on the screen in the light and the dark
// theme: the grid's ground, the marked value and the filter field follow the theme.
TEST_F(ViewerGuiTest, TheStructureGridOpenInBothThemes) {
    host::Host& h = host::Host::instance();
    object_id wall = 0;
    for (const host::Object& o : h.model().objects())
        if (!wall && o.property_sets.size() > 0 && o.entity && std::string(o.entity).rfind("IFCWALL", 0) == 0) wall = o.id;
    ASSERT_NE(wall, 0u);
    ardv_host_select(1, host::kAllObjectsId, false);
    ardv_host_select(1, wall, true);
    ardv_host_zoom_to(1, host::kSelectionId);
    ardv_host_select_property(1, 0, 0, true);
    ardv_host_show_ifc_structure_grid(1, true);
    ardv_host_invalidate(1);
    const std::string dir = std::string(ARDV_BINARY_DIR) + "/test-tmp";
    std::filesystem::create_directories(dir);
    auto* grid = TDriver::Get<viewer_app::TStructureGrid>(form, u"grd_structure");
    auto* filter = TDriver::Get<TControl>(form, u"edt_filter");
    for (bool dark : {false, true}) {
        h.dark_theme = dark;
        form->sync();
        gui_test::Pump(50);
        ASSERT_TRUE(grid->Showing());
        ASSERT_EQ(grid->marked_row(), 2);
        TImageCanvas screen(1, 1);
        ASSERT_TRUE(ScreenShows(id_, screen));
        screen.SavePng(dir + (dark ? "/viewer_structure_dark.png" : "/viewer_structure_light.png"));
        auto at = [&](TControl* c, TPoint p) {
            const TPoint s = c->ClientToScreen(p), o = form->ClientOrigin();
            return static_cast<int>(screen.RawPixel(s.X - o.X, s.Y - o.Y) & 0xFFFFFF);
        };
        auto bright = [](int rgb) { return (rgb & 0xFF) + ((rgb >> 8) & 0xFF) + ((rgb >> 16) & 0xFF); };
        // The ground below the last row, the marked value cell's right end, the filter's ground.
        const TRect value = grid->CellRect(1, 2);
        EXPECT_EQ(dark, bright(at(grid, TPoint(5, grid->GetClientHeight() - 3))) < 200) << dark;
        const int marked = ColorToRGB(grid->highlight);  // 0xBBGGRR, the screen's pixels are 0xRRGGBB
        EXPECT_EQ(at(grid, TPoint(value.Right - 3, (value.Top + value.Bottom) / 2)),
                  ((marked & 0xFF) << 16) | (marked & 0xFF00) | ((marked >> 16) & 0xFF))
            << dark;
        EXPECT_EQ(dark, bright(at(filter, TPoint(filter->GetClientWidth() - 4, 3))) < 200) << dark;
    }
    h.dark_theme = false;
    form->sync();
}

// The loop waits for input; the worker's end wakes it at once (the window's timers alone would
// leave the model waiting for a third of a second). Here the loop waits without any timeout, as
// the message loop does between its steps: only a wake ends the wait, or, should none come, a
// guard far past any machine's time, and the test reports the loop as hung.
TEST_F(ViewerGuiTest, AModelReadOnAWorkerWakesTheWaitingLoop) {
    std::promise<void> go;
    std::shared_future<void> gate = go.get_future().share();
    ASSERT_TRUE(form->load_model(model, [gate](const std::string& path, const host::LoadProgress& progress) {
        gate.wait();
        return viewer_app::read_model(path, progress);
    }));
    gui_test::Pump(50);
    std::atomic<bool> hung{false};
    std::promise<void> over;
    auto guard = std::async(std::launch::async, [&, ended = over.get_future()] {
        if (ended.wait_for(test_wait::kHangGuard) == std::future_status::timeout) {
            hung = true;
            WakeMessageLoop();
        }
    });
    go.set_value();
    while (form->loading() && !hung) {
        MSG msg;
        while (Application->ProcessMessage(msg)) {
        }
        bool done = true;
        if (Application->OnIdle) Application->OnIdle(Application, done);  // the window takes a finished load
        if (form->loading()) GtkBackend()->Wait(-1);
    }
    over.set_value();
    guard.get();
    EXPECT_FALSE(hung) << "hung: the worker's end did not wake the waiting loop";
    EXPECT_EQ(form->objects().row_count(), static_cast<int>(host::Host::instance().model().objects().size()));
}

}  // namespace
