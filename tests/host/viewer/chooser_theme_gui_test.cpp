// The group window's field chooser on real windows (GTK on a private Xvfb), with the real plug-in
// loaded by the viewer: a field is chosen with the real pointer from the chooser's list, then the
// viewer's own theme and touch buttons are clicked, or its theme command runs. The field and its
// open list are read back from the screen in every state a person meets (the pointer away and over
// the field, the list open, an item chosen again), and their text must stand out from its ground
// by a contrast of at least 4.5:1; after a theme and back the field looks as it did before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/host.h"
#include "host/viewer/open_model.h"
#include "host/viewer/script.h"
#include "host/viewer/viewer_state.h"
#include "host/viewer/window/ui_session.h"
#include "host/viewer/window/viewer_form.h"
#include "host/viewer/window/window_session.h"
#include "platform/automation/driver.h"
#include "platform/backend/gtk/gtk_backend.h"
#include "platform/graphics/image_canvas.h"
#include "platform/vcl/input_router.h"
#include "platform/vcl/stdctrls/check_box.h"
#include "platform/vcl/stdctrls/combo_box.h"
#include "platform/vcl/top_level_window.h"
#include "tests/host/viewer/viewer_process.h"
#include "tests/host/viewer/viewer_on_screen.h"
#include "tests/platform/backend/gtk/xvfb_session.h"
#include "tests/support/text_contrast.h"

namespace {

using text_contrast::look_of;
using text_contrast::text_look;

// A colour (0x00BBGGRR) as its red, green and blue.
std::string rgb_text(TColor color) {
    const auto c = static_cast<uint32_t>(color);
    std::ostringstream s;
    s << "(" << (c & 0xFF) << "," << ((c >> 8) & 0xFF) << "," << ((c >> 16) & 0xFF) << ")";
    return s.str();
}

// The top-level control a control is drawn in (a form, or the chooser's drop-down list).
TWinControl* top_of(TControl* c) {
    TControl* top = c;
    while (top->GetParent()) top = top->GetParent();
    return static_cast<TWinControl*>(top);
}

BackendWindow window_of(TControl* c) { return top_of(c)->TopLevelWindow()->Id(); }

// A point of a control in its top-level window's client area.
TPoint in_window(TControl* c, TPoint at) {
    const TPoint p = c->ClientToScreen(at), o = top_of(c)->ClientOrigin();
    return TPoint(p.X - o.X, p.Y - o.Y);
}

// The window as the screen shows it, once the screen agrees with the window's own picture in the
// rectangle to be read (an open list may lie over the rest of the window).
bool read_screen(TControl* c, const TRect& area, TImageCanvas& screen) {
    const BackendWindow id = window_of(c);
    return gui_test::PumpUntil([&] {
        TImageCanvas* surface = GtkBackend()->Surface(id);
        if (!GtkBackend()->ReadScreen(id, screen) || screen.Width() != surface->Width() ||
            screen.Height() != surface->Height())
            return false;
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if ((screen.RawPixel(x, y) & 0xFFFFFF) != (surface->RawPixel(x, y) & 0xFFFFFF)) return false;
        return true;
    });
}

// A rectangle of a control in its top-level window's client area.
TRect rect_in_window(TControl* c, const TRect& r) {
    const TPoint from = in_window(c, r.TopLeft()), to = in_window(c, r.BottomRight());
    return TRect(from.X, from.Y, to.X, to.Y);
}

TPoint centre(const TRect& r) { return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

class ChooserOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ARDV_REQUIRE_DISPLAY();
        if (!gui_test::HaveTool("xdotool")) GTEST_SKIP() << "xdotool is not installed";
        std::string error;
        viewer = viewer_test::start_viewer_on_screen(viewer_test::kSampleModel, error);
        ASSERT_NE(viewer, nullptr) << error;
        dir = std::string(ARDV_BINARY_DIR) + "/test-tmp";
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        viewer_app::unload_plugins();
        viewer_app::close_ui();
        gui_test::Pump(20);
        host::Host::instance().reset();
    }

