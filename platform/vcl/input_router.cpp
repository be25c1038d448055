/*
 * Turns backend input into the window messages a control would get on Windows. Mouse events go
 * through MouseTarget, which converts the backend's client coordinates to screen ones and picks
 * the capture holder first, else the deepest enabled windowed control under the point; the message
 * is then posted in that control's client coordinates. Each move also updates mouseControl_
 * through SetMouseControl, which sends CM_MOUSELEAVE/CM_MOUSEENTER along the parent chains,
 * WM_MOUSELEAVE when asked for, and sets the cursor. Keys go to the focused (else active) window,
 * and window events map back to the top-level control. handles_ holds the HWND-to-control map that
 * the controls report, and lastPress_ keeps the last press for RepeatPress.
 */
#include "platform/vcl/input_router.h"

#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/top_level_window.h"
#include "platform/win/window_api.h"

// A function-local static, so there is one router per process, built on first use.
TInputRouter& TInputRouter::Instance() {
    static TInputRouter router;
    return router;
}

void TInputRouter::Install() { Backend().SetEvents(this); }

// Looks the handle up in handles_; a handle never reported through HandleCreated, or already
// erased, gives null.
TWinControl* TInputRouter::ControlOfHandle(HWND h) const {
    auto it = handles_.find(h);
    return it == handles_.end() ? nullptr : it->second;
}

void TInputRouter::ControlDestroyed(TControl* c) { ControlRemoved(c); }

// If c is the mouse control or one of its ancestors, the mouse control jumps straight to c's
// parent. No CM_MOUSELEAVE is sent for the removed controls.
void TInputRouter::ControlRemoved(TControl* c) {
    // The pointer may be over a child of the removed control: nothing of it is under the mouse now.
    for (TControl* m = mouseControl_; m; m = m->GetParent()) {
        if (m == c) {
            mouseControl_ = c->GetParent();
            break;
        }
    }
}

void TInputRouter::TopLevelShown(TWinControl*) {}

// Only acts when c lies on the mouse control's parent chain. With notify it goes through
// SetMouseControl(nullptr), so every control on the chain gets CM_MOUSELEAVE; without notify the
// pointer is just dropped.
void TInputRouter::TopLevelHidden(TWinControl* c, bool notify) {
    for (TControl* m = mouseControl_; m; m = m->GetParent())
        if (m == c) {
            if (notify) SetMouseControl(nullptr);
            else mouseControl_ = nullptr;
            break;
        }
}

// Descends one windowed child at a time. It stops at a point with no child, at a graphic child, or
// at a disabled windowed child. Example: for form > panel > edit it returns the edit, but it
// returns the form when the panel is disabled.
TWinControl* TInputRouter::WindowAt(TWinControl* top, const TPoint& screen) const {
    TWinControl* cur = top;
    for (;;) {
        TPoint local = cur->ScreenToClient(screen);
        TControl* child = cur->ControlAtPos(local, true, true, false);
        auto* w = dynamic_cast<TWinControl*>(child);
        if (!w) return cur;
        // A disabled window passes nothing on; its input goes nowhere below it.
        if (!w->GetEnabled()) return cur;
        cur = w;
    }
}

// The second lookup adds a graphic control inside the window found; when there is none, the window
// itself is the answer.
TControl* TInputRouter::ControlAt(TWinControl* top, const TPoint& screen) const {
    TWinControl* w = WindowAt(top, screen);
    TControl* g = w->ControlAtPos(w->ScreenToClient(screen), false, false, false);
    return g ? g : w;
}

// Builds the MK_ flags of a mouse message's wParam from the live key states; a negative
// GetKeyState means the key is down.
WPARAM TInputRouter::MouseKeys() const {
    WPARAM k = 0;
    if (GetKeyState(VK_LBUTTON) < 0) k |= MK_LBUTTON;
    if (GetKeyState(VK_RBUTTON) < 0) k |= MK_RBUTTON;
    if (GetKeyState(VK_MBUTTON) < 0) k |= MK_MBUTTON;
    if (GetKeyState(VK_SHIFT) < 0) k |= MK_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0) k |= MK_CONTROL;
    return k;
}

