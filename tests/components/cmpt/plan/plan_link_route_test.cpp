// Link routes as point lists: the mode of every end type, lag sign and direction, the corners
// with their diagonal cuts, the arrow, the dotted remainder and the same-row double line; and the
// marks over non-working days, which cost only what is on screen however long the lag.
#include "components/cmpt/plan/plan_link_route.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace VO;

// Each case gives link_mode's result with the second row below (last argument false) and above
// (true). Only finish-to-start with lag 0 or 1 depends on direction: mode 0 going down, 1 going
// up.
TEST(PlanLinkRoute, ModeOfEveryEndTypeLagSignAndDirection) {
    struct mode_case {
        TLinkType first, second;
        int lag;
        int down, up;  // mode with the second row below, above
    };
    const mode_case cases[] = {
        {ltStop, ltStop, -1, 0, 0},   {ltStop, ltStop, 0, 1, 1},   {ltStop, ltStop, 1, 1, 1},
        {ltStop, ltStart, -1, 2, 2},  {ltStop, ltStart, 0, 0, 1},  {ltStop, ltStart, 1, 0, 1},
        {ltStart, ltStart, -1, 1, 1}, {ltStart, ltStart, 0, 0, 0}, {ltStart, ltStart, 1, 0, 0},
        {ltStart, ltStop, -1, 0, 0},  {ltStart, ltStop, 0, 0, 0},  {ltStart, ltStop, 1, 2, 2},
    };
    for (const mode_case& c : cases) {
        EXPECT_EQ(link_mode(c.first, c.second, c.lag, false), c.down) << c.first << c.second << " lag " << c.lag;
        EXPECT_EQ(link_mode(c.first, c.second, c.lag, true), c.up) << c.first << c.second << " lag " << c.lag << " up";
    }
}

// Joins the points as "(x,y)" with no separator, so a whole route compares as one string; an empty
// path gives "".
std::string points(const std::vector<TPoint>& pts) {
    std::string out;
    for (const TPoint& p : pts) out += "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")";
    return out;
}

// Rows 24 high with text 4 from the top; p0 and p1 at row middles 62 (upper) or 110 (lower).
struct route_case {
    const char* what;
    TLinkType first, second;
    int lag;
    TPoint p0, p1;
    // Passed as the route's third input. The route is dotted exactly when xs differs from p1.X,
    // and the dotted part always ends at (xs, p1.Y).
    int xs;
    bool parallel;
    // The expected values agree with the link_mode table above for the same types, lag sign and
    // direction.
    int mode;
    const char* path;
    // The parallel case is the only one here that expects -1.
    int marksAt;
    TPoint arrowFrom, arrowTo;
};