    // Moves the real pointer onto a point of a control, and clicks there when asked.
    void real_pointer(TControl* c, TPoint at, bool click) {
        const TRect screen = GtkBackend()->ScreenBounds(window_of(c));
        const TPoint p = in_window(c, at);
        std::vector<std::string> args = {"xdotool", "mousemove", std::to_string(screen.Left + p.X),
                                         std::to_string(screen.Top + p.Y)};
        if (click) args.insert(args.end(), {"click", "1"});
        ASSERT_EQ(gui_test::RunTool(args).status, 0);
    }
    void real_click(TControl* c) { real_pointer(c, centre(c->GetClientRect()), true); }

    // The group window from its ribbon button, and a field chosen with the pointer from the list.
    void open_group_window_and_choose() {
        const host::Host& h = host::Host::instance();
        int32_t group = 0;
        for (const host::RibbonButton& b : h.buttons())
            if (b.caption == u"Group") group = b.id;
        ASSERT_NE(group, 0);
        real_click(TDriver::Get<TControl>(viewer, u"btn_ribbon_" + Utf8ToUtf16(std::to_string(group))));
        ASSERT_TRUE(gui_test::PumpUntil([&] {
            for (TWinControl* w : viewer_app::shown_windows())
                if (w->GetName() == u"frm_group") window = static_cast<TCustomForm*>(w);
            return window && !GtkBackend()->ScreenBounds(window_of(window)).IsEmpty();
        }));
        chooser = TDriver::Get<TCustomComboBox>(window, u"cmb_property");
        ASSERT_NO_FATAL_FAILURE(open_list());
        ASSERT_NO_FATAL_FAILURE(choose_in_list(kEntity));
        ASSERT_EQ(chooser->GetText(), u"IFC entity");
    }
    void open_list() {
        real_pointer(chooser, centre(chooser->FieldRect()), true);
        ASSERT_TRUE(gui_test::PumpUntil([&] {
            return chooser->ListBox() && !GtkBackend()->ScreenBounds(window_of(chooser->ListBox())).IsEmpty();
        }));
    }
    void choose_in_list(int item) {
        TCustomListBox* list = chooser->ListBox();
        real_pointer(list, centre(list->ItemRect(item)), true);
        ASSERT_TRUE(gui_test::PumpUntil([&] { return !chooser->GetDroppedDown() && chooser->GetItemIndex() == item; }));
    }
    // Clicks one of the viewer's tool-bar buttons and waits until the viewer has taken it.
    void viewer_button(const char16_t* name, const std::function<bool()>& taken) {
        real_click(TDriver::Get<TControl>(viewer, name));
        ASSERT_TRUE(gui_test::PumpUntil(taken)) << Utf16ToUtf8(name);
    }

