// Links as painted: which links are skipped, the colour by state, the one button of a selected
// link and its hit test, buttons never outliving the links they stand for, and the marks over
// non-working days.
#include "components/cmpt/controls/cmpt_color_math.h"
#include "components/cmpt/controls/vo_colors.h"
#include "tests/components/cmpt/plan/plan_fixture.h"

namespace plan_test {
namespace {

// 31 rows (the root and 30 children) of which 10 show, days 10 pixels wide from x 220, a link
// image of 12 x 12.
class PlanLinkPaintTest : public PlanTest {
protected:
    void SetUp() override {
        NewPlan(800, 290);
        UseImages();
        AddColumn(u"Name", 200);
        plan->days.dayWidth = 10;
        plan->days.setMax(1000);
        WorksById([](int id) { return std::vector<TWork>{TWork{id, id + 4, 0x406080, 0, nullptr, id}}; });
        plan->OnGetLinks = [this](TObject*, TLinks& links) {
            for (TLink* l : pending) links.add(l);
            pending.clear();
        };
        plan->setRoot(BuildTree(30));
    }

    // A link from row r1, day d1 to row r2, day d2, added by a rebuild.
    TLink* AddLink(int r1, int d1, int r2, int d2, int lag, TLinkType t1 = ltStop, TLinkType t2 = ltStart) {
        auto* l = new TLink;
        l->first = TLinkEnd{t1, d1, r1, nullptr};
        l->second = TLinkEnd{t2, d2, r2, nullptr};
        l->lag = lag;
        l->color = 0x404040;
        pending.push_back(l);
        plan->setRoot(tree.get());
        return plan->links.item(plan->links.count() - 1);
    }

    void Paint() {
        plan->Invalidate();
        driver.ProcessMessages();
    }

