// A screen reader hears what a grid shows after its content changed under the focus: a client
// that keeps what it was told (a listening client, whose AT-SPI library keeps a name or an
// object's children until the application says they changed) and a client that reads the
// application afresh both hear the new text of the focused cell or row once the select, filter or
// group window showed it, and the listening client knows the grid's new rows.
#include <csignal>
#include <functional>

#include "plugin/gui/gui_filter.h"
#include "plugin/gui/gui_group.h"
#include "plugin/gui/gui_results.h"
#include "plugin/gui/gui_select.h"
#include "plugin/gui/ribbon_windows.h"
#include "tests/plugin/gui/atspi_fixture.h"
#include "tests/plugin/gui/field_rows_fixture.h"

namespace {

using namespace atspi_test;

// A focused place of a window and the change of content under it.
struct scene {
    VO_standard_grid* grid = nullptr;
    int col = 0, row = 0;     // the focused cell (of a row-select grid: its row)
    std::function<void()> elsewhere;  // gives the focus to another object
    std::function<void()> change;
};

class TextChangesOnTheBus : public field_rows_test::FieldRowsTest {
protected:
    void SetUp() override {
        std::string reason;
        if (!display_and_client(reason)) GTEST_SKIP() << reason;
        FieldRowsTest::SetUp();
        install_ribbon_windows(plugin);
        host::PluginSlot* slot = host::Host::instance().slot(plugin.handle);
        for (const char* key : {"frm_group", "cbx_group_name", "cbx_active", "cbx_visible", "btn_structure.hint"})
            slot->texts[key] = Utf8ToUtf16(key);
        query_test::ModelBuilder b;
        b.object(1, u"Innentuer-2", "IFCDOOR");
        b.object(2, u"EG-Fenster-6", "IFCWINDOW");
        for (object_id id = 3; id <= 6; ++id) b.object(id, id < 5 ? u"1" : u"2", "IFCBEAM");
        load(b);
        events = (folder / "focus-events.txt").string();
        client = gui_test::StartTool({python(), ARDV_ATSPI_EVENTS_SCRIPT, std::to_string(getpid()), events});
        ready = true;
        // A signal before the client is ready would end it.
        const bool started = gui_test::PumpUntil([&] { return !lines_of(events).empty(); }, kHungMs);
        ASSERT_TRUE(started) << "the client did not start";
    }
    void TearDown() override {
        if (!ready) return;
        if (client > 0) {
            kill(client, SIGTERM);
            gui_test::FinishTool(client, kHungMs);
        }
        select.reset();
        filter.reset();
        group.reset();
        plugin.windows().free_windows();
        FieldRowsTest::TearDown();
    }

public:
    // The select window showing the name of the object selected in the viewer; the viewer's
    // selection changes.
    scene select_scene() {
        host::Host::instance().set_selection({1});
        select = std::make_unique<Tfrm_select>(&plugin);
        select->Show();
        driver.ProcessMessages();
        double_click_cell(select->grid, 0, 1);
        pick(select->cmb_property, u"Name");
        return {select->grid, 1, 1, [this] { click_cell(select->grid, 0, 1); },
                [this] {
                    host::Host::instance().set_selection({2});
                    select->show_selection();
                }};
    }
    // The filter window with a condition met by one object; a saved filter met by two is loaded
    // with the window's button.
    scene filter_scene() {
        filter = std::make_unique<Tfrm_filter>(&plugin);
        filter->Show();
        driver.ProcessMessages();
        add_name_condition(*filter, u"1");
        answer_name(u"beams");
        choose(filter->btn_load_filters, {u"Save this filter..."});
        filter = std::make_unique<Tfrm_filter>(&plugin);
        filter->Show();
        driver.ProcessMessages();
        add_name_condition(*filter, u"Innentuer-2");
        return {filter->results->grid, 1, 0, [this] { click_cell(filter->grid, 0, 1); },
                [this] { choose(filter->btn_load_filters, {u"Saved filters", u"beams"}); }};
    }
    // The group window grouping by entity; it groups by name.
    scene group_scene() {
        group = std::make_unique<Tfrm_group>(&plugin);
        group->Show();
        driver.ProcessMessages();
        pick(group->cmb_property, u"Entity");
        VO_tree_grid* grid = group->results->grid;
        return {grid, 1, 0, [this, grid] { click_cell(grid, 1, 1); }, [this] { pick(group->cmb_property, u"Name"); }};
    }

protected:
    // Moves the focus to the scene's place until the listening client hears it there (it may not
    // hear the first events while the bus registers it). What it heard last counts only once it
    // heard every event sent so far: a focus on the place from before the clicks may come first.
    void focus(const scene& s, const std::string& text) {
        const auto heard = [&] {
            const std::vector<std::string> lines = focus_lines(events);
            return !lines.empty() && lines.back().find(text) != std::string::npos;
        };
        for (int attempt = 0; attempt < 60; ++attempt) {
            s.elsewhere();
            click_cell(s.grid, s.col, s.row);
            gui_test::PumpUntil(heard, 1000);
            hear_all();
            if (heard()) return;
        }
        FAIL() << "the client heard no focus on " << text;
    }
    // Whether the listening client hears of a name with the text after its first `heard` lines.
    bool told(size_t heard, const std::string& text) {
        return gui_test::PumpUntil(
            [&] {
                const std::vector<std::string> lines = lines_of(events);
                for (size_t i = heard; i < lines.size(); ++i)
                    if (lines[i].rfind("name:", 0) == 0 && lines[i].find(text) != std::string::npos) return true;
                return false;
            },
            kHungMs);
    }
    // Waits until the listening client heard every event the application sent so far, and gives
    // its answer: the focused object as it knows it then.
    std::string hear_all() {
        const size_t before = lines_of(events).size();
        kill(client, SIGUSR1);
        std::string now;
        const auto said = [&] {
            const std::vector<std::string> lines = lines_of(events);
            for (size_t i = before; i < lines.size(); ++i)
                if (lines[i].rfind("now:", 0) == 0) now = lines[i];
            return !now.empty();
        };
        EXPECT_TRUE(gui_test::PumpUntil(said, kHungMs)) << "hung";
        return now;
    }
    // The children a grid lists: its rows when it selects rows, else its cells.
    static int shown_children(VO_standard_grid* grid) {
        const int rows = grid->GetRowCount();
        return grid->GetOptions().Contains(goRowSelect) ? rows : rows * grid->GetColCount();
    }
    // The names of the focused objects as a client reads them afresh.
    std::string fresh_names() {
        const std::string out = gui_test::RunTool({python(), ARDV_ATSPI_SCRIPT, std::to_string(getpid())}, {}, kHungMs).out;
        std::string names;
        for (size_t at = out.find("focused:"); at != std::string::npos; at = out.find("focused:", at + 1))
            names += out.substr(at, out.find('\n', at) - at) + "\n";
        return names;
    }