    // The chosen field's text against its ground as the screen shows it (its inside, clear of the
    // focus frame).
    void expect_field_reads(const std::string& when) {
        TRect field = chooser->FieldRect();
        field.Inflate(-4, -4);
        const TRect area = rect_in_window(chooser, field);
        TImageCanvas screen(1, 1);
        ASSERT_TRUE(read_screen(window, area, screen)) << when;
        const text_look t = look_of(screen, area);
        if (t.ratio() < 4.5) screen.SavePng(dir + "/chooser_unreadable.png");
        EXPECT_GE(t.ratio(), 4.5) << when << ": the field's text " << rgb_text(t.text) << " on " << rgb_text(t.back);
    }
    // The chosen field as the screen shows it, pixel by pixel and focus frame included, with the
    // pointer away from it.
    struct field_picture {
        std::vector<std::uint32_t> pixels;
        text_look look;
    };
    field_picture field_on_screen(TImageCanvas& screen, const std::string& when) {
        real_pointer(viewer, TPoint(5, viewer->GetClientHeight() - 5), false);
        EXPECT_TRUE(gui_test::PumpUntil([&] { return TInputRouter::Instance().MouseControl() != chooser; })) << when;
        const TRect area = rect_in_window(chooser, chooser->FieldRect());
        EXPECT_TRUE(read_screen(window, area, screen)) << when;
        field_picture shot{{}, look_of(screen, area)};
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x) shot.pixels.push_back(screen.RawPixel(x, y) & 0xFFFFFF);
        return shot;
    }
    void expect_field_as(const field_picture& fresh, const std::string& when) {
        TImageCanvas screen(1, 1);
        const field_picture now = field_on_screen(screen, when);
        if (now.pixels != fresh.pixels) screen.SavePng(dir + "/chooser_changed.png");
        EXPECT_TRUE(now.pixels == fresh.pixels)
            << when << ": the field's text " << rgb_text(now.look.text) << " on " << rgb_text(now.look.back)
            << ", on the fresh start " << rgb_text(fresh.look.text) << " on " << rgb_text(fresh.look.back);
    }

    // Every item the open list shows.
    void expect_list_reads(const std::string& when) {
        TCustomListBox* list = chooser->ListBox();
        ASSERT_TRUE(list) << when;
        TImageCanvas screen(1, 1);
        ASSERT_TRUE(read_screen(list, rect_in_window(list, list->GetClientRect()), screen)) << when;
        const int last = std::min(chooser->Items->Count(), list->GetTopIndex() + list->VisibleCount());
        int worst = -1;
        text_look worst_text{};
        for (int i = list->GetTopIndex(); i < last; ++i) {
            TRect item = list->ItemRect(i);
            item.Inflate(-3, -2);
            const text_look t = look_of(screen, rect_in_window(list, item));
            if (worst < 0 || t.ratio() < worst_text.ratio()) worst = i, worst_text = t;
        }
        ASSERT_GE(worst, 0) << when;
        if (worst_text.ratio() < 4.5) screen.SavePng(dir + "/chooser_list_unreadable.png");
        EXPECT_GE(worst_text.ratio(), 4.5) << when << ": item " << worst << " " << rgb_text(worst_text.text) << " on "
                                           << rgb_text(worst_text.back);
    }
    // The states a person meets after a colour change: the pointer away from the field and over
    // it, the list open, and the same item chosen again (the field keeps the focus throughout).
    void expect_readable_in_every_state(const std::string& when) {
        real_pointer(viewer, TPoint(5, viewer->GetClientHeight() - 5), false);
        ASSERT_TRUE(gui_test::PumpUntil([&] { return TInputRouter::Instance().MouseControl() != chooser; }));
        expect_field_reads(when + ", the pointer away");
        real_pointer(chooser, centre(chooser->FieldRect()), false);
        ASSERT_TRUE(gui_test::PumpUntil([&] { return TInputRouter::Instance().MouseControl() == chooser; }));
        expect_field_reads(when + ", the pointer over the field");
        ASSERT_NO_FATAL_FAILURE(open_list());
        expect_field_reads(when + ", the list open");
        expect_list_reads(when + ", the list open");
        ASSERT_NO_FATAL_FAILURE(choose_in_list(kEntity));
        expect_field_reads(when + ", chosen again");
    }

    static constexpr int kEntity = 2;  // "IFC entity"
    viewer_app::TViewerForm* viewer = nullptr;
    TCustomForm* window = nullptr;
    TCustomComboBox* chooser = nullptr;
    std::string dir;
};

