// Popup menus in the viewer's real window (GTK on a private Xvfb) with the real plug-in, used with
// the real pointer: while a menu is open, a right click on a row of the object list closes it and
// opens that row's menu, and the next click, on a ribbon button, closes that one and presses the
// button; every click after that acts. A press on the bare screen closes a menu too. Closing the
// window while a menu is open ends the viewer's loop, as it does without a menu.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "host/core/host.h"
#include "host/viewer/open_model.h"
#include "host/viewer/viewer_state.h"
#include "host/viewer/window/ui_session.h"
#include "host/viewer/window/viewer_form.h"
#include "host/viewer/window/window_session.h"
#include "platform/automation/driver.h"
#include "platform/backend/gtk/gtk_backend.h"
#include "platform/vcl/application.h"
#include "platform/vcl/grids/custom_grid.h"
#include "platform/vcl/menus/menu_loop.h"
#include "platform/vcl/menus/popup_menu.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/top_level_window.h"
#include "platform/win/window_api.h"
#include "tests/host/viewer/viewer_on_screen.h"
#include "tests/host/viewer/viewer_process.h"
#include "tests/platform/backend/gtk/xvfb_session.h"

namespace menu_clicks_test {

inline BackendWindow top_window_id(TControl* c) {
    while (c->GetParent()) c = c->GetParent();
    return static_cast<TWinControl*>(c)->TopLevelWindow()->Id();
}

inline TPoint cell_centre(const TRect& r) { return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

}  // namespace menu_clicks_test

using menu_clicks_test::cell_centre;
using menu_clicks_test::top_window_id;

class MenuClicksOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ARDV_REQUIRE_DISPLAY();
        if (!gui_test::HaveTool("xdotool")) GTEST_SKIP() << "xdotool is not installed";
        started = true;
        std::string error;
        viewer = viewer_test::start_viewer_on_screen(viewer_test::kSampleModel, error);
        ASSERT_NE(viewer, nullptr) << error;
        objects = dynamic_cast<TCustomGrid*>(viewer_app::find_control(viewer, "lst_objects"));
        ASSERT_NE(objects, nullptr);
        // A menu nobody closes would hold the test in its loop: a guard far past any machine's
        // time closes it, and the test reports it.
        guard = std::make_unique<TTimer>(nullptr);
        guard->Interval = gui_test::kHangGuardMs;
        guard->OnTimer = [this](TObject*) {
            if (TPopupMenu* menu = TPopupMenu::Current()) {
                stuckMenus.push_back(menu->GetName());
                menu->ActiveLoop()->Close(nullptr);
            }
        };
    }
    void TearDown() override {
        ClearPopupAnswers();
        guard.reset();
        EXPECT_TRUE(stuckMenus.empty()) << "a menu stayed open: " << Utf16ToUtf8(stuckMenus.front());
        if (!started) return;
        // A close leaves the program's end waiting in the queue: the next test starts afresh.
        MSG quit;
        while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        Application->ResetTerminated();
        viewer_app::unload_plugins();
        viewer_app::close_ui();
        gui_test::Pump(20);
        host::Host::instance().dark_theme = false;
        host::Host::instance().touch_mode = false;
        host::Host::instance().reset();
    }

    // xdotool's words that move the real pointer onto a point of the control and click there.
    static std::vector<std::string> ClickWords(TControl* c, TPoint at, const char* button) {
        const TPoint p = gui_test::ScreenPoint(c, at);
        return {"xdotool", "mousemove", std::to_string(p.X), std::to_string(p.Y), "click", button};
    }
    // Starts a real click without waiting for it: the program may sit in a menu's loop meanwhile.
    static int StartClick(TControl* c, TPoint at, const char* button) {
        return gui_test::StartTool(ClickWords(c, at, button));
    }
    // As a person clicks: the pointer goes to the control and the program has seen it there;
    // then the click starts (without waiting for it: a menu's loop may run meanwhile).
    static int PointThenStartClick(TControl* c, TPoint at, const char* button) {
        std::vector<std::string> words = ClickWords(c, at, button);
        words.resize(4);
        EXPECT_EQ(gui_test::RunTool(words).status, 0);
        const TPoint screen = c->ClientToScreen(at);
        EXPECT_TRUE(gui_test::PumpUntil([&] { return Mouse->GetCursorPos() == screen; }));
        return gui_test::StartTool({"xdotool", "click", button});
    }
    // A person's click: the pointer comes to rest on the control, then the button goes down and up.
    static void Click(TControl* c) {
        EXPECT_EQ(gui_test::FinishTool(PointThenStartClick(c, TPoint(c->GetWidth() / 2, c->GetHeight() / 2), "1")), 0);
    }
    TControl* Named(const char16_t* name) { return TDriver::Get<TControl>(viewer, name); }
    // The ribbon button of that caption.
    TControl* Ribbon(const char16_t* caption) {
        for (const host::RibbonButton& b : host::Host::instance().buttons())
            if (b.caption == caption) return Named((u"btn_ribbon_" + Utf8ToUtf16(std::to_string(b.id))).c_str());
        ADD_FAILURE() << "no ribbon button " << Utf16ToUtf8(caption);
        return nullptr;
    }
    // The middle of a row's name cell in the object list.
    TPoint RowPoint(int row) const { return cell_centre(objects->CellRect(2, row)); }
    // The menu's first level on the screen: a person's next click comes after the menu appeared.
    static void AwaitOnScreen(TPopupMenu* menu) {
        TMenuLoop* loop = menu->ActiveLoop();
        ASSERT_TRUE(loop && loop->LevelCount() > 0);
        EXPECT_TRUE(gui_test::AwaitOnScreen(top_window_id(loop->LevelWindow(0))));
    }
    static bool Shown(const char* name) {
        for (TTopLevelWindow* w : TTopLevelWindow::All())
            if (w->Control()->Showing() && Utf16ToUtf8(w->Control()->GetName()) == name) return true;
        return false;
    }

    // A menu opened by `open` (which starts the real input that opens it), then a right click on
    // a row of the object list, then a click on the ribbon button: each comes once the menu
    // before it shows. The row's menu opens and the ribbon button opens its window.
    void RightClickAndRibbonClickOverMenus(const std::function<int()>& open, const char16_t* ribbon,
                                           const char* ribbonWindow) {
        const int row = 2;
        std::vector<int> tools;
        TPopupMenu* rowMenu = nullptr;
        QueuePopupAnswer([&](TPopupMenu* menu) {
            AwaitOnScreen(menu);
            tools.push_back(PointThenStartClick(objects, RowPoint(row), "3"));
        });
        QueuePopupAnswer([&](TPopupMenu* menu) {
            rowMenu = menu;
            AwaitOnScreen(menu);
            TControl* button = Ribbon(ribbon);
            tools.push_back(PointThenStartClick(button, TPoint(button->GetWidth() / 2, button->GetHeight() / 2), "1"));
        });
        tools.push_back(open());
        for (size_t i = 0; i < tools.size(); ++i) EXPECT_EQ(gui_test::FinishTool(tools[i]), 0);
        EXPECT_FALSE(HasPopupAnswer()) << "a menu did not open";
        ClearPopupAnswers();
        EXPECT_EQ(TPopupMenu::Current(), nullptr);
        EXPECT_EQ(rowMenu, objects->GetPopupMenu());
        // The row's object (the list shows the model's objects in order) is the selected one.
        const host::Model& model = host::Host::instance().model();
        EXPECT_TRUE(model.find(model.objects()[row - 1].id)->selected) << "the right click did not reach the row";
        EXPECT_TRUE(gui_test::PumpUntil([&] { return Shown(ribbonWindow); })) << ribbonWindow;

        // Every later click acts, on whichever control it lands.
        host::Host& h = host::Host::instance();
        Click(Named(u"btn_theme"));
        EXPECT_TRUE(gui_test::PumpUntil([&] { return h.dark_theme; }));
        Click(Named(u"btn_touch"));
        EXPECT_TRUE(gui_test::PumpUntil([&] { return h.touch_mode; }));
        Click(Named(u"btn_theme"));
        EXPECT_TRUE(gui_test::PumpUntil([&] { return !h.dark_theme; }));
        EXPECT_EQ(GetCapture(), nullptr);
    }

    bool started = false;
    std::unique_ptr<TTimer> guard;
    std::vector<std::u16string> stuckMenus;
    viewer_app::TViewerForm* viewer = nullptr;
    TCustomGrid* objects = nullptr;
};

