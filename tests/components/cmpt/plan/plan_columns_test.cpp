// The chart's columns: the layout of the visible ones, widths from caption and mask, the visible
// column searches, identifiers, and the day range following a change of the layout.
#include "platform/graphics/text_engine.h"
#include "tests/components/cmpt/plan/plan_fixture.h"

namespace plan_test {
namespace {

using PlanColumnsTest = PlanTest;

TEST_F(PlanColumnsTest, HidingAColumnTakesItsWidthAtOnceAndShiftsOnlyTheColumnsAfterIt) {
    NewPlan();
    TColumn* a = AddColumn(u"A", 100);
    TColumn* b = AddColumn(u"B", 80);
    TColumn* c = AddColumn(u"C", 60);
    EXPECT_EQ(plan->Columns->totalWidth, 240);
    EXPECT_EQ(c->left, 180);
    plan->Columns->BeginUpdate();
    b->Visible = false;
    EXPECT_EQ(plan->Columns->totalWidth, 160);  // before any layout
    plan->Columns->EndUpdate();
    EXPECT_EQ(a->left, 0);
    EXPECT_EQ(b->left, 100);  // hidden: keeps its left
    EXPECT_EQ(c->left, 100);
    b->Visible = true;
    b->Width = 30;
    EXPECT_EQ(plan->Columns->totalWidth, 190);
    EXPECT_EQ(c->left, 130);
}

TEST_F(PlanColumnsTest, WidthIsTheWiderOfCaptionAndMaskPlusFourUnlessFixed) {
    SetDefaultTextEngine(std::make_shared<TFixedTextEngine>(7, 13, 10));
    NewPlan();
    TColumn* c = plan->Columns->Add();
    c->Caption = u"Ab";
    EXPECT_EQ(c->GetWidth(), 2 * 7 + 4);
    c->Mask = u"000000";
    EXPECT_EQ(c->GetWidth(), 6 * 7 + 4);
    c->Caption = u"A much longer caption";
    EXPECT_EQ(c->GetWidth(), 21 * 7 + 4);
    c->fixedWidth = 33;
    c->recalcWidth();
    EXPECT_EQ(c->GetWidth(), 33);
    SetDefaultTextEngine(nullptr);
}

// With real fonts, the unbounded measuring rectangle neither wraps nor overflows.
TEST_F(PlanColumnsTest, MeasuredWithRealFonts) {
    NewPlan();
    TColumn* c = plan->Columns->Add();
    c->Caption = u"Two words";
    EXPECT_GT(c->GetWidth(), 40);
    EXPECT_LT(c->GetWidth(), 120);
}

TEST_F(PlanColumnsTest, VisibleColumnSearchesSkipHiddenAndWithoutAllTheFixedOnes) {
    NewPlan();
    TColumn* c[5];
    for (int i = 0; i < 5; ++i) c[i] = AddColumn(u"C", 40);
    c[1]->Visible = false;
    c[4]->Visible = false;
    TColumns* cols = plan->Columns;
    cols->fixedCount = 1;
    EXPECT_EQ(cols->firstVisible(true), c[0]);
    EXPECT_EQ(cols->firstVisible(false), c[2]);
    EXPECT_EQ(cols->lastVisible(true), c[3]);
    EXPECT_EQ(c[0]->nextVisible(), c[2]);
    EXPECT_EQ(c[3]->nextVisible(), nullptr);
    EXPECT_EQ(c[3]->prevVisible(false), c[2]);
    EXPECT_EQ(c[2]->prevVisible(false), nullptr);
    EXPECT_EQ(c[2]->prevVisible(true), c[0]);
    cols->fixedCount = 4;
    EXPECT_EQ(cols->firstVisible(false), nullptr);
    EXPECT_EQ(cols->lastVisible(false), nullptr);
}

TEST_F(PlanColumnsTest, IdentifiersStayWithTheirColumns) {
    NewPlan();
    TColumn* a = AddColumn(u"A", 40);
    TColumn* b = AddColumn(u"B", 40);
    TColumn* c = AddColumn(u"C", 40);
    EXPECT_NE(a->ID(), b->ID());
    c->SetIndex(0);
    EXPECT_EQ(plan->Columns->FindItemID(c->ID()), c);
    EXPECT_EQ(plan->Columns->FindItemID(a->ID()), a);
    EXPECT_EQ(plan->Columns->FindItemID(99), nullptr);
    EXPECT_EQ(c->left, 0);
    EXPECT_EQ(a->left, 40);
    plan->currentColumn = b;
    plan->Columns->Delete(b->Index());
    EXPECT_EQ(plan->currentColumn, nullptr);
}

// The day range and the picture follow the grid's width when a column is hidden or resized.
TEST_F(PlanColumnsTest, ALayoutChangeRecomputesTheDaysAndRepaints) {
    NewPlan(600, 200);
    TColumn* wide = AddColumn(u"Name", 200);
    plan->days.setMax(1000);
    plan->setRoot(BuildTree(2));
    driver.ProcessMessages();
    const int room = 600 - 20;  // client width less the margin
    EXPECT_EQ(plan->days.last, (room - 200) / 19);
    const TColor beforeHide = PixelAt(150, 30);
    wide->Width = 300;
    EXPECT_EQ(plan->days.last, (room - 300) / 19);
    wide->Visible = false;
    EXPECT_EQ(plan->days.last, room / 19);
    // Where the column was, the axis shows now (day 6's line in the day row).
    const int lineX = plan->x(7) - 1;
    EXPECT_NE(PixelAt(lineX, 30), beforeHide);
    EXPECT_EQ(PixelAt(lineX, 30), static_cast<TColor>(ColorToRGB(plan->lineColorDark)));
}

}  // namespace
}  // namespace plan_test
