/*
 * Shows one month as a grid of six weeks beginning on FirstDayOfWeek, under a title with paging
 * buttons and a row of day names, with today's date at the foot. The only state is date_, a whole
 * day kept inside MinDate and MaxDate. Mouse, key and wheel input goes through MoveByUser, which
 * refuses out-of-range days and fires OnChange on a real change, and through Choose, which adds
 * OnChoose; SetDate clamps silently instead. Every rectangle comes from Metrics, recomputed from
 * the font on each call, and DayAt is the inverse of DayRect.
 */
#include "platform/vcl/stdctrls/month_calendar.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/draw_text.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/stdctrls/std_draw.h"
#include "platform/win/window_api.h"

namespace {
// Six rows are always enough: a 31-day month starting in the last column spans 6 + 31 = 37 cells.
constexpr int kWeeks = 6;

TDateTime AddMonths(TDateTime day, int delta) {
    int y, m, d;
    DecodeDate(day, y, m, d);
    // Counts months from year 0. Example: year 5, month 11 and delta 3 give 60 + 10 + 3 = 73,
    // which is year 6, month 2.
    int months = y * 12 + (m - 1) + delta;
    y = std::clamp(months / 12, 1, 9999);
    m = months % 12 + 1;
    // The day is capped at the new month's length, so day 31 moved into a 30-day month becomes day
    // 30.
    return EncodeDate(y, m, std::min(d, DaysInMonth(y, m)));
}
}  // namespace

TMonthCalendar::TMonthCalendar(TComponent* AOwner) : TFramedControl(AOwner), date_(Today()) {
    ControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks};
    TabStop = true;
    TPoint size = PreferredSize();
    SetBounds(GetLeft(), GetTop(), size.X, size.Y);
}

// The floor drops the time of day.
TDateTime TMonthCalendar::Today() { return std::floor(::Date()); }

TDateTime TMonthCalendar::Limited(TDateTime v) const {
    v = std::floor(v);
    // A MinDate or MaxDate of 0 or below means no bound on that side.
    if (MinDate > 0 && v < std::floor(MinDate)) v = std::floor(MinDate);
    if (MaxDate > 0 && v > std::floor(MaxDate)) v = std::floor(MaxDate);
    return v;
}

// True when limiting leaves the day unchanged.
bool TMonthCalendar::InRange(TDateTime v) const { return Limited(v) == std::floor(v); }

void TMonthCalendar::SetDate(TDateTime v) {
    // Out-of-range values are clamped, and no event is fired.
    v = Limited(v);
    if (v == date_) return;
    date_ = v;
    Invalidate();
}

bool TMonthCalendar::MoveByUser(TDateTime v) {
    // Unlike SetDate, this refuses an out-of-range day rather than clamping it.
    if (!InRange(v)) return false;
    v = std::floor(v);
    if (v != date_) {
        SetDate(v);
        // OnChange only fires when the day actually changes; an unchanged day still returns true.
        if (OnChange) OnChange(this);
    }
    return true;
}

void TMonthCalendar::Choose(TDateTime v) {
    // OnChoose fires even if the day was already selected, but not for a refused day.
    if (MoveByUser(v) && OnChoose) OnChoose(this);
}

// The result is limited first, so paging past a bound stops at the bound rather than being
// refused.
void TMonthCalendar::PageMonths(int delta) { MoveByUser(Limited(AddMonths(date_, delta))); }

TDateTime TMonthCalendar::DateAfterKey(WORD key, TShiftState shift) const {
    int y, m, d;
    DecodeDate(date_, y, m, d);
    bool ctrl = shift.Contains(ssCtrl);
    switch (key) {
    case VK_LEFT: return Limited(date_ - 1);
    case VK_RIGHT: return Limited(date_ + 1);
    case VK_UP: return Limited(date_ - 7);
    case VK_DOWN: return Limited(date_ + 7);
    // With Ctrl held, these keys page by a year instead of a month.
    case VK_PRIOR: return Limited(AddMonths(date_, ctrl ? -12 : -1));
    case VK_NEXT: return Limited(AddMonths(date_, ctrl ? 12 : 1));
    case VK_HOME: return Limited(EncodeDate(y, m, 1));
    case VK_END: return Limited(EncodeDate(y, m, DaysInMonth(y, m)));
    // Every other key leaves the date as it is.
    default: return date_;
    }
}

bool TMonthCalendar::MoveByKey(WORD key, TShiftState shift) {
    switch (key) {
    case VK_RETURN:
    case VK_SPACE: Choose(date_); return true;
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
    case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
        MoveByUser(DateAfterKey(key, shift));
        return true;
    default: return false;
    }
}

// ---------------------------------------------------------------- geometry

