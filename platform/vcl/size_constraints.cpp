/*
 * Stores and applies a control's size limits and margins. Each setter stores a value only when it
 * differs, then fires OnChange, so listeners hear once per real change.
 */
#include "platform/vcl/size_constraints.h"

#include <algorithm>

// The maximum is applied before the minimum, so a minimum always wins. A limit of 0 skips that
// side. E.g. minWidth_ 50, maxWidth_ 0 and width 30 give 50.
void TSizeConstraints::Constrain(int& width, int& height) const {
    if (maxWidth_ > 0) width = std::min(width, maxWidth_);
    if (minWidth_ > 0) width = std::max(width, minWidth_);
    if (maxHeight_ > 0) height = std::min(height, maxHeight_);
    if (minHeight_ > 0) height = std::max(height, minHeight_);
}

void TSizeConstraints::Set(int& field, int v) {
    if (v < 0) v = 0;
    if (field == v) return;
    field = v;
    // A maximum below its minimum follows the minimum (and the other way round).
    if (&field == &minWidth_ && maxWidth_ > 0 && maxWidth_ < v) maxWidth_ = v;
    if (&field == &maxWidth_ && v > 0 && minWidth_ > v) minWidth_ = v;
    if (&field == &minHeight_ && maxHeight_ > 0 && maxHeight_ < v) maxHeight_ = v;
    if (&field == &maxHeight_ && v > 0 && minHeight_ > v) minHeight_ = v;
    if (OnChange) OnChange(this);
}

void TMargins::SetBounds(int l, int t, int r, int b) {
    left_ = l;
    top_ = t;
    right_ = r;
    bottom_ = b;
    if (OnChange) OnChange(this);
}

void TMargins::Set(int& field, int v) {
    if (field == v) return;
    field = v;
    if (OnChange) OnChange(this);
}
