#pragma once
// TDateTimePicker: a date field in the short date format of FormatSettings (day, month and year
// parts). Left/Right (or the separator) move between the parts, Up/Down step the current part
// (the day wraps within its month, the month within the year), typed digits set it, Home/End go to
// the first and last day of the month. OnChange tells of changes the user made.
// DateMode dmComboBox (the default) has a drop button that opens a month calendar under the field
// (F4 and Alt+Down open and close it too). While it is open the keys go to the calendar; a click on
// a day, Enter or the calendar's today choose, Esc, a press anywhere else or leaving the field close
// it without a choice. OnDropDown comes before it opens, OnCloseUp after it closed (after OnChange
// when a choice changed the date). dmUpDown has two buttons that step the current part instead.
#include <memory>

#include "platform/rtl/date_time.h"
#include "platform/vcl/framed_control.h"
#include "platform/vcl/stdctrls/month_calendar.h"
#include "platform/vcl/stdctrls/std_types.h"

enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateFormat { dfShort, dfLong };
enum TDTDateMode { dmComboBox, dmUpDown };

class TDateTimePicker;

// The calendar of a dropped-down date picker: a popup window that holds the mouse while it is open.
class TDropDownCalendar : public TMonthCalendar {
public:
    explicit TDropDownCalendar(TDateTimePicker* Picker);
    // The keyboard stays with the picker while the calendar is open.
    bool CanFocus() override { return false; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;

private:
    TDateTimePicker* picker_;
};

class TDateTimePicker : public TFramedControl {
public:
    explicit TDateTimePicker(TComponent* AOwner);
    ~TDateTimePicker() override;

    TDateTime GetDate() const { return date_; }
    void SetDate(TDateTime v);
    TProperty<TDateTimePicker, TDateTime, &TDateTimePicker::GetDate, &TDateTimePicker::SetDate> Date{this};
    TProperty<TDateTimePicker, TDateTime, &TDateTimePicker::GetDate, &TDateTimePicker::SetDate> DateTime{this};
    // The shown text; setting a text that reads as a date sets the date.
    UnicodeString DateText() const;
    void SetText(UnicodeString v) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    TDateTime MinDate = 0;
    TDateTime MaxDate = 0;  // 0: no limit
    TDateTimeKind Kind = dtkDate;
    TDTDateFormat DateFormat = dfShort;
    TDTDateMode DateMode = dmComboBox;
    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    // The part the keys work on: 0, 1, 2 in the order of the format.
    int CurrentPart() const { return part_; }

    // ---- the drop-down calendar ----
    bool GetDroppedDown() const { return droppedDown_; }
    void SetDroppedDown(bool v);
    TProperty<TDateTimePicker, bool, &TDateTimePicker::GetDroppedDown, &TDateTimePicker::SetDroppedDown> DroppedDown{this};
    // The open calendar (null while closed).
    TMonthCalendar* Calendar() const { return droppedDown_ ? calendar_.get() : nullptr; }
    // Opens the calendar on the field's date; closes it (accept: its current day becomes the date).
    void DropDownCalendar();
    void CloseUp(bool accept);
    // The drop button (dmComboBox) or the two step buttons (dmUpDown), client coordinates.
    TRect ButtonRect() const;

protected:
    virtual void Change();
    void Paint() override;
    void DefaultHandler(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void DoEnter() override;
    void DoExit() override;
    virtual void DropDown();

private:
    struct TPart {
        char16_t Kind;  // 'd', 'm', 'y'
        int Start, Length;
    };
    std::vector<TPart> Parts() const;
    void Step(int delta);
    void TypeDigit(int digit);
    void SetByUser(int y, int m, int d);
    TDateTime date_;
    int part_ = 0;
    int typed_ = 0;  // digits typed into the current part
    int typedValue_ = 0;
    int fieldHeight_ = 15;
    bool droppedDown_ = false;
    std::unique_ptr<TDropDownCalendar> calendar_;
};
