#include "components/cmpt/plan/plan_link_route.h"

#include <algorithm>

namespace VO {

int link_mode(TLinkType firstType, TLinkType secondType, int lag, bool up) {
    if (firstType == ltStop) {
        if (secondType == ltStop) return lag >= 0 ? 1 : 0;
        return lag < 0 ? 2 : up ? 1 : 0;
    }
    if (secondType == ltStart) return lag < 0 ? 1 : 0;
    return lag > 0 ? 2 : 0;
}

TLinkRoute route_link(const TLinkRouteInput& in) {
    TLinkRoute r{};
    r.mode = link_mode(in.firstType, in.secondType, in.lag, in.up);
    r.marksAt = -1;
    const TPoint p0 = in.p0, p1 = in.p1;
    r.tick = !in.parallelRow;
    r.tickRect = in.firstType == ltStart ? TRect(p0.X - 2, p0.Y - 2, p0.X + 2, p0.Y + 2)
                                         : TRect(p0.X - 1, p0.Y - 2, p0.X + 3, p0.Y + 2);
    const int hc = in.lag < 0 ? 0 : 4;
    const int vc = in.up ? 0 : 4;
    const int half = in.rowHeight / 2;
    const int band = (in.rowHeight - in.textTop) / 2;
    r.arrowFrom = TPoint(p1.X, p0.Y);
    r.arrowTo = p1;
    switch (r.mode) {
    case 1:
        r.path = {p0, TPoint(p1.X - hc + 2, p0.Y), TPoint(p1.X, p0.Y + vc - 2), p1};
        r.marksAt = 1;
        break;
    case 2: {
        const int a = in.up ? half + 1 : -half + 1;
        r.path = {p0,
                  TPoint(p0.X, p0.Y - a - vc + 2),
                  TPoint(p0.X + hc - 2, p0.Y - a),
                  TPoint(p1.X - hc + 2, p0.Y - a),
                  TPoint(p1.X, p0.Y + vc - a - 2),
                  p1};
        r.marksAt = 3;
        break;
    }
    default:
        if (in.parallelRow) {
            const int e = p0.Y - band + 4;
            r.arrowFrom = TPoint(p0.X, e);
            r.arrowTo = TPoint(p1.X, e);
        } else {
            r.path = {p0, TPoint(p0.X, p1.Y - vc + 2), TPoint(p0.X + hc - 2, p1.Y), TPoint(p1.X + hc - 2, p1.Y)};
            r.marksAt = 3;
            r.arrowFrom = TPoint(p0.X, p0.X == p1.X ? p0.Y : p1.Y);
        }
        break;
    }
    r.dotted = in.xs != p1.X;
    r.dottedTo = TPoint(in.xs, p1.Y);
    r.doubleLine = in.parallelRow;
    r.doubleY1 = p0.Y - band + 3;
    r.doubleY2 = p0.Y + band - 4;
    return r;
}

std::vector<TDaySpan> non_working_marks(int64_t lo, int64_t hi, int64_t visibleFirst, int64_t visibleLast,
                                        const std::function<bool(int64_t)>& working) {
    std::vector<TDaySpan> out;
    // Where the walk from lo would pair the days the same way: the day before the view when it
    // works, else the first day of the non-working run that holds it (not before lo).
    // The walk back is capped: past the cap the run is taken to start at an even distance from
    // lo, which pairs an all non-working run exactly and shifts any other pairing by a day at most.
    int64_t s = visibleFirst - 1;
    if (s > lo && !working(s)) {
        const int64_t stop = s - std::min<int64_t>(s - lo, kMarkPairingWalk);
        while (s > stop && !working(s - 1)) --s;
        if (s == stop && s > lo && (s - lo) % 2 != 0 && !working(s - 1)) ++s;
    }
    for (int64_t i = std::max(lo, s); i < hi && i <= visibleLast;) {
        if (working(i)) {
            ++i;
            continue;
        }
        const int64_t end = working(i + 1) ? i + 1 : i + 2;
        out.push_back(TDaySpan{i, end});
        i = end;
    }
    return out;
}

}  // namespace VO
