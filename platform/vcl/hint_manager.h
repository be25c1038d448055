#pragma once
// The hint machinery: when the pointer rests on a control that has a Hint and ShowHint (and the
// application shows hints), a hint window (HintWindowClass) appears below the pointer after
// Application->HintPause; it goes when the pointer moves to another control, a button is pressed,
// or after Application->HintHidePause. Moving between hinted controls while one shows uses the
// short pause. It plugs itself into the application when the library loads.
#include <memory>

#include "platform/vcl/hint_window.h"

class TApplication;

class THintManager {
public:
    static THintManager& Instance();
    // Plugs the hint machinery into the application's message path (its constructor calls this).
    static void Install(TApplication& app);
    void MouseMessage(TControl* Control, TMessage& Message);
    void Cancel();
    // Frees the hint window (the next hint makes a new one from HintWindowClass): for whoever
    // replaces HintWindowClass, or puts the earlier one back before its code goes away.
    void ReleaseWindow();
    // The hint window while a hint shows, else null.
    THintWindow* ShownHint() const;
    TControl* HintControl() const { return hintControl_; }

    // Timer callbacks.
    void ShowTimerFired();
    void HideTimerFired();

private:
    void StopTimers();
    void Hide();
    TControl* hintControl_ = nullptr;  // the control whose hint waits or shows
    bool shown_ = false;
    UINT_PTR showTimer_ = 0;
    UINT_PTR hideTimer_ = 0;
    DWORD lastHiddenAt_ = 0;
    std::unique_ptr<THintWindow> window_;
};
