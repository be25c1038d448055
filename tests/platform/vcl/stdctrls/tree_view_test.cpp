// The tree view as a user meets it: nodes added at once or when a node first expands, rows that
// follow expanding and collapsing, the keys, one or several selected nodes, painting, and a tree
// far larger than its window.
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/vcl/stdctrls/tree_view.h"
#include "stdctrls_fixture.h"

namespace {

std::string Rows(TCustomTreeView* tree) {
    std::string out;
    for (int r = 0; r < tree->RowCount(); ++r) {
        TTreeNode* n = tree->RowNode(r);
        out += std::string(static_cast<size_t>(n->Level()), ' ') + Utf16ToUtf8(n->TextRef()) + (n->Selected ? "*" : "") + "\n";
    }
    return out;
}

class TreeViewTest : public StdCtrlsTest {
protected:
    TTreeView* tree = nullptr;
    TTreeNode *house = nullptr, *ground = nullptr, *roof = nullptr;
    std::vector<std::string> expanding;

    // house > ground (walls added on first expand), roof > tile; a second root "other".
    void SetUp() override {
        StdCtrlsTest::SetUp();
        tree = Place<TTreeView>(u"tv_model", TRect(10, 10, 250, 200));
        tree->ItemHeight = 20;
        house = tree->Items->Add(nullptr, u"house");
        ground = tree->Items->AddChild(house, u"ground");
        ground->HasChildren = true;
        roof = tree->Items->AddChild(house, u"roof");
        tree->Items->AddChild(roof, u"tile");
        tree->Items->Add(house, u"other");
        tree->OnExpanding = [this](TObject*, TTreeNode* node, bool&) {
            expanding.push_back(Utf16ToUtf8(node->TextRef()));
            if (node == ground && node->Count() == 0)
                for (const char16_t* w : {u"wall 1", u"wall 2", u"wall 3"}) tree->Items->AddChild(node, w);
        };
        ShowForm();
    }
    TPoint RowPoint(int row, int x = 120) { return TPoint(x, row * 20 + 10); }
};

TEST_F(TreeViewTest, NodesKnowTheirPlaceAndRowsFollowExpanding) {
    EXPECT_EQ(tree->Items->Count(), 5);
    EXPECT_EQ(Rows(tree), "house\nother\n");
    EXPECT_EQ(roof->Index(), 1);
    EXPECT_EQ(roof->Level(), 1);
    EXPECT_EQ(roof->Parent(), house);
    EXPECT_EQ(house->Parent(), nullptr);
    EXPECT_EQ(roof->getFirstChild()->AbsoluteIndex(), 3);
    EXPECT_EQ(tree->Items->Item(4)->TextRef(), u"other");
    EXPECT_EQ(ground->GetNext(), roof);
    EXPECT_EQ(roof->getFirstChild()->GetNext()->TextRef(), u"other");

    house->Expand(false);
    EXPECT_EQ(Rows(tree), "house\n ground\n roof\nother\n");
    EXPECT_TRUE(expanding.empty() || expanding == std::vector<std::string>{"house"});
    // The node told it has children gets them when it first expands; '*' expands all below.
    tree->Selected = house;
    driver.PressKey(VK_MULTIPLY);
    EXPECT_EQ(Rows(tree), "house*\n ground\n  wall 1\n  wall 2\n  wall 3\n roof\n  tile\nother\n");
    EXPECT_EQ(tree->Items->Count(), 8);
    // Left goes to the parent, then collapses it; Right expands, then goes to the first child.
    tree->Selected = ground->Item(1);
    driver.PressKey(VK_LEFT);
    EXPECT_EQ(tree->Selected.Get(), ground);
    driver.PressKey(VK_LEFT);
    EXPECT_FALSE(ground->Expanded);
    driver.PressKey(VK_RIGHT);
    driver.PressKey(VK_RIGHT);
    EXPECT_EQ(tree->Selected.Get(), ground->Item(0));
    // Collapsing a parent of the current node makes the parent current; deleting clears it.
    house->Collapse(false);
    EXPECT_EQ(tree->Selected.Get(), house);
    EXPECT_EQ(Rows(tree), "house\nother\n");
    house->Delete();
    EXPECT_EQ(tree->Selected.Get(), nullptr);
    EXPECT_EQ(tree->Items->Count(), 1);
    EXPECT_EQ(Rows(tree), "other\n");
    // A node that had nothing to add after all loses its button.
    TTreeNode* empty = tree->Items->Add(nullptr, u"empty");
    empty->HasChildren = true;
    empty->Expand(false);
    EXPECT_FALSE(empty->HasChildren);
}

TEST_F(TreeViewTest, ClicksWithCtrlAndShiftSelectSeveralNodes) {
    tree->MultiSelect = true;
    house->Expand(true);
    ASSERT_EQ(Rows(tree), "house\n ground\n  wall 1\n  wall 2\n  wall 3\n roof\n  tile\nother\n");
    std::vector<std::string> changes;
    tree->OnChange = [&](TObject*, TTreeNode* n) { changes.push_back(Utf16ToUtf8(n->TextRef())); };
    driver.Click(tree, RowPoint(2));
    driver.Click(tree, RowPoint(4), TShiftState{ssShift});
    EXPECT_EQ(tree->SelectionCount(), 3);
    driver.Click(tree, RowPoint(6), TShiftState{ssCtrl});
    driver.Click(tree, RowPoint(3), TShiftState{ssCtrl});
    EXPECT_EQ(Rows(tree), "house\n ground\n  wall 1*\n  wall 2\n  wall 3*\n roof\n  tile*\nother\n");
    EXPECT_EQ(changes, (std::vector<std::string>{"wall 1", "wall 3", "tile", "wall 2"}));
    driver.PressKey(VK_DOWN, TShiftState{ssShift});  // the range runs from the last Ctrl-click
    EXPECT_EQ(tree->SelectionCount(), 2);
    // A plain click or a click on a button.
    driver.Click(tree, RowPoint(0));
    EXPECT_EQ(tree->SelectionCount(), 1);
    driver.Click(tree, RowPoint(0, 9));  // the button of the top node
    EXPECT_EQ(Rows(tree), "house*\nother\n");
    // From code: exactly these nodes; deleting a selected node takes it out.
    house->Expand(false);
    tree->Select(std::vector<TTreeNode*>{ground, roof});
    EXPECT_EQ(tree->SelectionCount(), 2);
    EXPECT_EQ(tree->Selected.Get(), ground);
    roof->Delete();
    EXPECT_EQ(tree->SelectionCount(), 1);
    EXPECT_EQ(tree->Selections(0), ground);
}

TEST_F(TreeViewTest, SelectedRowsPaintInTheHighlightAndHiddenOnesDoNot) {
    tree->HideSelection = false;
    house->Expand(false);
    int drawn = 0;
    tree->OnCustomDrawItem = [&](TCustomTreeView*, TTreeNode* node, TCustomDrawState, bool& defaultDraw) {
        ++drawn;
        if (node == roof) tree->Canvas->Brush->Color = clRed;
        defaultDraw = node != ground;
    };
    tree->Selected = house;
    tree->SetFocus();
    driver.ProcessMessages();
    std::unique_ptr<TBitmap> shot = driver.Snapshot(tree);
    const int border = (shot->Width() - tree->ClientWidth) / 2;
    auto at = [&](int row, int x) { return shot->GetPixel(border + x, border + row * 20 + 10) & 0xFFFFFF; };
    EXPECT_EQ(drawn, 4);
    EXPECT_EQ(at(0, house->DisplayRect(true).Right - 2), ColorToRGB(clHighlight) & 0xFFFFFF);  // the selected text
    EXPECT_EQ(at(2, 40), ColorToRGB(clRed) & 0xFFFFFF);         // restyled by the handler
    EXPECT_EQ(at(1, 40), ColorToRGB(clWindow) & 0xFFFFFF);      // drawn by nobody
}

TEST_F(TreeViewTest, AHundredThousandNodesScrollToAnyOne) {
    tree->Items->BeginUpdate();
    TTreeNode* last = nullptr;
    for (int i = 0; i < 100000; ++i) last = tree->Items->AddChild(ground, u"w" + Utf8ToUtf16(std::to_string(i)));
    tree->Items->EndUpdate();
    last->MakeVisible();
    EXPECT_TRUE(house->Expanded);
    EXPECT_EQ(tree->RowCount(), 100000 + 4);
    EXPECT_EQ(tree->GetNodeAt(5, last->DisplayRect(false).Top + 1), last);
    EXPECT_TRUE(tree->ScrollBarVisible(SB_VERT));
    // The last wall is the bottom row (roof and other follow it).
    EXPECT_EQ(tree->GetScrollPos(SB_VERT), tree->RowCount() - 2 - tree->VisibleCount());
    driver.Click(tree, TPoint(120, last->DisplayRect(true).Top + 5));
    EXPECT_EQ(tree->Selected.Get(), last);
    driver.PressKey(VK_HOME);
    EXPECT_EQ(tree->TopItem.Get(), house);
}


// A chain of nodes 300,000 levels deep, built at once or grown level by level as each node
// expands (a ring of objects cut where it comes back to its start): expanding all, going to the
// end, painting, collapsing, deleting and clearing never recurse per level nor walk to the top
// per node; each step follows at most a few parent links per node.
TEST_F(TreeViewTest, AChainThreeHundredThousandLevelsDeepExpandsCollapsesAndGoes) {
    constexpr int depth = 300000;
    for (const bool grown : {false, true}) {
        SCOPED_TRACE(grown ? "grown on expanding" : "built at once");
        tree->Items->Clear();
        tree->OnExpanding = [&](TObject*, TTreeNode* node, bool&) {
            const auto next = (reinterpret_cast<uintptr_t>(node->Data) + 1) % depth;
            if (!grown || node->Count() > 0 || next == 0) return;
            TTreeNode* child = tree->Items->AddChildObject(node, u"ring", reinterpret_cast<void*>(next));
            child->HasChildren = true;
        };
        TTreeNode* top = tree->Items->Add(nullptr, u"top");
        top->HasChildren = grown;
        tree->Items->BeginUpdate();
        for (TTreeNode* n = top; !grown && n->Level() < depth - 1;) n = tree->Items->AddChild(n, u"chain");
        tree->Items->EndUpdate();
        auto steps = [since = tree_walk_steps]() mutable {
            const uint64_t walked = tree_walk_steps - since;
            since = tree_walk_steps;
            return walked;
        };
        tree->Selected = top;
        tree->SetFocus();
        steps();
        driver.PressKey(VK_MULTIPLY);
        EXPECT_EQ(tree->RowCount(), depth);
        EXPECT_LE(steps(), 4u * depth) << "expand all";
        driver.PressKey(VK_END);
        TTreeNode* deepest = tree->Selected;
        EXPECT_EQ(deepest->Level(), depth - 1);
        EXPECT_TRUE(deepest->HasAsParent(top));
        std::unique_ptr<TBitmap> shot = driver.Snapshot(tree);
        EXPECT_EQ(tree->GetNodeAt(5, deepest->DisplayRect(false).Top + 1), deepest);
        EXPECT_LE(steps(), 4u * depth) << "end and paint";
        for (int i = 0; i < 20; ++i) driver.PressKey(VK_UP);
        driver.ProcessMessages();
        EXPECT_LE(steps(), 20u * 500) << "moving up among deep rows";

        top->Collapse(true);
        EXPECT_EQ(tree->Selected.Get(), top);
        EXPECT_EQ(tree->RowCount(), 1);
        EXPECT_LE(steps(), 4u * depth) << "collapse all";
        top->Expand(true);
        driver.PressKey(VK_END);
        driver.ProcessMessages();
        steps();
        tree->Items->Item(depth / 2)->Delete();
        EXPECT_EQ(tree->Selected.Get(), nullptr);
        EXPECT_EQ(tree->Items->Count(), depth / 2);
        EXPECT_EQ(tree->RowCount(), depth / 2);
        EXPECT_LE(steps(), 4u * depth) << "delete the lower half";
        tree->Items->Clear();
        EXPECT_EQ(tree->RowCount(), 0);
        EXPECT_LE(steps(), 4u * depth) << "clear";
    }
}

}  // namespace