    std::unique_ptr<Tfrm_select> select;
    std::unique_ptr<Tfrm_filter> filter;
    std::unique_ptr<Tfrm_group> group;
    std::string events;
    int client = 0;
    bool ready = false;
};

TEST_F(TextChangesOnTheBus, BothClientsHearTheTextShownUnderTheFocus) {
    const std::pair<const char*, scene (TextChangesOnTheBus::*)()> cases[] = {
        {"select window, the viewer's selection changes", &TextChangesOnTheBus::select_scene},
        {"filter window, a saved filter is loaded", &TextChangesOnTheBus::filter_scene},
        {"group window, grouped by another field", &TextChangesOnTheBus::group_scene},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        const scene s = (this->*make)();
        const std::string before = Utf16ToUtf8(s.grid->GetCellText(s.col, s.row));
        focus(s, before);
        const size_t heard = lines_of(events).size();
        s.change();
        driver.ProcessMessages();
        const std::string after = Utf16ToUtf8(s.grid->GetCellText(s.col, s.row));
        ASSERT_NE(after, before);
        EXPECT_TRUE(told(heard, after)) << "the client was not told the new name";
        const std::string kept = hear_all();
        EXPECT_NE(kept.find(after), std::string::npos) << kept;
        EXPECT_EQ(kept.find(before), std::string::npos) << kept;
        EXPECT_EQ(kept.rfind("now:" + std::to_string(shown_children(s.grid)) + ":", 0), 0u) << kept;
        // A window's button or list took the focus: it comes back to the same place.
        if (!s.grid->Focused()) click_cell(s.grid, s.col, s.row);
        const std::string fresh = fresh_names();
        EXPECT_NE(fresh.find(after), std::string::npos) << fresh;
        EXPECT_EQ(fresh.find(before), std::string::npos) << fresh;
        select.reset();
        filter.reset();
        group.reset();
    }
}

}  // namespace
