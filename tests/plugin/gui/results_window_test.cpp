// The results window: its rows, marking with click and Ctrl+click and what the viewer selects,
// double-click zoom, the value rows of filter results, and marked rows in the viewer's themes.
#include <algorithm>
#include <filesystem>

#include "tests/plugin/gui/results_fixture.h"
#include "tests/support/contrast.h"

namespace results_test {
namespace {

class ResultsWindow : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        query_test::ModelBuilder b;
        b.m->entity("IFCWALL", u"IfcWall");
        b.object(1, u"Wall A", "IFCWALL");
        b.object(2, u"Wall B", "IFCWALL").active = false;
        b.object(3, u"No type", nullptr);
        b.object(4, u"Slab", "IFCSLAB");
        load(b);
    }
    void expand_row(int row) {
        click_row(row);
        driver.PressKey(VK_RIGHT, TShiftState{ssShift});
        driver.ProcessMessages();
        log_and_clear();
    }
};

TEST_F(ResultsWindow, GroupRowsCountTheirObjectsAndObjectRowsShowTheEntity) {
    fill({{u"Walls", {1, 2, 3}}, {u"", {4}}, {u"Empty", {}}});
    EXPECT_EQ(rows(), "Walls (3)| (1)|Empty (0)|");
    expand_row(0);
    EXPECT_EQ(rows(), "Walls (3)|IfcWall|IfcWall|| (1)|Empty (0)|");
    // The inactive object's row is grey; the others keep the element's colour.
    auto font_color = [&](int row) {
        grid()->getCellData(1, row, grid()->CellRect(1, row), nullptr, false);
        return grid()->cellData.fontColor;
    };
    EXPECT_EQ(font_color(2), static_cast<TColor>(0x808080));
    EXPECT_EQ(font_color(1), GRID_NO_COLOR);
    // The hidden first column takes no width from the others: the columns fill the client exactly.
    int widths = 0;
    for (int c = 1; c < grid()->GetColCount(); ++c) widths += grid()->GetColWidths(c);
    EXPECT_EQ(grid()->GetColWidths(0), -1);
    EXPECT_EQ(widths, grid()->ClientWidth());
    // A refill replaces every row.
    fill({{u"One", {4}}});
    EXPECT_EQ(rows(), "One (1)|");
}

TEST_F(ResultsWindow, ClicksMarkRowsAndSelectTheirObjectsInTheViewer) {
    fill({{u"Walls", {1, 2}}, {u"Slabs", {4}}, {u"Other", {3}}});
    click_row(0);
    // The first row is current already: only the press selects.
    EXPECT_EQ(log_and_clear(), (std::vector<std::string>{"select all false", "select_many 2 mode 2: 1 2", "invalidate"}));
    // Ctrl+click keeps the first mark; a plain click leaves only the new row.
    click_row(2, TShiftState{ssCtrl});
    std::vector<object_id> marked;
    results->checked_objects(marked);
    EXPECT_EQ(marked, (std::vector<object_id>{1, 2, 3}));
    log_and_clear();
    click_row(1);
    results->checked_objects(marked);
    EXPECT_EQ(marked, (std::vector<object_id>{4}));
    EXPECT_EQ(host::Host::instance().model().find(4)->selected, true);
    EXPECT_EQ(host::Host::instance().model().find(1)->selected, false);
    log_and_clear();
    // A double click zooms to the viewer's selection.
    driver.DoubleClick(grid(), row_point(1));
    driver.ProcessMessages();
    const std::vector<std::string> log = log_and_clear();
    EXPECT_NE(std::find(log.begin(), log.end(), "zoom_to selection"), log.end());
    EXPECT_EQ(host::Host::instance().zoom.first, 4u);
}

TEST_F(ResultsWindow, OnlyAPressOfTheLeftOrMiddleButtonLetsTheKeysMoveTheRow) {
    fill({{u"Walls", {1, 2}}, {u"Slabs", {4}}, {u"Other", {3}}});
    grid()->SetFocus();
    driver.PressKey(VK_DOWN);
    EXPECT_EQ(grid()->getRow(), 0);
    // The right button neither moves the row nor allows the keys to.
    driver.AnswerNextPopup([](TPopupMenu*) {});
    driver.RightClick(grid(), row_point(2));
    driver.ProcessMessages();
    EXPECT_EQ(grid()->getRow(), 0);
    driver.PressKey(VK_DOWN);
    EXPECT_EQ(grid()->getRow(), 0);
    click_row(0);
    driver.PressKey(VK_DOWN);
    driver.ProcessMessages();
    EXPECT_EQ(grid()->getRow(), 1);
    std::vector<object_id> marked;
    results->checked_objects(marked);
    EXPECT_EQ(marked, (std::vector<object_id>{4}));
}

