/*
 * Tests of the tree grid: rows in the display order of one or more root chains, expand and
 * collapse by sign clicks, Shift keys and menu items, selecting a deep node, checks on rows and
 * branches, the tree column's indent, root removal, sorting and the cost of appending a long chain
 * of groups. Each test links named_node objects, hands rec, cols and a root to init_grid, setRoot
 * or AddRoot, and reads the result through rows(), which lists node names from the first data row
 * on.
 */
#include <cstdint>
#include <vector>

#include "platform/vcl/menus/menu_item.h"
#include "platform/win/virtual_keys.h"
#include "tests/components/cmpt/grids/tree_grid_fixture.h"

namespace {

// A (expanded) with B (collapsed, child D) and H (hidden).
struct small_tree {
    // Only the root is held by a unique_ptr; b, d and h are linked under it by add_child and
    // nothing in this struct deletes them.
    std::unique_ptr<named_node> a = std::make_unique<named_node>(u"A");
    named_node* b;
    named_node* d;
    named_node* h;
    small_tree() {
        b = TreeGridTest_child(a.get(), u"B");
        d = TreeGridTest_child(b, u"D");
        h = TreeGridTest_child(a.get(), u"H");
        // H is flagged hidden and B stays collapsed, so a grid over this tree lists just A and B.
        h->flags |= SMP_HIDDEN;
        a->set_expanded(true);
    }
    // A copy of the fixture's protected child helper, which small_tree cannot reach because it is
    // not part of the fixture.
    static named_node* TreeGridTest_child(Smp_Node* p, const char16_t* name) {
        auto* n = new named_node(name);
        p->add_child(n);
        return n;
    }
};

}  // namespace

TEST_F(TreeGridTest, RowsFollowTheDisplayOrderOfAllRoots) {
    small_tree t;
    grid->init_grid(&rec, cols, t.a.get(), false);
    EXPECT_EQ(rows(), u"A|B|");
    // Header plus A and B gives three; D, under the collapsed B, has no row and maps to -1.
    EXPECT_EQ(grid->countGridRows(), 3);
    EXPECT_EQ(grid->getRowFromNodesMap(t.a.get()), 1);
    EXPECT_EQ(grid->getRowFromNodesMap(t.b), 2);
    EXPECT_EQ(grid->getRowFromNodesMap(t.d), -1);

    grid->AdditionalsRows = 2;
    grid->ForceRedraw(true);
    // Additional rows have no node, so rows() lists them as empty names; moved to the top they
    // push A from row 1 to row 3.
    EXPECT_EQ(rows(), u"A|B|||");
    grid->setAdditionalRowsOnTop(true);
    grid->ForceRedraw(true);
    EXPECT_EQ(rows(), u"||A|B|");
    EXPECT_EQ(grid->getRowFromNodesMap(t.a.get()), 3);
    // Back to zero so the row numbers below count no extra rows.
    grid->AdditionalsRows = 0;

    // A second root entry: its rows follow, and the maps agree with the rows.
    small_tree u;
    // Only the root is renamed, so the second tree adds U and its own B.
    u.a->name = u"U";
    grid->AddRoot(u.a.get());
    EXPECT_EQ(rows(), u"A|B|U|B|");
    EXPECT_EQ(grid->getRowFromNodesMap(u.a.get()), 3);
    for (int r = 1; r < grid->GetRowCount(); ++r) EXPECT_EQ(grid->getRowFromNodesMap(grid->getNode(r)), r);

    // A refused node gives its row up, its children still show.
    grid->OnNodeCount = [&](TObject*, Smp_Node* n, bool& show) { show = n != t.a.get(); };
    grid->ForceRedraw(true);
    EXPECT_EQ(rows(), u"B|U|B|");
    grid->OnNodeCount = nullptr;

    // Three sibling roots, one shown with RootCount 1.
    auto s1 = std::make_unique<named_node>(u"S1");
    auto* s2 = new named_node(u"S2");
    auto* s3 = new named_node(u"S3");
    // s2 and s3 are raw siblings of s1; setRoot shows all three roots until setRootCount(1) keeps
    // only the first with its expanded child.
    s1->add_sibling(s2);
    s1->add_sibling(s3);
    child(s1.get(), u"S1a");
    s1->set_expanded(true);
    grid->setRoot(s1.get());
    EXPECT_EQ(rows(), u"S1|S1a|S2|S3|");
    grid->setRootCount(1);
    EXPECT_EQ(rows(), u"S1|S1a|");
    grid->setRootCount(0);
    // Roots are cleared before s3 and s2 are deleted, so they are no longer the grid's roots when
    // freed.
    grid->ClearRoots();
    delete s3;
    delete s2;
}

