/*
 * Drives hints from the application's mouse messages. MouseMessage tracks whose hint applies under
 * the pointer and starts a show timer. ShowTimerFired checks that the pointer is still over that
 * control, then sizes, places and shows the window and starts the hide timer. HideTimerFired and
 * button presses hide the window. One instance holds the state: the hint control, shown_, the two
 * timer ids and the time of the last hide, which chooses the short pause when moving quickly from
 * one hint to the next.
 */
#include "platform/vcl/hint_manager.h"

#include <algorithm>

#include "platform/vcl/application.h"
#include "platform/vcl/input_router.h"
#include "platform/vcl/screen.h"
#include "platform/win/window_api.h"

namespace {
// Timer callbacks routed to the single instance.
void CALLBACK_Show(HWND, UINT, UINT_PTR, DWORD) { THintManager::Instance().ShowTimerFired(); }
void CALLBACK_Hide(HWND, UINT, UINT_PTR, DWORD) { THintManager::Instance().HideTimerFired(); }

// The control whose hint applies at C: C or the nearest parent with a hint to show.
TControl* HintOwner(TControl* c) {
    // The first control with a non-empty hint decides: if its ShowHint is off there is no hint,
    // even when a parent has one.
    for (; c; c = c->GetParent())
        if (!c->GetHint().empty()) return c->GetShowHint() ? c : nullptr;
    return nullptr;
}

bool Under(TControl* c, TControl* ancestor) {
    for (; c; c = c->GetParent())
        if (c == ancestor) return true;
    return false;
}

}  // namespace

void THintManager::Install(TApplication& app) {
    // The hooks capture nothing and reach the manager through Instance.
    app.HintHook = [](TControl* c, TMessage& m) { THintManager::Instance().MouseMessage(c, m); };
    app.CancelHintHook = [] { THintManager::Instance().Cancel(); };
}

THintManager& THintManager::Instance() {
    static THintManager m;
    return m;
}

void THintManager::ReleaseWindow() {
    Cancel();
    // Cancel comes first, so the window is hidden and no timer is pending when it is freed.
    window_.reset();
}

THintWindow* THintManager::ShownHint() const { return shown_ ? window_.get() : nullptr; }

void THintManager::StopTimers() {
    if (showTimer_) KillTimer(nullptr, showTimer_);
    if (hideTimer_) KillTimer(nullptr, hideTimer_);
    // Ids are zeroed so that later stops skip timers already killed.
    showTimer_ = hideTimer_ = 0;
}

void THintManager::Hide() {
    if (shown_ && window_) {
        window_->ReleaseHandle();
        // MouseMessage uses the time of this hide to choose the short pause.
        lastHiddenAt_ = GetTickCount();
    }
    shown_ = false;
}

void THintManager::Cancel() {
    StopTimers();
    Hide();
    hintControl_ = nullptr;
}

void THintManager::MouseMessage(TControl* Control, TMessage& Message) {
    if (!Application || !Application->ShowHint) return;
    if (Message.Msg != WM_MOUSEMOVE) {
        // A press ends the hint until the pointer reaches another control.
        bool press = Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_RBUTTONDOWN || Message.Msg == WM_MBUTTONDOWN;
        if (press) {
            StopTimers();
            Hide();
        }
        return;
    }
    TControl* owner = HintOwner(Control);
    // Still over the same hint owner: the pending or shown hint is left as it is.
    if (owner == hintControl_ && owner) return;
    // A hint showing now, or hidden less than 100 ms ago, counts as moving between hints.
    bool wasShowing = shown_ || GetTickCount() - lastHiddenAt_ < 100;
    StopTimers();
    Hide();
    hintControl_ = owner;
    if (!owner) return;
    int pause = wasShowing ? Application->HintShortPause : Application->HintPause;
    // The pause is at least 1 ms; the callback kills the timer, so it fires once.
    showTimer_ = SetTimer(nullptr, 0, static_cast<UINT>(std::max(1, pause)), &CALLBACK_Show);
}

void THintManager::ShowTimerFired() {
    if (showTimer_) KillTimer(nullptr, showTimer_);
    showTimer_ = 0;
    TControl* c = hintControl_;
    // If the control is gone from screen or the pointer has left it, nothing is shown.
    if (!c || !c->Showing() || !Under(TInputRouter::Instance().MouseControl(), c)) return;
    // The window is made from HintWindowClass on first use.
    if (!window_) window_.reset(HintWindowClass(nullptr));
    window_->SetColor(Application->HintColor);
    UnicodeString text = c->GetHint();
    // A hint "short|long" shows the short part.
    size_t bar = text.find(u'|');
    if (bar != UnicodeString::npos) text = text.substr(0, bar);
    if (text.empty()) return;
    POINT pos{0, 0};
    GetCursorPos(&pos);
    // Below the pointer (above it near the bottom), on the pointer's monitor.
    const TRect monitor = Screen->MonitorFromPoint(TPoint(pos.x, pos.y)).BoundsRect;
    // The hint wraps at a third of the monitor's width.
    TRect r = window_->CalcHintRect(monitor.Width() / 3, text);
    // Keeps the hint's right edge on the monitor, and its left edge no further left than the
    // monitor's.
    const int x = std::max(monitor.Left, std::min(pos.x, monitor.Right - r.Width()));
    int y = pos.y + 20;
    // Pointer at y 1000, monitor bottom 1080, hint 80 high: 1100 > 1080, so y = 1000 - 80 - 4 =
    // 916.
    if (y + r.Height() > monitor.Bottom) y = pos.y - r.Height() - 4;
    y = std::max(monitor.Top, y);
    window_->ActivateHint(TRect(x, y, x + r.Width(), y + r.Height()), text);
    shown_ = true;
    // The shown hint hides after HintHidePause, at least 1 ms.
    hideTimer_ = SetTimer(nullptr, 0, static_cast<UINT>(std::max(1, Application->HintHidePause)), &CALLBACK_Hide);
}

void THintManager::HideTimerFired() {
    if (hideTimer_) KillTimer(nullptr, hideTimer_);
    hideTimer_ = 0;
    Hide();
}
