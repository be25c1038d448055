// The GTK backend on a private X server: real X events (from xdotool) reach the controls as the
// framework reports them, the screen shows the surface the controls painted, the clipboard is the
// display's own, modal loops run on the GLib main loop, and the cursor follows the control.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/backend/gtk/gtk_backend.h"
#include "platform/backend/gtk/gtk_keys.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/top_level_window.h"
#include "platform/vcl/window_functions.h"
#include "tests/platform/backend/gtk/xvfb_session.h"
#include "tests/platform/vcl/vcl_test_support.h"

namespace {

Log WithoutPaints(const Log& log) {
    Log out;
    for (const std::string& s : log)
        if (s.find(":paint") == std::string::npos) out.push_back(s);
    return out;
}

class GtkBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ARDV_REQUIRE_DISPLAY();
        if (!gui_test::HaveTool("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    }
    void TearDown() override {
        form.reset();
        gui_test::Pump(20);
    }

    // A shown form at a known place with one logging control, mapped on the display.
    TLogControl* ShowForm() {
        form = std::make_unique<TForm>(nullptr, 0);
        form->SetName(u"f");
        form->SetBounds(100, 100, 300, 200);
        auto* c = new TLogControl(form.get(), form.get(), "c", &log, TRect(10, 10, 110, 60));
        form->Show();
        BackendWindow w = form->TopLevelWindow()->Id();
        EXPECT_TRUE(gui_test::PumpUntil([&] {
            return GtkBackend()->NativeId(w) != 0 && !GtkBackend()->ScreenBounds(w).IsEmpty();
        }));
        gui_test::Pump(50);
        return c;
    }
    // The screen point of a point in the control.
    TPoint OnScreen(TControl* c, TPoint p) { return gui_test::ScreenPoint(c, p); }
    void Xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        EXPECT_EQ(gui_test::RunTool(args).status, 0);
    }
    bool LogHas(const std::string& entry, int count = 1) {
        return gui_test::PumpUntil([&] { return std::count(log.begin(), log.end(), entry) >= count; });
    }

    Log log;
    std::unique_ptr<TForm> form;
};

TEST_F(GtkBackendTest, RealClicksAndDoubleClicksArriveInTheFrameworksOrder) {
    TLogControl* c = ShowForm();
    TPoint p = OnScreen(c, TPoint(20, 20));
    Xdotool({"mousemove", std::to_string(p.X), std::to_string(p.Y)});
    ASSERT_TRUE(LogHas("c:mouseenter"));
    log.clear();
    Xdotool({"click", "1"});
    ASSERT_TRUE(LogHas("c:up"));
    EXPECT_EQ(WithoutPaints(log), (Log{"c:down", "c:click", "c:up"}));
    // A few pixels away the next press starts afresh. GTK's own extra double-press event is
    // dropped; the second press is the double click.
    Xdotool({"mousemove", std::to_string(p.X + 10), std::to_string(p.Y)});
    log.clear();
    Xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    ASSERT_TRUE(LogHas("c:up", 2));
    EXPECT_EQ(WithoutPaints(log), (Log{"c:down", "c:click", "c:up", "c:dblclick", "c:down+dbl", "c:up"}));
}

TEST_F(GtkBackendTest, OneWheelNotchIsOneWheelMessage) {
    TLogControl* c = ShowForm();
    std::vector<int> deltas;
    c->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        deltas.push_back(delta);
        handled = true;
    };
    const TPoint p = OnScreen(c, TPoint(20, 20));
    Xdotool({"mousemove", std::to_string(p.X), std::to_string(p.Y), "click", "4", "click", "5", "click", "5"});
    EXPECT_TRUE(gui_test::PumpUntil([&] { return deltas.size() >= 3; }));
    gui_test::Pump(50);
    EXPECT_EQ(deltas, (std::vector<int>{120, -120, -120}));
}

TEST_F(GtkBackendTest, ThePressedControlKeepsTheMouseOutsideItsWindow) {
    TLogControl* c = ShowForm();
    std::vector<TPoint> moves;
    c->OnMouseMove = [&](TObject*, TShiftState s, int x, int y) {
        if (s.Contains(ssLeft)) moves.emplace_back(x, y);
    };
    const TPoint p = OnScreen(c, TPoint(20, 20));
    // Press, drag far outside the form (left of it and below), release there.
    Xdotool({"mousemove", std::to_string(p.X), std::to_string(p.Y), "mousedown", "1", "mousemove",
             std::to_string(p.X - 60), std::to_string(p.Y + 400), "mouseup", "1"});
    ASSERT_TRUE(LogHas("c:up"));
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().X, 20 - 60) << "client coordinates of the pressed control, outside it";
    EXPECT_EQ(moves.back().Y, 20 + 400);
    EXPECT_EQ(GetCapture(), nullptr) << "released with the button";
}

