// The timer that scrolls the chart while a link is dragged near an edge: the nearer the edge, the
// faster (the interval is the distance in milliseconds, at least 10).
#include "components/cmpt/plan/vo_plan.h"
#include "platform/vcl/timer.h"

namespace VO {

void TPlan::startAutoScroll(int distance, int code, bool vertical) {
    scrollCode = code;
    scrollVertical = vertical;
    if (autoScrollTimer) {
        autoScrollTimer->Interval = static_cast<unsigned>(distance > 10 ? distance : 10);
        return;
    }
    autoScrollTimer = new TTimer(this);
    autoScrollTimer->OnTimer = [this](TObject*) { autoScrollTick(); };
    autoScrollTimer->Interval = 100;
    autoScrollTimer->Enabled = true;
}

void TPlan::autoScrollTick() {
    linkDay = dayAt(lastMouse.X + days.usedDayWidth() / 2);
    linkRow = rowIndexAt(lastMouse.Y);
    if (scrollVertical) rows.scroll(0, scrollCode);
    else days.scroll(0, scrollCode);
}

void TPlan::stopAutoScroll() {
    delete autoScrollTimer;
    autoScrollTimer = nullptr;
}

}  // namespace VO
