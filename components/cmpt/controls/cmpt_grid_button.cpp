/*
 * Paints the button of a grid's top-left header cell: the face gradient first, then the table
 * glyph in a black pen, then the raised border over the outer pixels, so each later step draws on
 * top of the earlier ones.
 */
#include "components/cmpt/controls/cmpt_grid_button.h"

#include "components/cmpt/controls/cmpt_gradient.h"
#include "components/cmpt/controls/cmpt_lines.h"
#include "components/cmpt/controls/vo_colors.h"

void drawGridGlyph(TCanvas* canvas, const TRect* rect, bool pressed) {
    if (!canvas || !rect) return;
    const int p = pressed ? 1 : 0;
    // Integer midpoint: Left 0 and Right 21 give cx 10, or 11 when pressed.
    const int cx = (rect->Left + rect->Right) / 2 + p;
    const int cy = (rect->Top + rect->Bottom) / 2 + p;
    auto stroke = [&](std::initializer_list<TPoint> points) {
        // The first point is read unchecked, so each call passes at least two points.
        auto it = points.begin();
        canvas->MoveTo(cx + it->X, cy + it->Y);
        for (++it; it != points.end(); ++it) canvas->LineTo(cx + it->X, cy + it->Y);
    };
    // The table's frame, its column and header lines, and the small arrow at the bottom right.
    stroke({{-2, 3}, {-5, 3}, {-5, -4}, {3, -4}, {3, 1}});
    stroke({{-1, -4}, {-1, 1}});
    stroke({{-5, -2}, {3, -2}});
    stroke({{0, 2}, {4, 2}, {2, 4}, {1, 3}, {3, 3}});
}

void drawGridButton(TCanvas* canvas, const TRect* rect, bool pressed, const VO_Colors* colors) {
    if (!canvas || !rect || !colors) return;
    if (pressed) fillGradient(canvas->Handle, rect, colors->GradientLo, colors->GradientHi);
    else fillGradient(canvas->Handle, rect, colors->GradientHi, colors->GradientLo);
    canvas->Pen->Color = clBlack;
    drawGridGlyph(canvas, rect, pressed);
    drawBorder3D(canvas->Handle, rect, colors, true);
    canvas->Pen->Color = clSilver;
}
