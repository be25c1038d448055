/*
 * Scroll ranges at work: each change of position or bounds recomputes the last unit in view from
 * the client size, passes range, page and position to the scroll bar and invalidates what moved;
 * sums are done in 64 bits and clamped back into int.
 */
#include "components/cmpt/plan/plan_range.h"

#include <algorithm>
#include <climits>

#include "components/cmpt/plan/vo_plan.h"

namespace VO {

namespace {

int saturate(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

}  // namespace

// Showing or hiding a bar resizes the client area, and the resize comes back here: a few rounds
// settle every layout, so deeper ones are cut off.
void TRange::setScrollInfo() {
    const int mn = getMin(), mx = getMax();
    const int page = saturate(int64_t{last} - first + 1);
    // visible is set even when the depth guard below skips the scroll bar calls.
    visible = mx >= page;
    if (plan->scrollInfoDepth_ > 2) return;
    ++plan->scrollInfoDepth_;
    plan->SetScrollInfo(bar, mn, mx, page, first);
    plan->ShowScrollBar(bar, visible);
    --plan->scrollInfoDepth_;
}

void TRange::scroll(int pos, int code) {
    int64_t p = plan->GetScrollPos(bar);
    const int64_t s = std::max(1, step);
    switch (code) {
    case SB_LINEUP: p -= s; break;
    case SB_LINEDOWN: p += s; break;
    // A page moves by the number of units in view: first 10 and last 29 step back 20.
    case SB_PAGEUP: p += int64_t{first} - last - 1; break;
    case SB_PAGEDOWN: p += int64_t{last} - first + 1; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: p = pos; break;
    case SB_TOP: p = getMin(); break;
    case SB_BOTTOM: p = getMax(); break;
    default: break;
    }
    // The highest position still fills the page: maxDay 365 with first 100 and last 130 stops at
    // 335.
    const int64_t hi = int64_t{getMax()} + first - last;
    p = std::max<int64_t>(getMin(), std::min(hi, p));
    setPosition(saturate(p));
    plan->hideHint();
}

TDays::TDays(TPlan* owner) : TRange(owner, SB_HORZ) {}

void TDays::update() {
    if (first < minDay) first = minDay;
    const auto lastFor = [this] {
        const int64_t room = int64_t{plan->clientWidth} - plan->Columns->totalWidth - margin;
        // The pixels right of the grid and margin, times the step, divided by the day width: 800 -
        // 300 - 20 = 480 pixels at 19 per day give last = first + 25.
        return saturate(room * usedStep() / usedDayWidth() + first);
    };
    last = lastFor();
    // When last passes maxDay, first moves back by the overshoot, though not below minDay, and
    // last is worked out again.
    if (maxDay < last) {
        first = saturate(std::max<int64_t>(minDay, int64_t{first} + maxDay - last));
        last = lastFor();
    }
    setScrollInfo();
    plan->invalidateDaysArea();
}

void TDays::setMin(int v) {
    if (v == minDay) return;
    // first moves by the same amount as the minimum, keeping its distance from it.
    first = saturate(int64_t{first} + v - minDay);
    minDay = v;
    update();
}

void TDays::setMax(int v) {
    if (v == maxDay) return;
    maxDay = v;
    update();
}

void TDays::setPosition(int v) {
    if (v == first) return;
    first = v;
    update();
}

TRow::TRow(Smp_Node_Ex* rowNode, TRows* owner, int rowIndex)
    : node(rowNode), nodeId(rowNode ? rowNode->id : 0), rows(owner), index(rowIndex) {}

TRows::TRows(TPlan* owner) : TRange(owner, SB_VERT) {}

TRows::~TRows() { clear(); }

void TRows::update() {
    const int count = this->count();
    last = saturate((int64_t{plan->clientHeight} - plan->Columns->headerHeight) / usedRowHeight() + first);
    // Past the row count, first moves back so that the view ends at the last row, but never above
    // row 0.
    if (last > count) {
        first = std::max(0, saturate(int64_t{first} - last + count));
        last = count;
    }
    setScrollInfo();
    plan->invalidateColumnsArea();
    plan->invalidateDaysArea();
}

void TRows::setPosition(int v) {
    if (v == first) return;
    first = v;
    update();
}

TRow* TRows::addRow(Smp_Node_Ex* node) {
    push_back(new TRow(node, this, count()));
    return back();
}

void TRows::clear() {
    for (TRow* r : *this) delete r;
    std::vector<TRow*>::clear();
}

}  // namespace VO
