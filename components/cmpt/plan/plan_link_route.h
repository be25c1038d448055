#pragma once
// The path of a link on screen, worked out from its two end points alone: the routing mode, the
// start tick, the corners of the line (each corner cut by a 2 x 2-pixel diagonal), where the
// non-working marks go, the arrow head, the dotted remainder to the second end's day and the
// double line of a same-row link. And the non-working days of a link's horizontal run that lie
// on screen, in the segments the marks are drawn in.
#include <cstdint>
#include <functional>
#include <vector>

#include "components/cmpt/plan/plan_types.h"

namespace VO {

struct TLinkRouteInput {
    TPoint p0;  // start: the first end's day, the first row's middle
    TPoint p1;  // end of the run: first day + lag, the second row's middle
    int xs;     // x of the second end's day
    TLinkType firstType;
    TLinkType secondType;
    int lag;
    bool up;           // the second row is above the first
    bool parallelRow;  // a parallel link with both ends on one row
    int rowHeight;
    int textTop;
};

struct TLinkRoute {
    int mode;  // 0 down or up, then across; 1 across, then down or up; 2 around along the row edge
    bool tick;
    TRect tickRect;
    // Line from path[0] (= p0) through each further point; empty for a parallel same-row link.
    std::vector<TPoint> path;
    // The marks go at path[marksAt] (the end of the horizontal run); -1 when the path has none.
    int marksAt;
    TPoint arrowFrom;
    TPoint arrowTo;
    bool dotted;  // from p1 across to the second end's day
    TPoint dottedTo;
    bool doubleLine;
    int doubleY1;
    int doubleY2;
};

// 0, 1 or 2 by the end types, the lag's sign and the direction.
int link_mode(TLinkType firstType, TLinkType secondType, int lag, bool up);
TLinkRoute route_link(const TLinkRouteInput& in);

// Days [first, end) of one mark.
struct TDaySpan {
    int64_t first;
    int64_t end;
    friend bool operator==(const TDaySpan&, const TDaySpan&) = default;
};

// The marks over the non-working days of the run [lo, hi) that can show between visibleFirst and
// visibleLast: each non-working day starts a segment that takes the next day too when that one is
// non-working. The walk starts where a walk from lo would pair the days alike (at the run that
// holds the day before the view) and ends after the last visible day, so a long lag costs only
// what is on screen.
// How far non_working_marks walks back from the view to find where a run of non-working days
// begins.
constexpr int64_t kMarkPairingWalk = 8192;

std::vector<TDaySpan> non_working_marks(int64_t lo, int64_t hi, int64_t visibleFirst, int64_t visibleLast,
                                        const std::function<bool(int64_t)>& working);

}  // namespace VO
