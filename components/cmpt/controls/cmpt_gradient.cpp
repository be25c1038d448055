/*
 * Paints vertical gradients as a stack of horizontal solid bands. fillGradient steps each channel
 * linearly from the top colour in equal fourteenths of the rectangle's height; fillGradient2
 * splits a rectangle at its vertical midpoint and paints each half with fillGradient.
 */
#include "components/cmpt/controls/cmpt_gradient.h"

#include <algorithm>

#include "components/cmpt/controls/cmpt_lines.h"

namespace {

constexpr double kBands = 15.0;

} // namespace

void fillGradient(HDC hdc, const TRect* rect, TColor top, TColor bottom) {
    if (!rect) return;
    // Equal colours need no interpolation: one solid fill.
    if (top == bottom) {
        fillSolidRect(hdc, rect, top);
        return;
    }
    const COLORREF a = ColorToColorRef(top);
    const COLORREF b = ColorToColorRef(bottom);
    // Fourteen steps: with a height of 28, band e starts 2e pixels down and takes the colour e
    // fourteenths of the way from top to bottom.
    const double steps = kBands - 1;
    const double h = rect->Bottom - rect->Top;
    const double stepR = (GetRValue(b) - GetRValue(a)) / steps;
    const double stepG = (GetGValue(b) - GetGValue(a)) / steps;
    const double stepB = (GetBValue(b) - GetBValue(a)) / steps;
    for (int e = 0; e < static_cast<int>(kBands); ++e) {
        const TColor color = static_cast<TColor>(RGB(static_cast<int>(GetRValue(a) + e * stepR),
                                                     static_cast<int>(GetGValue(a) + e * stepG),
                                                     static_cast<int>(GetBValue(a) + e * stepB)));
        const int bandTop = static_cast<int>(rect->Top + e * h / steps);
        // Clamping to Bottom stops rounding from painting below the rectangle.
        const int bandBottom = std::min(rect->Bottom, static_cast<int>(rect->Top + (e + 1) * h / steps));
        fillSolidRectXY(hdc, rect->Left, bandTop, rect->Right, bandBottom, color);
    }
}

void fillGradient2(TCanvas* canvas, const TRect* rect, TColor top, TColor middle, TColor end) {
    if (!canvas || !rect) return;
    // Integer midpoint: Top 0 and Bottom 21 give m = 10, so the upper half covers rows 0 to 10 and
    // the lower half rows 10 to 21.
    const int m = (rect->Top + rect->Bottom) / 2;
    const TRect upper(rect->Left, rect->Top, rect->Right, m);
    const TRect lower(rect->Left, m, rect->Right, rect->Bottom);
    fillGradient(canvas->Handle, &upper, top, end);
    fillGradient(canvas->Handle, &lower, middle, end);
}
