// The chart's model: the rebuild from the tree and what it keeps (current row, selected work,
// current column) by node and identifier, nodes hidden by the application, an empty tree, old
// trees the application has freed; the links' selection and their buttons; editor values.
#include "tests/components/cmpt/plan/plan_fixture.h"

namespace plan_test {
namespace {

using PlanRootTest = PlanTest;

// Each row gets two works: ids 10 x node id and 10 x node id + 1.
std::vector<TWork> two_works(int id) {
    return {TWork{0, 3, 0xFF, 0, nullptr, id * 10}, TWork{4, 6, 0xFF, 0, nullptr, id * 10 + 1}};
}

std::vector<int> row_ids(const TPlan* p) {
    std::vector<int> ids;
    for (const TRow* r : p->rows) ids.push_back(r->nodeId);
    return ids;
}

TEST_F(PlanRootTest, RowsFollowTheDisplayOrderAndHiddenNodesDropOnlyTheirOwnRow) {
    NewPlan();
    AddColumn(u"Name", 120);
    Smp_Node_Ex* root = BuildTree(3);
    auto* second = static_cast<Smp_Node_Ex*>(root->first_child->next);
    second->add_child(new Smp_Node_Ex(21));
    second->add_child(new Smp_Node_Ex(22));
    second->set_expanded(true);
    root->last_child->add_child(new Smp_Node_Ex(31));  // collapsed: no row
    plan->OnGetNodeVisible = [](TObject*, Smp_Node_Ex* n, bool& visible) { visible = n->id != 2; };
    WorksById(two_works);
    plan->setRoot(root);
    EXPECT_EQ(row_ids(plan), (std::vector<int>{1000, 1, 21, 22, 3}));
    for (int i = 0; i < plan->rows.count(); ++i) {
        const TRow* r = plan->rows[static_cast<size_t>(i)];
        EXPECT_EQ(r->index, i);
        for (const TWork& w : r->works) EXPECT_EQ(w.row, r);
    }
    EXPECT_EQ(plan->currentRow, plan->rows[0]);
    EXPECT_EQ(plan->currentColumn, plan->Columns->Items(0));
}

// What a rebuild finds again, case by case. The current row is the row of node 2 and the selected
// work its second work (id 21) before the rebuild.
struct keep_case {
    const char* name;
    std::function<void(std::unique_ptr<Smp_Node_Ex>& tree)> change;  // between the two rebuilds
    bool hideNode2;
    int currentId;      // node id of the current row after the rebuild
    int selectedWork;   // id of the selected work after it; 0 none
};

TEST_F(PlanRootTest, KeepsTheCurrentRowAndSelectedWorkByNodeOrIdentifier) {
    const keep_case cases[] = {
        {"same tree, same node", [](auto&) {}, false, 2, 21},
        {"node replaced by a new one with the same id",
         [](std::unique_ptr<Smp_Node_Ex>& t) {
             auto* old = static_cast<Smp_Node_Ex*>(t->first_child->next);
             old->add_next(new Smp_Node_Ex(2));
             delete old;
         },
         false, 2, 21},
        {"same node under another id: found by the node, its works are others",
         [](std::unique_ptr<Smp_Node_Ex>& t) { static_cast<Smp_Node_Ex*>(t->first_child->next)->id = 7; }, false, 7,
         0},
        {"node hidden by the application", [](auto&) {}, true, 1000, 0},
        {"whole tree freed and built again",
         [](std::unique_ptr<Smp_Node_Ex>& t) {
             auto fresh = std::make_unique<Smp_Node_Ex>(1000);
             for (int i = 1; i <= 3; ++i) fresh->add_child(new Smp_Node_Ex(i));
             fresh->set_expanded(true);
             t = std::move(fresh);  // the old nodes are freed now, after the new ones were made
         },
         false, 2, 21},
    };
    for (const keep_case& c : cases) {
        SCOPED_TRACE(c.name);
        NewPlan();
        AddColumn(u"Name", 120);
        BuildTree(3);
        WorksById(two_works);
        plan->setRoot(tree.get());
        plan->currentRow = plan->rows[2];
        plan->selectedWork = &plan->rows[2]->works[1];
        plan->currentColumn = nullptr;
        c.change(tree);
        bool hide = c.hideNode2;
        plan->OnGetNodeVisible = [hide](TObject*, Smp_Node_Ex* n, bool& visible) { visible = !(hide && n->id == 2); };
        plan->setRoot(tree.get());
        ASSERT_NE(plan->currentRow, nullptr);
        EXPECT_EQ(plan->currentRow->nodeId, c.currentId);
        EXPECT_EQ(plan->selectedWork ? plan->selectedWork->id : 0, c.selectedWork);
        if (plan->selectedWork) {
            EXPECT_EQ(plan->selectedWork->row, plan->currentRow);
        }
        // A selected work keeps the column unset; without one the first visible column is taken.
        EXPECT_EQ(plan->currentColumn, c.selectedWork ? nullptr : plan->Columns->Items(0));
    }
}

TEST_F(PlanRootTest, AnEmptyTreeLeavesNoRowsNoLinksAndKeepsTheColumn) {
    NewPlan();
    AddColumn(u"Name", 120);
    TColumn* second = AddColumn(u"Days", 40);
    BuildTree(2);
    plan->OnGetLinks = [](TObject*, TLinks& links) {
        if (links.plan->rows.count() > 0) links.add(new TLink);
    };
    plan->setRoot(tree.get());
    plan->currentColumn = second;
    plan->pinDay = 4;
    plan->setRoot(nullptr);
    EXPECT_EQ(plan->rows.count(), 0);
    EXPECT_EQ(plan->links.count(), 0);
    EXPECT_EQ(plan->currentRow, nullptr);
    EXPECT_EQ(plan->currentColumn, second);
    EXPECT_EQ(plan->pinDay, -1);
    EXPECT_EQ(plan->rows.last, 0);
}

TEST_F(PlanRootTest, LinksFollowTheSelectedWork) {
    NewPlan();
    AddColumn(u"Name", 120);
    BuildTree(3);
    WorksById(two_works);
    plan->OnGetLinks = [this](TObject*, TLinks& links) {
        for (int i = 1; i < 3; ++i) {
            auto* l = new TLink;
            l->first = TLinkEnd{ltStop, 3, i, &plan->rows[static_cast<size_t>(i)]->works[0]};
            l->second = TLinkEnd{ltStart, 4, i + 1, &plan->rows[static_cast<size_t>(i + 1)]->works[1]};
            links.add(l);
        }
    };
    plan->setRoot(tree.get());
    ASSERT_EQ(plan->links.count(), 2);
    EXPECT_EQ(plan->links.item(0)->plan, plan);
    plan->selectedLink = plan->links.item(0);
    plan->links.select(&plan->rows[2]->works[1]);  // second end of link 0
    EXPECT_TRUE(plan->links.item(0)->selected);
    EXPECT_FALSE(plan->links.item(1)->selected);
    EXPECT_EQ(plan->selectedLink, nullptr);
    plan->links.select(&plan->rows[2]->works[0]);  // first end of link 1
    EXPECT_FALSE(plan->links.item(0)->selected);
    EXPECT_TRUE(plan->links.item(1)->selected);
    plan->links.select(nullptr);
    EXPECT_FALSE(plan->links.item(0)->selected);
    EXPECT_FALSE(plan->links.item(1)->selected);
    // A rebuild with a selected work gives its links the selection again.
    plan->currentRow = plan->rows[2];
    plan->selectedWork = &plan->rows[2]->works[1];
    plan->setRoot(tree.get());
    EXPECT_TRUE(plan->links.item(0)->selected);
}

TEST_F(PlanRootTest, EditorValuesDifferByTheirTypesField) {
    auto value = [](TEditorType t, const char16_t* text, int i, double d, bool b) {
        TEditorValue v(t);
        v.text = text;
        v.intValue = i;
        v.dateValue = d;
        v.boolValue = b;
        return v;
    };
    struct differs_case {
        TEditorValue a, b;
        bool differs;
    };
    const differs_case cases[] = {
        {value(etText, u"a", 1, 1, true), value(etNumber, u"a", 1, 1, true), true},
        {value(etText, u"a", 1, 0, false), value(etText, u"a", 2, 5, true), false},
        {value(etMultiLine, u"a", 0, 0, false), value(etMultiLine, u"b", 0, 0, false), true},
        {value(etNumber, u"a", 1, 0, false), value(etNumber, u"b", 1, 0, false), false},
        {value(etNumber, u"", 1, 0, false), value(etNumber, u"", 2, 0, false), true},
        {value(etDateTime, u"", 0, 1.5, false), value(etDateTime, u"x", 3, 1.5, false), false},
        {value(etDateTime, u"", 0, 1.5, false), value(etDateTime, u"", 0, 1.25, false), true},
        {value(etBool, u"", 0, 0, true), value(etBool, u"", 0, 0, false), true},
        {value(etNone, u"", 0, 0, false), value(etNone, u"", 0, 0, false), true},
    };
    for (const differs_case& c : cases) EXPECT_EQ(TEditorValue::differs(c.a, c.b), c.differs) << c.a.type;
}

}  // namespace
}  // namespace plan_test