// Chosen in the light theme, then the dark theme, touch mode in it, and back to the light theme
// from the viewer's buttons: the field and its list read in every state, and back in the light
// theme the field, once the focus leaves it, looks as on a fresh light start.
TEST_F(ChooserOnScreen, ReadsInEveryStateAfterTheViewersThemeAndTouchButtons) {
    ASSERT_NO_FATAL_FAILURE(open_group_window_and_choose());
    host::Host& h = host::Host::instance();
    ASSERT_NO_FATAL_FAILURE(viewer_button(u"btn_theme", [&] { return h.dark_theme; }));
    expect_readable_in_every_state("dark");
    ASSERT_NO_FATAL_FAILURE(viewer_button(u"btn_touch", [&] { return h.touch_mode; }));
    expect_readable_in_every_state("dark, touch mode");
    ASSERT_NO_FATAL_FAILURE(viewer_button(u"btn_touch", [&] { return !h.touch_mode; }));
    ASSERT_NO_FATAL_FAILURE(viewer_button(u"btn_theme", [&] { return !h.dark_theme; }));
    expect_readable_in_every_state("light again");

    // The focus leaves the field for a check box of the window.
    auto* only_active = TDriver::Get<TCheckBox>(window, u"cbx_active");
    real_click(only_active);
    ASSERT_TRUE(gui_test::PumpUntil([&] { return only_active->GetChecked(); }));
    EXPECT_EQ(chooser->GetColor(), static_cast<TColor>(h.gui_color(6)));
    EXPECT_EQ(chooser->Font->Color.Get(), clWindowText);
    expect_field_reads("light again, the focus elsewhere");
}

// The viewer's theme command while the group window holds the focus in its field: the field shows
// the dark theme at once (not the light theme's colours painted before the viewer changed its
// own), and reads in every state.
TEST_F(ChooserOnScreen, TheThemeCommandRepaintsTheFieldInTheNewTheme) {
    ASSERT_NO_FATAL_FAILURE(open_group_window_and_choose());
    // As a script runs it: the viewer window follows the theme at the next command that waits.
    const viewer_app::ScriptResult r = viewer_app::run_script_text("theme dark\nwait\n", "test");
    ASSERT_EQ(r.status, 0) << r.err;
    TImageCanvas screen(1, 1);
    ASSERT_TRUE(read_screen(window, rect_in_window(chooser, chooser->GetClientRect()), screen));
    // A point of the field right of its text, inside the focus frame.
    const TPoint p = in_window(chooser, TPoint(chooser->FieldRect().Right - 6, chooser->FieldRect().Top + 3));
    const text_look shown = look_of(screen, TRect(p.X, p.Y, p.X + 1, p.Y + 1));
    // The field's ground as its state paints it now: the selection colour while it shows the focus,
    // else its own colour.
    const bool focus_shown = chooser->Focused() && !chooser->GetDroppedDown();
    EXPECT_EQ(rgb_text(shown.back), rgb_text(ColorToRGB(focus_shown ? clHighlight : chooser->GetColor())));
    expect_readable_in_every_state("dark by the command");
}

// Chosen with the pointer on a light start, the field keeps the focus of its window while the
// viewer's theme button goes to the dark theme and back to the light one: then, with the viewer
// the active window and once the group window is active again (a click on its free ground), the
// field looks exactly as it did right after the choice.
TEST_F(ChooserOnScreen, TheFocusedFieldLooksAsOnAFreshLightStartAfterTheDarkThemeAndBack) {
    ASSERT_NO_FATAL_FAILURE(open_group_window_and_choose());
    TImageCanvas screen(1, 1);
    const field_picture fresh = field_on_screen(screen, "a fresh light start");
    host::Host& h = host::Host::instance();
    ASSERT_NO_FATAL_FAILURE(viewer_button(u"btn_theme", [&] { return h.dark_theme; }));
    ASSERT_NO_FATAL_FAILURE(viewer_button(u"btn_theme", [&] { return !h.dark_theme; }));
    ASSERT_FALSE(chooser->Focused());  // the viewer has the keyboard
    expect_field_as(fresh, "dark and back, the viewer active");
    // The window's own ground, right of the controls, between the field and the check box below.
    const TControl* below = TDriver::Get<TControl>(window, u"cbx_group_name");
    const int between = (chooser->GetTop() + chooser->GetHeight() + below->GetTop()) / 2;
    real_pointer(window, TPoint(window->GetClientWidth() - 3, between), true);
    ASSERT_TRUE(gui_test::PumpUntil([&] { return chooser->Focused(); }));
    expect_field_as(fresh, "dark and back, the group window active again");
}

}  // namespace
