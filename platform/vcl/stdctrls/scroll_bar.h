#pragma once
// TScrollBar: the scroll bar control (Kind horizontal or vertical; Min, Max, PageSize, Position,
// SmallChange, LargeChange). Arrows, the track and the thumb scroll as usual; every step fires
// OnScroll (which may change the position) with the SB_* code as a TScrollCode, then OnChange when
// the position changed. The arrow keys and PageUp/PageDown/Home/End work when it has the focus.
#include "platform/vcl/custom_control.h"
#include "platform/vcl/scroll_bar_model.h"
#include "platform/vcl/stdctrls/std_types.h"

class TScrollBar : public TCustomControl {
public:
    explicit TScrollBar(TComponent* AOwner);

    TScrollBarKind GetKind() const { return kind_; }
    void SetKind(TScrollBarKind v);
    int GetMin() const { return model_.Min; }
    void SetMin(int v) { SetParams(model_.Position, v, model_.Max); }
    int GetMax() const { return model_.Max; }
    void SetMax(int v) { SetParams(model_.Position, model_.Min, v); }
    int GetPageSize() const { return model_.PageSize; }
    void SetPageSize(int v);
    int GetPosition() const { return model_.Position; }
    void SetPosition(int v) { SetParams(v, model_.Min, model_.Max); }
    void SetParams(int APosition, int AMin, int AMax);
    TProperty<TScrollBar, TScrollBarKind, &TScrollBar::GetKind, &TScrollBar::SetKind> Kind{this};
    TProperty<TScrollBar, int, &TScrollBar::GetMin, &TScrollBar::SetMin> Min{this};
    TProperty<TScrollBar, int, &TScrollBar::GetMax, &TScrollBar::SetMax> Max{this};
    TProperty<TScrollBar, int, &TScrollBar::GetPageSize, &TScrollBar::SetPageSize> PageSize{this};
    TProperty<TScrollBar, int, &TScrollBar::GetPosition, &TScrollBar::SetPosition> Position{this};
    int SmallChange = 1;
    int LargeChange = 1;
    TNotifyEvent OnChange;
    TScrollEvent OnScroll;
    const TScrollBarModel& Model() const { return model_; }

protected:
    void Paint() override;
    void DefaultHandler(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    virtual void Scroll(TScrollCode ScrollCode, int& ScrollPos);
    virtual void Change();

private:
    void DoScroll(TScrollCode code, int pos);
    TScrollBarKind kind_ = sbHorizontal;
    TScrollBarModel model_{false, 0, 100, 0, 0};
    TScrollTracking tracking_;
};
