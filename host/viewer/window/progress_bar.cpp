/*
 * A graphic control that paints a one-pixel frame, a track inside it and a fill from the left
 * whose width follows the clamped position.
 */
#include "host/viewer/window/progress_bar.h"

#include <algorithm>

namespace viewer_app {

TProgressBar::TProgressBar(TComponent* owner) : TGraphicControl(owner) {}

void TProgressBar::SetPosition(int value) {
    value = std::clamp(value, 0, 100);
    // A value equal to the current one after clamping repaints nothing: 150 and then 120 both
    // become 100, and only the first invalidates.
    if (value == position_) return;
    position_ = value;
    Invalidate();
}

void TProgressBar::Paint() {
    const TRect r = ClientRect();
    Canvas->Brush->Color = frame;
    Canvas->FrameRect(r);
    TRect inside(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    Canvas->Brush->Color = track;
    Canvas->FillRect(inside);
    inside.Right = inside.Left + inside.Width() * position_ / 100;
    Canvas->Brush->Color = fill;
    if (inside.Right > inside.Left) Canvas->FillRect(inside);
}

}  // namespace viewer_app