TEST(PlanLinkRoute, PathsCornersAndArrows) {
    // Example: finish to finish going down runs right to x 128, which is 2 short of p1.X. A 2 x 2
    // diagonal to (130,64) cuts the corner, then the line drops straight to p1 (130,110).
    const route_case cases[] = {
        {"finish to finish, down", ltStop, ltStop, 3, {100, 62}, {130, 110}, 140, false, 1,
         "(100,62)(128,62)(130,64)(130,110)", 1, {130, 62}, {130, 110}},
        {"start to start back, up", ltStart, ltStart, -3, {100, 110}, {70, 62}, 70, false, 1,
         "(100,110)(72,110)(70,108)(70,62)", 1, {70, 110}, {70, 62}},
        {"finish to start back, down", ltStop, ltStart, -2, {100, 62}, {80, 110}, 80, false, 2,
         "(100,62)(100,71)(98,73)(82,73)(80,75)(80,110)", 3, {80, 62}, {80, 110}},
        {"finish to start back, up", ltStop, ltStart, -2, {100, 110}, {80, 62}, 80, false, 2,
         "(100,110)(100,99)(98,97)(82,97)(80,95)(80,62)", 3, {80, 110}, {80, 62}},
        {"start to finish, down", ltStart, ltStop, 5, {100, 62}, {150, 110}, 150, false, 2,
         "(100,62)(100,71)(102,73)(148,73)(150,75)(150,110)", 3, {150, 62}, {150, 110}},
        {"finish to start, lag 0, down", ltStop, ltStart, 0, {100, 62}, {100, 110}, 130, false, 0,
         "(100,62)(100,108)(102,110)(102,110)", 3, {100, 62}, {100, 110}},
        {"finish to start, lag 2, down", ltStop, ltStart, 2, {100, 62}, {120, 110}, 120, false, 0,
         "(100,62)(100,108)(102,110)(122,110)", 3, {100, 110}, {120, 110}},
        {"finish to finish back, up", ltStop, ltStop, -3, {100, 110}, {70, 62}, 70, false, 0,
         "(100,110)(100,64)(98,62)(68,62)", 3, {100, 62}, {70, 62}},
        {"start to start on one row, parallel", ltStart, ltStart, 4, {100, 62}, {140, 62}, 140, true, 0, "", -1,
         {100, 56}, {140, 56}},
    };
    for (const route_case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fields are p0, p1, xs, the two end types, the lag, and up, which is true when p1 is
        // above p0. Then come the parallel flag, the row height 24 and the text offset 4.
        TLinkRouteInput in{c.p0, c.p1, c.xs, c.first, c.second, c.lag, c.p1.Y < c.p0.Y, c.parallel, 24, 4};
        const TLinkRoute r = route_link(in);
        EXPECT_EQ(r.mode, c.mode);
        EXPECT_EQ(points(r.path), c.path);
        EXPECT_EQ(r.marksAt, c.marksAt);
        EXPECT_EQ(r.arrowFrom, c.arrowFrom);
        EXPECT_EQ(r.arrowTo, c.arrowTo);
        // A dotted remainder shows only in the cases whose xs is not p1.X, here the two lag-0 and
        // lag-2 finish-to-start cases.
        EXPECT_EQ(r.dotted, c.xs != c.p1.X);
        EXPECT_EQ(r.dottedTo, TPoint(c.xs, c.p1.Y));
        // The tick and the double line are mutually exclusive: a same-row parallel link gets the
        // double line, and every other route gets the tick.
        EXPECT_EQ(r.tick, !c.parallel);
        EXPECT_EQ(r.doubleLine, c.parallel);
    }
    // Same-row finish-to-start: the tick is a 4 x 4 box around the row middle 62. The double line
    // runs at y 55 and 68, above and below the middle.
    TLinkRouteInput in{{100, 62}, {140, 62}, 140, ltStop, ltStart, 4, false, true, 24, 4};
    const TLinkRoute r = route_link(in);
    EXPECT_EQ(r.tickRect, TRect(99, 60, 103, 64));
    EXPECT_EQ(r.doubleY1, 55);
    EXPECT_EQ(r.doubleY2, 68);
    // With a start as the first end, the tick box sits one pixel further left than for a finish.
    in.firstType = ltStart;
    EXPECT_EQ(route_link(in).tickRect, TRect(98, 60, 102, 64));
}

// Every end type, lag sign and direction: the line starts at p0, runs in straight segments whose
// corners are cut by 2 x 2 diagonals, and the arrow ends at p1.
TEST(PlanLinkRoute, EveryCombinationRunsStraightWithCutCorners) {
    // 2 x 2 x 3 x 2 = 24 combinations in all.
    for (const TLinkType first : {ltStart, ltStop})
        for (const TLinkType second : {ltStart, ltStop})
            for (const int lag : {-3, 0, 3})
                for (const bool up : {false, true}) {
                    SCOPED_TRACE(std::to_string(first) + std::to_string(second) + " lag " + std::to_string(lag) +
                                 (up ? " up" : " down"));
                    // p1 lies 10 pixels per lag day from p0, so lag -3 puts it at x 70.
                    const TPoint p0(100, up ? 110 : 62), p1(100 + 10 * lag, up ? 62 : 110);
                    // xs equals p1.X, so none of these routes may be dotted.
                    const TLinkRoute r = route_link({p0, p1, p1.X, first, second, lag, up, false, 24, 4});
                    ASSERT_GE(r.path.size(), 4u);
                    EXPECT_EQ(r.path.front(), p0);
                    EXPECT_EQ(r.arrowTo, p1);
                    // A mode-0 route ends on p1's row but not always at p1.X. For example, finish
                    // to start with lag 2 ends at x 122 while p1.X is 120.
                    if (r.mode == 0) {
                        EXPECT_EQ(r.path.back().Y, p1.Y);
                    } else {
                        EXPECT_EQ(r.path.back(), p1);
                    }
                    for (size_t i = 1; i < r.path.size(); ++i) {
                        const int dx = std::abs(r.path[i].X - r.path[i - 1].X);
                        const int dy = std::abs(r.path[i].Y - r.path[i - 1].Y);
                        // Each segment is horizontal, vertical or exactly a 2 x 2 diagonal.
                        EXPECT_TRUE(dx == 0 || dy == 0 || (dx == 2 && dy == 2)) << points(r.path);
                    }
                    EXPECT_FALSE(r.dotted);
                }
}