    std::vector<TLink*> pending;
};

TEST_F(PlanLinkPaintTest, LinksWhollyOutOfViewAreSkipped) {
    struct skip_case {
        const char* what;
        int r1, d1, r2, d2;
        bool drawn;
    };
    // Rows 10 to 20 and days 20 to 77 in view.
    const skip_case cases[] = {
        {"in view", 12, 30, 14, 32, true},
        {"both rows above", 5, 30, 8, 32, false},
        {"from above into the view", 5, 30, 12, 32, true},
        {"across the whole view", 5, 30, 25, 32, true},
        {"first end not shown", -1, 30, 12, 32, false},
        {"second end not shown", 12, 30, -1, 32, false},
        {"both rows below", 21, 30, 25, 32, false},
        {"both days before", 12, 10, 14, 19, false},
        {"both days after", 12, 80, 14, 90, false},
        {"days on both sides", 12, 10, 14, 90, true},
    };
    for (const skip_case& c : cases) {
        plan->links.clear();
        TLink* l = AddLink(c.r1, c.d1, c.r2, c.d2, c.d2 - c.d1);
        l->selected = true;
        plan->rows.setPosition(10);
        plan->days.setPosition(20);
        Paint();
        EXPECT_EQ(plan->linkButtons.size(), c.drawn ? 1u : 0u) << c.what;
    }
}

TEST_F(PlanLinkPaintTest, ColourAndPenByState) {
    TLink l;
    l.color = 0x123456;
    const VO_Colors& colors = *plan->Colors;
    EXPECT_EQ(l.drawColor(colors), 0x123456);
    EXPECT_EQ(l.penWidth(), 1);
    l.warning = true;
    EXPECT_EQ(l.drawColor(colors), 0x1E2DFF);
    l.selected = true;
    EXPECT_EQ(l.drawColor(colors), shadeColor(colors.FocusGradientMid, -10));
    EXPECT_EQ(l.penWidth(), 2);
    l.selected = false;
    l.error = true;
    EXPECT_EQ(l.drawColor(colors), 0x0000FF);
    EXPECT_EQ(l.penWidth(), 2);
}

TEST_F(PlanLinkPaintTest, ASelectedLinkHasOneButtonAtTheEndAwayFromTheCurrentRow) {
    TLink* l = AddLink(2, 6, 4, 8, 2);
    plan->links.select(nullptr);
    l->selected = true;
    plan->currentRow = plan->rows[1];
    Paint();
    ASSERT_EQ(plan->linkButtons.size(), 1u);
    // The second end, a start: left of its day, half an image and 8 below its row's top.
    const TRect r = plan->linkButtons[0].rect;
    EXPECT_EQ(r, TRect(plan->x(8) - 12 - 6, plan->y(4) + 6 + 8, plan->x(8) - 6, plan->y(4) + 6 + 8 + 12));
    const std::pair<TPoint, bool> hits[] = {{r.TopLeft(), true},
                                           {TPoint(r.Right - 1, r.Bottom - 1), true},
                                           {TPoint(r.Right, r.Top), false},
                                           {TPoint(r.Left - 1, r.Top), false},
                                           {TPoint(r.Left, r.Bottom), false}};
    for (const auto& [p, hit] : hits) EXPECT_EQ(plan->linkButtons.hitTest(p.X, p.Y), hit ? l : nullptr);
    // From the second end's row the button is at the first end, a finish: right of its day.
    plan->currentRow = plan->rows[4];
    Paint();
    ASSERT_EQ(plan->linkButtons.size(), 1u);
    EXPECT_EQ(plan->linkButtons[0].rect.TopLeft(), TPoint(plan->x(6) + 4, plan->y(2) + 4));
}

// Buttons stand for links of the last paint: a rebuild, a paint without links or without images
// leaves none, so a click can never reach a deleted link.
TEST_F(PlanLinkPaintTest, ButtonsGoWithTheLinks) {
    TLink* l = AddLink(2, 6, 4, 8, 2);
    l->selected = true;
    Paint();
    ASSERT_EQ(plan->linkButtons.size(), 1u);
    plan->selectedLink = l;
    plan->setRoot(tree.get());
    EXPECT_TRUE(plan->linkButtons.empty());
    EXPECT_EQ(plan->selectedLink, nullptr);
    l = AddLink(2, 6, 4, 8, 2);
    l->selected = true;
    Paint();
    ASSERT_EQ(plan->linkButtons.size(), 1u);
    plan->Options = TOptions{opDrawWorks};
    driver.ProcessMessages();
    EXPECT_TRUE(plan->linkButtons.empty());
    plan->Options = TOptions{opDrawWorks, opDrawLinks};
    plan->Images = nullptr;
    driver.ProcessMessages();
    EXPECT_TRUE(plan->linkButtons.empty());
    plan->Images = images.get();
    plan->Columns->Items(0)->Width = 900;  // the grid covers the day area
    driver.ProcessMessages();
    EXPECT_TRUE(plan->linkButtons.empty());
}

// Over the weekend days 5 and 6 of a finish-to-finish run along row 2, the line is dotted: the
// link's colour alternates with the gaps' light colour. A lag of billions asks about the days in
// view only.
TEST_F(PlanLinkPaintTest, NonWorkingMarksOnTheRun) {
    TLink* l = AddLink(2, 0, 3, 14, 14, ltStop, ltStop);
    l->markNonWorking = true;
    int asked = 0;
    plan->OnWorkingDay = [&asked](TObject*, int day) {
        ++asked;
        return ((day % 7) + 7) % 7 < 5;
    };
    Paint();
    const int py = plan->y(2) + 12;
    const TColor gap = shadeColor(plan->Colors->GradientHi, 5);
    EXPECT_EQ(PixelAt(plan->x(2) + 5, py), 0x404040);
    EXPECT_EQ(PixelAt(plan->x(5) + 1, py), 0x404040);
    EXPECT_EQ(PixelAt(plan->x(5) + 2, py), gap);
    EXPECT_EQ(PixelAt(plan->x(6) + 4, py), gap);
    EXPECT_EQ(PixelAt(plan->x(7) + 4, py), 0x404040);
    plan->links.clear();
    l = AddLink(2, 0, 3, 14, 2000000000, ltStop, ltStop);
    l->markNonWorking = true;
    asked = 0;
    Paint();
    EXPECT_LT(asked, 1000);
    EXPECT_EQ(PixelAt(plan->x(5) + 2, py), gap);
}

// A million days that do not work before the view: the paint asks about a bounded stretch of them,
// and the marks still pair the days from the run's start (day -1,000,000): days 0 and 1 share one.
TEST_F(PlanLinkPaintTest, AnAllNonWorkingLagPaintsInBoundedWork) {
    TLink* l = AddLink(2, -1000000, 3, 14, 1000014, ltStop, ltStop);
    l->markNonWorking = true;
    int asked = 0;
    plan->OnWorkingDay = [&asked](TObject*, int) {
        ++asked;
        return false;
    };
    Paint();
    EXPECT_LT(asked, 20000);
    const int py = plan->y(2) + 12;
    const TColor gap = shadeColor(plan->Colors->GradientHi, 5);
    EXPECT_EQ(PixelAt(plan->x(1), py), gap);
    EXPECT_EQ(PixelAt(plan->x(2), py), 0x404040);
    EXPECT_EQ(PixelAt(plan->x(3), py), gap);
}

}  // namespace
}  // namespace plan_test
