// Popups that hold the mouse, on a private X server with the real pointer. A press outside an
// open menu, on another control of the program or on the bare screen, closes the menu and
// leaves nothing behind: no button held in the key state once it is up again, no capture, and
// the next click on a button is a whole click. A popup that takes the mouse before the screen
// shows it still sees a press on the bare screen. A popup closed with no button down leaves at
// once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/backend/gtk/gtk_backend.h"
#include "platform/vcl/menus/menu_item.h"
#include "platform/vcl/menus/menu_loop.h"
#include "platform/vcl/menus/popup_menu.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/stdctrls/button.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/top_level_window.h"
#include "platform/win/window_api.h"
#include "tests/platform/backend/gtk/xvfb_session.h"
#include "tests/platform/vcl/vcl_test_support.h"

// A control shown as a window of its own above the others, as a menu's or a drop-down list's.
class TPopupLogControl : public TLogControl {
public:
    using TLogControl::TLogControl;

protected:
    void CreateParams(TCreateParams& Params) override {
        TLogControl::CreateParams(Params);
        Params.Style = WS_POPUP;
        Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
        Params.WndParent = nullptr;
    }
};

class PopupGrabOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ARDV_REQUIRE_DISPLAY();
        if (!gui_test::HaveTool("xdotool")) GTEST_SKIP() << "xdotool is not installed";
        form = std::make_unique<TForm>(nullptr, 0);
        form->SetBounds(100, 100, 400, 250);
        target = new TLogControl(form.get(), form.get(), "c", &log, TRect(10, 10, 150, 100));
        target->logPaint = false;
        target->OnMouseMove = [this](TObject*, TShiftState s, int, int) { moves.push_back(s); };
        button = new TButton(form.get());
        button->SetBounds(200, 10, 100, 30);
        button->Parent = form.get();
        button->OnClick = [this](TObject*) { ++clicks; };
        menu = new TPopupMenu(form.get());
        auto* item = new TMenuItem(menu);
        item->Caption = u"Show";
        menu->Items->Add(item);
        form->Show();
        ASSERT_TRUE(gui_test::AwaitOnScreen(form->TopLevelWindow()->Id()));
        // A menu nobody closes would hold the test in its loop: a guard far past any machine's
        // time closes it, and the test reports it.
        guard = std::make_unique<TTimer>(nullptr);
        guard->Interval = gui_test::kHangGuardMs;
        guard->OnTimer = [this](TObject*) {
            if (TPopupMenu* open = TPopupMenu::Current()) {
                ++stuckMenus;
                open->ActiveLoop()->Close(nullptr);
            }
        };
    }
    void TearDown() override {
        ClearPopupAnswers();
        guard.reset();
        EXPECT_EQ(stuckMenus, 0) << "a menu stayed open";
        form.reset();
        gui_test::Pump(20);
    }

    // As a person moves the mouse: the pointer comes to rest and the program has seen it there.
    static void PointAt(TPoint screen) {
        EXPECT_EQ(gui_test::RunTool({"xdotool", "mousemove", std::to_string(screen.X), std::to_string(screen.Y)}).status,
                  0);
        EXPECT_TRUE(gui_test::PumpUntil([&] { return Mouse->GetCursorPos() == screen; }))
            << "the program did not see the pointer come to " << screen.X << "," << screen.Y;
    }
    static TPoint Middle(TControl* c) { return gui_test::ScreenPoint(c, TPoint(c->GetWidth() / 2, c->GetHeight() / 2)); }
    // A point of the bare screen, below the form.
    TPoint Desktop() const {
        const TRect window = GtkBackend()->ScreenBounds(form->TopLevelWindow()->Id());
        return TPoint(window.Left + 10, window.Bottom + 40);
    }
    // The menu opened beside the pointer resting on the form (where a person's right click
    // opened it); once the screen shows it the pointer goes to `at` and that button is clicked
    // there. Answers once the menu has closed and the click has ended.
    void ClickWhileTheMenuIsOpen(TPoint at, const char* mouseButton) {
        PointAt(gui_test::ScreenPoint(target, TPoint(100, 80)));
        int tool = -1;
        QueuePopupAnswer([&](TPopupMenu* open) {
            EXPECT_TRUE(gui_test::AwaitOnScreen(open->ActiveLoop()->LevelWindow(0)->TopLevelWindow()->Id()));
            PointAt(at);
            tool = gui_test::StartTool({"xdotool", "click", mouseButton});
        });
        const TPoint corner = form->ClientToScreen(TPoint(200, 120));
        menu->Popup(corner.X, corner.Y);
        EXPECT_FALSE(HasPopupAnswer()) << "the menu did not open";
        EXPECT_EQ(gui_test::FinishTool(tool), 0);
        EXPECT_EQ(TPopupMenu::Current(), nullptr);
    }
    // The popup shown over the form's lower right, once the screen shows it.
    void ShowBesideTheForm(TPopupLogControl& popup) {
        popup.logPaint = false;
        popup.SetVisible(false);
        popup.SetBounds(form->ClientOrigin().X + 200, form->ClientOrigin().Y + 120, 80, 60);
        popup.SetVisible(true);
        ASSERT_TRUE(gui_test::AwaitOnScreen(popup.TopLevelWindow()->Id()));
    }
    // With the pointer resting on the control the program holds no button down: moving over it
    // is no drag, and the key state has every button up.
    void ExpectNoButtonHeld() {
        moves.clear();
        PointAt(gui_test::ScreenPoint(target, TPoint(30, 30)));
        PointAt(gui_test::ScreenPoint(target, TPoint(40, 40)));
        ASSERT_TRUE(gui_test::PumpUntil([&] { return !moves.empty(); }));
        for (TShiftState s : moves) EXPECT_FALSE(s.Contains(ssLeft) || s.Contains(ssRight) || s.Contains(ssMiddle));
        EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
        EXPECT_GE(GetKeyState(VK_RBUTTON), 0);
        EXPECT_GE(GetKeyState(VK_MBUTTON), 0);
    }
    // A click on the button is one whole click, and nothing keeps the mouse after it.
    void ExpectAWholeClick() {
        const int before = clicks;
        PointAt(Middle(button));
        EXPECT_EQ(gui_test::RunTool({"xdotool", "click", "1"}).status, 0);
        EXPECT_TRUE(gui_test::PumpUntil([&] { return clicks == before + 1; }));
        gui_test::PumpUntil([] { return GetCapture() == nullptr; });
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(clicks, before + 1);
    }

    Log log;
    std::vector<TShiftState> moves;
    int clicks = 0;
    int stuckMenus = 0;
    std::unique_ptr<TForm> form;
    TLogControl* target = nullptr;
    TButton* button = nullptr;
    TPopupMenu* menu = nullptr;
    std::unique_ptr<TTimer> guard;
};

