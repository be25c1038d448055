#pragma once
// TMonthCalendar: one month as a table of six weeks (from FirstDayOfWeek on, days of the months
// before and after in gray), the month's name and year between two paging buttons at the top, and
// today's date at the foot. The current day (Date) is always in the month shown.
// Keys (MoveByKey): Left/Right move a day, Up/Down a week, PageUp/PageDown a month (with Ctrl a
// year), Home/End to the month's first and last day; Enter and Space choose the current day. A
// click on a day, or on today's date at the foot, makes it current and chooses it; the paging
// buttons and the wheel page a month. OnChange tells of every move of the current day the user
// made, OnChoose of a choice. Days outside MinDate .. MaxDate are gray and cannot be reached.
#include "platform/rtl/date_time.h"
#include "platform/vcl/framed_control.h"
#include "platform/vcl/stdctrls/std_types.h"

class TMonthCalendar : public TFramedControl {
public:
    explicit TMonthCalendar(TComponent* AOwner);

    TDateTime GetDate() const { return date_; }
    void SetDate(TDateTime v);
    TProperty<TMonthCalendar, TDateTime, &TMonthCalendar::GetDate, &TMonthCalendar::SetDate> Date{this};
    TDateTime MinDate = 0;
    TDateTime MaxDate = 0;  // 0: no limit
    // 0 Sunday .. 6 Saturday.
    int FirstDayOfWeek = 1;
    TNotifyEvent OnChange;
    TNotifyEvent OnChoose;

    // The day a key moves the current day to (the current day for any other key); limits applied.
    TDateTime DateAfterKey(WORD key, TShiftState shift) const;
    // Handles a key as the calendar does (true when it is one of its keys).
    bool MoveByKey(WORD key, TShiftState shift);
    // Pages the month shown by delta months (the day of the month kept where the month has it).
    void PageMonths(int delta);
    // Today as the calendar shows it.
    static TDateTime Today();

    // ---- geometry (client coordinates) ----
    // The size the calendar needs for its font.
    TPoint PreferredSize();
    // The cell of a day shown in the table (empty when the day is not shown).
    TRect DayRect(TDateTime day);
    TRect PrevButtonRect();
    TRect NextButtonRect();
    TRect TodayRect();
    // The day of the table cell under a point; 0 when there is none.
    TDateTime DayAt(TPoint p);
    // The first day in the table.
    TDateTime FirstShownDay() const;

protected:
    void Paint() override;
    void DefaultHandler(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void CMFontChanged(TMessage& Message) override;

private:
    struct TMetrics {
        int cellWidth, cellHeight, titleHeight, margin;
    };
    TMetrics Metrics();
    TDateTime Limited(TDateTime v) const;
    bool InRange(TDateTime v) const;
    // Makes a day current as the user asked (OnChange when it moved); false outside the limits.
    bool MoveByUser(TDateTime v);
    void Choose(TDateTime v);
    TDateTime date_;
};