// Example: a client origin of (100,50) and a backend point of (10,5) give screen (110,55). The
// system cursor is moved there too. Capture is checked before InputDisabled, so a capturing
// control still gets input while its window's input is disabled. For an unknown window, screen is
// left untouched.
TWinControl* TInputRouter::MouseTarget(BackendWindow w, int x, int y, TPoint& screen) {
    TTopLevelWindow* top = TTopLevelWindow::Find(w);
    if (!top) return nullptr;
    TPoint origin = top->Control()->ClientOrigin();
    screen = TPoint(origin.X + x, origin.Y + y);
    SetCursorPos(screen.X, screen.Y);
    if (TWinControl* cap = ControlOfHandle(GetCapture())) return cap;
    if (top->InputDisabled()) return nullptr;
    return WindowAt(top->Control(), screen);
}

// The mouse control follows the pointer even while another window holds the capture. WM_MOUSEMOVE
// is queued, but WM_SETCURSOR is sent at once with HTCLIENT (1) in its low word.
void TInputRouter::MouseMove(BackendWindow w, int x, int y) {
    TPoint screen;
    TWinControl* target = MouseTarget(w, x, y, screen);
    TTopLevelWindow* top = TTopLevelWindow::Find(w);
    if (top && !top->InputDisabled()) SetMouseControl(ControlAt(top->Control(), screen));
    if (!target) return;
    TPoint p = target->ScreenToClient(screen);
    PostMessage(target->Handle(), WM_MOUSEMOVE, MouseKeys(), PointToLParam(p.X, p.Y));
    SendMessage(target->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(target->Handle()), MAKELPARAM(1, WM_MOUSEMOVE));
}

namespace {
// Any button that is neither Left nor Right counts as the middle one.
int button_key(BackendButton button) {
    return button == BackendButton::Left ? VK_LBUTTON : button == BackendButton::Right ? VK_RBUTTON : VK_MBUTTON;
}
}  // namespace

// The key state is set before any early return, so GetKeyState sees the button even when the press
// only beeps. Every press and double click is remembered for RepeatPress.
void TInputRouter::MouseButton(BackendWindow w, BackendButton button, BackendMouseAction action, int x, int y) {
    TPoint screen;
    TWinControl* target = MouseTarget(w, x, y, screen);
    SetInputKeyState(button_key(button), action != BackendMouseAction::Up);
    if (action != BackendMouseAction::Up) lastPress_ = TPress{w, button, action, x, y, screen, true};
    if (!target) {
        if (action != BackendMouseAction::Up) MessageBeep(0);
        return;
    }
    // A press on a form that is not active activates it first.
    if (action != BackendMouseAction::Up) {
        TWinControl* root = target->RootControl();
        auto* form = dynamic_cast<TCustomForm*>(root);
        if (form && !form->Active() && root->TopLevelWindow()) SetActiveWindow(root->Handle());
    }
    UINT base = button == BackendButton::Left ? WM_LBUTTONDOWN : button == BackendButton::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
    // This relies on the Windows message order DOWN, UP, DBLCLK. Example: a right double click
    // gives WM_RBUTTONDOWN + 2, which is WM_RBUTTONDBLCLK.
    UINT msg = base + (action == BackendMouseAction::Down ? 0 : action == BackendMouseAction::Up ? 1 : 2);
    TPoint p = target->ScreenToClient(screen);
    PostMessage(target->Handle(), msg, MouseKeys(), PointToLParam(p.X, p.Y));
}

// lastPress_ is cleared before the checks, so a second call without a new press does nothing. The
// press is repeated only at the same screen point and only while its button is still down, since
// GetKeyState >= 0 means up.
void TInputRouter::RepeatPress(TPoint screen) {
    const TPress press = lastPress_;
    lastPress_.Valid = false;
    if (!press.Valid || press.Screen != screen || GetKeyState(button_key(press.Button)) >= 0) return;
    // A press on the desktop came to the popup itself: it goes nowhere now.
    TTopLevelWindow* top = TTopLevelWindow::Find(press.Window);
    if (!top || !top->Control()->Showing()) return;
    MouseButton(press.Window, press.Button, press.Action, press.X, press.Y);
}

