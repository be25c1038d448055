/*
 * Declares the timer component. Its Enabled, Interval and OnTimer properties are bound to the
 * getters and setters, so each assignment reaches the setter that re-arms the timer. Window
 * messages reach it through the privately inherited window-procedure interface.
 */
#pragma once
// TTimer: fires OnTimer every Interval milliseconds of the process clock while Enabled and
// assigned, through WM_TIMER of the message loop.
#include "platform/rtl/property.h"
#include "platform/vcl/component.h"
#include "platform/win/window_api.h"

class TTimer : public TComponent, private IWindowProcedure {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool GetEnabled() const { return enabled_; }
    void SetEnabled(bool v);
    unsigned GetInterval() const { return interval_; }
    void SetInterval(unsigned v);
    TNotifyEvent GetOnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent v);

    TProperty<TTimer, bool, &TTimer::GetEnabled, &TTimer::SetEnabled> Enabled{this};
    TProperty<TTimer, unsigned, &TTimer::GetInterval, &TTimer::SetInterval> Interval{this};
    TProperty<TTimer, TNotifyEvent, &TTimer::GetOnTimer, &TTimer::SetOnTimer> OnTimer{this};

protected:
    virtual void Timer();

private:
    LRESULT WindowProcedure(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void UpdateTimer();
    HWND window_;
    // Starts enabled with a 1000 ms interval, yet the constructor arms nothing; the first timer
    // starts when a setter runs, such as assigning OnTimer.
    bool enabled_ = true;
    unsigned interval_ = 1000;
    TNotifyEvent onTimer_;
};