// Formats each mark as a half-open interval [first,end).
std::string spans(const std::vector<TDaySpan>& v) {
    std::string out;
    for (const TDaySpan& s : v) out += "[" + std::to_string(s.first) + "," + std::to_string(s.end) + ")";
    return out;
}

// Consecutive non-working days pair up two per mark, and an odd leftover day gets a mark of its
// own, so {5,6,7} gives [5,7)[7,8). Day 20, the run's end, still pairs with day 19.
TEST(PlanLinkRoute, MarksPairNonWorkingDays) {
    for (const auto& [days, expected] : {std::pair<std::set<int64_t>, const char*>{{5}, "[5,6)"},
                                         {{5, 6}, "[5,7)"},
                                         {{5, 6, 7}, "[5,7)[7,8)"},
                                         {{5, 6, 7, 8}, "[5,7)[7,9)"},
                                         {{0, 19}, "[0,1)[19,20)"},
                                         {{19, 20}, "[19,21)"}}) {
        const auto working = [&days](int64_t d) { return !days.count(d); };
        // The arguments are the run from day 0 to 20, a view from 0 to 100, and the working-day
        // test.
        EXPECT_EQ(spans(non_working_marks(0, 20, 0, 100, working)), expected);
    }
}

// Whatever the first visible day, the marks that show are those of a walk over the whole run.
TEST(PlanLinkRoute, MarksInViewAreThoseOfTheWholeWalk) {
    // Day 3 fails d % 11 != 3, so it joins the non-working days 4 to 6 of its week, giving a run
    // of four.
    const auto working = [](int64_t d) { return d % 7 < 4 && d % 11 != 3; };  // runs of 1 to 4 days
    const std::vector<TDaySpan> all = non_working_marks(0, 300, 0, 300, working);
    // Slides a 31-day view over the run. A walk started mid-run must pair days exactly as the full
    // walk does; only marks ending before the view are ignored.
    for (int64_t first = 1; first < 300; ++first) {
        const int64_t last = first + 30;
        std::vector<TDaySpan> expected, got;
        for (const TDaySpan& s : all)
            if (s.end > first && s.first <= last) expected.push_back(s);
        for (const TDaySpan& s : non_working_marks(0, 300, first, last, working))
            if (s.end > first) got.push_back(s);
        ASSERT_EQ(spans(got), spans(expected)) << "first " << first;
    }
}

TEST(PlanLinkRoute, AHugeLagCostsOnlyTheDaysInView) {
    int calls = 0;
    const auto weekends = [&calls](int64_t d) {
        ++calls;
        return d % 7 < 5;
    };
    // The run spans about four billion days, but the view covers only 61 of them, around day one
    // billion.
    const std::vector<TDaySpan> marks = non_working_marks(-5, 4000000000LL, 1000000000LL, 1000000060LL, weekends);
    EXPECT_LT(calls, 200);
    ASSERT_FALSE(marks.empty());
    // Pairing starts on the first non-working day of a weekend (d % 7 == 5), not halfway through
    // one.
    EXPECT_EQ(marks.front().first % 7, 5);
    EXPECT_LE(marks.back().first, 1000000060LL);
}

// A run that does not work at all is walked back only so far, and still pairs its days from the
// run's start, whatever the lag.
TEST(PlanLinkRoute, AnAllNonWorkingRunCostsTheCapNotTheLag) {
    // Checks both a million and two billion days, so the cost cannot grow with the lag.
    for (const int64_t lag : {int64_t{1000000}, int64_t{2000000000}}) {
        int calls = 0;
        const auto never = [&calls](int64_t) {
            ++calls;
            return false;
        };
        // Puts the view in the middle of the run, far from day 0.
        const int64_t first = lag / 2 + 1;
        const std::vector<TDaySpan> marks = non_working_marks(0, lag, first, first + 60, never);
        EXPECT_LT(calls, 20000) << "lag " << lag;
        ASSERT_FALSE(marks.empty());
        EXPECT_LE(marks.front().first, first);
        // Every mark starts on an even day because the pairing counts from the run's start at day
        // 0. This holds even though the walk back from the view stops early.
        for (const TDaySpan& m : marks) EXPECT_EQ(m.first % 2, 0) << "lag " << lag << ", mark at " << m.first;
    }
}

}  // namespace