TEST_F(TreeGridTest, SignsShiftKeysAndMenuItemsExpandAndCollapse) {
    small_tree t;
    grid->init_grid(&rec, cols, t.a.get(), false);
    EXPECT_TRUE(grid->expandAllItem->GetVisible());
    const TRect r = grid->CellRect(1, 2);  // B's row
    const int c = r.Left + grid->GetNodeOffset(t.b, true);
    // Points in B's row: 18 pixels left of where its text starts, at that start, and one pixel
    // left of it; only the last toggles B.
    const TPoint at[] = {{c - 18, r.Top + 5}, {c, r.Top + 5}, {c - 1, r.Top + 5}};
    driver.Click(grid, at[0]);
    driver.Click(grid, at[1]);
    EXPECT_EQ(rows(), u"A|B|");
    driver.Click(grid, at[2]);
    EXPECT_EQ(rows(), u"A|B|D|");
    EXPECT_EQ(grid->GetRow(), 2);

    // Shift+Left collapses the current node, Shift+Right expands it; plain Right moves the column.
    grid->SetFocus();
    driver.PressKey(VK_LEFT, TShiftState() << ssShift);
    EXPECT_EQ(rows(), u"A|B|");
    driver.PressKey(VK_RIGHT, TShiftState() << ssShift);
    EXPECT_EQ(rows(), u"A|B|D|");
    // Shift+Space toggles, here collapsing B again.
    driver.PressKey(VK_SPACE, TShiftState() << ssShift);
    EXPECT_EQ(rows(), u"A|B|");

    // OnExpandCollapse decides what is applied.
    std::vector<Smp_Node*> asked;
    // Returning e applies each request; collapse all and expand all each ask for A and B, four
    // calls in all.
    grid->OnExpandCollapse = [&](TObject*, Smp_Node* n, bool e) { asked.push_back(n); return e; };
    grid->collapseAllItem->Click();
    EXPECT_EQ(rows(), u"A|");
    grid->expandAllItem->Click();
    EXPECT_EQ(rows(), u"A|B|D|");
    EXPECT_EQ(asked.size(), 4u);  // A and B, twice

    // With no root and the last argument true, the menu hides the expand and separator items and
    // extended check mode is on.
    grid->init_grid(&rec, cols, nullptr, true);
    EXPECT_FALSE(grid->expandAllItem->GetVisible());
    EXPECT_FALSE(grid->separatorItem->GetVisible());
    EXPECT_TRUE(grid->extendedCheckMode);
}

TEST_F(TreeGridTest, SelectNodeExpandsItsParentsAndScrollsItIntoView) {
    auto root = std::make_unique<named_node>(u"R");
    named_node* last = nullptr;
    for (int i = 0; i < 40; ++i) last = child(root.get(), u"n");
    named_node* deep = child(last, u"deep");
    grid->init_grid(&rec, cols, root.get(), false);
    EXPECT_EQ(rows(), u"R|");
    EXPECT_FALSE(grid->select_node(nullptr, false, false));
    // R is collapsed, so deep is found by expanding R and last: R on row 1, its forty children on
    // rows 2 to 41, deep on 42; true reports that the view changed.
    EXPECT_TRUE(grid->select_node(deep, false, false));
    EXPECT_EQ(grid->GetRow(), 42);
    EXPECT_EQ(grid->get_current_node(), deep);
    EXPECT_GT(grid->GetTopRow(), 1);
    EXPECT_LE(grid->GetTopRow(), 42);
    EXPECT_LT(42, grid->GetTopRow() + grid->GetVisibleRowCount());
    // Already shown: selected without a change.
    EXPECT_FALSE(grid->select_node(root.get(), false, false));
    EXPECT_EQ(grid->GetRow(), 1);
}

TEST_F(TreeGridTest, ChecksGoToTheNodesAndBranches) {
    small_tree t;
    auto* e = child(t.a.get(), u"E");
    grid->init_grid(&rec, cols, t.a.get(), false);
    EXPECT_EQ(rows(), u"A|B|E|");
    // Collapsed B has no shown descendants, so only row 2 is checked; for A, rows 1 to 3 are.
    grid->check_branch(2, true);  // B collapsed: its row only
    EXPECT_TRUE(grid->getChecks(2));
    EXPECT_FALSE(grid->getChecks(3));
    grid->check_branch(2, false);
    grid->check_branch(1, true);  // A: its row and those of its shown descendants
    for (int r = 1; r <= 3; ++r) EXPECT_TRUE(grid->getChecks(r)) << r;
    // checkRow sets the node's own check, which is_checked and get_checks both read.
    grid->checkRow(3, true);
    EXPECT_TRUE(e->is_checked());
    EXPECT_TRUE(grid->get_checks(3));
    grid->checkRow(3, false);
    EXPECT_FALSE(grid->get_checks(3));
}

