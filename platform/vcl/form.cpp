/*
 * Implements forms: frame insets from the border style, the creation parameters, activation
 * messages, showing and hiding with activation handed back to the previous form, closing, and the
 * modal loop. Focus bookkeeping keeps activeControl_ (the control to focus when the form
 * activates) and focusedControl_ (the control that heard enter) and orders exit/enter events
 * between them. The bookkeeping uses leaving_, kept_ and the focusMoves_ counter to notice when an
 * event handler refuses or redirects the move. The test driver queues answers first in, first out;
 * ShowModal applies one to each modal form once it is shown, and a stall handler gets a say when
 * nothing can wake the loop.
 */
#include "platform/vcl/form.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <utility>

#include "platform/rtl/exceptions.h"
#include "platform/vcl/application.h"
#include "platform/vcl/input_router.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/top_level_window.h"

namespace {
// Function-local statics exist on first use, whatever the order of static initialisation.
std::deque<TModalAnswer>& ModalAnswers() {
    static std::deque<TModalAnswer> q;
    return q;
}

TModalStallHandler& StallHandler() {
    static TModalStallHandler handler;
    return handler;
}

// With nothing queued, an empty answer is returned, which ShowModal's test skips.
TModalAnswer TakeModalAnswer() {
    auto& q = ModalAnswers();
    if (q.empty()) return {};
    TModalAnswer a = std::move(q.front());
    q.pop_front();
    return a;
}

constexpr int kCaption = 22;
constexpr int kSmallCaption = 16;
constexpr int kFixedFrame = 3;
constexpr int kSizeFrame = 4;
// Counts poDefault placements; the cascade offset wraps every 10 forms.
int g_cascade = 0;
}  // namespace

void QueueModalAnswer(TModalAnswer answer) { ModalAnswers().push_back(std::move(answer)); }
bool HasModalAnswer() { return !ModalAnswers().empty(); }
void ClearModalAnswers() { ModalAnswers().clear(); }
void SetModalStallHandler(TModalStallHandler handler) { StallHandler() = std::move(handler); }

// A thick frame is 4, a dialog frame 3 and a plain border 1, and a client edge adds 2; a caption
// counts only when both WS_CAPTION bits are set. For WS_CAPTION | WS_THICKFRAME the result is (4,
// 26, 4, 4).
TRect WindowFrameInsets(DWORD Style, DWORD ExStyle) {
    int frame = 0;
    if (Style & WS_THICKFRAME) frame = kSizeFrame;
    else if ((Style & WS_DLGFRAME) || (ExStyle & WS_EX_DLGMODALFRAME)) frame = kFixedFrame;
    else if (Style & WS_BORDER) frame = 1;
    if (ExStyle & WS_EX_CLIENTEDGE) frame += 2;
    int caption = 0;
    if ((Style & WS_CAPTION) == WS_CAPTION) caption = (ExStyle & WS_EX_TOOLWINDOW) ? kSmallCaption : kCaption;
    return TRect(frame, frame + caption, frame, frame);
}

// Grows the rectangle outward by the insets; the menu flag is ignored.
BOOL AdjustWindowRectEx(TRect* Rect, DWORD Style, BOOL, DWORD ExStyle) {
    if (!Rect) return FALSE;
    TRect f = WindowFrameInsets(Style, ExStyle);
    Rect->Left -= f.Left;
    Rect->Top -= f.Top;
    Rect->Right += f.Right;
    Rect->Bottom += f.Bottom;
    return TRUE;
}

// ---------------------------------------------------------------- life

TCustomForm::TCustomForm(TComponent* AOwner) : TCustomControl(AOwner) { Init(); }

TCustomForm::TCustomForm(TComponent* AOwner, int) : TCustomControl(AOwner) { Init(); }