// The delta goes to the high word through short, so -120 becomes 0xFF88. Unlike the button
// messages, the lParam here carries screen coordinates.
void TInputRouter::MouseWheel(BackendWindow w, int delta, int x, int y) {
    TPoint screen;
    TWinControl* target = MouseTarget(w, x, y, screen);
    if (!target) return;
    WPARAM wp = MAKEWPARAM(static_cast<WORD>(MouseKeys()), static_cast<WORD>(static_cast<short>(delta)));
    PostMessage(target->Handle(), WM_MOUSEWHEEL, wp, PointToLParam(screen.X, screen.Y));
}

// Clears the mouse control only when it lies inside this top-level window's control.
void TInputRouter::MouseLeaveWindow(BackendWindow w) {
    TTopLevelWindow* top = TTopLevelWindow::Find(w);
    if (!top) return;
    for (TControl* m = mouseControl_; m; m = m->GetParent())
        if (m == top->Control()) {
            SetMouseControl(nullptr);
            return;
        }
}

// Alt counts only without Ctrl. The lParam has a repeat count of 1; a release also sets bits 30
// and 31, and Alt sets bit 29. Example: releasing F with Alt held gives 0xE0000001 and
// WM_SYSKEYUP. Key messages are dropped while the target's top-level input is disabled.
void TInputRouter::Key(WORD vk, bool down) {
    SetInputKeyState(vk, down);
    HWND target = GetFocus();
    if (!target) target = GetActiveWindow();
    TWinControl* c = ControlOfHandle(target);
    if (!c) return;
    TWinControl* root = c->RootControl();
    if (root->TopLevelWindow() && root->TopLevelWindow()->InputDisabled()) return;
    bool alt = GetKeyState(VK_MENU) < 0 && GetKeyState(VK_CONTROL) >= 0;
    UINT msg = down ? (alt || vk == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt || vk == VK_MENU ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM lp = 1;
    if (!down) lp |= static_cast<LPARAM>(0xC0000000u);
    if (alt) lp |= static_cast<LPARAM>(1u << 29);
    PostMessage(target, msg, vk, lp);
}

// Characters go only to a focused window that is in handles_; unlike Key, there is no
// InputDisabled check.
void TInputRouter::Char(char16_t unit) {
    HWND target = GetFocus();
    if (!ControlOfHandle(target)) return;
    PostMessage(target, WM_CHAR, unit, 1);
}

// The backend reports the client size, so the non-client insets are added back. Example: with
// insets 4/23/4/4, client 300x200 and a window at (10,20), the proposed rectangle is
// (10,20)-(318,247).
void TInputRouter::WindowResized(BackendWindow w, int cw, int ch) {
    TTopLevelWindow* top = TTopLevelWindow::Find(w);
    if (!top) return;
    TWinControl* c = top->Control();
    TRect ins = c->NonClientInsets();
    TRect proposed(c->GetLeft(), c->GetTop(), c->GetLeft() + cw + ins.Left + ins.Right,
                   c->GetTop() + ch + ins.Top + ins.Bottom);
    UserResize(c, proposed, WMSZ_BOTTOMRIGHT);
}

// Perform runs synchronously, so a WM_SIZING handler can change proposed through the pointer
// before SetBounds reads it.
void TInputRouter::UserResize(TWinControl* top, TRect proposed, WPARAM edge) {
    top->Perform(WM_ENTERSIZEMOVE);
    top->Perform(WM_SIZING, edge, reinterpret_cast<LPARAM>(&proposed));
    top->SetBounds(proposed.Left, proposed.Top, proposed.Width(), proposed.Height());
    top->Perform(WM_EXITSIZEMOVE);
}

// The backend gives the client's position; subtracting the insets gives the window's position, and
// the size is kept.
void TInputRouter::WindowMoved(BackendWindow w, int cl, int ct) {
    TTopLevelWindow* top = TTopLevelWindow::Find(w);
    if (!top) return;
    TWinControl* c = top->Control();
    TRect ins = c->NonClientInsets();
    c->SetBounds(cl - ins.Left, ct - ins.Top, c->GetWidth(), c->GetHeight());
}

// WM_CLOSE is posted, so the request goes through the window's normal close handling.
void TInputRouter::CloseRequested(BackendWindow w) {
    TTopLevelWindow* top = TTopLevelWindow::Find(w);
    if (top && !top->InputDisabled()) PostMessage(top->Control()->Handle(), WM_CLOSE, 0, 0);
}

void TInputRouter::Activated(BackendWindow w) {
    TTopLevelWindow* top = TTopLevelWindow::Find(w);
    if (top && !top->InputDisabled()) SetActiveWindow(top->Control()->Handle());
}

void TInputRouter::Exposed(BackendWindow w, const TRect& area) {
    if (TTopLevelWindow* top = TTopLevelWindow::Find(w)) top->Invalidate(area);
}

// WM_MOUSELEAVE goes to the old window only when TakeMouseLeaveRequest reports a pending request
// for it.
void TInputRouter::SetMouseWindow(HWND w) {
    if (w == mouseWindow_) return;
    HWND old = mouseWindow_;
    mouseWindow_ = w;
    if (old && TakeMouseLeaveRequest(old)) PostMessage(old, WM_MOUSELEAVE, 0, 0);
}

// The mouse window is c itself when c is windowed, else c's parent. It is updated before the
// equality check so it stays current. Example: going from a button in panel A to a label in panel
// B of the same form trims the shared form; the button and A get leave, then B and the label get
// enter.
void TInputRouter::SetMouseControl(TControl* c) {
    TWinControl* window = dynamic_cast<TWinControl*>(c);
    if (!window && c) window = c->GetParent();
    SetMouseWindow(window ? window->GetHandle() : nullptr);
    if (c == mouseControl_) return;
    TControl* old = mouseControl_;
    mouseControl_ = c;
    // Leave from the inside out up to the common ancestor, enter from the outside in.
    std::vector<TControl*> oldChain, newChain;
    for (TControl* p = old; p; p = p->GetParent()) oldChain.push_back(p);
    for (TControl* p = c; p; p = p->GetParent()) newChain.push_back(p);
    while (!oldChain.empty() && !newChain.empty() && oldChain.back() == newChain.back()) {
        oldChain.pop_back();
        newChain.pop_back();
    }
    for (TControl* p : oldChain) p->Perform(CM_MOUSELEAVE);
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) (*it)->Perform(CM_MOUSEENTER);
    UpdateCursor();
}

// A Screen cursor other than crDefault wins. Otherwise the capture control, else the mouse
// control, gives the cursor; a graphic control with crDefault takes its parent's. The last
// fallback is crArrow.
void TInputRouter::UpdateCursor() {
    TCursor cursor = Screen ? Screen->GetCursor() : crDefault;
    if (cursor == crDefault) {
        TControl* c = GetCaptureControl();
        if (!c) c = mouseControl_;
        if (c) {
            cursor = c->GetCursor();
            if (cursor == crDefault && !dynamic_cast<TWinControl*>(c) && c->GetParent()) cursor = c->GetParent()->GetCursor();
        }
        if (cursor == crDefault) cursor = crArrow;
    }
    Backend().SetCursor(cursor);
}

// A capture held by a control without a top-level window maps to 0, meaning none. The backend is
// told only when the value changes.
void TInputRouter::SyncCapture() {
    BackendWindow want = 0;
    if (TWinControl* c = ControlOfHandle(GetCapture())) {
        TWinControl* root = c->RootControl();
        if (root->TopLevelWindow()) want = root->TopLevelWindow()->Id();
    }
    if (want != syncedCapture_) {
        syncedCapture_ = want;
        Backend().SetCapture(want);
    }
}
