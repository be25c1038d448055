/*
 * Drawing helpers over a raw device context. Every fill and line ends in fillSolidRect; the canvas
 * and coordinate variants only unwrap their arguments, and drawRectOutline and drawBorder3D are
 * built from the one-pixel lines. drawDiamond and drawArrowHead use Polygon instead, so they
 * depend on the pen and brush the caller has selected.
 */
#include "components/cmpt/controls/cmpt_lines.h"

#include <cmath>

#include "components/cmpt/controls/vo_colors.h"

void fillSolidRect(HDC hdc, const TRect* rect, TColor color) {
    if (!hdc || !rect) return;
    // The background colour stays set on the device context after the call; a null context or
    // rectangle draws nothing.
    SetBkColor(hdc, ColorToColorRef(color));
    ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void fillSolidRectOnCanvas(TCanvas* canvas, const TRect* rect, TColor color) {
    if (canvas) fillSolidRect(canvas->Handle, rect, color);
}

void fillSolidRectXY(HDC hdc, int left, int top, int right, int bottom, TColor color) {
    const TRect r(left, top, right, bottom);
    fillSolidRect(hdc, &r, color);
}

void drawHLine(HDC hdc, int x1, int y, int x2, TColor color) { fillSolidRectXY(hdc, x1, y, x2, y + 1, color); }

void drawVLine(HDC hdc, int x, int y1, int y2, TColor color) { fillSolidRectXY(hdc, x, y1, x + 1, y2, color); }

void drawHLineOnCanvas(TCanvas* canvas, int x1, int y, int x2, TColor color) {
    if (canvas) drawHLine(canvas->Handle, x1, y, x2, color);
}

void drawVLineOnCanvas(TCanvas* canvas, int x, int y1, int y2, TColor color) {
    if (canvas) drawVLine(canvas->Handle, x, y1, y2, color);
}

void drawRectOutline(HDC hdc, const TRect* rect, TColor color) {
    if (!rect) return;
    const TRect& r = *rect;
    drawHLine(hdc, r.Left, r.Top, r.Right, color);
    // Corners are painted twice; for (0, 0, 10, 5) the lines are rows 0 and 4 and columns 0 and 9.
    drawHLine(hdc, r.Left, r.Bottom - 1, r.Right, color);
    drawVLine(hdc, r.Left, r.Top, r.Bottom, color);
    drawVLine(hdc, r.Right - 1, r.Top, r.Bottom, color);
}

void drawDiamond(HDC hdc, int cx, int cy, int r) {
    const POINT points[4] = {POINT(cx - r, cy), POINT(cx, cy - r), POINT(cx + r, cy), POINT(cx, cy + r)};
    Polygon(hdc, points, 4);
}

void drawArrowHead(HDC hdc, int x1, int y1, int x2, int y2, int size) {
    if (x1 == x2 && y1 == y2) return;
    const double len = std::sqrt(double(x2 - x1) * (x2 - x1) + double(y2 - y1) * (y2 - y1));
    // From the tip back toward the start, size long.
    const double ux = size * (x1 - x2) / len;
    const double uy = size * (y1 - y2) / len;
    const POINT points[3] = {
        POINT(static_cast<int>(x2 + (ux - 0.5 * uy) / 3), static_cast<int>(y2 + (uy + 0.5 * ux) / 3)),
        POINT(x2, y2),
        POINT(static_cast<int>(x2 + (ux + 0.5 * uy) / 3), static_cast<int>(y2 + (uy - 0.5 * ux) / 3)),
    };
    Polygon(hdc, points, 3);
}

void drawBorder3D(HDC hdc, const TRect* rect, const VO_Colors* colors, bool raised) {
    if (!rect || !colors) return;
    const TRect& r = *rect;
    if (raised) {
        drawHLine(hdc, r.Left, r.Top, r.Right, colors->HeaderBorderHi);
        drawVLine(hdc, r.Left, r.Top, r.Bottom, colors->HeaderBorderHi);
        // Drawn after the light lines, so the bottom-left and top-right corner pixels end in
        // HeaderBorderLo.
        drawHLine(hdc, r.Left, r.Bottom - 1, r.Right, colors->HeaderBorderLo);
        drawVLine(hdc, r.Right - 1, r.Top, r.Bottom, colors->HeaderBorderLo);
    } else {
        drawHLine(hdc, r.Left, r.Bottom - 1, r.Right + 1, colors->LineColor);
        drawVLine(hdc, r.Right - 1, r.Top, r.Bottom, colors->LineColor);
    }
}