void TCustomForm::Init() {
    // Forms start hidden at 320x240 and are registered with Screen until the destructor removes
    // them.
    SetVisible(false);
    SetColor(clBtnFace);
    ControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 320, 240);
    Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
    Destroying();
    if (OnDestroy) {
        try {
            // An exception from OnDestroy is handed to the application and does not leave the
            // destructor.
            OnDestroy(this);
        } catch (...) {
            Application->HandleException(this);
        }
    }
    // The application's main form pointer is cleared so that it never points at the freed form.
    if (Application->MainForm() == this) Application->SetMainForm(nullptr);
    Screen->RemoveForm(this);
    // Going quietly: no leave, exit or deactivation events reach the parts of a dying form.
    bool wasActive = GetHandle() && GetActiveWindow() == GetHandle();
    TInputRouter::Instance().TopLevelHidden(this, false);
    // The window focus is dropped first if it lies inside this form, so it is not left on a window
    // about to go.
    if (TWinControl* focus = FindControl(GetFocus()); focus && focus->RootControl() == this) ::SetFocus(nullptr);
    topLevel_.reset();
    DestroyHandle();
    active_ = false;
    if (wasActive) {
        // The activation passes to the form that was active before this one.
        if (TCustomForm* prev = Screen->PreviousActiveForm(this)) SetActiveWindow(prev->Handle());
    }
    activeControl_ = nullptr;
    focusedControl_ = nullptr;
}

// ---------------------------------------------------------------- frame and window bits

TRect TCustomForm::FrameInsets() const {
    // An embedded form has no frame of its own.
    if (GetParent()) return TRect();
    switch (borderStyle_) {
    case bsNone: return TRect();
    case bsSingle: return WindowFrameInsets(WS_CAPTION | WS_BORDER | WS_DLGFRAME, 0);
    case bsDialog: return WindowFrameInsets(WS_CAPTION, WS_EX_DLGMODALFRAME);
    case bsToolWindow: return WindowFrameInsets(WS_CAPTION | WS_DLGFRAME, WS_EX_TOOLWINDOW);
    case bsSizeToolWin: return WindowFrameInsets(WS_CAPTION | WS_THICKFRAME, WS_EX_TOOLWINDOW);
    case bsSizeable: default: return WindowFrameInsets(WS_CAPTION | WS_THICKFRAME, 0);
    }
}

void TCustomForm::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    // A form without a parent control or window loses the child bits and becomes a top-level
    // popup-less window.
    if (!GetParent() && !GetParentWindow()) {
        Params.Style &= ~(WS_CHILD | WS_GROUP | WS_TABSTOP);
        Params.WndParent = nullptr;
    }
    // The window is never created visible; showing goes through UpdateShowing.
    Params.Style &= ~WS_VISIBLE;
    Params.WindowClass.style = CS_DBLCLKS;
    switch (borderStyle_) {
    case bsNone: Params.Style |= WS_POPUP; break;
    case bsSingle: case bsToolWindow: Params.Style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable: case bsSizeToolWin: Params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
        Params.Style |= WS_POPUP | WS_CAPTION;
        Params.ExStyle |= WS_EX_DLGMODALFRAME;
        break;
    }
    if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) Params.ExStyle |= WS_EX_TOOLWINDOW;
    // Border icons only apply to a form with a border.
    if (borderStyle_ != bsNone) {
        if (borderIcons_.Contains(biSystemMenu)) Params.Style |= WS_SYSMENU;
        if (borderIcons_.Contains(biMinimize)) Params.Style |= WS_MINIMIZEBOX;
        if (borderIcons_.Contains(biMaximize)) Params.Style |= WS_MAXIMIZEBOX;
    }
    if (formStyle_ == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
    Params.WinClassName = u"TForm";
    Params.WindowClass.lpszClassName = Params.WinClassName;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle v) {
    if (v == borderStyle_) return;
    // The client size is taken before the style changes: from bsSizeable (4, 26, 4, 4) to bsNone
    // the window shrinks by 8 in width and 30 in height.
    int cw = GetClientWidth(), ch = GetClientHeight();
    borderStyle_ = v;
    // The client area keeps its size; the window grows or shrinks around it.
    SetClientSize(cw, ch);
    if (GetHandle()) RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons v) {
    if (v == borderIcons_) return;
    borderIcons_ = v;
    if (GetHandle()) RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle v) {
    if (v == formStyle_) return;
    formStyle_ = v;
    if (GetHandle()) RecreateWnd();
}

