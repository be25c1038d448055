// The day area's markers: date lines on their day (a time part never moves one a day late), only
// within the view, and the range marker; the default weekend shading.
#include "components/cmpt/controls/cmpt_color_math.h"
#include "components/cmpt/controls/vo_colors.h"
#include "tests/components/cmpt/plan/plan_fixture.h"

namespace plan_test {
namespace {

using PlanDayAreaTest = PlanTest;

TEST_F(PlanDayAreaTest, DateLinesFallOnTheirDayAndOnlyInView) {
    NewPlan(600, 200);
    AddColumn(u"Name", 200);
    plan->baseDate = 46083;
    plan->days.setMin(-20);
    plan->days.setMax(200);
    plan->days.setPosition(-10);
    plan->setRoot(BuildTree(1));
    struct line_case {
        double date;
        int day;  // where the line goes; a day outside the view draws nothing
        TColor color;
    };
    const line_case cases[] = {
        {46083 - 0.5, -1, 0x0000F0},  // noon of the day before day 0
        {46083 + 3.25, 3, 0x00F000},
        {46083 - 30, -30, 0xF00000},
        {46083 + 500, 500, 0xF000F0},
    };
    for (const line_case& c : cases) plan->dateLabels.push_back(TDateLabel{c.color, u"", c.date});
    plan->Invalidate();
    const auto shot = driver.Snapshot(plan);
    const int below = 80;  // in the second row
    for (const line_case& c : cases) {
        bool found = false;
        for (int px = 200; px < 600; ++px) found |= shot->GetPixel(px, below) == c.color;
        const bool inView = c.day >= plan->days.first && c.day <= plan->days.last;
        EXPECT_EQ(found, inView) << c.day;
        if (!inView) continue;
        // Two pixels wide, left of the day's x, with the dot on the header's middle line.
        EXPECT_EQ(shot->GetPixel(plan->x(c.day) - 1, below), c.color) << c.day;
        EXPECT_EQ(shot->GetPixel(plan->x(c.day), below), c.color) << c.day;
        EXPECT_NE(shot->GetPixel(plan->x(c.day) + 1, below), c.color) << c.day;
        EXPECT_EQ(shot->GetPixel(plan->x(c.day), 25), c.color) << c.day;
    }
}

TEST_F(PlanDayAreaTest, RangeMarkerOnTheMiddleLine) {
    NewPlan(600, 200);
    AddColumn(u"Name", 200);
    plan->setRoot(BuildTree(1));
    plan->showMarker = true;
    plan->Invalidate();
    const TColor green = 0x4FD091;
    EXPECT_EQ(PixelAt(plan->x(10), 24), green);
    EXPECT_EQ(PixelAt(plan->x(5), 24), green);   // the start circle
    EXPECT_EQ(PixelAt(plan->x(15) - 1, 24), green);  // the end circle
    EXPECT_NE(PixelAt(plan->x(10), 27), green);
    plan->days.setMax(100);
    plan->days.setPosition(16);
    EXPECT_NE(PixelAt(plan->x(16) + 5, 24), green);
}

// Without an OnWorkingDay handler a dated axis shades the calendar's weekend, whatever weekday
// day 0 is; bars and link marks ask the same rule.
TEST_F(PlanDayAreaTest, DefaultWeekendFollowsTheCalendar) {
    NewPlan(600, 200);
    AddColumn(u"Name", 200);
    plan->days.dayWidth = 14;
    plan->setRoot(BuildTree(1));
    const TColor weekend = shadeColor(plan->Colors->Background, 5);
    const int below = 80;
    struct base_case {
        double base;
        int saturday;  // the first Saturday on or after day 0
    };
    for (const base_case& c : {base_case{0, 5}, base_case{46083, 5}, base_case{46085, 3}}) {
        plan->baseDate = c.base;
        plan->Invalidate();
        for (int day = 0; day < 14; ++day) {
            const bool off = (day - c.saturday + 14) % 7 < 2;
            EXPECT_EQ(PixelAt(plan->x(day) + 3, below), off ? weekend : clWhite) << "base " << c.base << ", day " << day;
            EXPECT_EQ(plan->isWorkingDay(day), !off) << "base " << c.base << ", day " << day;
        }
    }
}

}  // namespace
}  // namespace plan_test
