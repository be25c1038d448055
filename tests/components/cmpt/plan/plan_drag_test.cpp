// Dragging works: a link from an end of the selected work to another work (snapping, the edge zones
// and the auto-scroll timer on the virtual clock, Esc) and moving a work by whole days; what the
// drags draw over the picture.
#include "platform/vcl/timer.h"
#include "tests/components/cmpt/plan/plan_input_fixture.h"

namespace plan_test {
namespace {

class PlanDrag : public PlanInput {
public:
    // Work 20 (row 2, days 4 to 8) selected, then a press on its end (or start): a link drag.
    void StartLink(bool atEnd = true) {
        ClickAt(DayPoint(2, 6));
        ASSERT_EQ(SelectedWorkId(), 20);
        log.clear();
        Press(atEnd ? DayPoint(2, 8, -2) : DayPoint(2, 4, 2));
        ASSERT_EQ(plan->mouseState, msLinkDrag);
    }
};

struct drop_case {
    const char* name;
    bool fromEnd;
    int row, day, dx;  // where the drag ends
    bool snapped;
    int linkDay;  // the dragged end's day while the button is held
    std::vector<std::string> events;
};

TEST_F(PlanDrag, LinkDropsSnapToWorkEndsAndReportTheLink) {
    const drop_case cases[] = {
        {"near the start of another work", true, 4, 8, 30, true, 8, {"link 20:1 40:0"}},
        {"near its end", true, 4, 12, 10, true, 12, {"link 20:1 40:1"}},
        {"from the start of the dragged work", false, 4, 8, -20, true, 8, {"link 20:0 40:0"}},
        {"too far from any end: no snap, no link", true, 4, 16, 0, false, 16, {}},
        {"a row without works", true, 0, 8, 0, false, 8, {}},
        {"back onto the dragged work itself", true, 2, 4, 0, true, 4, {}},
    };
    for (const drop_case& c : cases) {
        SCOPED_TRACE(c.name);
        plan->selectWork(nullptr);
        StartLink(c.fromEnd);
        const TPoint to = DayPoint(c.row, c.day, c.dx);
        Move(to);
        EXPECT_EQ(plan->linkSnapped, c.snapped);
        EXPECT_EQ(plan->linkDay, c.linkDay);
        EXPECT_EQ(plan->linkRow, c.row);
        Release(to);
        EXPECT_EQ(log, c.events);
        EXPECT_EQ(plan->mouseState, msIdle);
    }
}

TEST_F(PlanDrag, EdgeZonesScrollOnTheTimerUntilTheMouseLeavesThemOrEscIsPressed) {
    StartLink();
    const int rowY = plan->yOfRow(Row(4)) + 12;
    const int w = plan->clientWidth;
    Move(TPoint(w - 80, rowY));
    EXPECT_EQ(plan->autoScrollTimer, nullptr);
    Move(TPoint(w - 60, rowY));  // the first move into a zone: 100 ms whatever the distance
    ASSERT_NE(plan->autoScrollTimer, nullptr);
    EXPECT_EQ(plan->autoScrollTimer->Interval.Get(), 100u);
    driver.AdvanceClock(99);
    EXPECT_EQ(plan->days.first, 0);
    driver.AdvanceClock(1);
    EXPECT_EQ(plan->days.first, 1);
    Move(TPoint(w - 30, rowY));  // nearer the edge: faster
    EXPECT_EQ(plan->autoScrollTimer->Interval.Get(), 30u);
    driver.AdvanceClock(90);
    EXPECT_EQ(plan->days.first, 4);
    Move(TPoint(w - 5, rowY));  // never faster than every 10 ms
    EXPECT_EQ(plan->autoScrollTimer->Interval.Get(), 10u);
    driver.AdvanceClock(50);
    EXPECT_EQ(plan->days.first, 9);
    // The dragged end follows the days that scroll in under the mouse (taken before each step).
    EXPECT_EQ(plan->linkDay, plan->dayAt(w - 5 + 19 / 2) - 1);
    driver.PressKey(VK_ESCAPE);
    EXPECT_EQ(plan->mouseState, msIdle);
    EXPECT_EQ(plan->autoScrollTimer, nullptr);
    driver.AdvanceClock(500);
    EXPECT_EQ(plan->days.first, 9);
    Release(TPoint(w - 5, rowY));
    EXPECT_TRUE(log.empty());
}

TEST_F(PlanDrag, TheOtherZonesAndLeavingThem) {
    BuildTree(40);
    plan->setRoot(tree.get());
    plan->days.setMin(-20);
    plan->days.setPosition(0);
    StartLink();
    const int h = plan->clientHeight;
    Move(TPoint(400, h - 20));  // bottom: rows down
    driver.AdvanceClock(100);
    EXPECT_EQ(plan->rows.first, 1);
    EXPECT_TRUE(plan->autoScrollTimer->Enabled.Get());
    Move(TPoint(400, 30));  // the header: rows up, every 50 ms here
    driver.AdvanceClock(50);
    EXPECT_EQ(plan->rows.first, 0);
    Move(TPoint(200, 150));  // over the grid: days toward the start, every 40 ms
    driver.AdvanceClock(40);
    EXPECT_EQ(plan->days.first, -1);
    Move(TPoint(400, 150));  // the middle: the timer goes
    EXPECT_EQ(plan->autoScrollTimer, nullptr);
    driver.AdvanceClock(200);
    EXPECT_EQ(plan->days.first, -1);
    Move(TPoint(400, h - 1));
    EXPECT_NE(plan->autoScrollTimer, nullptr);
    Release(TPoint(400, h - 1));  // the release ends it too
    EXPECT_EQ(plan->autoScrollTimer, nullptr);
}

TEST_F(PlanDrag, MovingAWorkRoundsToWholeDays) {
    ClickAt(DayPoint(3, 8, -2));  // selects work 30 (days 6 to 10, x 364 to 440)
    ASSERT_EQ(SelectedWorkId(), 30);
    struct move_case {
        int dx;
        int offset;
    };
    // A day is 19 pixels: from half a day (9.5) on the work moves by one.
    const move_case cases[] = {{9, 0}, {10, 1}, {28, 1}, {29, 2}, {-9, 0}, {-10, -1}, {-29, -2}};
    for (const move_case& c : cases) {
        SCOPED_TRACE(c.dx);
        log.clear();
        const TPoint from(400, plan->yOfRow(Row(3)) + 12);
        Press(from);
        ASSERT_EQ(plan->mouseState, msWorkMove);
        Move(TPoint(from.X + c.dx, from.Y));
        EXPECT_EQ(plan->moveOffset, c.offset);
        Release(TPoint(from.X + c.dx, from.Y));
        EXPECT_EQ(log, c.offset ? std::vector<std::string>{"move 30 " + std::to_string(c.offset)}
                                : std::vector<std::string>{});
    }
}

TEST_F(PlanDrag, TheDragsDrawTheirFeedbackOverThePicture) {
    StartLink();
    const TPoint to = DayPoint(4, 8, 30);  // snaps to the start of work 40
    Move(to);
    const TPoint from(plan->x(8), plan->yOfRow(Row(2)) + 12);
    const TPoint end(plan->x(8), plan->yOfRow(Row(4)) + 12);
    EXPECT_EQ(PixelAt(from.X, (from.Y + end.Y) / 2), clBlack);  // down from the dragged end
    EXPECT_EQ(PixelAt(end.X + 1, end.Y + 2), clBlack);          // the snap square
    Release(to);
    EXPECT_NE(PixelAt(from.X, (from.Y + end.Y) / 2), clBlack);

    Press(TPoint(101, 20));  // a column resize: a dotted line
    Move(TPoint(140, 20));
    auto shot = driver.Snapshot(plan);
    int black = 0;
    for (int yy = 0; yy < 200; ++yy) black += shot->GetPixel(plan->resizeX, yy) == clBlack;
    EXPECT_GT(black, 60);
    EXPECT_LT(black, 140);
    Release(TPoint(140, 20));
}

}  // namespace
}  // namespace plan_test
