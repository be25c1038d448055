/*
 * Works out a scroll bar's layout from Min, Max, PageSize, Position and Vertical. It splits the
 * bar into two end buttons and a track, sizes and places the thumb in proportion, maps points back
 * to parts and thumb pixels back to positions, and picks the step for each part. Paint, HitTest
 * and PositionAtThumbPixel all go through Track and ThumbLength, so what is drawn and what is hit
 * stay in step.
 */
#include "platform/vcl/scroll_bar_model.h"

#include <algorithm>

#include "platform/vcl/stdctrls/std_draw.h"

int TScrollBarModel::MaxPosition() const {
    // For example, Min 0, Max 99 and PageSize 10 give 90. The result is never below Min.
    int m = PageSize > 0 ? Max - PageSize + 1 : Max;
    return std::max(Min, m);
}

// Returns whether Position had to move into Min..MaxPosition.
bool TScrollBarModel::Clamp() {
    int p = std::clamp(Position, Min, MaxPosition());
    bool changed = p != Position;
    Position = p;
    return changed;
}

void TScrollBarModel::Track(const TRect& bar, int& start, int& length) const {
    int along = Vertical ? bar.Height() : bar.Width();
    int across = Vertical ? bar.Width() : bar.Height();
    // Each button is as long as the bar is thick, but at most half its length. A 17 by 100
    // vertical bar gives buttons of 17 and a track from 17 that is 66 long; a bar 20 long gives
    // buttons of 10 and a track of length 0.
    int button = std::min(across, along / 2);
    start = button;
    length = std::max(0, along - 2 * button);
}

int TScrollBarModel::ThumbLength(int track) const {
    int range = Max - Min + 1;
    if (range <= 0) return track;
    // For example, track 66, PageSize 10 and range 100 give 6, which the clamp raises to 8.
    // Without PageSize the thumb is an eighth of the track. The minimum of 8 applies only when the
    // track is at least that long.
    int len = PageSize > 0 ? static_cast<int>(static_cast<long long>(track) * PageSize / range) : track / 8;
    return std::clamp(len, std::min(8, track), track);
}

TRect TScrollBarModel::ThumbRect(const TRect& bar) const {
    int start = 0, length = 0;
    Track(bar, start, length);
    int span = MaxPosition() - Min;
    // There is no thumb when there is nothing to scroll or the track is shorter than 8.
    if (span <= 0 || length < 8) return TRect();
    int thumb = ThumbLength(length);
    // The offset is the free room scaled by the position's share of the span, computed in long
    // long to avoid overflow. For example, length 66, thumb 8, Position 45 and span 90 give
    // 58*45/90 = 29.
    int offset = static_cast<int>(static_cast<long long>(length - thumb) * (Position - Min) / span);
    int a = start + offset;
    return Vertical ? TRect(bar.Left, bar.Top + a, bar.Right, bar.Top + a + thumb)
                    : TRect(bar.Left + a, bar.Top, bar.Left + a + thumb, bar.Bottom);
}

TScrollPart TScrollBarModel::HitTest(const TRect& bar, const TPoint& p) const {
    if (!bar.Contains(p)) return TScrollPart::None;
    int start = 0, length = 0;
    Track(bar, start, length);
    int along = Vertical ? p.Y - bar.Top : p.X - bar.Left;
    if (along < start) return TScrollPart::LineUp;
    if (along >= start + length) return TScrollPart::LineDown;
    TRect t = ThumbRect(bar);
    // A point inside the track falls in no part when the thumb is not shown.
    if (t.IsEmpty()) return TScrollPart::None;
    if (t.Contains(p)) return TScrollPart::Thumb;
    int thumbStart = Vertical ? t.Top - bar.Top : t.Left - bar.Left;
    return along < thumbStart ? TScrollPart::PageUp : TScrollPart::PageDown;
}

int TScrollBarModel::PositionAtThumbPixel(const TRect& bar, int pixel) const {
    int start = 0, length = 0;
    Track(bar, start, length);
    int thumb = ThumbLength(length);
    int room = length - thumb;
    int span = MaxPosition() - Min;
    if (room <= 0 || span <= 0) return Min;
    // pixel is where the thumb's leading edge should go. Adding room/2 rounds to the nearest
    // position: start 17, room 58, span 90 and pixel 46 give off 29, and (2610+29)/58 = 45.
    int off = std::clamp(pixel - start, 0, room);
    return Min + static_cast<int>((static_cast<long long>(off) * span + room / 2) / room);
}

int TScrollBarModel::StepFor(TScrollPart part, WORD& code) const {
    // Without PageSize, a page is a tenth of the range but at least 1; Min 0 and Max 99 give 9.
    int page = PageSize > 0 ? PageSize : std::max(1, (Max - Min) / 10);
    switch (part) {
    // The returned target is not clamped here and can fall outside Min..MaxPosition.
    case TScrollPart::LineUp: code = SB_LINEUP; return Position - 1;
    case TScrollPart::LineDown: code = SB_LINEDOWN; return Position + 1;
    case TScrollPart::PageUp: code = SB_PAGEUP; return Position - page;
    case TScrollPart::PageDown: code = SB_PAGEDOWN; return Position + page;
    default: code = SB_ENDSCROLL; return Position;
    }
}

void TScrollBarModel::Paint(TCanvas* c, const TRect& bar, bool enabled, TScrollPart pressed) const {
    if (bar.IsEmpty()) return;
    int start = 0, length = 0;
    Track(bar, start, length);
    // When there is nothing to scroll, the arrows are drawn dimmed and the thumb is skipped.
    bool active = enabled && MaxPosition() > Min;
    // The track: between the face colour and the highlight, lighter than the thumb.
    TColor face = ColorToRGB(clBtnFace), light = ColorToRGB(clBtnHighlight);
    // Averages one byte channel of the two colours; for example, 240 and 255 give 247.
    auto mid = [&](int shift) { return (((face >> shift) & 0xFF) + ((light >> shift) & 0xFF)) / 2; };
    c->Brush->Style = bsSolid;
    c->Brush->Color = static_cast<TColor>(mid(0) | (mid(8) << 8) | (mid(16) << 16));
    c->FillRect(bar);
    TRect up = Vertical ? TRect(bar.Left, bar.Top, bar.Right, bar.Top + start)
                        : TRect(bar.Left, bar.Top, bar.Left + start, bar.Bottom);
    TRect down = Vertical ? TRect(bar.Left, bar.Top + start + length, bar.Right, bar.Bottom)
                          : TRect(bar.Left + start + length, bar.Top, bar.Right, bar.Bottom);
    // The buttons are painted over the track fill that was just drawn across the whole bar.
    for (int i = 0; i < 2; ++i) {
        TRect r = i == 0 ? up : down;
        if (r.IsEmpty()) continue;
        bool isPressed = pressed == (i == 0 ? TScrollPart::LineUp : TScrollPart::LineDown);
        TRect face = r;
        DrawButtonFace(c, face, isPressed, false);
        TArrowDirection dir = Vertical ? (i == 0 ? TArrowDirection::Up : TArrowDirection::Down)
                                       : (i == 0 ? TArrowDirection::Left : TArrowDirection::Right);
        DrawArrowGlyph(c, face, dir, active);
    }
    if (!active) return;
    TRect t = ThumbRect(bar);
    if (!t.IsEmpty()) DrawButtonFace(c, t, false, false);
}
