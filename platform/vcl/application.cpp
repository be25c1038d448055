/*
 * Creates the framework's global objects during static initialisation and runs the message loop.
 * ProcessMessage takes one piece of work in a fixed order: posted messages, then pending paints,
 * then whatever PeekMessage still returns. Each retrieved message goes through DispatchRetrieved,
 * which applies OnMessage and the key routing and reports exceptions. HandleMessageOrWait adds
 * idling and waiting on the backend, and Run repeats it until terminated_ is set. HandleException
 * routes every handler's error to OnException, ShowErrorHook or stderr.
 */
#include "platform/vcl/application.h"

#include <cstdio>

#include "platform/backend/backend.h"
#include "platform/rtl/exceptions.h"
#include "platform/vcl/accessibility_bridge.h"
#include "platform/vcl/dialogs/message_box.h"
#include "platform/vcl/form.h"
#include "platform/vcl/hint_manager.h"
#include "platform/vcl/input_router.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/top_level_window.h"

TApplication* Application = nullptr;
TScreen* Screen = nullptr;
TMouse* Mouse = nullptr;

namespace {
// The application's hidden window answers nothing; messages for it reach OnMessage only.
struct HiddenWindow final : IWindowProcedure {
    LRESULT WindowProcedure(HWND, UINT, WPARAM, LPARAM) override { return 0; }
};
HiddenWindow g_hidden;

// The framework's global objects live as long as the process (never freed: windows and backends
// may still refer to them while the process ends).
struct Globals {
    // Mouse and Screen are assigned before TApplication's constructor runs.
    Globals() {
        Mouse = new TMouse;
        Screen = new TScreen;
        Application = new TApplication;
    }
};
Globals g_globals;
}  // namespace

TApplication::TApplication() : TComponent(nullptr) {
    // The hidden window exists before the input router, hints, error box and accessibility bridge
    // are installed.
    handle_ = AllocateWindowHandle(&g_hidden);
    TInputRouter::Instance().Install();
    THintManager::Install(*this);
    InstallErrorBox(*this);
    InstallAccessibilityBridge();
}

TApplication::~TApplication() { ReleaseWindowHandle(handle_); }

void TApplication::ProcessMessages() {
    // A control that invalidates itself in every paint would keep this loop busy forever: after
    // a few paint passes in a row with nothing else to do the rest waits for the next call.
    MSG msg;
    int paintsInARow = 0;
    for (;;) {
        // Read before ProcessMessage: a WM_PAINT counts as a paint pass only when no posted
        // message was waiting, so paints come from pending invalidations or from the last
        // PeekMessage.
        bool posted = HasPostedMessages();
        if (!ProcessMessage(msg)) break;
        bool painted = !posted && msg.message == WM_PAINT;
        paintsInARow = painted ? paintsInARow + 1 : 0;
        // The ninth paint in a row ends the call, with any other paints left for the next one.
        if (paintsInARow > 8) break;
    }
}

bool TApplication::ProcessMessage(MSG& Msg) {
    // Posted messages are checked first, so they always go before paints.
    if (HasPostedMessages() && PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchRetrieved(Msg);
        return true;
    }
    // Paints come after the posted messages and before the timers, as WM_PAINT does.
    if (TTopLevelWindow::PaintAllPending()) {
        // Paints are done inside PaintAllPending; this MSG only tells callers such as
        // ProcessMessages that a paint pass happened, and it is never dispatched.
        Msg = MSG();
        Msg.message = WM_PAINT;
        return true;
    }
    if (PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchRetrieved(Msg);
        return true;
    }
    return false;
}

void TApplication::DispatchRetrieved(MSG& Msg) {
    // WM_QUIT reaches neither OnMessage nor a window; it only sets the flag that ends Run.
    if (Msg.message == WM_QUIT) {
        terminated_ = true;
        return;
    }
    try {
        bool handled = false;
        if (OnMessage) OnMessage(Msg, handled);
        // A control that consumes a key through IsKeyMsg skips TranslateMessage, so no WM_CHAR
        // follows from that key.
        if (!handled && !IsKeyMsg(Msg)) {
            TranslateMessage(&Msg);
            DispatchMessage(&Msg);
        }
    } catch (...) {
        HandleException(this);
    }
    // Runs even after a handler threw, so mouse capture stays in step with the buttons.
    if (Msg.message >= WM_MOUSEFIRST && Msg.message <= WM_MOUSELAST) TInputRouter::Instance().SyncCapture();
}

bool TApplication::IsKeyMsg(MSG& Msg) {
    if (Msg.message < WM_KEYFIRST || Msg.message > WM_KEYLAST) return false;
    if (!FindControl(Msg.hwnd)) return false;
    // Gives the control its CN_BASE + message form first; a nonzero answer means the control used
    // the key.
    return SendMessage(Msg.hwnd, CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0;
}

void TApplication::Idle() {
    bool done = true;
    if (OnIdle) {
        try {
            OnIdle(this, done);
        } catch (...) {
            HandleException(this);
        }
    }
}

void TApplication::HandleMessage() { HandleMessageOrWait(); }

bool TApplication::HandleMessageOrWait() {
    MSG msg;
    // Checks again after idling, because OnIdle may have posted work.
    if (ProcessMessage(msg)) return true;
    Idle();
    if (ProcessMessage(msg)) return true;
    long long next = MsUntilNextTimer();
    // A timer due in 2500 ms gives a 1000 ms wait; no timer (negative) gives -1. When Wait returns
    // false, Run stops.
    return Backend().Wait(next < 0 ? -1 : static_cast<int>(std::min<long long>(next, 1000)));
}

void TApplication::Run() {
    // Cleared on entry so Run can be started again after a Terminate.
    terminated_ = false;
    while (!terminated_) {
        if (!HandleMessageOrWait()) break;
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    // The flag stops Run at once, and the posted WM_QUIT is turned back into the same flag by
    // DispatchRetrieved.
    PostQuitMessage(0);
}

void TApplication::HandleException(TObject* Sender) {
    std::exception_ptr current = std::current_exception();
    // Outside a catch there is nothing to report, and the call returns.
    if (!current) return;
    UnicodeString text = u"Unknown error";
    try {
        // Rethrows to find the kind: Exception is caught before std::exception, so the framework's
        // message text is kept.
        std::rethrow_exception(current);
    } catch (const Exception& e) {
        text = e.Message();
        if (OnException) {
            // If OnException throws, reporting falls through to the count and the default display
            // below.
            try { OnException(Sender, e); return; } catch (...) {}
        }
    } catch (const std::exception& e) {
        text = Utf8ToUtf16(e.what());
        if (OnException) {
            try { OnException(Sender, e); return; } catch (...) {}
        }
    } catch (...) {
    }
    // Counted and remembered only when no OnException handled it.
    ++ExceptionCount;
    LastExceptionMessage = text;
    if (ShowErrorHook) {
        try { ShowErrorHook(text); return; } catch (...) {}
    }
    std::fprintf(stderr, "error: %s\n", Utf16ToUtf8(text).c_str());
}

void TApplication::HintMouseMessage(TControl* Control, TMessage& Message) {
    if (HintHook) HintHook(Control, Message);
}

void TApplication::CancelHint() {
    if (CancelHintHook) CancelHintHook();
}
