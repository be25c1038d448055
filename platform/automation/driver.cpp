/*
 * Implements TDriver by feeding synthetic input to the input router, which is the TBackendEvents
 * sink. After each event it pumps Application's message loop, so the handlers have run before the
 * call returns. The constructor fixes the mode; controls are found through the owner and control
 * trees. Pointer actions go through PointOn, which turns a control point into its top-level
 * window's client coordinates. Snapshots copy pixels from that window's surface.
 */
#include "platform/automation/driver.h"

#include <stdexcept>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/vcl/application.h"
#include "platform/vcl/input_router.h"
#include "platform/vcl/top_level_window.h"
#include "platform/vcl/win_control.h"
#include "platform/win/clock.h"
#include "platform/win/window_api.h"

namespace {
// Any button other than left or right maps to Middle.
BackendButton ToBackend(TMouseButton b) {
    return b == mbLeft ? BackendButton::Left : b == mbRight ? BackendButton::Right : BackendButton::Middle;
}

TBackendEvents& Events() { return TInputRouter::Instance(); }
}  // namespace

TDriver::TDriver(TDriverMode mode) : mode_(mode) {
    // Live is honoured only when no headless backend is installed. A Live request while one is
    // installed falls through and becomes Headless.
    if (mode == TDriverMode::Live && !HeadlessBackend()) {
        TInputRouter::Instance().Install();
        ClearModalAnswers();
        ClearPopupAnswers();
        return;
    }
    mode_ = TDriverMode::Headless;
    // An already installed headless backend is kept, together with its windows.
    if (!HeadlessBackend()) SetBackend(std::make_unique<THeadlessBackend>());
    TInputRouter::Instance().Install();
    UseVirtualClock(true);
    ClearMessageQueue();
    ResetInputKeyState();
    ClearModalAnswers();
    ClearPopupAnswers();
    Application->ResetTerminated();
}

TDriver::~TDriver() {
    ClearModalAnswers();
    ClearPopupAnswers();
    ResetInputKeyState();
}

THeadlessBackend& TDriver::Backend() const {
    THeadlessBackend* b = HeadlessBackend();
    if (!b) throw std::logic_error("the driver runs on real windows, not on the headless backend");
    return *b;
}

namespace {

// The first owned component named Name, depth first in creation order.
TComponent* FindOwned(TComponent* owner, const UnicodeString& name) {
    // Searches depth first: a component's own owned components are searched before its next
    // sibling. So if A, owning "grid", comes before a sibling B named "grid", A's grid is found.
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        TComponent* c = owner->Components(i);
        if (c->GetName() == name) return c;
        if (TComponent* found = FindOwned(c, name)) return found;
    }
    return nullptr;
}

// The first control of the tree below Root named Name (controls without an owner included).
TComponent* FindInControls(TWinControl* root, const UnicodeString& name) {
    // Controls that have no owner under the form are still reached here.
    for (int i = 0; i < root->ControlCount(); ++i) {
        TControl* child = root->Controls(i);
        if (child->GetName() == name) return child;
        if (auto* cw = dynamic_cast<TWinControl*>(child))
            if (TComponent* found = FindInControls(cw, name)) return found;
    }
    return nullptr;
}

TComponent* FindOne(TComponent* form, const UnicodeString& name) {
    if (TComponent* c = FindOwned(form, name)) return c;
    auto* w = dynamic_cast<TWinControl*>(form);
    return w ? FindInControls(w, name) : nullptr;
}

}  // namespace

// Walks the "/"-separated path one part at a time, each part searched from the component found
// before it. For "frm_results/grid", "frm_results" is found under the form, then "grid" under
// that. An empty part (an empty name, or a leading, trailing or doubled "/") gives null. A missing
// part makes at null, which ends the loop with null.
TComponent* TDriver::FindComponent(TComponent* form, const UnicodeString& name) {
    TComponent* at = form;
    size_t start = 0;
    while (at) {
        const size_t slash = name.find(u'/', start);
        const UnicodeString part = name.substr(start, slash == UnicodeString::npos ? UnicodeString::npos : slash - start);
        if (part.empty()) return nullptr;
        at = FindOne(at, part);
        if (slash == UnicodeString::npos) break;
        start = slash + 1;
    }
    return at;
}

