/*
 * Selects a new rectangular region as the DC's clip for the object's lifetime. On destruction it
 * clears the clip before deleting the region. SelectClipRgn takes a copy, so reset can delete the
 * old region first.
 */
#include "components/cmpt/plan/plan_clip_rect.h"

namespace VO {

TClipRect::TClipRect(HDC dc, int left, int top, int right, int bottom)
    : dc_(dc), region_(CreateRectRgn(left, top, right, bottom)) {
    SelectClipRgn(dc_, region_);
}

TClipRect::~TClipRect() {
    SelectClipRgn(dc_, nullptr);
    DeleteObject(region_);
}

void TClipRect::reset(int left, int top, int right, int bottom) {
    DeleteObject(region_);
    region_ = CreateRectRgn(left, top, right, bottom);
    SelectClipRgn(dc_, region_);
}

}  // namespace VO