// ---------------------------------------------------------------- messages

void TCustomForm::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_ACTIVATE: WMActivate(m); break;
    case WM_CLOSE: WMClose(m); break;
    case CM_ACTIVATE: CMActivate(m); break;
    case CM_DEACTIVATE: CMDeactivate(m); break;
    case CM_RELEASE: CMRelease(m); break;
    default: TCustomControl::Dispatch(m); break;
    }
}

void TCustomForm::WMActivate(TMessage& m) {
    // Any state other than WA_INACTIVE activates; Screen learns of it before OnActivate runs, then
    // the focus goes to the active control.
    if (LOWORD(m.WParam) != WA_INACTIVE) {
        active_ = true;
        Screen->FormActivated(this);
        Perform(CM_ACTIVATE);
        SetWindowFocus();
    } else {
        active_ = false;
        Perform(CM_DEACTIVATE);
    }
}

void TCustomForm::WMClose(TMessage&) { Close(); }

void TCustomForm::CMActivate(TMessage&) { Activate(); }

void TCustomForm::CMDeactivate(TMessage&) { Deactivate(); }

// Reached through Release's posted message, so the form is deleted only after the handler that
// released it has returned.
void TCustomForm::CMRelease(TMessage&) { delete this; }

void TCustomForm::CMTextChanged(TMessage& m) {
    TCustomControl::CMTextChanged(m);
    if (topLevel_) Backend().SetWindowCaption(topLevel_->Id(), GetText());
}

void TCustomForm::Activate() {
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
    if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::Paint() {
    if (OnPaint) OnPaint(this);
}

void TCustomForm::CMDialogKey(TMessage& m) {
    // A negative key state means pressed, so these keys are only handled while Alt is up; Tab
    // without Ctrl moves through the whole form, with Shift moving backwards.
    if (GetKeyState(VK_MENU) >= 0) {
        WORD key = static_cast<WORD>(m.WParam);
        if (key == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
            SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0, true);
            m.Result = 1;
            return;
        }
        // Arrow keys move among the active control's siblings and are never passed on while Alt is
        // up, even when no control is active.
        if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
            if (activeControl_ && activeControl_->GetParent()) {
                activeControl_->GetParent()->SelectNext(activeControl_, key == VK_RIGHT || key == VK_DOWN, false);
                m.Result = 1;
            }
            return;
        }
    }
    TCustomControl::CMDialogKey(m);
}

bool TCustomForm::IsShortCut(TMessage& Message) {
    bool handled = false;
    if (OnShortCut) OnShortCut(Message, handled);
    return handled;
}

// ---------------------------------------------------------------- show, hide, close

void TCustomForm::Show() {
    // Show only sets Visible and raises the form; the window itself appears through UpdateShowing.
    SetVisible(true);
    BringToFront();
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& Action) {
    if (OnClose) OnClose(this, Action);
}

void TCustomForm::CMVisibleChanged(TMessage& m) {
    TCustomControl::CMVisibleChanged(m);
    // An embedded form hears of its showing through the same events as a window.
    if (GetParent()) {
        if (GetVisible() && GetParent()->Showing()) DoShow();
        else if (!GetVisible()) DoHide();
    }
}