// Throws for a null control or one that is not showing, and rejects a point beyond
// kMaxPointOffset. It climbs to the root parent to get its top-level window id. The default point
// is the client centre, converted to screen coordinates and then made relative to the root's
// client origin. For example, a 100 x 40 control gives local (50, 20); at screen (350, 220) with
// the root's origin at (300, 200), the result is (50, 20).
TPoint TDriver::PointOn(TControl* c, std::optional<TPoint> at, BackendWindow& window) const {
    if (!c) throw std::logic_error("no control to act on");
    if (!c->Showing()) throw std::logic_error("control " + Utf16ToUtf8(c->GetName()) + " is not showing");
    const auto near = [](int v) { return v >= -kMaxPointOffset && v <= kMaxPointOffset; };
    if (at && !(near(at->X) && near(at->Y)))
        throw std::out_of_range("point (" + std::to_string(at->X) + ", " + std::to_string(at->Y) + ") is off the screen");
    TControl* root = c;
    while (root->GetParent()) root = root->GetParent();
    auto* top = static_cast<TWinControl*>(root)->TopLevelWindow();
    window = top->Id();
    TPoint local = at ? *at : TPoint(c->GetClientWidth() / 2, c->GetClientHeight() / 2);
    TPoint screen = c->ClientToScreen(local);
    TPoint origin = root->ClientOrigin();
    return TPoint(screen.X - origin.X, screen.Y - origin.Y);
}

void TDriver::HoldShift(TShiftState shift, bool down) {
    // Sets only the stored key state, with no key events, so the modifiers count as held while the
    // mouse actions are handled.
    if (shift.Contains(ssShift)) SetInputKeyState(VK_SHIFT, down);
    if (shift.Contains(ssCtrl)) SetInputKeyState(VK_CONTROL, down);
    if (shift.Contains(ssAlt)) SetInputKeyState(VK_MENU, down);
}

void TDriver::Buttons(TControl* c, TMouseButton button, std::initializer_list<BackendMouseAction> actions,
                      std::optional<TPoint> at, TShiftState shift) {
    BackendWindow w = 0;
    TPoint p = PointOn(c, at, w);
    HoldShift(shift, true);
    // The pointer moves first, so hover and enter handling run before any button event.
    Events().MouseMove(w, p.X, p.Y);
    ProcessMessages();
    for (BackendMouseAction a : actions) {
        Events().MouseButton(w, ToBackend(button), a, p.X, p.Y);
        ProcessMessages();
    }
    HoldShift(shift, false);
}

void TDriver::MouseDown(TControl* c, TMouseButton button, std::optional<TPoint> at, TShiftState shift) {
    Buttons(c, button, {BackendMouseAction::Down}, at, shift);
}

void TDriver::MouseUp(TControl* c, TMouseButton button, std::optional<TPoint> at, TShiftState shift) {
    Buttons(c, button, {BackendMouseAction::Up}, at, shift);
}

void TDriver::Click(TControl* c, std::optional<TPoint> at, TShiftState shift) {
    Buttons(c, mbLeft, {BackendMouseAction::Down, BackendMouseAction::Up}, at, shift);
}

void TDriver::RightClick(TControl* c, std::optional<TPoint> at, TShiftState shift) {
    Buttons(c, mbRight, {BackendMouseAction::Down, BackendMouseAction::Up}, at, shift);
}

void TDriver::DoubleClick(TControl* c, std::optional<TPoint> at, TShiftState shift) {
    // Sends down, up, double-down, up: the order in which a window system reports a double click.
    Buttons(c, mbLeft,
            {BackendMouseAction::Down, BackendMouseAction::Up, BackendMouseAction::DoubleDown, BackendMouseAction::Up},
            at, shift);
}

void TDriver::MoveMouse(TControl* c, std::optional<TPoint> at) {
    BackendWindow w = 0;
    TPoint p = PointOn(c, at, w);
    Events().MouseMove(w, p.X, p.Y);
    ProcessMessages();
}

void TDriver::MoveMouseToScreen(TPoint screen) {
    // Uses Backend(), so this works only on the headless backend and throws in a live driver.
    BackendWindow w = Backend().WindowAt(screen);
    if (!w) {
        // Off every window: whatever was under the pointer is left.
        for (BackendWindow v : Backend().VisibleWindows()) Events().MouseLeaveWindow(v);
        // Records the pointer position even though no window receives the move.
        SetCursorPos(screen.X, screen.Y);
    } else {
        TRect b = Backend().Find(w)->Params.Bounds;
        for (BackendWindow v : Backend().VisibleWindows())
            if (v != w) Events().MouseLeaveWindow(v);
        // Bounds is the client area on the screen, so subtracting its corner gives w's client
        // coordinates.
        Events().MouseMove(w, screen.X - b.Left, screen.Y - b.Top);
    }
    ProcessMessages();
}