TEST_F(GtkBackendTest, KeysCarryTheirVirtualKeyAndShiftState) {
    TLogControl* c = ShowForm();
    TPoint p = OnScreen(c, TPoint(20, 20));
    Xdotool({"mousemove", std::to_string(p.X), std::to_string(p.Y), "click", "1"});
    ASSERT_TRUE(LogHas("c:up"));
    c->SetFocus();
    gui_test::Pump(20);
    log.clear();
    Xdotool({"type", "--delay", "20", "aB"});
    ASSERT_TRUE(LogHas("c:keypress 66")) << ::testing::PrintToString(log);
    Log keys;
    for (const std::string& s : WithoutPaints(log))
        if (s.rfind("c:key", 0) == 0) keys.push_back(s);
    EXPECT_EQ(keys, (Log{"c:keydown 65", "c:keypress 97", "c:keydown 16", "c:keydown 66", "c:keypress 66"}));
    log.clear();
    bool ctrlSeen = false;
    c->OnKeyDown = [&](TObject*, WORD& key, TShiftState s) {
        if (key == 'C' && s.Contains(ssCtrl)) ctrlSeen = true;
    };
    Xdotool({"key", "ctrl+c"});
    ASSERT_TRUE(LogHas("c:keydown 67"));
    EXPECT_TRUE(ctrlSeen);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0) << "Ctrl is up again";
}

TEST_F(GtkBackendTest, TheScreenShowsWhatTheControlsPainted) {
    TLogControl* c = ShowForm();
    c->fill = clRed;
    c->Invalidate();
    BackendWindow w = form->TopLevelWindow()->Id();
    TImageCanvas screen(1, 1);
    ASSERT_TRUE(gui_test::PumpUntil([&] {
        return GtkBackend()->ReadScreen(w, screen) && screen.RawPixel(30, 30) == 0xFFFF0000u;
    }));
    TImageCanvas* surface = GtkBackend()->Surface(w);
    ASSERT_EQ(screen.Width(), surface->Width());
    ASSERT_EQ(screen.Height(), surface->Height());
    int differing = 0;
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            if ((screen.RawPixel(x, y) & 0xFFFFFF) != (surface->RawPixel(x, y) & 0xFFFFFF)) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST_F(GtkBackendTest, TheClipboardIsSharedWithOtherPrograms) {
    if (!gui_test::HaveTool("xclip")) GTEST_SKIP() << "xclip is not installed";
    Backend().SetClipboardText(u"za\u017c\u00f3\u0142\u0107 1\t2");
    gui_test::ToolResult r = gui_test::RunTool({"xclip", "-selection", "clipboard", "-o"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "za\u017c\u00f3\u0142\u0107 1\t2");
    r = gui_test::RunTool({"xclip", "-selection", "clipboard", "-i"}, "from another program");
    EXPECT_EQ(r.status, 0);
    // The display tells us that the other program owns the clipboard now a moment later.
    EXPECT_TRUE(gui_test::PumpUntil([] { return Backend().GetClipboardText() == u"from another program"; }));
    EXPECT_TRUE(Backend().HasClipboardText());
}

TEST_F(GtkBackendTest, ModalLoopsNestOnTheMainLoopAndBlockTheOtherWindows) {
    TLogControl* c = ShowForm();
    TForm dialog(nullptr, 0);
    dialog.SetBounds(150, 150, 200, 120);
    // A click on the main form while the dialog runs goes nowhere.
    TPoint p = OnScreen(c, TPoint(20, 20));
    Xdotool({"mousemove", std::to_string(p.X), std::to_string(p.Y)});
    gui_test::Pump(50);
    // The timer starts only now: pumping above would have fired it before the dialog runs.
    TTimer timer(nullptr);
    timer.Interval = 50;
    int inner = -1;
    timer.OnTimer = [&](TObject*) {
        timer.Enabled = false;
        Xdotool({"click", "1"});
        gui_test::Pump(100);
        // A second modal level inside the first; it ends from its own timer.
        TForm nested(nullptr, 0);
        nested.SetBounds(170, 170, 100, 80);
        TTimer t2(nullptr);
        t2.Interval = 30;
        t2.OnTimer = [&](TObject*) { nested.ModalResult = mrCancel; };
        inner = nested.ShowModal();
        dialog.ModalResult = mrOk;
    };
    log.clear();
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(inner, mrCancel);
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& s) { return s == "c:down"; }));
}

