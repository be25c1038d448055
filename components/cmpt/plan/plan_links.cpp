/*
 * Link colours and the link list: TLinks deletes each link it holds, and select repaints only the
 * links whose flag changed and whose two ends both lie on a shown row.
 */
#include "components/cmpt/plan/plan_links.h"

#include "components/cmpt/controls/cmpt_color_math.h"
#include "components/cmpt/controls/vo_colors.h"
#include "components/cmpt/plan/vo_plan.h"

namespace VO {

TColor TLink::drawColor(const VO_Colors& colors) const {
    // The order of the checks sets the priority, so an error link keeps the error colour even
    // while selected.
    if (error) return 0x0000FF;
    if (selected) return shadeColor(colors.FocusGradientMid, -10);
    if (warning) return 0x1E2DFF;
    return color;
}

TLinks::~TLinks() {
    for (TLink* l : items) delete l;
}

void TLinks::add(TLink* link) {
    if (!link) return;
    link->plan = plan;
    items.push_back(link);
}

void TLinks::select(const TWork* work) {
    for (TLink* l : items) {
        const bool selected = work && (work == l->first.work || work == l->second.work);
        if (selected == l->selected) continue;
        l->selected = selected;
        if (l->first.row == -1 || l->second.row == -1) continue;
        plan->invalidateSpan(TPoint(plan->x(l->first.day), plan->y(l->first.row)),
                             TPoint(plan->x(l->second.day), plan->y(l->second.row) + plan->rows.usedRowHeight()));
    }
    // The pressed link is forgotten even when no link's selection changed.
    plan->selectedLink = nullptr;
}

void TLinks::clear() {
    for (TLink* l : items) delete l;
    items.clear();
    plan->selectedLink = nullptr;
    plan->linkButtons.clear();
}

}  // namespace VO
