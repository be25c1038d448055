// A results tree as the plug-in's windows show one: groups with sub-rows, one collapsed and one
// expanded, and the tree lines, written into the build folder's gallery.
#include "platform/automation/driver.h"
#include "platform/graphics/bitmap.h"
#include "tests/components/cmpt/grids/results_tree_gallery.h"

namespace {

TEST(TreeGridGallery, WritesAPictureOfGroupsAndSubRows) {
    TDriver driver;
    results_tree_window w;
    w.grid->SetFocus();
    w.grid->select_node(w.floor, false, false);
    driver.ProcessMessages();
    driver.Snapshot(w.form.get())->SavePngFile(gallery_file("tree_grid.png").string());
    EXPECT_TRUE(std::filesystem::exists(gallery_file("tree_grid.png")));
    EXPECT_EQ(w.grid->GetRowCount(), 1 + 4 + 5 + 1);  // header, walls, slabs, collapsed doors
}

}  // namespace
