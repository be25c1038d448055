// What a drag draws over the copied picture: the rubber band of a link (with a square where it
// snapped to a work's end), the outline and day offset of a moved work, the line of a column
// resize (dotted) and of a column drop (thick).
#include "components/cmpt/controls/cmpt_lines.h"
#include "components/cmpt/plan/plan_clip_rect.h"
#include "components/cmpt/plan/vo_plan.h"

namespace VO {

void TPlan::paintDragFeedback(TCanvas* c) {
    const int totalWidth = columns_->totalWidth, hh = columns_->headerHeight;
    const int rh = rows.usedRowHeight();
    c->Pen->Style = psSolid;
    c->Pen->Width = 1;
    c->Pen->Color = clBlack;
    c->Brush->Style = bsSolid;
    c->Brush->Color = clBlack;
    switch (mouseState) {
    case msLinkDrag: {
        TClipRect clip(c, totalWidth, hh, clientWidth, clientHeight);
        const TPoint from(x(linkStartDay), y(linkStartRow) + rh / 2);
        const TPoint to(x(linkDay), y(linkRow) + rh / 2);
        if (from == to) break;
        c->MoveTo(from.X, from.Y);
        c->LineTo(from.X, to.Y);
        c->LineTo(to.X, to.Y);
        drawArrowHead(c, from.X, from.X == to.X ? from.Y : to.Y, to.X, to.Y, 20);
        if (linkSnapped) fillSolidRectXY(c, to.X - 4, to.Y - 3, to.X + 3, to.Y + 4, clBlack);
        break;
    }
    case msWorkMove: {
        if (moveOffset == 0 || !selectedWork) break;
        TClipRect clip(c, totalWidth, hh, clientWidth, clientHeight);
        c->Brush->Style = bsClear;
        TRect r = workRect(selectedWork, moveOffset);
        if (selectedWork->isMilestone()) {
            drawDiamond(c, r.Left, (r.Top + r.Bottom) / 2, rh / 3);
            r.Offset(rh / 2, 0);
        } else {
            drawRectOutline(c, &r, clBlack);
            r.Left += moveGrabDx;
            r.Right = clientWidth;
        }
        c->Font->Assign(Font);
        c->Font->Color = clBlack;
        c->DrawText(Utf8ToUtf16(std::to_string(moveOffset)), r, DT_SINGLELINE | DT_VCENTER);
        break;
    }
    case msColumnResize:
    case msColumnReorder: {
        const bool resize = mouseState == msColumnResize;
        c->Pen->Style = resize ? psDot : psSolid;
        c->Pen->Width = resize ? 1 : 3;
        c->Brush->Style = bsClear;
        const int lx = resize ? resizeX : dropX;
        c->MoveTo(lx, 0);
        c->LineTo(lx, hh + (rows.last - rows.first) * rh);
        break;
    }
    default: break;
    }
    c->Pen->Style = psSolid;
    c->Pen->Width = 1;
    c->Brush->Style = bsSolid;
}

}  // namespace VO
