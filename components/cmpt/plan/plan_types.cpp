/*
 * Finds which link button recorded at the last paint lies under a point.
 */
#include "components/cmpt/plan/plan_types.h"

namespace VO {

TLink* TLinkButtons::hitTest(int x, int y) const {
    for (const TLinkButton& b : *this)
        if (b.rect.Contains(TPoint(x, y))) return b.link;
    return nullptr;
}

}  // namespace VO
