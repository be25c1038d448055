#pragma once
// TScrollBarModel: one scroll bar's range, page, position and geometry (arrow buttons, track,
// thumb), its painting and hit testing. Every scroll bar of the framework is one: the scroll bar
// control and the standard scroll bars of framed controls (memo, list box, list view, grids).
#include "platform/graphics/canvas.h"
#include "platform/win/messages.h"

constexpr int kScrollBarSize = 17;

enum class TScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct TScrollBarModel {
    bool Vertical = true;
    int Min = 0;
    int Max = 100;
    int PageSize = 0;
    int Position = 0;

    // The largest position the thumb can reach (Max - PageSize + 1 with a page, else Max).
    int MaxPosition() const;
    // Keeps Position within Min..MaxPosition; true when it changed.
    bool Clamp();
    // The thumb inside the bar's rectangle (empty when there is no room or nothing to scroll).
    TRect ThumbRect(const TRect& bar) const;
    TScrollPart HitTest(const TRect& bar, const TPoint& p) const;
    // The position for a thumb whose leading edge is at this pixel along the bar.
    int PositionAtThumbPixel(const TRect& bar, int pixel) const;
    void Paint(TCanvas* canvas, const TRect& bar, bool enabled, TScrollPart pressed = TScrollPart::None) const;
    // The code and new position for a press on a part (line and page steps; page = PageSize or 1/10).
    int StepFor(TScrollPart part, WORD& code) const;

private:
    void Track(const TRect& bar, int& start, int& length) const;
    int ThumbLength(int track) const;
};

// Drag state of a scroll bar the mouse is working on.
struct TScrollTracking {
    TScrollPart Part = TScrollPart::None;
    int GrabOffset = 0;  // pointer distance from the thumb's leading edge
    bool Active() const { return Part != TScrollPart::None; }
};
