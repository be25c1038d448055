/*
 * Drives a TTimer through a window handle of its own. Each setter that changes something re-arms
 * timer id 1 on that handle. WM_TIMER arriving at WindowProcedure runs Timer, and any exception it
 * throws goes to the application.
 */
#include "platform/vcl/timer.h"

#include "platform/vcl/application.h"

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), window_(AllocateWindowHandle(this)) {}

TTimer::~TTimer() {
    Destroying();
    KillTimer(window_, 1);
    ReleaseWindowHandle(window_);
}

void TTimer::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned v) {
    if (v == interval_) return;
    interval_ = v;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent v) {
    onTimer_ = std::move(v);
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    // Killing first means a changed interval restarts the count, and disabling the timer or
    // clearing the handler leaves no timer running.
    KillTimer(window_, 1);
    if (enabled_ && interval_ != 0 && onTimer_) SetTimer(window_, 1, interval_, nullptr);
}

void TTimer::Timer() {
    if (onTimer_) onTimer_(this);
}

LRESULT TTimer::WindowProcedure(HWND, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_TIMER) return 0;
    try {
        Timer();
    } catch (...) {
        Application->HandleException(this);
    }
    return 0;
}
