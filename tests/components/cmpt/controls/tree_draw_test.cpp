// Tree drawing: node offsets, the sign's hit zone and the connector lines of each row of a small
// tree, as the segments the recording canvas logs.
#include "components/cmpt/controls/cmpt_tree_draw.h"

#include "tests/components/cmpt/controls/drawing_fixture.h"

namespace {

// R (level 0) with children A (children A1, A2) and B; R and A expanded.
struct SmallTree {
    Smp_Node* r = new Smp_Node;
    Smp_Node* a = r->add_child(new Smp_Node);
    Smp_Node* a1 = a->add_child(new Smp_Node);
    Smp_Node* a2 = a->add_child(new Smp_Node);
    Smp_Node* b = r->add_child(new Smp_Node);
    SmallTree() {
        r->set_expanded(true);
        a->set_expanded(true);
    }
    ~SmallTree() { delete r; }
};

TEST(TreeIndent, OffsetsAndSignZone) {
    SmallTree t;
    Smp_Node* deep = t.a1->add_child(new Smp_Node);
    deep->add_child(new Smp_Node);  // level 3, with a child
    Smp_Node* lone = new Smp_Node;  // a childless root
    struct Case {
        const char* what;
        Smp_Node* node;
        int base, withSign, withoutSign;
    } cases[] = {
        {"childless on the base level", lone, 0, 0, 0},
        {"with children on the base level", t.r, 0, 16, 10},
        {"two levels below, with children", deep, 1, 36, 30},
        {"one level below, childless", t.b, 0, 26, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getTreeIndent(c.node, c.base, true), c.withSign) << c.what;
        EXPECT_EQ(getTreeIndent(c.node, c.base, false), c.withoutSign) << c.what;
        const int x = c.withSign;
        EXPECT_FALSE(hitTreeSign(c.node, c.base, x)) << c.what;
        EXPECT_TRUE(hitTreeSign(c.node, c.base, x - 1)) << c.what;
        EXPECT_TRUE(hitTreeSign(c.node, c.base, x - 17)) << c.what;
        EXPECT_FALSE(hitTreeSign(c.node, c.base, x - 18)) << c.what;
    }
    // A node whose children are never shown has no sign: on the base level it sits at 0.
    t.r->flags |= SMP_NO_SIGN;
    EXPECT_EQ(getTreeIndent(t.r, 0, true), 0);
    delete lone;
}

class TreeLines : public DrawingTest {
protected:
    // The lines and buttons of one row whose cell starts at top (20 pixels a row).
    std::vector<std::string> row(Smp_Node* node, Smp_Node* next, int top, Smp_Node* root = nullptr,
                                 bool gray = false) {
        canvas.Clear();
        drawTreeLines(dc, node, next, TRect(0, top, 200, top + 20), root ? root : tree.r, true, 0, gray);
        std::vector<std::string> out;
        for (const std::string& line : canvas.Log()) {
            if (line.rfind("Polyline", 0) == 0) out.push_back(line.substr(9, line.find(" pen=") - 9));
            else out.push_back(line.substr(0, line.find(" rop=")));
        }
        return out;
    }
    using V = std::vector<std::string>;
    SmallTree tree;
};

// With the fixed engine a line of text is 13 high, so the middle of a row's lines is 8 below its top.
TEST_F(TreeLines, EachRowOfASmallTree) {
    EXPECT_EQ(row(tree.r, tree.a, 0), (V{"BitBlt 3,4,12,13 from 9,0", "17,8 11,8", "7,13 7,20"}));
    EXPECT_EQ(row(tree.a, tree.a1, 20),
              (V{"BitBlt 13,24,22,33 from 9,0", "27,28 21,28", "11,28 7,28", "7,20 7,40", "17,33 17,40"}));
    EXPECT_EQ(row(tree.a1, tree.a2, 40), (V{"36,48 17,48", "17,40 17,60", "7,40 7,60"}));
    // Last children turn a corner upwards instead of running on.
    EXPECT_EQ(row(tree.a2, tree.b, 60), (V{"36,68 17,68", "17,68 17,59", "7,60 7,80"}));
    EXPECT_EQ(row(tree.b, nullptr, 80), (V{"26,88 7,88", "7,88 7,79"}));
}

TEST_F(TreeLines, CollapsedNodesAndTheirPens) {
    tree.a->set_expanded(false);
    EXPECT_EQ(row(tree.a, tree.b, 20), (V{"BitBlt 13,24,22,33 from 0,0", "27,28 21,28", "11,28 7,28", "7,20 7,40"}));
    const std::vector<std::string> polylines = log_of("Polyline");
    ASSERT_FALSE(polylines.empty());
    EXPECT_NE(polylines[0].find("pen=#C0C0C0/dot"), std::string::npos) << polylines[0];
    const TPenData before = canvas.State().Pen;
    row(tree.a, tree.b, 20, nullptr, true);
    EXPECT_NE(log_of("Polyline")[0].find("pen=#808080/dot"), std::string::npos);
    EXPECT_EQ(canvas.State().Pen, before);  // the previous pen is back
    // An expanded node whose next row is not its child draws no line down.
    tree.a->set_expanded(true);
    EXPECT_EQ(row(tree.a, tree.b, 20).size(), 4u);
}

TEST_F(TreeLines, HiddenSiblingsBelowGetNoConnector) {
    tree.b->flags |= SMP_HIDDEN;
    // A node with children, a childless node and the ancestor line all stop where no row follows.
    EXPECT_EQ(row(tree.a, tree.a1, 20),
              (V{"BitBlt 13,24,22,33 from 9,0", "27,28 21,28", "11,28 7,28", "7,28 7,19", "17,33 17,40"}));
    EXPECT_EQ(row(tree.a1, tree.a2, 40), (V{"36,48 17,48", "17,40 17,60"}));
    tree.a2->flags |= SMP_HIDDEN;
    EXPECT_EQ(row(tree.a1, nullptr, 40), (V{"36,48 17,48", "17,48 17,39"}));
}

TEST_F(TreeLines, ASubtreeShownOnItsOwnDrawsNoLinesOfTheLevelsAbove) {
    EXPECT_EQ(row(tree.a1, tree.a2, 0, tree.a), (V{"26,8 7,8", "7,0 7,20"}));
    EXPECT_TRUE(row(tree.a, tree.a1, 0, tree.a).size() == 3u);  // button, its stub and the line down
    EXPECT_TRUE(row(nullptr, tree.a1, 0).empty());
}

TEST_F(TreeLines, ChildrenOfANodeWithoutSignAreDrawnAsLeaves) {
    tree.a->flags |= SMP_NO_SIGN;
    EXPECT_EQ(row(tree.a, tree.b, 20), (V{"26,28 7,28", "7,20 7,40"}));
}

} // namespace