void TCustomForm::PlaceTopLevelWindow() {
    // A form is placed once, on its first showing; later showings keep where it was moved.
    if (placed_) return;
    placed_ = true;
    TRect area(0, 0, Screen->Width(), Screen->Height());
    TCustomForm* center = nullptr;
    switch (position_) {
    case poScreenCenter: case poDesktopCenter: break;
    case poMainFormCenter: center = Application->MainForm(); break;
    case poOwnerFormCenter: center = dynamic_cast<TCustomForm*>(Owner()); break;
    case poDefault: case poDefaultPosOnly: {
        // Each default-placed form moves 24 pixels further down and right: the fourth is at (96,
        // 96), the eleventh back at (24, 24).
        int step = (g_cascade++ % 10) * 24;
        SetBounds(area.Left + 24 + step, area.Top + 24 + step, GetWidth(), GetHeight());
        return;
    }
    default: return;
    }
    // Centring on another form only happens when it is showing and is not this one; otherwise the
    // screen is used. On a 1024x768 screen a 320x240 form goes to (352, 264).
    if (center && center != this && center->Showing())
        area = center->GetBoundsRect();
    else if (position_ == poMainFormCenter || position_ == poOwnerFormCenter)
        area = TRect(0, 0, Screen->Width(), Screen->Height());
    SetBounds(area.Left + (area.Width() - GetWidth()) / 2, area.Top + (area.Height() - GetHeight()) / 2, GetWidth(),
              GetHeight());
}