TEST_F(GtkBackendTest, TheSaveDialogIsTheWindowSystemsFileChooser) {
    ShowForm();
    const std::string dir = std::string(ARDV_BINARY_DIR) + "/test-tmp/file_chooser";
    std::filesystem::create_directories(dir);
    BackendFileDialog d;
    d.Save = true;
    d.Title = u"Export";
    d.InitialDir = Utf8ToUtf16(dir);
    d.FileName = u"grid";
    d.DefaultExt = u"xlsx";
    d.Filters = {{u"Workbook", u"*.xlsx"}, {u"CSV", u"*.csv"}};
    d.CheckBoxCaption = u"Open in the default program";
    d.CheckBoxChecked = true;
    // A person types a new name over the proposed one and presses Enter while the dialog waits.
    const int tool = gui_test::StartTool({"xdotool", "sleep", "0.6", "key", "ctrl+a", "type", "--delay", "20", "report"});
    const int enter = gui_test::StartTool({"xdotool", "sleep", "1.2", "key", "Return"});
    EXPECT_EQ(GtkBackend()->RunFileDialog(d, form->TopLevelWindow()->Id()), BackendDialogResult::Ok);
    EXPECT_EQ(gui_test::FinishTool(tool), 0);
    EXPECT_EQ(gui_test::FinishTool(enter), 0);
    EXPECT_EQ(d.FileName, Utf8ToUtf16(dir + "/report.xlsx")) << "the default extension is added";
    EXPECT_EQ(d.FilterIndex, 1);
    EXPECT_TRUE(d.CheckBoxChecked);
}

TEST_F(GtkBackendTest, TheCursorFollowsTheControlUnderThePointer) {
    TLogControl* c = ShowForm();
    c->Cursor = crHandPoint;
    TPoint p = OnScreen(c, TPoint(20, 20));
    Xdotool({"mousemove", std::to_string(p.X), std::to_string(p.Y)});
    EXPECT_TRUE(gui_test::PumpUntil([] { return GtkBackend()->Cursor() == crHandPoint; }));
    Xdotool({"mousemove", std::to_string(p.X + 150), std::to_string(p.Y + 80)});
    EXPECT_TRUE(gui_test::PumpUntil([] { return GtkBackend()->Cursor() == crArrow; }));
}

TEST(GtkBackendKeys, KeySymbolsMapToVirtualKeys) {
    struct Case { unsigned keysym; WORD vk; } cases[] = {
        {0x61, 'A'}, {0x41, 'A'}, {0x7a, 'Z'}, {0x30, '0'}, {0xff0d, VK_RETURN}, {0xff1b, VK_ESCAPE},
        {0xff09, VK_TAB}, {0xfe20, VK_TAB}, {0xff54, VK_DOWN}, {0xffbe, VK_F1}, {0xffe1, VK_SHIFT},
        {0xffe4, VK_CONTROL}, {0xffe9, VK_MENU}, {0xffb7, VK_NUMPAD0 + 7}, {0x2c, VK_OEM_COMMA},
        {0x5b, 0xDB}, {0x1a1, 0}, {0xffff, VK_DELETE},
    };
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromKeysym(c.keysym), c.vk) << std::hex << c.keysym;
}

}  // namespace

namespace {

// The window system keeps a sizeable window at least as large as the window's minimum client
// size (there is no window manager here: GTK's own sizing of the window is what can be checked).
TEST_F(GtkBackendTest, TheMinimumClientSizeIsAHintThatGtkKeeps) {
    form = std::make_unique<TForm>(nullptr, 0);
    form->SetBorderStyle(bsSizeable);
    form->SetBounds(100, 100, 400, 300);
    form->Show();
    const BackendWindow w = form->TopLevelWindow()->Id();
    ASSERT_TRUE(gui_test::PumpUntil([&] { return !GtkBackend()->ScreenBounds(w).IsEmpty(); }));
    ASSERT_TRUE(SetWindowMinClientSize(form->Handle(), 250, 180));
    EXPECT_EQ(GtkBackend()->MinClientSize(w), TSize(250, 180));
    GtkBackend()->SetWindowBounds(w, TRect(100, 100, 160, 150));  // GTK's resize below the hint
    EXPECT_TRUE(gui_test::PumpUntil([&] {
        const TRect b = GtkBackend()->ScreenBounds(w);
        return b.Width() == 250 && b.Height() == 180;
    })) << GtkBackend()->ScreenBounds(w).Width() << "x" << GtkBackend()->ScreenBounds(w).Height();
    EXPECT_FALSE(SetWindowMinClientSize(nullptr, 1, 1));
}

}  // namespace