TEST_F(ResultsWindow, FilterGroupsShowFieldAndPropertyRowsAndPropertyRowsMarkNothing) {
    query_test::ModelBuilder b;
    b.m->entity("IFCDOOR", u"IfcDoor");
    host::Object& o = b.object(7, u"Door", "IFCDOOR");
    b.add_set(o, u"Pset_A", {b.text_property(u"Width", u"90")});
    b.add_set(o, u"Pset_B", {b.text_property(u"Width", u"95"), b.text_property(u"Height", u"200")});
    b.add_materials(o, {u"Oak", nullptr, u"Steel"});
    o.tag = -3;
    load(b);
    results->begin_update();
    results->clear();
    results->add_filter_group(u"Match", {7},
                              {{FIELD_NAME, u"Name"}, {FIELD_PROPERTY, u"Width"}, {FIELD_MATERIAL, u"Material"},
                               {FIELD_USER_TAG, u"Tag"}, {FIELD_ENTITY, u"Entity"}, {FIELD_PROPERTY, u"Missing"}},
                              false);
    results->end_update();
    grid()->change_all_state(true);
    grid()->ForceRedraw(true);
    driver.ProcessMessages();
    EXPECT_EQ(rows(), "Match (1)|IfcDoor|Name|Width|Width|Material|Tag|Entity|");
    auto cell = [&](int col, int row) { return Utf16ToUtf8(grid()->GetCellText(col, row)); };
    EXPECT_EQ(cell(2, 3), "90");
    EXPECT_EQ(cell(2, 4), "95");
    EXPECT_EQ(cell(2, 5), "Oak\r\nSteel");
    EXPECT_EQ(cell(2, 6), "-3");
    EXPECT_EQ(cell(2, 7), "IFCDOOR");
    grid()->getCellData(1, 4, grid()->CellRect(1, 4), nullptr, false);
    EXPECT_EQ(Utf16ToUtf8(grid()->cellData.subText), "Pset_B");
    EXPECT_FALSE(grid()->cellData.hasStateFlags(gcsBold));
    grid()->getCellData(1, 2, grid()->CellRect(1, 2), nullptr, false);
    EXPECT_TRUE(grid()->cellData.hasStateFlags(gcsBold));
    // Clicking a value row takes every mark away and leaves the viewer's selection as it was.
    click_row(0);
    log_and_clear();
    click_row(3);
    std::vector<object_id> marked;
    results->checked_objects(marked);
    EXPECT_TRUE(marked.empty());
    for (const std::string& line : log_and_clear()) EXPECT_EQ(line, "invalidate");
}

// A marked row as the grid draws it in the viewer's themes: on the theme's selection colour, its
// text reads; in the light theme it is, pixel for pixel, the library's own black text. The dark
// picture goes to the gallery.
TEST_F(ResultsWindow, AMarkedRowReadsOnTheSelectionInBothThemes) {
    using contrast_test::from_color;
    using contrast_test::line_picture;
    const std::vector<TEXT_ELEM> library{VO_common_grid::DefElems, VO_common_grid::DefElems + common_grid_elem_count};
    fill({{u"Walls", {1, 3}}});
    expand_row(0);
    click_row(1);
    const auto marked_row = [&] {
        grid()->ForceRedraw(true);
        driver.ProcessMessages();
        const std::unique_ptr<TBitmap> shot = driver.Snapshot(grid());
        const TRect box = grid()->BoxRect(1, 1, 2, 1);
        return line_picture(box.Width() - 2, box.Height() - 2, [&](int x, int y) {
            return from_color(static_cast<std::uint32_t>(shot->GetPixel(box.Left + 1 + x, box.Top + 1 + y)));
        });
    };
    for (const bool dark : {false, true}) {
        host::Host::instance().dark_theme = dark;
        plugin.set_grid_colors(grid());
        const line_picture row = marked_row();
        EXPECT_EQ(row.ground, from_color(host::Host::instance().gui_color(15))) << dark;
        EXPECT_GE(row.contrast(), 4.5) << dark;
        if (!dark) {
            grid()->textElemTable[elem_focused].fontColor = library[elem_focused].fontColor;
            EXPECT_TRUE(marked_row().pixels == row.pixels);
        } else {  // a picture for the build folder's gallery
            const std::filesystem::path gallery = std::filesystem::path(ARDV_BINARY_DIR) / "gallery";
            std::filesystem::create_directories(gallery);
            driver.SaveSnapshotPng(form.get(), (gallery / "results_marked_dark.png").string());
        }
    }
    host::Host::instance().dark_theme = false;
    // The shared table is the library's: its colours go back for the other tests.
    std::copy(library.begin(), library.end(), VO_common_grid::DefElems);
}

}  // namespace
}  // namespace results_test
