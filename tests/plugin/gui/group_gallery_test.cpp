// Pictures of the group window with grouped results (a group expanded, two objects marked, one
// inactive) and of the user-tag dialog, written into the build folder's gallery.
#include <filesystem>

#include "tests/plugin/gui/group_fixture.h"

namespace results_test {
namespace {

std::filesystem::path gallery() {
    const std::filesystem::path dir = std::filesystem::path(ARDV_BINARY_DIR) / "gallery";
    std::filesystem::create_directories(dir);
    return dir;
}

TEST_F(GroupTest, WritesPicturesOfTheGroupWindowAndTheUserTagDialog) {
    query_test::ModelBuilder b;
    b.add_set(b.object(99, u"Proxy", nullptr), u"Pset_Common", {b.text_property(u"FireRating", u"EI60"),
                                                                 b.text_property(u"Reference", u"A-1")});
    const struct {
        const char* step;
        const char16_t* schema;
        int count;
    } kinds[] = {{"IFCWALLSTANDARDCASE", u"IfcWallStandardCase", 6}, {"IFCSLAB", u"IfcSlab", 3},
                 {"IFCDOOR", u"IfcDoor", 4}, {"IFCWINDOW", u"IfcWindow", 5}, {"IFCBEAM", u"IfcBeam", 2}};
    object_id id = 100;
    for (const auto& k : kinds) {
        b.m->entity(k.step, k.schema);
        for (int i = 0; i < k.count; ++i) {
            ++id;
            b.object(id, u"Element", k.step).active = id != 117;
        }
    }
    open(b);
    // The chooser's open list: the five fields in bold above a line, then the properties.
    const TRect button = window->cmb_property->ButtonRect();
    driver.Click(window->cmb_property, TPoint((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2));
    ASSERT_TRUE(window->cmb_property->ListBox());
    driver.SaveSnapshotPng(window->cmb_property->ListBox(), (gallery() / "group_fields.png").string());
    driver.PressKey(VK_ESCAPE);
    choose(u"Entity");
    // Expand the windows' group and mark two of its objects.
    const int windows_row = 5;  // below the group of the object without an entity
    driver.Click(grid(), TPoint(60, (grid()->CellRect(1, windows_row).Top + grid()->CellRect(1, windows_row).Bottom) / 2));
    driver.PressKey(VK_RIGHT, TShiftState{ssShift});
    for (int row : {windows_row + 2, windows_row + 4}) {
        const TRect r = grid()->CellRect(1, row);
        driver.Click(grid(), TPoint(80, (r.Top + r.Bottom) / 2), row == windows_row + 2 ? TShiftState{} : TShiftState{ssCtrl});
    }
    driver.ProcessMessages();
    std::vector<object_id> marked;
    window->results->checked_objects(marked);
    EXPECT_EQ(marked.size(), 2u);
    // Of the expanded windows, only object 117 is inactive and drawn grey.
    int inactive_rows = 0;
    for (int row = windows_row + 1; row <= windows_row + 5; ++row) {
        const auto* object = dynamic_cast<ObjNode*>(grid()->getNode(row));
        ASSERT_TRUE(object) << row;
        grid()->getCellData(1, row, grid()->CellRect(1, row), nullptr, false);
        const bool grey = grid()->cellData.fontColor == static_cast<TColor>(0x808080);
        EXPECT_EQ(grey, object->id == 117) << object->id;
        inactive_rows += grey;
    }
    EXPECT_EQ(inactive_rows, 1);
    driver.SaveSnapshotPng(window.get(), (gallery() / "group_window.png").string());
    EXPECT_TRUE(std::filesystem::exists(gallery() / "group_window.png"));

    driver.AnswerNextModal([this](TCustomForm* f) {
        static_cast<Tfrm_user_tag*>(f)->cmb_tag->SetText(u"12");
        driver.SaveSnapshotPng(f, (gallery() / "user_tag_dialog.png").string());
        f->ModalResult = mrCancel;
    });
    driver.AnswerNextPopup([this](TPopupMenu*) { ClickMenuItem(driver, window->results->menu_custom_tag); });
    driver.RightClick(grid(), TPoint(80, grid()->CellRect(1, windows_row + 2).Top + 5));
    driver.ProcessMessages();
    EXPECT_TRUE(std::filesystem::exists(gallery() / "user_tag_dialog.png"));
}

}  // namespace
}  // namespace results_test