void TCustomForm::UpdateShowing() {
    // Embedded forms show through their parent and dying forms are left alone.
    if (GetParent() || ComponentState.Contains(csDestroying)) return;
    bool shown = topLevel_ && topLevel_->Visible();
    if (GetVisible() && !shown) {
        // fsShowing marks the time inside OnShow and is cleared even when OnShow throws.
        FormState << fsShowing;
        try {
            DoShow();  // Visible is already true here
        } catch (...) {
            FormState >> fsShowing;
            throw;
        }
        FormState >> fsShowing;
        if (!GetVisible()) return;  // OnShow hid the form again
        if (!activeControl_) {
            // With no active control chosen, the first tab-stop control is taken.
            if (TWinControl* first = FindNextControl(nullptr, true, true, false)) activeControl_ = first;
        }
        TWinControl::UpdateShowing();
        FormState << fsVisible;
        // The form becomes the active window only after its window is shown.
        SetActiveWindow(Handle());
    } else if (!GetVisible() && shown) {
        DoHide();
        // Activation is checked before hiding, because hiding can change it.
        bool wasActive = active_ || GetActiveWindow() == GetHandle();
        TWinControl::UpdateShowing();
        FormState >> fsVisible;
        if (wasActive) {
            TCustomForm* prev = Screen->PreviousActiveForm(this);
            // The previous form takes the activation back; without one, the window focus is
            // cleared.
            SetActiveWindow(prev ? prev->Handle() : nullptr);
            if (!prev) ::SetFocus(nullptr);
        }
    }
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    // Closing a modal form only sets its result; the modal loop then runs CloseModal, so
    // OnCloseQuery and OnClose still decide.
    if (FormState.Contains(fsModal)) {
        ModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    // Closing the main form hides it and ends the application whatever non-caNone action OnClose
    // chose.
    if (Application->MainForm() == this) {
        Hide();
        Application->Terminate();
    } else if (action == caHide || action == caMinimize) {
        Hide();
    } else {
        // Any other action (caFree) deletes the form later, through the posted CM_RELEASE.
        Release();
    }
}

void TCustomForm::Release() { PostMessage(Handle(), CM_RELEASE, 0, 0); }

// When OnCloseQuery refuses or OnClose answers caNone, ModalResult goes back to mrNone and the
// modal loop keeps running.
void TCustomForm::CloseModal() {
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    if (action == caNone) ModalResult = mrNone;
    else if (action == caFree) Release();
}

int TCustomForm::ShowModal() {
    // Only a hidden, enabled, top-level form that is not already modal can run modal.
    if (GetVisible() || !GetEnabled() || FormState.Contains(fsModal) || GetParent())
        throw EInvalidOperation("Cannot make a visible window modal");
    if (GetCapture()) SetCaptureControl(nullptr);
    FormState << fsModal;
    ModalResult = mrNone;
    // Every other window stops taking input while the modal loop runs.
    std::vector<TTopLevelWindow*> disabled;
    for (TTopLevelWindow* w : TTopLevelWindow::All()) {
        if (w->Control() != this && w->Visible()) {
            w->DisableInput();
            disabled.push_back(w);
        }
    }
    // Runs on both the normal and the exception path, so the other windows and the application's
    // modal state are always restored.
    auto cleanup = [&]() {
        for (TTopLevelWindow* w : TTopLevelWindow::All())
            if (std::find(disabled.begin(), disabled.end(), w) != disabled.end()) w->EnableInput();
        FormState >> fsModal;
        Application->ModalFinished();
    };
    Application->ModalStarted();
    try {
        Show();
        // Each modal form consumes at most one queued answer, right after it is shown.
        if (TModalAnswer answer = TakeModalAnswer()) answer(this);
        for (;;) {
            // Termination forces mrCancel without asking the form; any other result set by a
            // button or Close goes through CloseModal, which may put it back to mrNone.
            if (Application->Terminated()) ModalResult = mrCancel;
            else if (ModalResult != mrNone) CloseModal();
            if (ModalResult != mrNone) break;
            // False means nothing could ever arrive. A stall handler that returns true handled it
            // and suppresses the warning; either way the form is cancelled, and if CloseModal
            // refuses, mrCancel is forced so that the loop cannot spin.
            if (!Application->HandleMessageOrWait()) {
                // Nothing can happen any more (no input source, no timer): the loop would wait forever.
                if (!StallHandler() || !StallHandler()(this))
                    std::fprintf(stderr, "warning: modal window \"%s\" closed: nothing left to wait for\n",
                                 Utf16ToUtf8(GetName()).c_str());
                ModalResult = mrCancel;
                CloseModal();
                if (ModalResult == mrNone) ModalResult = mrCancel;
                break;
            }
        }
        // On the exception path the form is only hidden if it is still visible, and the exception
        // goes on to the caller.
        Hide();
    } catch (...) {
        cleanup();
        if (GetVisible()) Hide();
        throw;
    }
    cleanup();
    return ModalResult;
}

// ---------------------------------------------------------------- focus

void TCustomForm::SetWindowFocus() {
    // The focus goes to the active control, or to the form itself when it has none.
    HWND target = activeControl_ ? activeControl_->Handle() : Handle();
    ::SetFocus(target);
}

void TCustomForm::SetFocus() {
    // An inactive embedded form is focused through its outer form; a top-level one is activated,
    // and if activation did not follow, the focus is set directly.
    if (!active_) {
        if (!(GetVisible() && GetEnabled())) throw EInvalidOperation("Cannot focus a disabled or invisible window");
        if (GetParent()) {
            if (TCustomForm* outer = GetParentForm(this)) outer->FocusControl(this);
            return;
        }
        SetActiveWindow(Handle());
        if (!active_) SetWindowFocus();
    } else {
        SetWindowFocus();
    }
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
    // Asking again for the current control is how a control being left refuses to go: kept_
    // records it for SetFocusedControl.
    if (Control == activeControl_) {
        // A control that asks for the focus while it is being left refuses to go: it keeps the
        // focus, taking it back from the window the user moved to.
        if (Control && Control == leaving_) kept_ = Control;
        if (Control && active_ && GetFocus() != Control->GetHandle()) SetWindowFocus();
        return;
    }
    // The target must be a focusable control of this form, never the form itself.
    if (Control && (Control == this || GetParentForm(Control) != this || !Control->CanFocus()))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    // In an inactive form, or when clearing, the control is only recorded and is focused when the
    // form activates.
    if (!active_ || !Control) {
        activeControl_ = Control;
        if (active_) SetWindowFocus();
        return;
    }
    // In an active form the control becomes the active one once the control that has the focus
    // let it go (SetFocusedControl).
    HWND target = Control->Handle();
    // When the target already has the window focus it becomes active at once; otherwise moving the
    // window focus leads to SetFocusedControl.
    if (GetFocus() == target) activeControl_ = Control;
    else ::SetFocus(target);
}

void TCustomForm::FocusControl(TWinControl* Control) {
    // A form that was not active is activated after the control is chosen, so the focus lands on
    // that control.
    bool wasActive = active_;
    SetActiveControl(Control);
    if (!wasActive) SetFocus();
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
    if (!Control) return;
    // When the departing control contains the focused one, the focus falls back to the form if the
    // control is being removed and to its parent otherwise; the window focus moves to the form if
    // it was inside.
    if (Control->ContainsControl(activeControl_)) activeControl_ = nullptr;
    if (Control->ContainsControl(focusedControl_)) {
        focusedControl_ = Removing ? this : Control->GetParent();
        HWND focus = GetFocus();
        TWinControl* focusCtl = FindControl(focus);
        if (focusCtl && Control->ContainsControl(focusCtl) && !ComponentState.Contains(csDestroying) && GetHandle())
            ::SetFocus(GetHandle());
    }
}

bool TCustomForm::SetFocusedControl(TWinControl* Control) {
    if (ComponentState.Contains(csDestroying)) return false;
    // A repeated notice for the focused control only brings activeControl_ up to date.
    if (focusedControl_ == Control) {
        if (Control != this) activeControl_ = Control;
        return true;
    }
    // The window focus came back to the control being left (a window opened by its exit closed,
    // or it refuses to go): whether it stays is for its exit to say.
    if (Control == leaving_) return true;
    // Every focus move bumps the counter; after each exit or enter event a changed counter shows
    // that a handler started another move, and this one gives up.
    const unsigned move = ++focusMoves_;
    TWinControl* old = focusedControl_;
    // The controls that lose the focus hear of it from the inside out, then the controls that
    // get it from the outside in; the form itself takes part in neither. The target becomes the
    // active control only once every exit let the focus go, so a message shown by an exit hands
    // the focus back to the control being left. One that refuses to go is entered again, while
    // the target is neither entered nor left; an exit that moves the focus elsewhere keeps that.
    TWinControl* common = nullptr;
    // The common ancestor is the nearest ancestor of the old control that contains the target.
    // With an edit and a button in the same panel it is that panel, so only the edit is left and
    // only the button is entered.
    for (TWinControl* p = old; p; p = p->GetParent())
        if (p->ContainsControl(Control)) {
            common = p;
            break;
        }
    for (TWinControl* p = old; p && p != common && p != this; p = p->GetParent()) {
        // Before each exit, focusedControl_ moves one level out, so the exiting control's handler
        // no longer counts as focused.
        focusedControl_ = p->GetParent();
        // leaving_ and kept_ are saved and restored around each exit, so a nested move made during
        // it keeps its own values.
        TWinControl* const outerLeaving = std::exchange(leaving_, p);
        TWinControl* const outerKept = std::exchange(kept_, nullptr);
        p->Perform(CM_EXIT);
        const bool refused = kept_ == p;
        leaving_ = outerLeaving;
        kept_ = outerKept;
        if (focusMoves_ != move) return false;  // an OnExit moved the focus elsewhere
        // A refusing control bumps the counter, which stops any outer move in progress, and is
        // entered again.
        if (refused) {
            ++focusMoves_;
            focusedControl_ = p;
            p->Perform(CM_ENTER);
            return false;
        }
    }
    if (Control != this) activeControl_ = Control;
    focusedControl_ = Control;
    // A window that closed during an exit gave the window focus back to the control left.
    if (HWND target = Control->GetHandle(); target && GetFocus() != target && active_) {
        ::SetFocus(target);
        if (focusMoves_ != move) return false;
    }
    std::vector<TWinControl*> entering;
    // The chain is collected from the inside out and entered in reverse, so the outermost
    // container hears of it first.
    for (TWinControl* p = Control; p && p != common && p != this; p = p->GetParent()) entering.push_back(p);
    for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
        (*it)->Perform(CM_ENTER);
        if (focusMoves_ != move) return false;
    }
    return true;
}
