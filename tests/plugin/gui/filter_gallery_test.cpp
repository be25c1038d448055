// Pictures of the filter window (two conditions, the match group expanded), of its saved-filter
// menu with two saved filters and their delete buttons, and of the select window, written into
// the build folder's gallery. The remove marks are checked to be drawn.
#include <filesystem>

#include "platform/automation/menu_choice.h"
#include "platform/vcl/menus/menu_loop.h"
#include "plugin/gui/gui_filter.h"
#include "plugin/gui/gui_results.h"
#include "plugin/gui/gui_select.h"
#include "plugin/query/saved_filters_file.h"
#include "tests/plugin/gui/field_rows_fixture.h"

namespace field_rows_test {
namespace {

std::filesystem::path gallery() {
    const std::filesystem::path dir = std::filesystem::path(ARDV_BINARY_DIR) / "gallery";
    std::filesystem::create_directories(dir);
    return dir;
}

// Pixels of the cell that are not the cell's background.
int marked_pixels(TDriver& driver, VO_standard_grid* grid, int col, int row) {
    const std::unique_ptr<TBitmap> shot = driver.Snapshot(grid);
    const TRect r = grid->CellRect(col, row);
    const TColor background = shot->GetPixel(r.Left + 1, r.Top + 2);
    int marked = 0;
    for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
        for (int x = r.Left + 2; x < r.Right - 2; ++x) marked += shot->GetPixel(x, y) != background;
    return marked;
}

class FilterGallery : public FieldRowsTest {};

TEST_F(FilterGallery, WritesPicturesOfBothWindowsAndTheSavedFiltersMenu) {
    query_test::ModelBuilder b;
    b.m->entity("IFCWALL", u"IfcWall");
    b.m->entity("IFCSLAB", u"IfcSlab");
    for (object_id id = 1; id <= 8; ++id) {
        host::Object& o = b.object(id, id % 3 ? u"Wall" : u"Slab", id % 3 ? "IFCWALL" : "IFCSLAB");
        b.add_set(o, u"Qto", {b.number_property(u"Width", ARDV_VALUE_REAL, 100.0 + 50.0 * static_cast<double>(id))});
        b.add_materials(o, {id % 2 ? u"Brick" : u"Concrete"});
        o.active = id != 4;
    }
    load(b);
    write_saved_filters_file(plugin.user_data_folder,
                             {{u"Thick walls", false, {{FIELD_NAME, u"Name", OP_EQUAL, u"Wall"}}},
                              {u"Concrete", false, {{FIELD_MATERIAL, u"Material", OP_CONTAINS, u"conc"}}}});
    Tfrm_filter filter(&plugin);
    filter.Show();
    driver.ProcessMessages();
    filter.load_rows(false, {{FIELD_NAME, u"Name", OP_EQUAL, u"Wall"}, {FIELD_PROPERTY, u"Width", OP_GREATER, u"250"}});
    VO_tree_grid* results = filter.results->grid;
    results->expandWithEvent(results->getRoot(), true);
    results->ForceRedraw(true);
    driver.MoveMouse(filter.grid, cell_point(filter.grid, 3, 2));  // the second remove mark is hot
    driver.ProcessMessages();
    EXPECT_GT(marked_pixels(driver, filter.grid, 3, 1), 10);
    EXPECT_GT(marked_pixels(driver, filter.grid, 3, 2), 10);
    EXPECT_EQ(marked_pixels(driver, filter.grid, 3, 3), 0);  // none on the add row
    driver.SaveSnapshotPng(&filter, (gallery() / "filter_window.png").string());

    // The menu with its sub-menu of saved filters open.
    bool shot = false;
    driver.AnswerNextPopup([&](TPopupMenu*) {
        PointAtMenuItem(driver, filter.saved_filters.get_list_item());
        driver.ProcessMessages();
        if (TMenuWindow* sub = OpenMenuLevel(1)) {
            driver.SaveSnapshotPng(OpenMenuLevel(0), (gallery() / "filter_menu.png").string());
            driver.SaveSnapshotPng(sub, (gallery() / "filter_menu_saved.png").string());
            shot = true;
        }
        TPopupMenu::Current()->ActiveLoop()->Close(nullptr);
    });
    driver.Click(filter.btn_load_filters);
    driver.ProcessMessages();
    EXPECT_TRUE(shot);

    host::Host::instance().set_selection({5});
    Tfrm_select select(&plugin);
    select.Show();
    driver.ProcessMessages();
    select.load_rows(false, {{FIELD_NAME, u"Name", true, {}},
                             {FIELD_PROPERTY, u"Width", true, {}},
                             {FIELD_MATERIAL, u"Material", true, {}},
                             {FIELD_PROPERTY, u"Height", true, {}}});
    driver.ProcessMessages();
    driver.SaveSnapshotPng(&select, (gallery() / "select_window.png").string());
    EXPECT_TRUE(std::filesystem::exists(gallery() / "select_window.png"));
}

}  // namespace
}  // namespace field_rows_test
