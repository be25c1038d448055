#pragma once
// TGridScrollBar: one scroll bar of a grid, in cell units (position 0 = the first scrollable cell
// at the top or left). It lives in the grid's non-client area next to the client; this class
// knows its parts, its thumb and how it looks, the grid does the scrolling.
#include "platform/graphics/types.h"

class TCanvas;

constexpr int GridScrollBarSize = 17;

enum TScrollBarPart { sbpNone, sbpLineUp, sbpPageUp, sbpThumb, sbpPageDown, sbpLineDown };

struct TGridScrollBar {
    bool Vertical = true;
    bool Visible = false;
    int Max = 0;   // the last position
    int Page = 1;  // cells in one page
    int Pos = 0;

    // The thumb inside the bar's rectangle (empty when the bar has no room for one).
    TRect ThumbRect(const TRect& bar) const;
    TScrollBarPart HitTest(const TRect& bar, const TPoint& p) const;
    // The position for a thumb whose leading edge is at pixel (along the bar, bar coordinates).
    int PosAtThumbPixel(const TRect& bar, int pixel) const;
    void Paint(TCanvas* canvas, const TRect& bar, bool enabled) const;

private:
    // Start and length of the track between the two arrow buttons, along the bar.
    void Track(const TRect& bar, int& start, int& length) const;
    int ThumbLength(int track) const;
};
