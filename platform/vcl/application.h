#pragma once
// TApplication: the process's message loop (shared by the host and the plug-in), the OnMessage
// hook every retrieved message passes, modal loops, hints settings and exception reporting.
#include <exception>
#include <functional>

#include "platform/graphics/colors.h"
#include "platform/vcl/component.h"
#include "platform/win/window_api.h"

class TControl;
class TCustomForm;

using TMessageEvent = std::function<void(MSG& Msg, bool& Handled)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // The application's own (hidden) window.
    HWND Handle() const { return handle_; }
    TCustomForm* MainForm() const { return mainForm_; }
    void SetMainForm(TCustomForm* form) { mainForm_ = form; }
    // Creates a form owned by the application; the first one becomes the main form.
    template <class T>
    void CreateForm(T*& Reference) {
        Reference = new T(this);
        if (!mainForm_) mainForm_ = Reference;
    }

    // Handles every waiting message, the pending paints and the due timers, then returns.
    void ProcessMessages();
    // Handles one message; when none waits, idles and waits for input or the next timer.
    void HandleMessage();
    // Handles one message, paint or due timer; false when there was nothing to do.
    bool ProcessMessage(MSG& Msg);
    // HandleMessage that tells whether anything can still happen (false: nothing waits and no
    // input can arrive, as in the headless backend with the virtual clock).
    bool HandleMessageOrWait();
    // The main loop: until Terminate (or until nothing can happen any more).
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ResetTerminated() { terminated_ = false; }
    int ModalLevel() const { return modalLevel_; }
    void ModalStarted() { ++modalLevel_; }
    void ModalFinished() { if (modalLevel_ > 0) --modalLevel_; }

    // Reports the exception being handled (call inside a catch): OnException when assigned, else
    // the error is shown (logged) and remembered. Nothing leaves the message loop.
    void HandleException(TObject* Sender);
    UnicodeString LastExceptionMessage;
    int ExceptionCount = 0;
    // Shows an error to the user (a message box once one exists); logs to stderr by default.
    std::function<void(const UnicodeString& Message)> ShowErrorHook;

    // Hints: settings read by the hint machinery, which plugs itself in through HintHook.
    bool ShowHint = true;
    int HintPause = 500;
    int HintShortPause = 50;
    int HintHidePause = 2500;
    TColor HintColor = clInfoBk;
    std::function<void(TControl* Control, TMessage& Message)> HintHook;
    std::function<void()> CancelHintHook;
    void HintMouseMessage(TControl* Control, TMessage& Message);
    void CancelHint();

    UnicodeString Title;
    TMessageEvent OnMessage;
    TIdleEvent OnIdle;
    TExceptionEvent OnException;

private:
    void DispatchRetrieved(MSG& Msg);
    bool IsKeyMsg(MSG& Msg);
    void Idle();
    HWND handle_ = nullptr;
    TCustomForm* mainForm_ = nullptr;
    bool terminated_ = false;
    int modalLevel_ = 0;
};

extern TApplication* Application;
