// A screen reader's view of a grid on a real window: an AT-SPI client (pyatspi, in a process of
// its own) finds this program on the accessibility bus, the grid as a table named by its id and
// the focused cell with its name, as the focus moves.
// A message box is read the same way, by its message. The program runs alone with the accessibility bridge on, on a private display and session bus.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

#include "components/cmpt/controls/messagedialog.h"
#include "platform/vcl/form.h"
#include "platform/win/win_events.h"
#include "tests/components/cmpt/grids/accessible_grid_double.h"
#include "tests/platform/backend/gtk/xvfb_session.h"

namespace {

// Debian's python3-pyatspi is for the system's own interpreter.
const char* python() { return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3"; }

// What the client reads, asked again (for up to about ten seconds) while the answer is not yet one
// that `expected` accepts: the bus may still be registering the program on a busy machine.
std::string read_until(const std::function<bool(const std::string&)>& expected) {
    std::string out;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const gui_test::ToolResult r =
            gui_test::RunTool({python(), ARDV_ATSPI_SCRIPT, std::to_string(getpid())}, {}, 20000);
        out = r.out;
        if (r.status == 0 && expected(out)) break;
        gui_test::Pump(500);
    }
    return out;
}

std::string read_focus(const std::string& expected) {
    return read_until([&](const std::string& out) { return out == expected; });
}

TEST(GridOnTheAccessibilityBus, AScreenReaderReadsTheFocusedCell) {
    std::string reason;
    if (!gui_test::StartDisplay(reason, true)) GTEST_SKIP() << "no display: " << reason;
    if (gui_test::RunTool({python(), "-c", "import pyatspi"}, {}, 60000).status != 0)
        GTEST_SKIP() << "no AT-SPI client (python3-pyatspi)";
    TForm form(nullptr, 0);
    form.SetBounds(100, 100, 320, 200);
    form.SetText(u"Wyniki");
    auto* grid = new TAccessibleGridDouble(&form, 3, 4);
    form.Show();
    gui_test::Pump(200);
    grid->SetFocus();
    grid->row = 2;
    grid->col = 1;
    NotifyWinEvent(EVENT_OBJECT_FOCUS, grid->Handle(), OBJID_CLIENT, 2002);
    // Entering the column: the name read for the focus event carries the column's caption, and
    // reading it again does not use that up.
    const std::string captioned = "table:grid.results\nfocused:Kolumna:Typ:r2c1\n";
    EXPECT_EQ(read_focus(captioned), captioned);
    EXPECT_EQ(read_focus(captioned), captioned);
    grid->row = 3;
    NotifyWinEvent(EVENT_OBJECT_FOCUS, grid->Handle(), OBJID_CLIENT, 3002);
    EXPECT_EQ(read_focus("table:grid.results\nfocused:r3c1\n"), "table:grid.results\nfocused:r3c1\n")
        << "the same column: no caption";
    grid->rowSelect = true;
    const std::string rows = "table:grid.results\nrows:4\nfocused-row:3\nfocused:|- r3c0|- r3c1|- r3c2\n";
    EXPECT_EQ(read_focus(rows), rows) << "rows, not cells";
    delete grid;
}

TEST(GridOnTheAccessibilityBus, AScreenReaderReadsAMessageBox) {
    std::string reason;
    if (!gui_test::StartDisplay(reason, true)) GTEST_SKIP() << "no display: " << reason;
    if (gui_test::RunTool({python(), "-c", "import pyatspi"}, {}, 60000).status != 0)
        GTEST_SKIP() << "no AT-SPI client (python3-pyatspi)";
    std::string seen;
    QueueModalAnswer([&](TCustomForm* f) {
        gui_test::Pump(200);
        seen = read_focus("alert:Nie można zapisać pliku.|Spróbuj ponownie.\n");
        f->ModalResult = 1;
    });
    showMessageDialog(u"Nie można zapisać pliku.\nSpróbuj ponownie.", u"Tovra", 0x10, nullptr, nullptr, nullptr);
    EXPECT_EQ(seen, "alert:Nie można zapisać pliku.|Spróbuj ponownie.\n");
}

}  // namespace
