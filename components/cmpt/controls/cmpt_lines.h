#pragma once
// Fills and one-pixel lines of the library's drawing. Fills and lines are opaque text-background
// fills (SetBkColor and ExtTextOutW with ETO_OPAQUE), so no pen or brush is made per call.
// Colours are converted with ColorToRGB; rectangles are half-open (right and bottom excluded).
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/gdi.h"

class VO_Colors;

void fillSolidRectOnCanvas(TCanvas* canvas, const TRect* rect, TColor color);
void fillSolidRect(HDC hdc, const TRect* rect, TColor color);
void fillSolidRectXY(HDC hdc, int left, int top, int right, int bottom, TColor color);
// Fills (x1, y, x2, y + 1).
void drawHLine(HDC hdc, int x1, int y, int x2, TColor color);
// Fills (x, y1, x + 1, y2).
void drawVLine(HDC hdc, int x, int y1, int y2, TColor color);
void drawHLineOnCanvas(TCanvas* canvas, int x1, int y, int x2, TColor color);
void drawVLineOnCanvas(TCanvas* canvas, int x, int y1, int y2, TColor color);
// A one-pixel frame inside the rectangle.
void drawRectOutline(HDC hdc, const TRect* rect, TColor color);
// A diamond of "radius" r around (cx, cy), with the current pen and brush.
void drawDiamond(HDC hdc, int cx, int cy, int r);
// A filled triangle with its tip at (x2, y2), pointing along the line from (x1, y1); size / 3 long
// and size / 3 wide, with the current pen and brush. Nothing for a line of no length.
void drawArrowHead(HDC hdc, int x1, int y1, int x2, int y2, int size);
// Raised: top and left in HeaderBorderHi, bottom and right in HeaderBorderLo. Flat: only the
// bottom line (one pixel longer) and the right line, in LineColor.
void drawBorder3D(HDC hdc, const TRect* rect, const VO_Colors* colors, bool raised);
