// Days and rows to pixels and back, invalidation, sizing and the scroll messages. Positions are
// worked out in 64 bits (128 for a day's x) and only then limited, so far-away days and rows give
// the clamped edge, never an overflowed value.
#include <algorithm>
#include <climits>
#include <cmath>

#include "components/cmpt/controls/cmpt_lines.h"
#include "components/cmpt/controls/vo_colors.h"
#include "components/cmpt/plan/plan_dates.h"
#include "components/cmpt/plan/vo_plan.h"
#include "platform/graphics/bitmap.h"
#include "platform/vcl/window_functions.h"

namespace VO {

namespace {

template <class T>
int saturate(T v) {
    return static_cast<int>(std::clamp<T>(v, INT_MIN, INT_MAX));
}

}  // namespace

// The day's offset from days.first is scaled by usedDayWidth over usedStep and then shifted past
// the columns and the margin, all in 128 bits, because a 64-bit day offset times a width can
// overflow 64 bits. For example, with first 100, day 103, width 20, step 1, totalWidth 200 and
// margin 5 the result is 60 + 205 = 265. With clamp the result is held between one margin left of
// the day area and one margin past the client's right edge.
int TPlan::xOfDay(int64_t day, bool clamp) const {
    const int totalWidth = columns_->totalWidth;
    const __int128 v = static_cast<__int128>(day - days.first) * days.usedDayWidth() / days.usedStep() + totalWidth +
                       days.margin;
    if (clamp)
        return saturate(std::clamp<__int128>(v, int64_t{totalWidth} - days.margin, int64_t{clientWidth} + days.margin));
    return saturate(v);
}

// This inverts xOfDay with floor, so a pixel just left of days.first's edge maps to the day before
// instead of rounding toward it. For example, 1 pixel left at width 20 and step 1 gives -0.05,
// which floors to days.first - 1.
int TPlan::dayAt(int px) const {
    const double d = (static_cast<double>(px) - columns_->totalWidth - days.margin) * days.usedStep() /
                     days.usedDayWidth();
    return saturate(static_cast<int64_t>(std::floor(d)) + days.first);
}

int TPlan::yOfRow(const TRow* row) const {
    return saturate((int64_t{row->index} - rows.first) * rows.usedRowHeight() + columns_->headerHeight);
}

// Unlike yOfRow this takes a bare index and clamps to 10 pixels above the header's bottom and 10
// below the client, so link lines to far rows end just outside the visible area.
int TPlan::y(int64_t index) const {
    const int64_t hh = columns_->headerHeight;
    const int64_t v = hh + (index - rows.first) * rows.usedRowHeight();
    return saturate(std::clamp<int64_t>(v, hh - 10, int64_t{clientHeight} + 10));
}

int TPlan::rowIndexAt(int py) const {
    return saturate(floor_div(int64_t{py} - columns_->headerHeight, rows.usedRowHeight()) + rows.first);
}

// Pixels in the header give an index before rows.first, and pixels past the last row give an index
// of count or more; both return nullptr.
TRow* TPlan::rowAt(int py) const {
    const int i = rowIndexAt(py);
    return i >= rows.first && i < rows.count() ? rows[static_cast<size_t>(i)] : nullptr;
}

// Both edges are inclusive, so a boundary pixel matches the earlier visible column in item order.
// Hidden columns are skipped.
TColumn* TPlan::columnAt(int px) const {
    if (px > columns_->totalWidth) return nullptr;
    for (int i = 0; i < columns_->Count(); ++i) {
        TColumn* c = columns_->Items(i);
        if (c->GetVisible() && c->left <= px && px <= c->left + c->GetWidth()) return c;
    }
    return nullptr;
}

// The row is passed to fn before the check, so the first row whose top reaches the client's bottom
// is still visited and the walk stops after it.
void TPlan::forEachVisibleRow(const std::function<void(TRow*)>& fn) {
    for (int i = std::max(0, rows.first); i < rows.count(); ++i) {
        TRow* row = rows[static_cast<size_t>(i)];
        fn(row);
        if (yOfRow(row) >= clientHeight) break;
    }
}

// The area is invalidated without erasing, and nothing happens while no window handle exists.
void TPlan::invalidateRect(int l, int t, int r, int b) {
    if (!HandleAllocated()) return;
    const TRect rect(l, t, r, b);
    InvalidateRect(GetHandle(), &rect, FALSE);
}

void TPlan::invalidateColumnsArea() {
    dirty = true;
    invalidateRect(0, 0, columns_->totalWidth, clientHeight);
}

void TPlan::invalidateDaysArea() {
    dirty = true;
    invalidateRect(columns_->totalWidth, 0, clientWidth, clientHeight);
}

// The bounding box of the two points grows by 5 pixels on each side, so line ends and arrow heads
// are included.
void TPlan::invalidateSpan(TPoint p, TPoint q) {
    invalidateRect(std::min(p.X, q.X) - 5, std::min(p.Y, q.Y) - 5, std::max(p.X, q.X) + 5, std::max(p.Y, q.Y) + 5);
}

void TPlan::invalidateAround(TPoint p, int r) { invalidateRect(p.X - r, p.Y - r, p.X + r, p.Y + r); }

// The band starts one pixel above the row's top to take in the line drawn there.
void TPlan::invalidateRowBand(const TRow* row) {
    const int top = yOfRow(row);
    invalidateRect(0, top - 1, clientWidth, top + rows.usedRowHeight());
}

void TPlan::invalidateRowDays(const TRow* row) {
    const int top = yOfRow(row);
    invalidateRect(columns_->totalWidth, top, clientWidth, top + rows.usedRowHeight());
}

void TPlan::invalidateWork(const TWork* work) {
    if (!work || !work->row) return;
    const int i = work->row->index;
    if (i >= rows.first && i <= rows.last && workVisible(work)) invalidateDaysArea();
}

// The offscreen bitmap only grows, so shrinking the control keeps the larger bitmap. rows and days
// are updated from the new client size before the base class runs.
void TPlan::Resize() {
    clientWidth = GetClientWidth();
    clientHeight = GetClientHeight();
    if (offscreen->GetWidth() < clientWidth || offscreen->GetHeight() < clientHeight)
        offscreen->SetSize(std::max(offscreen->GetWidth(), clientWidth), std::max(offscreen->GetHeight(), clientHeight));
    rows.update();
    days.update();
    TFramedControl::Resize();
}

void TPlan::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_HSCROLL: days.scroll(ScrollTrackPos(SB_HORZ, Message.WParam), Message.WParamLo()); return;
    case WM_VSCROLL:
        // An open editor closes with its value first; when the application refuses the value the
        // rows stay where they are.
        if (endEdit(true)) rows.scroll(ScrollTrackPos(SB_VERT, Message.WParam), Message.WParamLo());
        return;
    // The high word holds the signed wheel delta, so it is cast to int16_t to keep scrolling up
    // negative.
    case WM_MOUSEWHEEL: mouseWheel(static_cast<int16_t>(Message.WParamHi())); return;
    // Reporting the background as erased avoids a flicker before the offscreen copy is painted.
    // The dialog code keeps arrows, Tab and characters from being taken by the form.
    case WM_ERASEBKGND: Message.Result = 1; return;
    case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS; return;
    case WM_KILLFOCUS:
    case WM_MOUSELEAVE: hideHint(); break;
    default: break;
    }
    TFramedControl::WndProc(Message);
}

// A one-pixel frame is drawn with the dark colour on the top and left and the light colour on the
// bottom and right.
void TPlan::WMNCPaint(TMessage& Message) {
    TFramedControl::WMNCPaint(Message);
    TCanvas* dc = WindowCanvas();
    const int w = GetWidth(), h = GetHeight();
    drawHLine(dc, 0, 0, w, colors_->BorderLo);
    drawHLine(dc, 0, h - 1, w, colors_->BorderHi);
    drawVLine(dc, 0, 0, h, colors_->BorderLo);
    drawVLine(dc, w - 1, 0, h, colors_->BorderHi);
}

}  // namespace VO