TMonthCalendar::TMetrics TMonthCalendar::Metrics() {
    Canvas->Font->Assign(Font);
    // Example: a text height of 13 gives cells 17 high and a title 25 high. The cell width fits
    // "00" and the widest short day name, plus 8.
    int th = std::max(13, Canvas->TextHeight(u"Mg"));
    int widest = Canvas->TextWidth(u"00");
    for (const UnicodeString& name : FormatSettings().ShortDayNames) widest = std::max(widest, Canvas->TextWidth(name));
    TMetrics m;
    m.cellWidth = widest + 8;
    m.cellHeight = th + 4;
    m.titleHeight = m.cellHeight + 8;
    m.margin = 4;
    return m;
}

TPoint TMonthCalendar::PreferredSize() {
    TMetrics m = Metrics();
    TRect frame = NonClientInsets();
    int w = 2 * m.margin + 7 * m.cellWidth + frame.Left + frame.Right;
    // The height stacks the title, the day-name row, 2 pixels for the rule under it, six week
    // rows, a 4-pixel gap, the today row and a bottom margin, plus the frame.
    int h = m.titleHeight + m.cellHeight + 2 + kWeeks * m.cellHeight + 4 + m.cellHeight + m.margin + frame.Top + frame.Bottom;
    return TPoint(w, h);
}

TRect TMonthCalendar::PrevButtonRect() {
    TMetrics m = Metrics();
    // The buttons sit 4 pixels inside the title and are 4 pixels wider than tall; the next button
    // ends at the grid's right edge.
    int side = m.titleHeight - 8;
    return TRect(m.margin, 4, m.margin + side + 4, 4 + side);
}

TRect TMonthCalendar::NextButtonRect() {
    TMetrics m = Metrics();
    int side = m.titleHeight - 8;
    int right = m.margin + 7 * m.cellWidth;
    return TRect(right - side - 4, 4, right, 4 + side);
}

TRect TMonthCalendar::TodayRect() {
    TMetrics m = Metrics();
    // Starts 4 pixels below the last week row.
    int top = m.titleHeight + m.cellHeight + 2 + kWeeks * m.cellHeight + 4;
    return TRect(m.margin, top, m.margin + 7 * m.cellWidth, top + m.cellHeight);
}

TDateTime TMonthCalendar::FirstShownDay() const {
    int y, m, d;
    DecodeDate(date_, y, m, d);
    TDateTime first = EncodeDate(y, m, 1);
    int weekday = DayOfWeek(first) - 1;  // 0 Sunday
    // Steps back to the nearest FirstDayOfWeek. Example: if the month starts on a Wednesday (3)
    // and FirstDayOfWeek is 1, the grid starts (3 - 1 + 7) % 7 = 2 days earlier.
    return first - (weekday - FirstDayOfWeek + 7) % 7;
}

TRect TMonthCalendar::DayRect(TDateTime day) {
    int index = static_cast<int>(std::floor(day) - FirstShownDay());
    // Days outside the 42 shown cells get an empty rectangle.
    if (index < 0 || index >= 7 * kWeeks) return TRect();
    TMetrics m = Metrics();
    int left = m.margin + (index % 7) * m.cellWidth;
    int top = m.titleHeight + m.cellHeight + 2 + (index / 7) * m.cellHeight;
    return TRect(left, top, left + m.cellWidth, top + m.cellHeight);
}

TDateTime TMonthCalendar::DayAt(TPoint p) {
    TMetrics m = Metrics();
    int top = m.titleHeight + m.cellHeight + 2;
    // 0 stands for no day, and MouseDown tests for it.
    if (p.X < m.margin || p.Y < top) return 0;
    int col = (p.X - m.margin) / m.cellWidth, row = (p.Y - top) / m.cellHeight;
    if (col >= 7 || row >= kWeeks) return 0;
    return FirstShownDay() + row * 7 + col;
}

// ---------------------------------------------------------------- painting

