// Works on screen: their rectangles and anchors, the colour of each day of a bar, and the hit
// tests of the mouse handling.
#include <climits>
#include <cstdlib>

#include "components/cmpt/controls/cmpt_color_math.h"
#include "components/cmpt/controls/vo_colors.h"
#include "components/cmpt/plan/vo_plan.h"

namespace VO {

TRect TPlan::workRect(const TWork* work, int offset) const {
    // A milestone is given one day's width so it has a rectangle.
    const int64_t end = work->isMilestone() ? int64_t{work->firstDay} + 1 : work->lastDay;
    const int top = y(work->row->index);
    const int rh = rows.usedRowHeight();
    // offset shifts the work by whole days. The rectangle is inset vertically by textTop / 2 + 3
    // at top and bottom.
    return TRect(x(int64_t{work->firstDay} + offset) - 1, top + rows.textTop / 2 + 3, x(end + offset),
                 top + rh - rows.textTop / 2 - 3);
}

TPoint TPlan::linkAnchor(const TWork* work, bool atEnd) const {
    // The anchor is the start or end x less one pixel, at the middle of the row.
    return TPoint(x(atEnd ? work->lastDay : work->firstDay) - 1, y(work->row->index) + rows.usedRowHeight() / 2);
}

bool TPlan::workVisible(const TWork* work) const {
    // Both ends are inclusive, so a work touching first or last counts as visible.
    return work->lastDay >= days.first && work->firstDay <= days.last;
}

TColor TPlan::workDayColor(const TWork* work, int64_t day) {
    const TColor base = work == selectedWork ? static_cast<TColor>(colors_->SelGradientMid)
                        : work->critical     ? static_cast<TColor>(0x525EFF)
                                             : work->color;
    // Non-working days are blended toward white.
    return isWorkingDay(day) ? base : blendColors(base, clWhite, 0);
}

TWork* TPlan::workAt(TRow* row, int px) const {
    if (!row) return nullptr;
    for (TWork& w : row->works) {
        // The hit span is widened by 2 pixels, or by 20 for the selected work, plus half a row
        // height for milestones. Example: row height 20 and a selected milestone gives 30.
        const int t = (w.isMilestone() ? rows.usedRowHeight() / 2 : 0) + (&w == selectedWork ? 20 : 2);
        // The first matching work in the row wins.
        if (x(w.firstDay) - t < px && px < x(w.lastDay) + t) return &w;
    }
    return nullptr;
}

TPlan::TWorkEnd TPlan::nearestWorkEnd(TRow* row, int px, bool onlySelected) const {
    // end is 0 for the start, 1 for the end and 3 for none. Because the comparison is strict, a
    // tie keeps the earlier end.
    TWorkEnd best{3, nullptr, INT_MAX};
    if (!row) return best;
    for (TWork& w : row->works) {
        if (onlySelected && &w != selectedWork) continue;
        const int ds = std::abs(x(w.firstDay) - px);
        if (ds < best.distance) best = TWorkEnd{0, &w, ds};
        const int de = std::abs(x(w.lastDay) - px);
        if (de < best.distance) best = TWorkEnd{1, &w, de};
    }
    return best;
}

TPlan::TWorkHit TPlan::hitWork(TRow* row, int px, int mode) const {
    const TWorkEnd near = nearestWorkEnd(row, px, mode == 1);
    if (near.end == 3) return TWorkHit{3, nullptr};
    const TWork* w = near.work;
    const int c = x(w->firstDay), e = x(w->lastDay);
    // Mode 2 allows 60 pixels. Otherwise a milestone or a bar wider than 60 pixels allows 20, and
    // a narrower bar allows a third of its width, so a 45-pixel bar allows 15.
    const int tolerance = mode == 2 ? 60 : (w->isMilestone() || e - c > 60) ? 20 : (e - c) / 3;
    // Summaries are never caught by their ends, only inside the bar (code 2).
    if (w->kind != 1 && near.distance < tolerance) return TWorkHit{near.end, near.work};
    if (c < px && px < e) return TWorkHit{2, near.work};
    return TWorkHit{3, nullptr};
}

bool TPlan::rowHasOrdinaryWork(const TRow* row) {
    if (!row) return false;
    // Only ordinary works (kind 0) count.
    for (const TWork& w : row->works)
        if (w.kind == 0) return true;
    return false;
}

}  // namespace VO