// A click outside the open menu closes it. On another control of the program it is that
// control's; on the bare screen its release has no window of the program to go to. Either way
// no button stays held and the next click on a button is a whole one.
TEST_F(PopupGrabOnScreen, AClickOutsideTheMenuClosesItAndLeavesNothingBehind) {
    struct Case {
        const char* name;
        bool onControl;
        const char* mouseButton;
    } cases[] = {{"a right click on another control", true, "3"},
                 {"a left click on the bare screen", false, "1"},
                 {"a right click on the bare screen", false, "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        ClickWhileTheMenuIsOpen(c.onControl ? gui_test::ScreenPoint(target, TPoint(20, 20)) : Desktop(), c.mouseButton);
        if (c.onControl) {
            EXPECT_TRUE(gui_test::PumpUntil([&] { return std::count(log.begin(), log.end(), "c:upR") == 1; }));
            EXPECT_EQ(std::count(log.begin(), log.end(), "c:downR"), 1);
        }
        ExpectNoButtonHeld();
        ExpectAWholeClick();
        if (!c.onControl) {
            EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                    [](const std::string& s) { return s.rfind("c:down", 0) == 0 || s.rfind("c:up", 0) == 0; }),
                      0);
        }
    }
}

// A popup that takes the mouse while the window system does not show it (hidden, about to show
// again, as a drop-down list before it drops down) sees a press on the bare screen once it shows.
TEST_F(PopupGrabOnScreen, APopupCapturingBeforeItShowsSeesAPressOnTheBareScreen) {
    Log popupLog;
    TPopupLogControl popup(nullptr, nullptr, "p", &popupLog, TRect(0, 0, 80, 60));
    ShowBesideTheForm(popup);
    popup.SetVisible(false);
    popup.SetMouseCapture(true);
    popup.SetVisible(true);
    ASSERT_TRUE(gui_test::AwaitOnScreen(popup.TopLevelWindow()->Id()));
    PointAt(Desktop());
    EXPECT_EQ(gui_test::RunTool({"xdotool", "click", "1"}).status, 0);
    EXPECT_TRUE(gui_test::PumpUntil([&] { return std::count(popupLog.begin(), popupLog.end(), "p:down") == 1; }));
    popup.SetMouseCapture(false);
}

// A popup closed with no button down (by a key, a script, a plug-in going away) leaves at once,
// as any window does: nothing is left of it for a screen reader that asks right after.
TEST_F(PopupGrabOnScreen, APopupClosedWithNoButtonDownLeavesAtOnce) {
    const auto windows = gui_test::WindowSystemWindows;
    ExpectNoButtonHeld();
    const int before = windows();
    {
        TPopupLogControl popup(nullptr, nullptr, "p", &log, TRect(0, 0, 80, 60));
        ShowBesideTheForm(popup);
        EXPECT_EQ(windows(), before + 1);
    }
    EXPECT_EQ(windows(), before);
}