void TMonthCalendar::Paint() {
    TRect cr = ClientRect();
    TMetrics m = Metrics();
    bool enabled = IsEnabledInChain();
    Canvas->Brush->Style = bsSolid;
    Canvas->Brush->Color = clWindow;
    Canvas->FillRect(cr);
    // The title: month and year between the paging buttons.
    Canvas->Brush->Color = clBtnFace;
    Canvas->FillRect(TRect(cr.Left, cr.Top, cr.Right, m.titleHeight));
    // Both paging buttons draw the same unpressed face with an arrow.
    for (auto [r, dir] : {std::pair{PrevButtonRect(), TArrowDirection::Left}, std::pair{NextButtonRect(), TArrowDirection::Right}}) {
        TRect face = r;
        DrawButtonFace(Canvas, face, false, false);
        DrawArrowGlyph(Canvas, face, dir, enabled, 4);
    }
    int y, mo, d;
    DecodeDate(date_, y, mo, d);
    Canvas->Font->Style = TFontStyles{fsBold};
    TRect title(cr.Left, 0, cr.Right, m.titleHeight);
    Canvas->Brush->Style = bsClear;
    DrawControlText(Canvas, FormatSettings().LongMonthNames[mo - 1] + u" " + IntToStr(y), title,
                    DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX, enabled);
    Canvas->Font->Assign(Font);
    // Day names and the line under them.
    int top = m.titleHeight;
    for (int c = 0; c < 7; ++c) {
        TRect r(m.margin + c * m.cellWidth, top, m.margin + (c + 1) * m.cellWidth, top + m.cellHeight);
        // ShortDayNames is indexed from Sunday, so the offset rotates the names to match the
        // grid's first column.
        DrawControlText(Canvas, FormatSettings().ShortDayNames[(FirstDayOfWeek + c) % 7], r,
                        DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX, enabled);
    }
    Canvas->Brush->Style = bsSolid;
    Canvas->Brush->Color = clBtnShadow;
    Canvas->FillRect(TRect(m.margin, top + m.cellHeight, m.margin + 7 * m.cellWidth, top + m.cellHeight + 1));
    // The days.
    TDateTime first = FirstShownDay(), today = Today();
    for (int i = 0; i < 7 * kWeeks; ++i) {
        TDateTime day = first + i;
        TRect r = DayRect(day);
        int dy, dm, dd;
        DecodeDate(day, dy, dm, dd);
        bool current = day == date_;
        Canvas->Brush->Style = bsSolid;
        Canvas->Brush->Color = current ? clHighlight : clWindow;
        Canvas->FillRect(r);
        // FrameRect uses the brush colour, so today is outlined in red.
        if (day == today) {
            Canvas->Brush->Color = clRed;
            Canvas->FrameRect(r);
        }
        // Days from the neighbouring months, or outside the limits, are greyed.
        bool plain = dm == mo && InRange(day);
        Canvas->Font->Color = !plain ? clGrayText : current ? clHighlightText : Font->Color.Get();
        Canvas->Brush->Style = bsClear;
        TRect tr = r;
        DrawControlText(Canvas, IntToStr(dd), tr, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX, enabled);
        if (current && Focused()) DrawFocusFrame(Canvas, r);
    }
    // Today at the foot, with the frame that marks it in the table.
    Canvas->Font->Assign(Font);
    TRect foot = TodayRect();
    UnicodeString text = u"Today: " + DateToStr(today);
    int tw = Canvas->TextWidth(text);
    // Centres the red marker and the text together. Example: a foot 196 wide, text 100 wide and
    // cell 28 (marker 14) give (196 - 100 - 14 - 4) / 2 = 39.
    int left = foot.Left + std::max(0, (foot.Width() - tw - m.cellWidth / 2 - 4) / 2);
    Canvas->Brush->Style = bsSolid;
    Canvas->Brush->Color = clRed;
    Canvas->FrameRect(TRect(left, foot.Top + 2, left + m.cellWidth / 2, foot.Bottom - 2));
    Canvas->Brush->Style = bsClear;
    TRect tr(left + m.cellWidth / 2 + 4, foot.Top, foot.Right, foot.Bottom);
    DrawControlText(Canvas, text, tr, DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_NOPREFIX, enabled);
    // Leaves the brush solid.
    Canvas->Brush->Style = bsSolid;
}

// ---------------------------------------------------------------- input

void TMonthCalendar::DefaultHandler(TMessage& m) {
    switch (m.Msg) {
    // Only the arrow keys are requested from the dialog.
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS; return;
    case WM_KEYDOWN:
        // Every key-down ends here; keys that MoveByKey doesn't handle go nowhere.
        MoveByKey(static_cast<WORD>(m.WParam), KeyboardStateToShiftState());
        return;
    default: TFramedControl::DefaultHandler(m); return;
    }
}

void TMonthCalendar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && IsEnabledInChain()) {
        if (CanFocus() && !Focused()) SetFocus();
        TPoint p(X, Y);
        // Tests run in this order: paging buttons, the today row, then a day cell. Clicking a grey
        // day of a neighbouring month chooses it, and so shows that month.
        if (PrevButtonRect().Contains(p)) PageMonths(-1);
        else if (NextButtonRect().Contains(p)) PageMonths(1);
        else if (TodayRect().Contains(p)) Choose(Today());
        else if (TDateTime day = DayAt(p); day != 0) Choose(day);
    }
    TFramedControl::MouseDown(Button, Shift, X, Y);
}

bool TMonthCalendar::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (TFramedControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    // Moves one month per wheel event, whatever the delta; turning the wheel away from the user
    // goes back.
    PageMonths(WheelDelta > 0 ? -1 : 1);
    return true;
}

void TMonthCalendar::CMFontChanged(TMessage& m) {
    TFramedControl::CMFontChanged(m);
    // The metrics follow the font, so the whole control is repainted; its bounds are left as they
    // are.
    Invalidate();
}