TEST_F(TreeGridTest, TheTreeColumnIndentsItsTextAndDrawsTheSigns) {
    small_tree t;
    grid->init_grid(&rec, cols, t.a.get(), false);
    std::vector<int> lefts;
    grid->OnCellTextRect = [&](TObject*, TRect&, GridCellData& c) {
        if (c.colId == 1 && c.row > 0) lefts.push_back(grid->textRect.Left);
    };
    grid->GetCellTextWidth(1, 1);
    grid->GetCellTextWidth(1, 2);
    // The text rect's left edge in the tree column equals each node's offset, as collected by
    // OnCellTextRect during GetCellTextWidth.
    EXPECT_EQ(lefts, (std::vector<int>{grid->GetNodeOffset(t.a.get(), true), grid->GetNodeOffset(t.b, true)}));
    // With the tree column hidden the next visible column takes its place.
    grid->setColHidden(1, true);
    // Hidden tree column: the tree moves to the first visible column id from 1 on, or stays 1 when
    // that lookup returns -1.
    EXPECT_EQ(grid->realTreeColId, -1 == grid->GetFirstVisibleColId(1) ? 1 : grid->GetFirstVisibleColId(1));
    grid->setColHidden(1, false);
    EXPECT_EQ(grid->realTreeColId, 1);
    EXPECT_TRUE(grid->GetCellState(1, 1) & gcsTreeColumn);
    EXPECT_FALSE(grid->GetCellState(0, 1) & gcsTreeColumn);
}

TEST_F(TreeGridTest, ARemovedRootIsNoLongerWalked) {
    small_tree t;
    auto other = std::make_unique<named_node>(u"O");
    grid->init_grid(&rec, cols, t.a.get(), false);
    grid->AddRoot(other.get());
    grid->RemoveRoot(other.get());
    // The grid only drops the node from its roots; freeing it stays with the caller, and the
    // redraw afterwards must not touch it.
    other.reset();  // the caller deletes the node
    grid->ForceRedraw(true);
    EXPECT_EQ(rows(), u"A|B|");
    EXPECT_EQ(grid->roots.size(), 1u);
}

TEST_F(TreeGridTest, SortingWithoutAHandlerKeepsTheOrder) {
    auto root = std::make_unique<named_node>(u"R");
    for (const char16_t* n : {u"c", u"a", u"d", u"b", u"e"}) child(root.get(), n);
    root->set_expanded(true);
    grid->init_grid(&rec, cols, root.get(), false);
    grid->sort(1);
    grid->ForceRedraw(true);
    // Without OnSortCol sort leaves the insertion order, yet the next sort on column 1 runs the
    // other way: first descending, then ascending.
    EXPECT_EQ(rows(), u"R|c|a|d|b|e|");
    grid->OnSortCol = [](TObject*, int, void* a, void* b) {
        return static_cast<named_node*>(a)->name.compare(static_cast<named_node*>(b)->name);
    };
    grid->sort(1);  // the same column again: the other way
    grid->ForceRedraw(true);
    EXPECT_EQ(rows(), u"R|e|d|c|b|a|");
    grid->sort(1);
    grid->ForceRedraw(true);
    EXPECT_EQ(rows(), u"R|a|b|c|d|e|");
}

TEST_F(TreeGridTest, FillingAHundredThousandGroupsAfterTheLastStaysLinear) {
    // The results window keeps its last group and appends after it.
    // The links walked are counted: a walk along the chain for each group would follow billions.
    auto first = std::make_unique<named_node>(u"g");
    grid->setRoot(first.get());
    const std::uint64_t walked_before = Smp_Node::links_walked();
    Smp_Node* last = first.get();
    const int groups = 100000;
    // Each group is added after the current last one and becomes the new last.
    for (int i = 1; i < groups; ++i) last = last->add_next(new named_node(u"g"));
    grid->ForceRedraw(true);
    EXPECT_EQ(grid->GetRowCount(), groups + 1);
    // A budget of 8 links per group, 800000 in all, where walking the chain once per append would
    // cost about five billion.
    EXPECT_LE(Smp_Node::links_walked() - walked_before, 8u * groups) << "appending or listing walked the chain";
    grid->ClearRoots();
    while (first->next) delete first->next;
}
