#pragma once
// The library's vertical gradients: 15 bands of the same height whatever the rectangle's height
// (the last band starts at the bottom edge, so the bottom colour is approached, not reached).
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/gdi.h"

// From top to bottom; equal colours (as stored) give one solid fill.
void fillGradient(HDC hdc, const TRect* rect, TColor top, TColor bottom);
// The two-part "glass" gradient of selected and focused cells and chart bars: the upper half from
// top to end, the lower half from middle to end.
void fillGradient2(TCanvas* canvas, const TRect* rect, TColor top, TColor middle, TColor end);
