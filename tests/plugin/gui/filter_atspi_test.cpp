// The filter and results windows as a screen reader hears them on a real window: a client on the
// accessibility bus (pyatspi, in a process of its own) listens for focus events and reads the name
// of each, as a screen reader speaks it. Entering a column of the conditions names the column by
// its header once; a results tree lists one child a row. The program runs alone with the
// accessibility bridge on, on a private display and session bus.
#include <csignal>

#include "plugin/gui/gui_filter.h"
#include "plugin/gui/gui_results.h"
#include "tests/plugin/gui/atspi_fixture.h"
#include "tests/plugin/gui/field_rows_fixture.h"

namespace {

using namespace atspi_test;

class FilterOnTheBus : public field_rows_test::FieldRowsTest {
protected:
    void SetUp() override {
        std::string reason;
        if (!display_and_client(reason)) GTEST_SKIP() << reason;
        FieldRowsTest::SetUp();
        query_test::ModelBuilder b;
        b.m->entity("IFCWALL", u"IfcWall");
        b.object(1, u"Wall", "IFCWALL");
        b.object(2, u"Slab", "IFCWALL");
        load(b);
        window = std::make_unique<Tfrm_filter>(&plugin);
        window->Show();
        gui_test::Pump(200);
        // Twice "Name = Wall": Wall meets the conditions, Slab does not, so the results show both
        // groups.
        for (int i = 0; i < 2; ++i) add_name_condition(*window, u"Wall");
        ASSERT_EQ(window->conditions.size(), 2u);
        events = (folder / "focus-events.txt").string();
    }
    void TearDown() override {
        if (client > 0) {
            kill(client, SIGTERM);
            gui_test::FinishTool(client, kHungMs);
        }
        window.reset();
        if (window_made()) FieldRowsTest::TearDown();
    }
    bool window_made() const { return !events.empty(); }

    // Starts the listening client and waits until it hears focus events: the focus goes back and
    // forth between the conditions and the results' first row until the client hears one. Then it
    // goes to the results' second row, heard only then: once that is the client's last line, every
    // earlier event has been heard, and each later event brings exactly one line. The focus ends
    // on the first condition's field.
    void listen() {
        client = gui_test::StartTool({python(), ARDV_ATSPI_EVENTS_SCRIPT, std::to_string(getpid()), events});
        ASSERT_TRUE(gui_test::PumpUntil([&] { return !focus_lines(events).empty(); }, kHungMs)) << "client hung";
        VO_tree_grid* results = window->results->grid;
        ASSERT_GE(results->GetRowCount(), 2);
        const auto focus_results = [&](int row) {
            click_cell(window->grid, 0, 1);
            click_cell(results, 1, row);
        };
        for (int attempt = 0; attempt < 60 && focus_lines(events).size() < 2; ++attempt) {
            focus_results(0);
            gui_test::PumpUntil([&] { return focus_lines(events).size() >= 2; }, 1000);
        }
        ASSERT_GE(focus_lines(events).size(), 2u) << "the client heard no focus event";
        focus_results(1);
        const std::string second = Utf16ToUtf8(results->GetCellText(1, 1));
        ASSERT_FALSE(second.empty());
        ASSERT_TRUE(gui_test::PumpUntil(
            [&] {
                const std::string last = focus_lines(events).back();
                return last.rfind("table row:", 0) == 0 && last.find(second) != std::string::npos;
            },
            kHungMs))
            << "hung";
        const size_t before = focus_lines(events).size();
        click_cell(window->grid, 0, 1);
        ASSERT_TRUE(gui_test::PumpUntil([&] { return focus_lines(events).size() > before; }, kHungMs)) << "hung";
    }
    // A key in the grid and the name the client heard for the focus event it raised.
    std::string press(WORD key) {
        const size_t before = focus_lines(events).size();
        driver.PressKey(key);
        EXPECT_TRUE(gui_test::PumpUntil([&] { return focus_lines(events).size() > before; }, kHungMs)) << "hung";
        const std::vector<std::string> now = focus_lines(events);
        return now.size() > before ? now.back() : std::string();
    }
    std::string header(int col) const { return Utf16ToUtf8(window->grid->GetCellText(col, 0)); }
    std::string cell(int col, int row) const { return Utf16ToUtf8(window->grid->GetCellText(col, row)); }

    std::unique_ptr<Tfrm_filter> window;
    std::string events;
    int client = 0;
};

TEST_F(FilterOnTheBus, EnteringAColumnNamesItsHeaderOnce) {
    listen();
    ASSERT_EQ(window->grid->Row, 1);
    ASSERT_EQ(window->grid->Col, 0);
    ASSERT_FALSE(header(1).empty());
    EXPECT_EQ(press(VK_RIGHT), "table cell:Kolumna:" + header(1) + ":=");
    EXPECT_EQ(press(VK_DOWN), "table cell:=");
    EXPECT_EQ(press(VK_LEFT), "table cell:Kolumna:" + header(0) + ":" + cell(0, 2));
}

class ResultsOnTheBus : public results_test::ResultsTest {
protected:
    void SetUp() override {
        std::string reason;
        if (!display_and_client(reason)) GTEST_SKIP() << reason;
        ResultsTest::SetUp();
        ready = true;
    }
    void TearDown() override {
        if (ready) ResultsTest::TearDown();
    }
    // What the client reads of the window now, asked again while it is not `expected` (the bus
    // may still be registering the program).
    std::string read(const std::string& expected) {
        std::string out;
        for (int attempt = 0; attempt < 20; ++attempt) {
            out = gui_test::RunTool({python(), ARDV_ATSPI_SCRIPT, std::to_string(getpid())}, {}, kHungMs).out;
            if (out.find(expected) != std::string::npos) break;
            gui_test::Pump(500);
        }
        return out;
    }
    bool ready = false;
};

TEST_F(ResultsOnTheBus, OneChildARowAndTheFocusedRow) {
    std::vector<std::pair<UnicodeString, std::vector<object_id>>> groups;
    for (int i = 0; i < 16; ++i) groups.push_back({u"Group " + Utf8ToUtf16(std::to_string(i)), {}});
    fill(groups);
    ASSERT_GE(grid()->GetColCount(), 2);
    grid()->SetFocus();
    click_row(0);
    gui_test::Pump(200);
    const std::string first = read("focused-row:0");
    EXPECT_NE(first.find("rows:16\n"), std::string::npos) << first;
    EXPECT_NE(first.find("focused-row:0\n"), std::string::npos) << first;
    driver.PressKey(VK_DOWN);
    const std::string second = read("focused-row:1");
    EXPECT_NE(second.find("focused-row:1\n"), std::string::npos) << second;
    EXPECT_EQ(second.find("focused-row:0\n"), std::string::npos) << second;
}

}  // namespace
