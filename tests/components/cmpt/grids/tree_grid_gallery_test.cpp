// A results tree as the plug-in's windows show one, with the library's default fonts and text
// elements: groups with sub-rows, one collapsed and one expanded, and the tree lines, written into
// the build folder's gallery.
#include <filesystem>
#include <memory>

#include "components/cmpt/grids/vo_tree_grid.h"
#include "platform/automation/driver.h"
#include "platform/graphics/bitmap.h"
#include "platform/vcl/form.h"
#include "tests/components/cmpt/grids/tree_grid_fixture.h"

namespace {

TEST(TreeGridGallery, WritesAPictureOfGroupsAndSubRows) {
    TDriver driver;
    auto form = std::make_unique<TForm>(nullptr, 0);
    form->SetClientSize(460, 260);
    auto* g = new VO_tree_grid(form.get());
    g->SetBounds(10, 10, 440, 240);
    g->Parent = form.get();
    GRID_COLUMN cols[3] = {{"mark", u"", u"", 0, false}, {"name", u"Name", u"Basic wall: 300 mm", 0, false},
                           {"type", u"Type", u"IfcWallStandardCase", 0, false}};
    INIT_GRID rec;
    rec.ColCount = 3;
    rec.RowCount = 2;
    rec.FixedRows = 1;
    rec.TreeColId = 1;
    rec.AlignColId = 2;
    auto walls = std::make_unique<named_node>(u"Walls (3)");
    named_node* slabs = new named_node(u"Slabs (2)");
    named_node* doors = new named_node(u"Doors (2)");
    walls->add_sibling(slabs);
    walls->add_sibling(doors);
    for (const char16_t* n : {u"Basic wall: 300 mm", u"Basic wall: 200 mm", u"Curtain wall"}) walls->add_child(new named_node(n));
    auto* floor = new named_node(u"Floor: ground");
    slabs->add_child(floor);
    floor->add_child(new named_node(u"Opening 1"));
    floor->add_child(new named_node(u"Opening 2"));
    slabs->add_child(new named_node(u"Roof slab"));
    doors->add_child(new named_node(u"Single door"));
    doors->add_child(new named_node(u"Double door"));
    g->OnCellData = [](TObject*, GridCellData& c) {
        auto* n = static_cast<named_node*>(c.node);
        if (!n) return;
        if (c.colId == 1) c.text = n->name;
        if (c.colId == 2) c.text = n->first_child ? u"" : n->level == 1 ? u"IfcWall" : u"IfcOpeningElement";
        if (n->level == 0) c.cellType = 6;  // a group name
    };
    g->init_grid(&rec, cols, walls.get(), false);
    g->change_all_state(true);
    doors->set_expanded(false);
    g->ForceRedraw(true);
    form->Show();
    g->SetFocus();
    g->select_node(floor, false, false);
    driver.ProcessMessages();
    auto picture = driver.Snapshot(form.get());
    const std::filesystem::path dir = std::filesystem::path(ARDV_BINARY_DIR) / "gallery";
    std::filesystem::create_directories(dir);
    picture->SavePngFile((dir / "tree_grid.png").string());
    EXPECT_TRUE(std::filesystem::exists(dir / "tree_grid.png"));
    EXPECT_EQ(g->GetRowCount(), 1 + 4 + 5 + 1);  // header, walls, slabs, collapsed doors
    g->ClearRoots();
    form.reset();
    driver.ProcessMessages();
    delete doors;
    delete slabs;
}

}  // namespace
