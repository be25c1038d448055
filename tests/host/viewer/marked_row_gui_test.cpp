// The filter's results in the viewer's real window (GTK on a private Xvfb) with the real plug-in,
// used as a person would: the viewer's theme button and the result rows clicked with the real
// pointer, and the marked row read back from the screen. Its text reads on the selection in the
// dark theme, and the light theme's marked row comes back pixel for pixel after a round trip.
#include <gtest/gtest.h>

#include <sstream>

#include "host/core/host.h"
#include "host/viewer/open_model.h"
#include "host/viewer/script.h"
#include "host/viewer/viewer_state.h"
#include "host/viewer/window/grid_text.h"
#include "host/viewer/window/ui_session.h"
#include "host/viewer/window/viewer_form.h"
#include "host/viewer/window/window_session.h"
#include "platform/automation/driver.h"
#include "platform/backend/gtk/gtk_backend.h"
#include "platform/graphics/image_canvas.h"
#include "platform/vcl/grids/custom_grid.h"
#include "platform/vcl/top_level_window.h"
#include "tests/host/viewer/filter_script.h"
#include "tests/host/viewer/viewer_on_screen.h"
#include "tests/platform/backend/gtk/xvfb_session.h"
#include "tests/support/contrast.h"
#include "tests/support/sample_data.h"

namespace {

using contrast_test::line_picture;
using contrast_test::rgb;

const std::string kModel = "ifc/AC20-FZK-Haus.ifc";

std::string describe(rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

class MarkedRowOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ARDV_REQUIRE_DISPLAY();
        if (!gui_test::HaveTool("xdotool")) GTEST_SKIP() << "xdotool is not installed";
        if (!sample_data::has(kModel)) GTEST_SKIP() << sample_data::missing(kModel);
        started = true;
        std::string error;
        viewer = viewer_test::start_viewer_on_screen(sample_data::path(kModel), error);
        ASSERT_NE(viewer, nullptr) << error;
        const viewer_app::ScriptResult run = viewer_app::run_script_text(viewer_test::kNameContainsWand);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        filter = viewer_app::find_form("frm_filter");
        results = dynamic_cast<TCustomGrid*>(viewer_app::find_control(filter, "frm_results/grid"));
        ASSERT_NE(results, nullptr);
    }
    void TearDown() override {
        if (!started) return;
        viewer_app::unload_plugins();
        viewer_app::close_ui();
        gui_test::Pump(20);
        host::Host::instance().dark_theme = false;
        host::Host::instance().reset();
    }

    static BackendWindow screen_of(TWinControl* form) { return form->TopLevelWindow()->Id(); }

    // Moves the real pointer onto a point of the control and clicks there.
    void RealClick(TControl* c, TCustomForm* form, TPoint at) {
        const TRect screen = GtkBackend()->ScreenBounds(screen_of(form));
        const TPoint p = c->ClientToScreen(at), o = form->ClientOrigin();
        const std::string x = std::to_string(screen.Left + p.X - o.X), y = std::to_string(screen.Top + p.Y - o.Y);
        ASSERT_EQ(gui_test::RunTool({"xdotool", "mousemove", x, y, "click", "1"}).status, 0);
    }
    void ClickRow(int row) {
        const TRect r = results->CellRect(1, row);
        RealClick(results, filter, TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));  // right of the signs
    }
    // The theme the viewer's own button gives, clicked with the real pointer.
    void ClickTheme(bool dark) {
        auto* button = TDriver::Get<TControl>(viewer, u"btn_theme");
        RealClick(button, viewer, TPoint(button->GetWidth() / 2, button->GetHeight() / 2));
        ASSERT_TRUE(gui_test::PumpUntil([&] { return host::Host::instance().dark_theme == dark; }));
    }
    int RowOf(const std::string& caption) {
        viewer_app::GridRows rows;
        EXPECT_TRUE(viewer_app::read_grid(results, rows));
        for (size_t row = 0; row < rows.size(); ++row)
            for (const UnicodeString& cell : rows[row])
                if (Utf16ToUtf8(cell).rfind(caption, 0) == 0) return static_cast<int>(row);
        return -1;
    }

    // The row's value columns as the screen shows them, inside the row's grid lines; false while
    // the screen does not agree with the window's own picture yet.
    bool ReadRow(int row, line_picture& picture) {
        const BackendWindow id = screen_of(filter);
        TImageCanvas screen(1, 1);
        TImageCanvas* surface = GtkBackend()->Surface(id);
        if (!GtkBackend()->ReadScreen(id, screen) || screen.Width() != surface->Width()) return false;
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x)
                if ((screen.RawPixel(x, y) & 0xFFFFFF) != (surface->RawPixel(x, y) & 0xFFFFFF)) return false;
        const TRect box = results->BoxRect(1, row, 2, row);
        const TPoint o = filter->ClientOrigin(), p = results->ClientToScreen(TPoint(box.Left + 1, box.Top + 1));
        picture = line_picture(box.Width() - 2, box.Height() - 2, [&](int x, int y) {
            return contrast_test::from_screen(screen.RawPixel(p.X - o.X + x, p.Y - o.Y + y));
        });
        return true;
    }
    // The row once the screen shows it marked on the selection colour `ground`.
    line_picture MarkedRow(int row, rgb ground) {
        line_picture picture;
        EXPECT_TRUE(gui_test::PumpUntil([&] { return ReadRow(row, picture) && picture.ground == ground; }))
            << "row " << row << " shows " << describe(picture.ground);
        return picture;
    }

    bool started = false;
    viewer_app::TViewerForm* viewer = nullptr;
    TCustomForm* filter = nullptr;
    TCustomGrid* results = nullptr;
};

TEST_F(MarkedRowOnScreen, TheMarkedRowReadsOnTheSelectionInTheDarkThemeAndTheLightOneStays) {
    const rgb lightSelection{184, 216, 246}, darkSelection{46, 78, 110};
    const int match = RowOf("match");
    ASSERT_GE(match, 0);
    // The group clicked and opened by its sign (the row's first ink), its first object clicked:
    // the object's row is the marked one.
    ClickRow(match);
    const line_picture group = MarkedRow(match, lightSelection);
    ASSERT_GE(group.first_ink(), 0);
    const int rows = results->GetRowCount();
    const TRect box = results->BoxRect(1, match, 2, match);
    RealClick(results, filter, TPoint(box.Left + 1 + group.first_ink() + 4, (box.Top + box.Bottom) / 2));
    ASSERT_TRUE(gui_test::PumpUntil([&] { return results->GetRowCount() > rows; }));
    const int object = match + 1;
    ClickRow(object);
    const line_picture light = MarkedRow(object, lightSelection);

    // The object's row while the viewer's window is the active one, then the group's row clicked
    // in the active results.
    ClickTheme(true);
    for (const int row : {object, match}) {
        if (row == match) ClickRow(match);
        const line_picture dark = MarkedRow(row, darkSelection);
        EXPECT_GE(dark.contrast(), 4.5) << "row " << row << ": text " << describe(dark.text());
    }

    // Back to the light theme, the object marked again: the same pixels as before.
    ClickTheme(false);
    ClickRow(object);
    EXPECT_TRUE(MarkedRow(object, lightSelection).pixels == light.pixels);
}

}  // namespace
