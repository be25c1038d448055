#pragma once
// A shown form with a tree grid of two columns (0 narrow, 1 the tree column, one fixed row, rows
// of 20 pixels) and a helper that builds named nodes; the texts are the node names.
#include <map>
#include <memory>
#include <string>

#include "components/cmpt/grids/vo_tree_grid.h"
#include "tests/components/cmpt/grids/grid_fixture.h"

class TTestTreeGrid : public VO_tree_grid {
public:
    using VO_tree_grid::VO_tree_grid;
    using VO_tree_grid::MouseDown;
};

struct named_node : Smp_Node {
    explicit named_node(std::u16string n) : name(std::move(n)) {}
    std::u16string name;
};

class TreeGridTest : public StandardGridTest {
protected:
    TTestTreeGrid* grid = nullptr;
    GRID_COLUMN cols[2] = {{"mark", u"", u"", 20, false}, {"name", u"Name", u"", 200, false}};
    INIT_GRID rec;

    void SetUp() override {
        form = std::make_unique<TForm>(nullptr, 0);
        form->SetClientSize(300, 260);
        grid = new TTestTreeGrid(form.get());
        grid->ScrollBars = ssNone;
        grid->ShowBorder = false;
        grid->SetBounds(10, 10, 260, 200);
        grid->Parent = form.get();
        grid->OnCellData = [](TObject*, GridCellData& c) {
            if (auto* n = static_cast<named_node*>(c.node); n && c.colId == 1) c.text = n->name;
        };
        rec.ColCount = 2;
        rec.RowCount = 2;
        rec.FixedRows = 1;
        rec.TreeColId = 1;
        form->Show();
        driver.ProcessMessages();
    }

    static named_node* child(Smp_Node* parent, const char16_t* name) {
        auto* n = new named_node(name);
        parent->add_child(n);
        return n;
    }

    // Names of the rows' nodes from the first data row on ("" for a row without node).
    std::u16string rows() {
        std::u16string out;
        for (int r = grid->GetFixedRows(); r < grid->GetRowCount(); ++r) {
            auto* n = static_cast<named_node*>(grid->getNode(r));
            out += (n ? n->name : u"") + u"|";
        }
        return out;
    }
};