void TDriver::Wheel(TControl* c, int delta, std::optional<TPoint> at) {
    BackendWindow w = 0;
    TPoint p = PointOn(c, at, w);
    Events().MouseMove(w, p.X, p.Y);
    ProcessMessages();
    Events().MouseWheel(w, delta, p.X, p.Y);
    ProcessMessages();
}

// Adds the non-client insets to the client size to get the frame size, and the edge decides which
// sides move. For example, an 800 x 600 client with insets of 8, 31, 8, 8 gives an 816 x 639
// frame. WMSZ_BOTTOMRIGHT keeps Left and Top and sets Right = Left + 816 and Bottom = Top + 639.
void TDriver::ResizeWindow(TWinControl* top, int clientWidth, int clientHeight, WPARAM edge) {
    if (!top || !top->TopLevelWindow()) throw std::logic_error("not a shown top-level window");
    TRect ins = top->NonClientInsets();
    TRect r = top->GetBoundsRect();
    int w = clientWidth + ins.Left + ins.Right, h = clientHeight + ins.Top + ins.Bottom;
    bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    bool topEdge = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    if (left) r.Left = r.Right - w;
    else r.Right = r.Left + w;
    if (topEdge) r.Top = r.Bottom - h;
    else r.Bottom = r.Top + h;
    TInputRouter::Instance().UserResize(top, r, edge);
    ProcessMessages();
}

void TDriver::CloseWindow(TWinControl* top) {
    if (!top || !top->TopLevelWindow()) throw std::logic_error("not a shown top-level window");
    Events().CloseRequested(top->TopLevelWindow()->Id());
    ProcessMessages();
}

void TDriver::KeyDown(WORD vk) {
    Events().Key(vk, true);
    ProcessMessages();
}

void TDriver::KeyUp(WORD vk) {
    Events().Key(vk, false);
    ProcessMessages();
}

// Presses Ctrl, Shift, then Alt before the key and releases them in reverse order, each with its
// own message pump.
void TDriver::PressKey(WORD vk, TShiftState shift) {
    if (shift.Contains(ssCtrl)) KeyDown(VK_CONTROL);
    if (shift.Contains(ssShift)) KeyDown(VK_SHIFT);
    if (shift.Contains(ssAlt)) KeyDown(VK_MENU);
    KeyDown(vk);
    KeyUp(vk);
    if (shift.Contains(ssAlt)) KeyUp(VK_MENU);
    if (shift.Contains(ssShift)) KeyUp(VK_SHIFT);
    if (shift.Contains(ssCtrl)) KeyUp(VK_CONTROL);
}

void TDriver::TypeText(const UnicodeString& text) {
    // A character outside the Basic Multilingual Plane goes out as its two surrogate units, one
    // after the other.
    for (char16_t unit : text) {
        Events().Char(unit);
        ProcessMessages();
    }
}

void TDriver::ProcessMessages() { Application->ProcessMessages(); }

// Steps the clock to each next timer due time instead of jumping over it. For example, with ms =
// 100 and a timer due in 30, it steps 30, then steps to the next due time, and finally steps the
// rest. A negative next means there is no timer, so the whole remainder is taken. A next of 0
// becomes a step of 1, so the loop always progresses.
void TDriver::AdvanceClock(int ms) {
    ProcessMessages();
    while (ms > 0) {
        long long next = MsUntilNextTimer();
        int step = (next < 0 || next > ms) ? ms : static_cast<int>(std::max<long long>(next, 1));
        ::AdvanceClock(step);
        ms -= step;
        ProcessMessages();
    }
}

void TDriver::AnswerNextModal(TModalAnswer answer) { QueueModalAnswer(std::move(answer)); }

void TDriver::AnswerNextPopup(TPopupAnswer answer) { QueuePopupAnswer(std::move(answer)); }

std::unique_ptr<TBitmap> TDriver::Snapshot(TControl* c) {
    ProcessMessages();
    BackendWindow w = 0;
    // Called only to check that the control is showing and to get its window id; the point itself
    // is unused.
    PointOn(c, TPoint(), w);
    TImageCanvas* surface = ::Backend().Surface(w);
    if (!surface) throw std::logic_error("window has no surface");
    // The control's client origin on that surface, which is where BitBlt reads from.
    TPoint o = c->SurfaceOrigin(true);
    int width = c->GetClientWidth(), height = c->GetClientHeight();
    auto bmp = std::make_unique<TBitmap>(width, height);
    bmp->Canvas->BitBlt(0, 0, width, height, surface, o.X, o.Y, SRCCOPY);
    return bmp;
}

void TDriver::SaveSnapshotPng(TControl* c, const std::string& path) { Snapshot(c)->SavePngFile(path); }
