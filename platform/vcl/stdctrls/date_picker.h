#pragma once
// TDateTimePicker: a date field in the short date format of FormatSettings (day, month and year
// parts). Left/Right (or the separator) move between the parts, Up/Down step the current part
// (the day wraps within its month, the month within the year), typed digits set it, Home/End go to
// the first and last day of the month. OnChange tells of changes the user made.
#include "platform/rtl/date_time.h"
#include "platform/vcl/framed_control.h"
#include "platform/vcl/stdctrls/std_types.h"

enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateFormat { dfShort, dfLong };

class TDateTimePicker : public TFramedControl {
public:
    explicit TDateTimePicker(TComponent* AOwner);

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
    TNotifyEvent OnChange;
    // The part the keys work on: 0, 1, 2 in the order of the format.
    int CurrentPart() const { return part_; }

protected:
    virtual void Change();
    void Paint() override;
    void DefaultHandler(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void DoEnter() override;
    void DoExit() override;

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
};
