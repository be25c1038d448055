/*
 * Lays out and paints one grid scroll bar. Track splits the bar into two arrow buttons and the
 * track between them. ThumbLength sizes the thumb in proportion to Page over Max + Page, and
 * ThumbRect places it according to Pos. HitTest and PosAtThumbPixel map pixels back to parts and
 * positions through the same track and thumb, so painting, hit testing and dragging agree.
 * Products of positions and pixels are computed in 64 bits.
 */
#include "platform/vcl/grids/grid_scroll_bar.h"

#include <algorithm>
#include <vector>

#include "platform/graphics/canvas.h"

namespace {

// Shortest thumb in pixels; a track shorter than this shows no thumb at all.
constexpr int MinThumb = 8;

// Picks the start or end coordinate of r along the bar's direction.
int Along(const TRect& r, bool vertical, bool start) {
    if (vertical) return start ? r.Top : r.Bottom;
    return start ? r.Left : r.Right;
}

}  // namespace

void TGridScrollBar::Track(const TRect& bar, int& start, int& length) const {
    const int thickness = Vertical ? bar.Width() : bar.Height();
    const int a = Along(bar, Vertical, true), b = Along(bar, Vertical, false);
    // Buttons are square, but shrink to half the bar when it is short: a 17-wide vertical bar 30
    // high gets buttons of 15 and a track of 0.
    const int button = std::min(thickness, (b - a) / 2);
    start = a + button;
    length = std::max(0, b - a - 2 * button);
}

int TGridScrollBar::ThumbLength(int track) const {
    // Nothing to scroll: the thumb fills the track.
    if (Max <= 0) return track;
    // Example: track 200, Page 10, Max 90 gives 200 * 10 / 100 = 20. A Page below 1 counts as 1.
    const long long len = static_cast<long long>(track) * std::max(Page, 1) / (static_cast<long long>(Max) + std::max(Page, 1));
    return static_cast<int>(std::clamp<long long>(len, std::min(MinThumb, track), track));
}

TRect TGridScrollBar::ThumbRect(const TRect& bar) const {
    int start = 0, length = 0;
    Track(bar, start, length);
    const int thumb = ThumbLength(length);
    // No thumb when the track is under MinThumb or there is nothing to scroll; HitTest and Paint
    // then leave it out.
    if (length < MinThumb || Max <= 0) return TRect();
    // Pos is clamped to 0..Max and mapped linearly onto the room the thumb leaves: track 200,
    // thumb 20, Pos 45, Max 90 gives offset 90.
    const int offset = static_cast<int>(static_cast<long long>(length - thumb) * std::clamp(Pos, 0, Max) / Max);
    if (Vertical) return TRect(bar.Left, start + offset, bar.Right, start + offset + thumb);
    return TRect(start + offset, bar.Top, start + offset + thumb, bar.Bottom);
}

TScrollBarPart TGridScrollBar::HitTest(const TRect& bar, const TPoint& p) const {
    if (!bar.Contains(p)) return sbpNone;
    int start = 0, length = 0;
    Track(bar, start, length);
    const int v = Vertical ? p.Y : p.X;
    if (v < start) return sbpLineUp;
    if (v >= start + length) return sbpLineDown;
    const TRect thumb = ThumbRect(bar);
    // Inside the track but with no thumb, there is no paging either.
    if (thumb.IsEmpty()) return sbpNone;
    if (v < Along(thumb, Vertical, true)) return sbpPageUp;
    if (v >= Along(thumb, Vertical, false)) return sbpPageDown;
    return sbpThumb;
}

int TGridScrollBar::PosAtThumbPixel(const TRect& bar, int pixel) const {
    int start = 0, length = 0;
    Track(bar, start, length);
    const int room = length - ThumbLength(length);
    // When the thumb cannot move, the position stays as it is.
    if (room <= 0 || Max <= 0) return Pos;
    // Rounds to the nearest position: track start 17, room 180, Max 90, pixel 107 gives (90 * 90 +
    // 90) / 180 = 45.
    const long long pos = (static_cast<long long>(pixel - start) * Max + room / 2) / room;
    return static_cast<int>(std::clamp<long long>(pos, 0, Max));
}

void TGridScrollBar::Paint(TCanvas* canvas, const TRect& bar, bool enabled) const {
    canvas->Brush->Color = static_cast<TColor>(0xF0F0F0);
    canvas->FillRect(bar);
    int start = 0, length = 0;
    Track(bar, start, length);
    // Arrows are grey when the bar is disabled or has nothing to scroll.
    const TColor arrow = enabled && Max > 0 ? clBlack : clGray;
    // The two arrow buttons with a small triangle each.
    for (int end = 0; end < 2; ++end) {
        TRect b = bar;
        if (Vertical) {
            // The buttons are the parts of the bar before start and after start + length.
            if (end == 0) b.Bottom = start; else b.Top = start + length;
        } else {
            if (end == 0) b.Right = start; else b.Left = start + length;
        }
        if (b.IsEmpty()) continue;
        canvas->Brush->Color = clBtnFace;
        canvas->FillRect(b);
        const int cx = (b.Left + b.Right) / 2, cy = (b.Top + b.Bottom) / 2;
        std::vector<TPoint> tri;
        // d flips the triangle, so the first button points up or left and the second down or
        // right.
        const int d = end == 0 ? -1 : 1;
        if (Vertical)
            tri = {TPoint(cx - 4, cy - 2 * d), TPoint(cx + 4, cy - 2 * d), TPoint(cx, cy + 2 * d)};
        else
            tri = {TPoint(cx - 2 * d, cy - 4), TPoint(cx - 2 * d, cy + 4), TPoint(cx + 2 * d, cy)};
        canvas->Brush->Color = arrow;
        canvas->Pen->Color = arrow;
        canvas->Polygon(tri);
    }
    const TRect thumb = ThumbRect(bar);
    // The thumb is drawn only when the bar is enabled, inset by one pixel on each side.
    if (enabled && !thumb.IsEmpty()) {
        canvas->Brush->Color = static_cast<TColor>(0xCDCDCD);
        canvas->FillRect(TRect(thumb.Left + 1, thumb.Top + 1, thumb.Right - 1, thumb.Bottom - 1));
    }
}
