/*
 * Builds the whole window in its constructor: it sizes the form and the grid, describes the
 * columns, links the three groups as siblings and hangs their children under them, and installs a
 * cell handler that fills the name and type texts. It then passes the first group to init_grid,
 * expands every node, collapses doors, redraws and shows the form. The destructor clears the
 * grid's roots and then resets the form. Only after that does it release the group nodes held by
 * the unique_ptr members.
 */
#pragma once
// The results tree of the gallery pictures, as the plug-in's windows show one, with the library's
// default fonts and text elements: three groups (walls, slabs with a nested floor, doors) on a
// shown form, a hidden user-tag column, and the file names in the build folder's gallery.
#include <filesystem>
#include <memory>

#include "components/cmpt/grids/vo_tree_grid.h"
#include "platform/vcl/form.h"
#include "tests/components/cmpt/grids/tree_grid_fixture.h"

// Creates the gallery folder, and any missing parents, before returning the joined path, so a
// caller can write to the path straight away; when the folder already exists the call leaves it
// alone.
inline std::filesystem::path gallery_file(const char* name) {
    const std::filesystem::path dir = std::filesystem::path(ARDV_BINARY_DIR) / "gallery";
    std::filesystem::create_directories(dir);
    return dir / name;
}

struct results_tree_window {
    // Members initialise in declaration order, so form must stay above grid, whose initializer
    // passes form.get() as the owner.
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr, 0);
    VO_tree_grid* grid = new VO_tree_grid(form.get());
    std::unique_ptr<named_node> walls = std::make_unique<named_node>(u"Walls (3)");
    std::unique_ptr<named_node> slabs = std::make_unique<named_node>(u"Slabs (2)");
    std::unique_ptr<named_node> doors = std::make_unique<named_node>(u"Doors (2)");
    named_node* floor = new named_node(u"Floor: ground");

    results_tree_window() {
        form->SetClientSize(460, 260);
        grid->SetBounds(10, 10, 440, 240);
        grid->Parent = form.get();
        // Only the user-tag entry has a true final flag, and the header calls that column hidden.
        GRID_COLUMN cols[4] = {{"mark", u"", u"", 0, false},
                               {"name", u"Name", u"Basic wall: 300 mm", 0, false},
                               {"type", u"Type", u"IfcWallStandardCase", 0, false},
                               {"tag", u"User\ntag", u"0000", 0, true}};
        INIT_GRID rec;
        rec.ColCount = 4;
        rec.RowCount = 2;
        rec.FixedRows = 1;
        // TreeColId 1 and AlignColId 2 match the colId values that the cell handler below tests
        // for the name and type texts.
        rec.TreeColId = 1;
        rec.AlignColId = 2;
        walls->add_sibling(slabs.get());
        walls->add_sibling(doors.get());
        for (const char16_t* n : {u"Basic wall: 300 mm", u"Basic wall: 200 mm", u"Curtain wall"})
            walls->add_child(new named_node(n));
        slabs->add_child(floor);
        floor->add_child(new named_node(u"Opening 1"));
        floor->add_child(new named_node(u"Opening 2"));
        slabs->add_child(new named_node(u"Roof slab"));
        doors->add_child(new named_node(u"Single door"));
        doors->add_child(new named_node(u"Double door"));
        grid->OnCellData = [](TObject*, GridCellData& c) {
            auto* n = static_cast<named_node*>(c.node);
            if (!n) return;
            if (c.colId == 1) c.text = n->name;
            // Groups and floor have a first child, so their type cell is empty; a leaf at level 1
            // shows IfcWall, and any other leaf shows IfcOpeningElement.
            if (c.colId == 2) c.text = n->first_child ? u"" : n->level == 1 ? u"IfcWall" : u"IfcOpeningElement";
            if (n->level == 0) c.cellType = 6;  // a group name
        };
        grid->init_grid(&rec, cols, walls.get(), false);
        // Expanding everything first and then collapsing doors leaves walls and slabs, with floor
        // under slabs, open.
        grid->change_all_state(true);
        doors->set_expanded(false);
        grid->ForceRedraw(true);
        form->Show();
    }
    ~results_tree_window() {
        grid->ClearRoots();
        form.reset();
    }
};
