// The day area of the render: the margin, the two-line axis header at one of three scales, the
// day backgrounds, the current row's lines, the hover bubble, the date lines and the range marker.
// A day is drawn from its own x to the next day's, so a day cut by an edge of the view keeps its
// visible pixels wherever the positions are limited.
#include "components/cmpt/controls/cmpt_drawing.h"
#include "components/cmpt/plan/plan_dates.h"
#include "components/cmpt/plan/vo_plan.h"

namespace VO {

// When the last row is shown, the area stops at the last row instead of the client bottom. For
// example, header 50, rows 3 .. 7 and height 20 give 50 + 80 - 1 = 129.
int TPlan::daysBottom() const {
    if (!lastRowShown()) return clientHeight;
    return columns_->headerHeight + (rows.last - rows.first) * rows.usedRowHeight() - 1;
}

// The order matters: the margin strip and the scale background come first. The current row's
// lines, the hover bubble, the date lines and the range marker are then drawn over them. A scale
// other than 1, 2 or 3 paints no background or header.
void TPlan::paintDayArea(TCanvas* c) {
    const int totalWidth = columns_->totalWidth;
    const int b = daysBottom();
    if (lastRowShown()) drawHLine(c, totalWidth, b, clientWidth, lineColorDark);
    fillSolidRectXY(c, totalWidth, 0, totalWidth + days.margin, b, clWhite);
    drawVLine(c, totalWidth + days.margin - 1, 0, b, lineColor);
    const TRect r(totalWidth + days.margin, 0, clientWidth, b);
    if (days.scale == 1) paintDayScale(c, r);
    else if (days.scale == 2 || days.scale == 3) paintPeriodScale(c, r);
    // The current row's lines are drawn only when its index is within rows.first .. rows.last.
    if (currentRow && currentRow->index >= rows.first && currentRow->index <= rows.last) {
        const int top = yOfRow(currentRow);
        const TColor line = shadeColor(lineColorDark, -30);
        drawHLine(c, totalWidth, top - 1, clientWidth, line);
        drawHLine(c, totalWidth, top + rows.usedRowHeight() - 1, clientWidth, line);
    }
    if (days.scale == 1 && mouseState == msDayHover) paintHoverBubble(c);
    // Label dates are date-times, so the base date is subtracted and the result floored to a day
    // index. Dates before the base give negative days, which paintDateLine skips.
    for (const TDateLabel& label : dateLabels) paintDateLine(c, serial_of(label.date - baseDate), label.color);
    if (showMarker) paintRangeMarker(c, markerFirstDay, markerLastDay, markerColor);
}

void TPlan::paintAxisText(TCanvas* c, int left, int top, int right, int bottom, const UnicodeString& text) {
    // Empty labels draw nothing, so the caller's rectangle needs no check.
    if (text.empty()) return;
    const TRect r(left, top, right, bottom);
    drawUtfText(c, 0, clBlack, &r, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Days stop at the first one that starts at or past the client width. Non-working days get the
// background shaded by 5.
void TPlan::paintDayScale(TCanvas* c, const TRect& r) {
    const int half = columns_->headerHeight / 2;
    const TDayAxis ax = axis();
    const TColor weekend = shadeColor(colors_->Background, 5);
    fillSolidRect(c, &r, clWhite);
    for (int64_t i = days.first; i <= days.last; ++i) {
        const int left = x(i), right = x(i + 1);
        if (left >= clientWidth) break;
        fillSolidRectXY(c, left, r.Top, right - 1, r.Bottom, isWorkingDay(i) ? clWhite : weekend);
        // dayOfWeek 6 ends a week (Sunday on a dated axis), so week boundaries get the dark line.
        drawVLine(c, right - 1, r.Top, r.Bottom, ax.dayOfWeek(i) == 6 ? lineColorDark : lineColor);
    }
    drawHLine(c, columns_->totalWidth, half - 1, clientWidth, lineColor);
    drawHLine(c, columns_->totalWidth, columns_->headerHeight - 1, clientWidth, lineColor);
    // Day cells fill the lower half. Week-row cells get their own white upper half with a dark
    // right edge.
    for (const TAxisCell& cell : axis_cells(ax, 1, days.first, days.last, days.dayWidth)) {
        const int left = xOfDay(cell.first, false), right = xOfDay(cell.end, false);
        if (cell.kind == acDay) {
            paintAxisText(c, left, half, right, columns_->headerHeight, cell.label);
            continue;
        }
        fillSolidRectXY(c, left, 0, right, half - 1, clWhite);
        drawVLine(c, right - 1, 0, half - 1, lineColorDark);
        paintAxisText(c, left, 0, right, half - 1, cell.label);
    }
}

// Week lines run from the middle down, while month and quarter lines run the full height in the
// dark colour. acMonthLine cells draw only a light lower line. Lines sit at x(end), the left edge
// of the next day.
void TPlan::paintPeriodScale(TCanvas* c, const TRect& r) {
    const int half = columns_->headerHeight / 2;
    fillSolidRect(c, &r, clWhite);
    drawHLine(c, columns_->totalWidth, half - 1, clientWidth, lineColor);
    drawHLine(c, columns_->totalWidth, columns_->headerHeight - 1, clientWidth, lineColor);
    for (const TAxisCell& cell : axis_cells(axis(), days.scale, days.first, days.last, days.dayWidth)) {
        const int left = x(cell.first), right = x(cell.end);
        switch (cell.kind) {
        case acWeek:
            drawVLine(c, right, half, r.Bottom, lineColor);
            paintAxisText(c, left, half, right, columns_->headerHeight, cell.label);
            break;
        case acMonth:
        case acQuarter:
            drawVLine(c, right, 0, r.Bottom, lineColorDark);
            paintAxisText(c, left, 0, right, half - 1, cell.label);
            break;
        case acMonthLine: drawVLine(c, right, half, r.Bottom, lineColor); break;
        default: break;
        }
    }
}

// The box spans the hovered day's week, from x(hoverDay - g) to seven days later minus 1, in the
// upper half. The tip is at the day's centre, 7 px below the middle. For example, half = 25 gives
// bottom 24, tip 32 and h 8.
void TPlan::paintHoverBubble(TCanvas* c) {
    const int half = columns_->headerHeight / 2;
    const int g = axis().dayOfWeek(hoverDay);
    const TPoint tip(x(hoverDay) + days.usedDayWidth() / 2, half + 7);
    const TRect rect(x(int64_t{hoverDay} - g), 0, x(int64_t{hoverDay} - g + 7) - 1, half - 1);
    const int h = tip.Y - rect.Bottom;
    c->Pen->Color = lineColorDark;
    c->Pen->Width = 1;
    c->Brush->Color = clWhite;
    std::vector<TPoint> pts{TPoint(rect.Left - 1, rect.Top - 1), TPoint(rect.Right, rect.Top - 1),
                            TPoint(rect.Right, rect.Bottom)};
    if (rect.Bottom < tip.Y) {
        // The pointer's base is clamped inside the box, with the apex at the middle of that base
        // and h below the box.
        const int x1 = std::max(rect.Left, tip.X - h), x2 = std::min(rect.Right - 1, tip.X + h);
        pts.insert(pts.end(), {TPoint(x2, rect.Bottom), TPoint((x1 + x2) / 2, rect.Bottom + h), TPoint(x1, rect.Bottom)});
    }
    pts.push_back(TPoint(rect.Left - 1, rect.Bottom));
    c->Polygon(pts);
    // Bold is set only for this text and then reset to no style.
    c->Font->Style = TFontStyles(fsBold);
    paintAxisText(c, rect.Left, rect.Top, rect.Right, rect.Bottom, hoverText);
    c->Font->Style = TFontStyles();
}

void TPlan::paintDateLine(TCanvas* c, int64_t day, TColor color) {
    // Days outside the shown range draw nothing. The line runs from just below the middle down to
    // daysBottom, under a 10 px circle.
    if (day < days.first || day > days.last) return;
    const int mid = columns_->headerHeight / 2;
    const int px = x(day);
    c->Brush->Color = color;
    c->Pen->Color = shadeColor(color, -30);
    c->Pen->Width = 1;
    fillSolidRectXY(c, px - 1, mid + 3, px + 1, daysBottom(), color);
    c->Ellipse(px - 5, mid - 4, px + 5, mid + 6);
}

void TPlan::paintRangeMarker(TCanvas* c, int a, int b, TColor color) {
    // Nothing is drawn unless [a, b] overlaps the shown days. The bar joins circles at both ends,
    // and the end circle sits one pixel further left.
    if (b < days.first || a > days.last) return;
    const int d = columns_->headerHeight / 2;
    c->Brush->Color = color;
    c->Pen->Color = shadeColor(color, -30);
    c->Pen->Width = 1;
    fillSolidRectXY(c, x(a) - 1, d - 1, x(b) - 2, d + 1, color);
    c->Ellipse(x(a) - 5, d - 5, x(a) + 5, d + 5);
    c->Ellipse(x(b) - 6, d - 5, x(b) + 4, d + 5);
}

}  // namespace VO
