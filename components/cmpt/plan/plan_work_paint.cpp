// Painting of works: hatched summaries, milestones, bars (day by day on the day scale) with their
// start-limit and deadline marks, the selected work's handles and the pin.
#include <algorithm>

#include "components/cmpt/controls/cmpt_drawing.h"
#include "components/cmpt/grids/grid_cell_data.h"
#include "components/cmpt/plan/vo_plan.h"

namespace VO {

namespace {

// A rectangle with a hatch in one colour (pen and hatch), then the brush is solid again.
void hatch_rect(TCanvas* c, int left, int top, int right, int bottom, TBrushStyle hatch, TColor color) {
    c->Pen->Color = color;
    c->Pen->Width = 1;
    c->Brush->Color = color;
    c->Brush->Style = hatch;
    c->Rectangle(left, top, right, bottom);
    c->Brush->Style = bsSolid;
}

}  // namespace

// Works outside the visible day range are skipped. Summaries (kind 1) are drawn only when they
// span days, so a summary milestone draws nothing. Milestones become diamonds, and every other
// work is a bar with its limit marks.
void TPlan::paintWork(TCanvas* c, const TWork& work) {
    if (!workVisible(&work)) return;
    const TRect rect = workRect(&work, 0);
    if (work.kind == 1) {
        if (!work.isMilestone()) paintSummary(c, work, rect);
        return;
    }
    if (work.isMilestone()) {
        // The selection colours come first, then the fixed critical colours, then grey.
        if (&work == selectedWork) {
            c->Brush->Color = colors_->SelGradientMid;
            c->Pen->Color = colors_->FocusGradientMid;
        } else if (work.critical) {
            c->Brush->Color = 0x525EFF;
            c->Pen->Color = 0x1E2DFF;
        } else {
            c->Brush->Color = 0x808080;
            c->Pen->Color = 0x808080;
        }
        c->Pen->Width = 1;
        // The diamond is centred on the rectangle's left edge at mid height, and its size is a
        // third of the row height.
        drawDiamond(c, rect.Left, (rect.Top + rect.Bottom) / 2, rows.usedRowHeight() / 3);
        return;
    }
    paintBar(c, work, rect);
    paintLimits(c, work, rect);
}

void TPlan::paintSummary(TCanvas* c, const TWork& work, TRect rect) {
    // The rectangle is shrunk before building the outline.
    rect.Right -= 1;
    rect.Top += 3;
    rect.Bottom -= 6;
    const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
    // The outline is a flat top with a tooth at each end that dips 4 pixels below the bottom, 4
    // pixels in from the edge.
    const POINT pts[8] = {{l, t}, {r, t}, {r, b}, {r - 4, b + 4}, {r - 8, b}, {l + 8, b}, {l + 4, b + 4}, {l, b}};
    const bool noColor = work.color == GRID_NO_COLOR;
    // The hatch and pen use a darker shade of the work colour, darkened more when the work has no
    // colour.
    const TColor ink = shadeColor(work.color, noColor ? -45 : -40);
    c->Pen->Color = ink;
    c->Pen->Width = 1;
    c->Brush->Color = ink;
    c->Brush->Style = bsFDiagonal;
    c->RealizeAll();
    // With a hatched brush the gaps take the background: transparent for a colourless work,
    // otherwise a lighter shade of its colour.
    if (noColor) {
        c->SetBkMode(TRANSPARENT);
    } else {
        c->SetBkMode(OPAQUE);
        c->SetBkColor(shadeColor(work.color, 20));
    }
    Polygon(c, pts, 8);
    // The brush is made solid again so later fills are not hatched.
    c->Brush->Style = bsSolid;
}

void TPlan::paintBar(TCanvas* c, const TWork& work, const TRect& rect) {
    // The selected colour wins over the critical colour, which wins over the work's own colour.
    const TColor color = &work == selectedWork ? static_cast<TColor>(colors_->SelGradientMid)
                         : work.critical       ? static_cast<TColor>(0x525EFF)
                                               : work.color;
    // At day scale 1 each day is filled on its own so non-working days show lighter. Only visible
    // days plus one on each side are drawn. Example: work 5..20, first 10, last 15 gives days
    // 9..15.
    if (days.scale == 1) {
        const int64_t from = std::max<int64_t>(work.firstDay, int64_t{days.first} - 1);
        const int64_t to = std::min<int64_t>(work.lastDay, int64_t{days.last} + 1);
        for (int64_t i = from; i < to; ++i)
            fillSolidRectXY(c, x(i), rect.Top, x(i + 1), rect.Bottom, workDayColor(&work, i));
    } else {
        fillSolidRect(c, &rect, color);
    }
    // The outline is drawn in a shade 50 darker than the fill colour.
    drawRectOutline(c, &rect, shadeColor(color, -50));
}

void TPlan::paintLimits(TCanvas* c, const TWork& work, const TRect& rect) {
    if (images_) {
        const int w = images_->Width, h = images_->Height;
        const int top = (rect.Top + rect.Bottom - h) / 2;
        // Both limit marks use image slot 4.
        const int image = imageIndexes_[4];
        // The start-limit mark is centred in the cell of the day before the first allowed day. The
        // deadline mark is centred in the deadline day's own cell.
        if (work.startLimit != 0)
            images_->Draw(c, (x(int64_t{work.startLimit} - 1) + x(work.startLimit) - w) / 2, top, image);
        if (work.deadline != 0) images_->Draw(c, (x(work.deadline) + x(int64_t{work.deadline} + 1) - w) / 2, top, image);
    }
    // The part of the bar before startLimit is hatched. Example: firstDay 3, lastDay 10,
    // startLimit 6 hatches from x(3) - 1 to x(6).
    if (work.startLimit != 0 && work.firstDay < work.startLimit)
        hatch_rect(c, x(work.firstDay) - 1, rect.Top, x(std::min(work.lastDay, work.startLimit)), rect.Bottom,
                   bsFDiagonal, 0x0000FF);
    // The part from the deadline to the bar's end is hatched with the opposite diagonal. Example:
    // firstDay 3, lastDay 10, deadline 7 hatches from x(7) - 1 to x(10).
    if (work.deadline != 0 && work.deadline < work.lastDay)
        hatch_rect(c, x(std::max(work.deadline, work.firstDay)) - 1, rect.Top, x(work.lastDay), rect.Bottom,
                   bsBDiagonal, 0x0000FF);
}

void TPlan::paintHandles(TCanvas* c) {
    // selectedWork is used without a null check, so the caller must have a selected work. A work
    // with no row gets no handles.
    if (!selectedWork->row) return;
    const TRect r = workRect(selectedWork, 0);
    const int m = (r.Top + r.Bottom) / 2;
    if (selectedWork->isMilestone()) {
        // A milestone gets one 5-by-5 square at its anchor, and a bar gets one at each end.
        fillSolidRectXY(c, r.Left - 2, m - 2, r.Left + 3, m + 3, clBlack);
        return;
    }
    fillSolidRectXY(c, r.Left - 3, m - 2, r.Left + 2, m + 3, clBlack);
    fillSolidRectXY(c, r.Right - 2, m - 2, r.Right + 3, m + 3, clBlack);
}

void TPlan::paintPin(TCanvas* c) {
    // A pinDay of -1 means no pin.
    if (!pinShown || pinDay == -1 || !currentRow || !images_) return;
    // The image's bottom sits at the middle of the current row.
    images_->Draw(c, x(pinDay), yOfRow(currentRow) + rows.usedRowHeight() / 2 - images_->Height, imageIndexes_[1]);
}

}  // namespace VO
