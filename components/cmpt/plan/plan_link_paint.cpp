// Painting of links: unselected ones first, then the selected ones; each along its route (see
// plan_link_route.h) with its marks, arrow head, dotted remainder, double line and, when selected,
// the clickable link image.
#include <algorithm>

#include "components/cmpt/controls/cmpt_drawing.h"
#include "components/cmpt/plan/plan_link_route.h"
#include "components/cmpt/plan/vo_plan.h"

namespace VO {

// Selected links are painted in a second pass so they lie over unselected ones.
void TPlan::paintLinks(TCanvas* c) {
    for (const bool selectedPass : {false, true})
        for (TLink* l : links.items)
            if (l->selected == selectedPass) paintLink(c, *l);
}

void TPlan::paintLink(TCanvas* c, TLink& link) {
    const TLinkEnd& a = link.first;
    const TLinkEnd& b = link.second;
    // A link is skipped when an end's row is -1 or when both ends lie above, below, before or
    // after the visible rows and days.
    if ((a.row < rows.first && b.row < rows.first) || a.row == -1) return;
    if ((a.row > rows.last && b.row > rows.last) || b.row == -1) return;
    if ((a.day < days.first && b.day < days.first) || (a.day > days.last && b.day > days.last)) return;
    const int half = rows.usedRowHeight() / 2;
    TLinkRouteInput in;
    // p0 sits one pixel left of the first end's day, at the middle of its row. p1 sits at that day
    // plus lag, on the second end's row. xs is the second end's own day; when it differs from p1
    // the gap is drawn dotted from p1.
    in.p0 = TPoint(x(a.day) - 1, y(a.row) + half);
    in.p1 = TPoint(x(int64_t{a.day} + link.lag) - 1, y(b.row) + half);
    in.xs = x(b.day);
    in.firstType = a.type;
    in.secondType = b.type;
    in.lag = link.lag;
    in.up = b.row < a.row;
    in.parallelRow = link.parallel && a.row == b.row;
    in.rowHeight = rows.usedRowHeight();
    in.textTop = rows.textTop;
    const TLinkRoute route = route_link(in);

    const TColor color = link.drawColor(*colors_);
    c->Pen->Style = psSolid;
    c->Pen->Color = color;
    c->Pen->Width = link.penWidth();
    c->Brush->Color = color;
    if (route.tick) fillSolidRect(c, &route.tickRect, color);
    // The marks are painted right after the line reaches vertex marksAt, and they leave the pen at
    // that vertex, so the next LineTo continues from it.
    for (size_t i = 0; i < route.path.size(); ++i) {
        if (i == 0) c->MoveTo(route.path[0].X, route.path[0].Y);
        else c->LineTo(route.path[i].X, route.path[i].Y);
        if (static_cast<int>(i) == route.marksAt) paintNonWorkingMarks(c, link, route.path[i]);
    }
    c->Pen->Width = 1;
    drawArrowHead(c, route.arrowFrom.X, route.arrowFrom.Y, route.arrowTo.X, route.arrowTo.Y, 20);
    if (route.dotted) {
        c->Pen->Style = psDot;
        c->Brush->Style = bsClear;
        c->MoveTo(in.p1.X, in.p1.Y);
        c->LineTo(route.dottedTo.X, route.dottedTo.Y);
        c->Pen->Style = psSolid;
        c->Brush->Style = bsSolid;
    }
    // The double line uses the shared dotted pens selected directly into the device context, and
    // the previous object is restored afterwards.
    if (route.doubleLine) {
        c->RealizeAll();
        const Static& shared = Static::get();
        HGDIOBJ old = SelectObject(c, link.selected ? shared.dotted_orange_pen : shared.dotted_gray_pen);
        for (const int ly : {route.doubleY1, route.doubleY2}) {
            MoveToEx(c, in.p0.X, ly, nullptr);
            LineTo(c, in.p1.X, ly);
        }
        SelectObject(c, old);
    }
    if (link.selected && images_) paintLinkImage(c, link);
}

// Emulates a dotted pen on an opaque background: the gaps take the brush's colour.
void TPlan::paintNonWorkingMarks(TCanvas* c, const TLink& link, TPoint at) {
    // Marks appear only at scale 1. They cover the days between the first end's day and that day
    // plus lag, taken in either order.
    if (!link.markNonWorking || days.scale != 1) return;
    const int64_t d0 = link.first.day, d1 = int64_t{link.first.day} + link.lag;
    const std::vector<TDaySpan> marks = non_working_marks(std::min(d0, d1), std::max(d0, d1), days.first, days.last,
                                                          [this](int64_t day) { return isWorkingDay(day); });
    const TColor gap = shadeColor(colors_->GradientHi, 5);
    const TColor color = link.drawColor(*colors_);
    c->Pen->Width = 1;
    c->Pen->Style = psDot;
    for (const TDaySpan& m : marks) {
        const int x1 = x(m.first) + 1, x2 = x(m.end) - 1;
        // A selected link gets a second line one pixel higher.
        for (int line = 0; line < (link.selected ? 2 : 1); ++line) {
            const int ly = at.Y - line;
            fillSolidRectXY(c, x1, ly, x2, ly + 1, gap);
            c->MoveTo(x1, ly);
            c->LineTo(x2, ly);
        }
    }
    // The solid pen, the brush, the pen width and the position at the vertex are restored so
    // paintLink's path carries on unchanged.
    c->Pen->Style = psSolid;
    c->Brush->Style = bsSolid;
    c->Brush->Color = color;
    c->MoveTo(at.X, at.Y);
    c->Pen->Width = link.penWidth();
}

// When the current row is the second end's row the image goes at the first end, otherwise at the
// second. Its rectangle is recorded in linkButtons with the link.
void TPlan::paintLinkImage(TCanvas* c, TLink& link) {
    const bool atFirst = currentRow && currentRow->index == link.second.row;
    const TLinkEnd& end = atFirst ? link.first : link.second;
    const int w = images_->Width, h = images_->Height;
    const int dx = x(end.day), dy = y(end.row);
    TRect r(dx, dy, dx + w, dy + h);
    // A start end puts the image left of the day by its width plus 6. It is lowered further unless
    // the link runs backward by exactly its lag.
    if (end.type == ltStart) {
        const bool backAtLag =
            link.first.day >= link.second.day && int64_t{link.second.day} - link.first.day == link.lag;
        r.Offset(-w - 6, backAtLag ? 4 : h / 2 + 8);
    } else {
        r.Offset(4, link.second.day < link.first.day ? h / 2 + 8 : 4);
    }
    images_->Draw(c, r.Left, r.Top, imageIndexes_[0]);
    linkButtons.add(&link, r);
}

}  // namespace VO
