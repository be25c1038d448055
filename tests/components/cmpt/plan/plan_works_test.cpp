// Works on screen: rectangles and anchors, the hit tests with their tolerances, the colour of each
// day of a bar (non-working days paler, before day 0 too) and where those days are drawn when the
// bar crosses the left edge of the view.
#include "components/cmpt/controls/cmpt_color_math.h"
#include "components/cmpt/controls/vo_colors.h"
#include "tests/components/cmpt/plan/plan_fixture.h"

namespace plan_test {
namespace {

// Days 10 pixels wide from x 220 (a grid of 200 and the margin of 20): x(d) = 220 + 10 d.
class PlanWorksTest : public PlanTest {
protected:
    TWork a{2, 5, 0x406080, 0, nullptr, 1};    // 30 pixels: ends 240 and 270
    TWork b{10, 19, 0x406080, 0, nullptr, 2};  // 90 pixels: 320 and 410
    TWork m{30, 30, 0x406080, 0, nullptr, 3};  // milestone at 520
    TWork s{40, 50, 0x406080, 1, nullptr, 4};  // summary: 620 to 720

    TRow* row = nullptr;

    void SetUp() override {
        NewPlan(800, 300);
        AddColumn(u"Name", 200);
        plan->days.dayWidth = 10;
        plan->days.setMax(1000);
        WorksById([this](int id) { return id == 1 ? std::vector<TWork>{a, b, m, s} : std::vector<TWork>{}; });
        plan->setRoot(BuildTree(2));
        row = plan->rows[1];
    }
    TWork* work(int id) {
        for (TWork& w : row->works)
            if (w.id == id) return &w;
        return nullptr;
    }
};

TEST_F(PlanWorksTest, RectanglesAndAnchors) {
    ASSERT_EQ(plan->x(3), 250);
    TWork* bar = work(1);
    EXPECT_EQ(plan->workRect(bar, 0), TRect(239, 79, 270, 93));  // 14 high, 5 below the row top
    EXPECT_EQ(plan->workRect(bar, 2), TRect(259, 79, 290, 93));
    EXPECT_EQ(plan->workRect(work(3), 0), TRect(519, 79, 530, 93));
    EXPECT_EQ(plan->linkAnchor(bar, false), TPoint(239, 86));
    EXPECT_EQ(plan->linkAnchor(bar, true), TPoint(269, 86));
    EXPECT_TRUE(plan->workVisible(bar));
    plan->days.setPosition(6);
    EXPECT_FALSE(plan->workVisible(bar));
    plan->days.setPosition(5);
    EXPECT_TRUE(plan->workVisible(bar));  // lastDay is still compared inclusively
}

struct hit_case {
    int mode, px;
    int result, work;  // work id, 0 none
};

TEST_F(PlanWorksTest, HitTestsAndTheirTolerances) {
    plan->selectedWork = work(2);
    const hit_case cases[] = {
        // A third of a short bar at its ends; 20 on a bar over 60 pixels and on milestones (whose
        // start wins the tie with its end).
        {0, 249, 0, 1}, {0, 250, 2, 1}, {0, 261, 1, 1}, {0, 231, 0, 1}, {0, 230, 3, 0},
        {0, 339, 0, 2}, {0, 340, 2, 2}, {0, 391, 1, 2}, {0, 505, 0, 3}, {0, 539, 0, 3}, {0, 540, 3, 0},
        // A summary has no ends: inside it is a hit on the bar, beside it nothing.
        {0, 625, 2, 4}, {0, 615, 3, 0},
        // Mode 1 knows only the selected work's ends.
        {1, 249, 3, 0}, {1, 405, 1, 2}, {1, 330, 0, 2},
        // Mode 2 snaps within 60 pixels.
        {2, 300, 0, 2}, {2, 470, 0, 3}, {2, 200, 0, 1}, {2, 179, 3, 0},
    };
    for (const hit_case& c : cases) {
        const TPlan::TWorkHit hit = plan->hitWork(row, c.px, c.mode);
        EXPECT_EQ(hit.result, c.result) << "mode " << c.mode << " x " << c.px;
        EXPECT_EQ(hit.work ? hit.work->id : 0, c.work) << "mode " << c.mode << " x " << c.px;
    }
    EXPECT_EQ(plan->hitWork(plan->rows[0], 300, 0).result, 3);  // a row without works
    // workAt: 2 pixels past the ends (1 outside), 20 for the selected work, half a row more for a
    // milestone.
    const std::pair<int, int> at[] = {{238, 0}, {239, 1}, {271, 1}, {272, 0}, {300, 0}, {301, 2},
                                      {429, 2}, {430, 0}, {506, 0}, {507, 3}, {533, 3}, {534, 0}};
    for (const auto& [px, id] : at) {
        const TWork* w = plan->workAt(row, px);
        EXPECT_EQ(w ? w->id : 0, id) << "x " << px;
    }
    EXPECT_TRUE(TPlan::rowHasOrdinaryWork(row));
    row->works[0].kind = row->works[1].kind = row->works[2].kind = 2;
    EXPECT_FALSE(TPlan::rowHasOrdinaryWork(row));
}

TEST_F(PlanWorksTest, DayColoursPalerOnNonWorkingDays) {
    const TColor pale = blendColors(0x406080, clWhite, 0);
    ASSERT_EQ(pale, 0x9FAFBF);
    TWork* bar = work(1);
    struct colour_case {
        int64_t day;
        TColor plain;
    };
    for (const colour_case& c : {colour_case{0, 0x406080}, colour_case{4, 0x406080}, colour_case{5, pale},
                                 colour_case{6, pale}, colour_case{-1, pale}, colour_case{-2, pale},
                                 colour_case{-3, 0x406080}, colour_case{-7, 0x406080}}) {
        EXPECT_EQ(plan->workDayColor(bar, c.day), c.plain) << c.day;
    }
    bar->critical = true;
    EXPECT_EQ(plan->workDayColor(bar, 0), 0x525EFF);
    EXPECT_EQ(plan->workDayColor(bar, 5), blendColors(0x525EFF, clWhite, 0));
    plan->selectedWork = bar;
    EXPECT_EQ(plan->workDayColor(bar, 0), plan->Colors->SelGradientMid.Get());
    EXPECT_EQ(plan->workDayColor(bar, -1), blendColors(plan->Colors->SelGradientMid, clWhite, 0));
    plan->OnWorkingDay = [](TObject*, int) { return true; };
    EXPECT_EQ(plan->workDayColor(bar, -1), plan->Colors->SelGradientMid.Get());
}

// Days 50 pixels wide, more than twice the margin: the day before the view starts left of where
// positions are limited, and each visible day must still be drawn at its own place.
TEST_F(PlanWorksTest, ABarCrossingTheLeftEdgeKeepsEachDayAtItsPlace) {
    plan->days.dayWidth = 50;
    plan->days.setPosition(10);
    row->works = {TWork{5, 20, 0x406080, 0, row, 9}};
    plan->Invalidate();
    const int middle = plan->yOfRow(row) + 12;
    const TColor pale = blendColors(0x406080, clWhite, 0);
    struct pixel_case {
        int day, offset;
        TColor color;
    };
    // Day 11 works, days 12 and 13 do not (7-day cycle from day 0).
    for (const pixel_case& c : {pixel_case{10, 5, 0x406080}, pixel_case{11, 45, 0x406080}, pixel_case{12, 2, pale},
                                pixel_case{12, 45, pale}, pixel_case{14, 5, 0x406080}}) {
        EXPECT_EQ(PixelAt(plan->x(c.day) + c.offset, middle), c.color) << "day " << c.day << " +" << c.offset;
    }
    // On the week scale the bar is one colour.
    plan->days.scale = 2;
    plan->Invalidate();
    EXPECT_EQ(PixelAt(plan->x(12) + 5, middle), 0x406080);
}

}  // namespace
}  // namespace plan_test
