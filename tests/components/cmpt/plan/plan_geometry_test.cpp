// Days and rows to pixels and back (with settings of 0 and days far away), the two scroll ranges
// and the scroll codes, and when a paint renders anew or shows the last picture again.
#include <climits>

#include "tests/components/cmpt/plan/plan_fixture.h"

namespace plan_test {
namespace {

using PlanGeometryTest = PlanTest;

struct mapping_case {
    const char* what;
    std::function<int(TPlan*)> value;
    int expected;
};

// days.first 10, dayWidth 19, step 1, a grid 200 wide, margin 20, a client of 600 x 300, a header
// of 50 and rows of 24 from row 0.
TEST_F(PlanGeometryTest, MappingOfDaysRowsAndColumns) {
    NewPlan(600, 300);
    TColumn* name = AddColumn(u"Name", 120);
    TColumn* days = AddColumn(u"Days", 80);
    plan->days.first = 10;
    ASSERT_EQ(plan->clientWidth, 600);
    ASSERT_EQ(plan->clientHeight, 300);
    const mapping_case cases[] = {
        {"x(12)", [](TPlan* p) { return p->x(12); }, 258},
        {"dayAt(258)", [](TPlan* p) { return p->dayAt(258); }, 12},
        {"dayAt(219): floor of -1/19", [](TPlan* p) { return p->dayAt(219); }, 9},
        {"dayAt(220)", [](TPlan* p) { return p->dayAt(220); }, 10},
        {"x far right", [](TPlan* p) { return p->x(100000); }, 620},
        {"x far left", [](TPlan* p) { return p->x(-100000); }, 180},
        {"x of the last int", [](TPlan* p) { return p->x(INT_MAX); }, 620},
        {"unclamped x left", [](TPlan* p) { return p->xOfDay(-1000, false); }, -18970},
        {"unclamped x past int", [](TPlan* p) { return p->xOfDay(INT_MAX, false); }, INT_MAX},
        {"unclamped x before int", [](TPlan* p) { return p->xOfDay(INT_MIN, false); }, INT_MIN},
        {"y(0)", [](TPlan* p) { return p->y(0); }, 50},
        {"y of a row 1000 below", [](TPlan* p) { return p->y(1000); }, 310},
        {"y of a row above", [](TPlan* p) { return p->y(-5); }, 40},
        {"y of the last int", [](TPlan* p) { return p->y(INT_MAX); }, 310},
        {"rowIndexAt(49)", [](TPlan* p) { return p->rowIndexAt(49); }, -1},
        {"rowIndexAt(50)", [](TPlan* p) { return p->rowIndexAt(50); }, 0},
        {"rowIndexAt(73)", [](TPlan* p) { return p->rowIndexAt(73); }, 0},
        {"rowIndexAt(74)", [](TPlan* p) { return p->rowIndexAt(74); }, 1},
        {"dayWidth 0 as 1", [](TPlan* p) { p->days.dayWidth = 0; return p->x(12) + p->dayAt(225) * 1000; }, 222 + 15000},
        {"step 0 as 1", [](TPlan* p) { p->days.step = 0; return p->x(12) + p->dayAt(220) * 1000; }, 258 + 10000},
        {"rowHeight 0 as 1", [](TPlan* p) { p->rows.rowHeight = 0; return p->y(2) + p->rowIndexAt(53) * 1000; }, 52 + 3000},
        {"step 2: two days per day width", [](TPlan* p) { p->days.step = 2; return p->x(14); }, 258},
    };
    for (const mapping_case& c : cases) {
        plan->days.dayWidth = 19;
        plan->days.step = 1;
        plan->rows.rowHeight = 24;
        EXPECT_EQ(c.value(plan), c.expected) << c.what;
    }
    // A shared edge belongs to the column on its left; past the grid there is none.
    EXPECT_EQ(plan->columnAt(0), name);
    EXPECT_EQ(plan->columnAt(120), name);
    EXPECT_EQ(plan->columnAt(121), days);
    EXPECT_EQ(plan->columnAt(200), days);
    EXPECT_EQ(plan->columnAt(201), nullptr);
    name->Visible = false;
    EXPECT_EQ(plan->columnAt(0), days);
}

TEST_F(PlanGeometryTest, RowsInViewAndTheFillBelowTheLastRow) {
    NewPlan(400, 200);
    plan->SetColor(0x00AA00);
    AddColumn(u"Name", 120);
    plan->setRoot(BuildTree(2));  // 3 rows with the root
    EXPECT_EQ(plan->rows.first, 0);
    EXPECT_EQ(plan->rows.last, 3);
    EXPECT_TRUE(plan->lastRowShown());
    EXPECT_FALSE(plan->rows.visible);
    const int bottom = 50 + 3 * 24;
    EXPECT_EQ(PixelAt(10, bottom), 0x00AA00);
    EXPECT_EQ(PixelAt(300, bottom + 20), 0x00AA00);
    EXPECT_NE(PixelAt(10, bottom - 2), 0x00AA00);
    EXPECT_EQ(PixelAt(300, bottom - 1), static_cast<TColor>(ColorToRGB(plan->lineColorDark)));
    // The vertical bar shows once the rows are at least a page: 6 rows fit the 150 pixels.
    for (const auto& [children, visible] : {std::pair{5, false}, std::pair{6, true}}) {
        plan->setRoot(BuildTree(children));
        EXPECT_EQ(plan->rows.visible, visible) << children + 1 << " rows";
        EXPECT_EQ(plan->ScrollBarVisible(SB_VERT), visible) << children + 1 << " rows";
    }
}

TEST_F(PlanGeometryTest, ScrollCodesMoveWithinTheRange) {
    NewPlan(400, 200);
    AddColumn(u"Name", 120);
    plan->setRoot(BuildTree(99));
    struct scroll_case {
        int from, code, pos, expected;
    };
    // 6 whole rows in view: last = first + 6, the last position 100 - 6.
    const scroll_case cases[] = {
        {10, SB_LINEUP, 0, 9},      {10, SB_LINEDOWN, 0, 11},     {10, SB_PAGEUP, 0, 3},
        {10, SB_PAGEDOWN, 0, 17},   {90, SB_PAGEDOWN, 0, 94},     {2, SB_PAGEUP, 0, 0},
        {10, SB_THUMBPOSITION, 40, 40}, {10, SB_THUMBTRACK, 95, 94}, {10, SB_TOP, 0, 0},
        {10, SB_BOTTOM, 0, 94},     {10, SB_ENDSCROLL, 70, 10},   {0, SB_LINEUP, 0, 0},
    };
    for (const scroll_case& c : cases) {
        plan->rows.setPosition(c.from);
        ASSERT_EQ(plan->rows.last - plan->rows.first, 6);
        plan->Perform(WM_VSCROLL, MAKEWPARAM(static_cast<WORD>(c.code), static_cast<WORD>(c.pos)), 0);
        EXPECT_EQ(plan->rows.first, c.expected) << "from " << c.from << " code " << c.code;
        EXPECT_EQ(plan->GetScrollPos(SB_VERT), c.expected);
    }
    // Days: a line is `step` days; the axis stops where maxDay is the last day in view.
    plan->days.step = 7;
    plan->days.setMax(500);
    plan->Perform(WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(plan->days.first, 7);
    plan->Perform(WM_HSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    EXPECT_EQ(plan->days.last, 500);
    plan->Perform(WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(plan->days.last, 500);
}

TEST_F(PlanGeometryTest, TheOffscreenBitmapOnlyGrows) {
    NewPlan(400, 200);
    EXPECT_EQ(plan->offscreen->GetWidth(), 400);
    plan->SetBounds(10, 10, 302, 402);
    EXPECT_EQ(plan->clientWidth, 300);
    EXPECT_EQ(plan->offscreen->GetWidth(), 400);
    EXPECT_EQ(plan->offscreen->GetHeight(), 400);
}

TEST_F(PlanGeometryTest, RenderOrReuse) {
    for (int state = msIdle; state <= msPan; ++state) {
        const auto s = static_cast<TMouseState>(state);
        const bool always = s == msIdle || s == msDayHover || s == msPan;
        EXPECT_EQ(TPlan::needsRender(s, false), always) << state;
        EXPECT_TRUE(TPlan::needsRender(s, true)) << state;
    }
    // During a drag a repaint shows the last picture, until an area is invalidated.
    NewPlan(400, 200);
    AddColumn(u"Name", 120);
    TColor back = 0x0000FF;
    plan->OnCellSetData = [&back](TObject*, TCell& cell) { cell.backColor = back; };
    plan->setRoot(BuildTree(2));
    EXPECT_EQ(PixelAt(60, 84), 0x0000FF);
    plan->mouseState = msWorkMove;
    back = 0x00FF00;
    plan->Invalidate();
    EXPECT_EQ(PixelAt(60, 84), 0x0000FF);
    plan->invalidateColumnsArea();
    EXPECT_EQ(PixelAt(60, 84), 0x00FF00);
    EXPECT_FALSE(plan->dirty);
}

}  // namespace
}  // namespace plan_test