TEST_F(MenuClicksOnScreen, AfterTheObjectListsRowMenuEveryClickActs) {
    RightClickAndRibbonClickOverMenus([&] { return StartClick(objects, RowPoint(5), "3"); }, u"Search", "frm_find");
}

TEST_F(MenuClicksOnScreen, AfterTheFilterWindowsSavedFiltersMenuEveryClickActs) {
    Click(Ribbon(u"Filter"));
    ASSERT_TRUE(gui_test::PumpUntil([] { return Shown("frm_filter"); }));
    TControl* saved = viewer_app::find_control(viewer_app::find_form("frm_filter"), "btn_load_filters");
    ASSERT_NE(saved, nullptr);
    // The filter window lies over the viewer: the row to be right-clicked must show.
    const TRect filter = GtkBackend()->ScreenBounds(top_window_id(saved));
    ASSERT_FALSE(filter.Contains(gui_test::ScreenPoint(objects, RowPoint(2))));
    RightClickAndRibbonClickOverMenus(
        [&] { return StartClick(saved, TPoint(saved->GetWidth() / 2, saved->GetHeight() / 2), "1"); }, u"Group",
        "frm_group");
}

// A press on the desktop (the bare screen below the window) closes the row menu; then clicks act.
TEST_F(MenuClicksOnScreen, APressOnTheDesktopClosesTheMenu) {
    const TRect window = GtkBackend()->ScreenBounds(top_window_id(viewer));
    const TPoint desktop(window.Left + 10, window.Bottom + 20);
    ASSERT_LT(desktop.Y, GtkBackend()->ScreenSize().cy) << "no bare screen below the window";
    std::vector<int> tools;
    QueuePopupAnswer([&](TPopupMenu* menu) {
        AwaitOnScreen(menu);
        EXPECT_EQ(gui_test::RunTool({"xdotool", "mousemove", std::to_string(desktop.X), std::to_string(desktop.Y)}).status, 0);
        tools.push_back(gui_test::StartTool({"xdotool", "click", "1"}));
    });
    tools.push_back(StartClick(objects, RowPoint(3), "3"));
    for (size_t i = 0; i < tools.size(); ++i) EXPECT_EQ(gui_test::FinishTool(tools[i]), 0);
    EXPECT_FALSE(HasPopupAnswer()) << "the menu did not open";
    EXPECT_EQ(TPopupMenu::Current(), nullptr);
    Click(Named(u"btn_theme"));
    EXPECT_TRUE(gui_test::PumpUntil([] { return host::Host::instance().dark_theme; }));
}

// The window closed (WM_DELETE_WINDOW, as without a window manager) while the row menu is open:
// the menu closes and the loop the viewer runs until its window is closed ends.
TEST_F(MenuClicksOnScreen, ClosingTheWindowWithAMenuOpenEndsTheViewer) {
    bool sent = false;
    QueuePopupAnswer([&](TPopupMenu* menu) {
        AwaitOnScreen(menu);
        sent = gui_test::RequestClose(GtkBackend()->NativeId(top_window_id(viewer)));
    });
    // Should the menu outlive the close, the guard closes it: the loop then ends too.
    guard->OnTimer = [this](TObject*) {
        if (TPopupMenu* menu = TPopupMenu::Current()) {
            stuckMenus.push_back(menu->GetName());
            menu->ActiveLoop()->Close(nullptr);
        }
        Application->Terminate();
    };
    const int tool = StartClick(objects, RowPoint(3), "3");
    viewer_app::run_viewer_loop();
    EXPECT_EQ(gui_test::FinishTool(tool), 0);
    EXPECT_TRUE(sent);
    EXPECT_FALSE(HasPopupAnswer()) << "the menu did not open";
    EXPECT_EQ(TPopupMenu::Current(), nullptr);
    EXPECT_FALSE(viewer->Showing());
}
