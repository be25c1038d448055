/*
 * Implements TControl's message routing, geometry, appearance, layout and mouse handling. Messages
 * enter through WndProc, which passes mouse messages to the application's hint handling, and then
 * go to Dispatch, whose switch picks one handler per message number. Property setters store the
 * new value and Perform a CM_* message, and the handlers repaint in answer. Bounds always pass
 * through SetBounds, which clamps, refreshes the anchor distances and asks the parent to realign.
 * Capture and painting state is found by walking up parent_ to the root: a graphic control holds
 * the mouse through its parent's window, recorded in a file-level pointer, and paints on the
 * root's top-level surface.
 */
#include "platform/vcl/control.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/input_router.h"
#include "platform/vcl/menus/popup_menu.h"
#include "platform/vcl/top_level_window.h"
#include "platform/vcl/win_control.h"

namespace {
// The non-windowed control holding capture through its parent's window handle; null when a
// windowed control holds capture itself or nobody does.
TControl* g_captureControl = nullptr;

// Any message not listed for the right or middle button yields mbLeft, including messages that are
// not button messages at all.
TMouseButton ButtonOf(UINT msg) {
    switch (msg) {
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: return mbRight;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: return mbMiddle;
    default: return mbLeft;
    }
}
}  // namespace

// The recorded graphic control is returned only while its parent is the window the system reports
// as capturing; otherwise the windowed control itself is returned. When no control owns the
// captured handle, the stale record is cleared.
TControl* GetCaptureControl() {
    TWinControl* w = FindControl(GetCapture());
    if (!w) {
        g_captureControl = nullptr;
        return nullptr;
    }
    if (g_captureControl && g_captureControl->GetParent() == w) return g_captureControl;
    return w;
}

// The record is cleared first so that releasing capture, or giving it to a windowed control, never
// leaves an earlier graphic control reported. A graphic control with no parent matches no branch:
// the system capture stays as it was.
void SetCaptureControl(TControl* Control) {
    g_captureControl = nullptr;
    if (!Control) {
        ReleaseCapture();
    } else if (auto* w = dynamic_cast<TWinControl*>(Control)) {
        SetCapture(w->Handle());
    } else if (TWinControl* p = Control->GetParent()) {
        SetCapture(p->Handle());
        g_captureControl = Control;
    }
    // The window system hears at once: a popup taking the mouse sees the next press anywhere.
    TInputRouter::Instance().SyncCapture();
}

// Font, Margins and Constraints are declared before font_, margins_ and constraints_, so they are
// initialised first and the unique_ptrs can take ownership of the same objects; the public
// pointers stay valid until the destructor ends.
TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner),
      Font(new TFont),
      Margins(new TMargins),
      Constraints(new TSizeConstraints),
      font_(Font),
      margins_(Margins),
      constraints_(Constraints) {
    // A font change made through CMParentFontChanged keeps ParentFont, because FontChanged checks
    // settingParentFont_. Margin changes only matter when AlignWithMargins is on. New constraints
    // are applied by passing the current bounds through SetBounds again.
    Font->OnChange = [this](TObject*) { FontChanged(); };
    Margins->OnChange = [this](TObject*) {
        if (alignWithMargins_) RequestAlign();
    };
    Constraints->OnChange = [this](TObject*) { SetBounds(left_, top_, width_, height_); };
}

// The capture record and the input router must forget this control before it is freed, so that
// neither hands out a dangling pointer. The control then leaves its parent's list, and the owned
// font, margins and constraints are freed afterwards.
TControl::~TControl() {
    Destroying();
    if (g_captureControl == this) g_captureControl = nullptr;
    TInputRouter::Instance().ControlDestroyed(this);
    if (parent_) parent_->RemoveControl(this);
}

// ---------------------------------------------------------------- messages

void TControl::WndProc(TMessage& Message) {
    // The wheel is excluded from hint handling; every other mouse message reaches it before
    // dispatch.
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST && Message.Msg != WM_MOUSEWHEEL)
        Application->HintMouseMessage(this, Message);
    Dispatch(Message);
}

// Message numbers without a case here, among them CM_CURSORCHANGED and CM_CHANGED sent from this
// file, go to DefaultHandler, which does nothing unless a subclass overrides it.
void TControl::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: WMMouseButton(m); break;
    case WM_MOUSEMOVE: WMMouseMove(m); break;
    case WM_MOUSEWHEEL: WMMouseWheel(m); break;
    case WM_CONTEXTMENU: WMContextMenu(m); break;
    case CM_MOUSEENTER: CMMouseEnter(m); break;
    case CM_MOUSELEAVE: CMMouseLeave(m); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(m); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(m); break;
    case CM_FONTCHANGED: CMFontChanged(m); break;
    case CM_COLORCHANGED: CMColorChanged(m); break;
    case CM_TEXTCHANGED: CMTextChanged(m); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(m); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(m); break;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(m); break;
    case CM_HITTEST: CMHitTest(m); break;
    case CM_CANCELMODE: CMCancelMode(m); break;
    case CM_MOUSEWHEEL: CMMouseWheel(m); break;
    default: DefaultHandler(m); break;
    }
}

void TControl::DefaultHandler(TMessage&) {}

// Going through WndProc, not Dispatch, means overrides and the hint handling see the message too;
// the return value is whatever the handlers left in Result.
LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    TMessage m;
    m.Msg = Msg;
    m.WParam = WParam;
    m.LParam = LParam;
    WndProc(m);
    return m.Result;
}

// ---------------------------------------------------------------- tree

void TControl::SetParent(TWinControl* AParent) {
    // Only a windowed control can contain other controls, so only it needs the loop check. parent_
    // is not assigned here: the parent's RemoveControl and InsertControl do that.
    if (AParent == parent_) return;
    if (AParent) {
        auto* self = dynamic_cast<TWinControl*>(this);
        if (self && self->ContainsControl(AParent))
            throw EInvalidOperation("A control cannot have itself or a child as its parent");
    }
    if (parent_) parent_->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

// ---------------------------------------------------------------- bounds

bool TControl::CanResize(int& NewWidth, int& NewHeight) {
    // The handler may refuse by clearing ok, or change the size it is given through the reference
    // arguments.
    bool ok = true;
    if (OnCanResize) OnCanResize(this, NewWidth, NewHeight, ok);
    return ok;
}

// Trace: width -5 becomes 0; width 300 with a maximum width of 200 becomes 200. If CanResize
// refuses, the old size is kept but a change of left or top still applies. The first
// InvalidateControl repaints the old rectangle, and BoundsChanged repaints the new one.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    Constraints->Constrain(AWidth, AHeight);
    if ((AWidth != width_ || AHeight != height_) && !CanResize(AWidth, AHeight)) {
        AWidth = width_;
        AHeight = height_;
    }
    bool sized = AWidth != width_ || AHeight != height_;
    bool moved = ALeft != left_ || ATop != top_;
    if (!sized && !moved) return;
    InvalidateControl(visible_);
    left_ = ALeft;
    top_ = ATop;
    width_ = AWidth;
    height_ = AHeight;
    UpdateAnchorRules();
    BoundsChanged(sized, moved);
    if (align_ != alNone || (parent_ && parent_->GetAutoSize())) RequestAlign();
}

// Resize, and so OnResize, fires only for a change of size, never for a move alone.
void TControl::BoundsChanged(bool sized, bool) {
    InvalidateControl(visible_);
    if (sized) Resize();
}

TRect TControl::GetClientRect() const { return TRect(0, 0, width_, height_); }

// The difference between the wanted and the current client size is added to the outer size, which
// keeps any non-client space: outer width 200, client width 180, wanted 300 gives 200 + 120 = 320.
void TControl::SetClientSize(int AWidth, int AHeight) {
    TRect c = GetClientRect();
    SetBounds(left_, top_, width_ + (AWidth - c.Width()), height_ + (AHeight - c.Height()));
}

// The offsets of the whole parent chain are summed; a parentless control's origin is its own left
// and top.
TPoint TControl::ClientOrigin() const {
    TPoint o = parent_ ? parent_->ClientOrigin() : TPoint();
    return TPoint(o.X + left_, o.Y + top_);
}

TPoint TControl::ClientToScreen(const TPoint& p) const {
    TPoint o = ClientOrigin();
    return TPoint(p.X + o.X, p.Y + o.Y);
}

TPoint TControl::ScreenToClient(const TPoint& p) const {
    TPoint o = ClientOrigin();
    return TPoint(p.X - o.X, p.Y - o.Y);
}

// Both conversions go through screen coordinates, so any ancestor works, not only the direct
// parent; they throw when no parent is given and the control has none.
TPoint TControl::ClientToParent(const TPoint& p, TWinControl* AParent) const {
    if (!AParent) AParent = parent_;
    if (!AParent) throw EInvalidOperation("Control has no parent window");
    TPoint s = ClientToScreen(p);
    return AParent->ScreenToClient(s);
}

TPoint TControl::ParentToClient(const TPoint& p, TWinControl* AParent) const {
    if (!AParent) AParent = parent_;
    if (!AParent) throw EInvalidOperation("Control has no parent window");
    return ScreenToClient(AParent->ClientToScreen(p));
}

// Subtracting the root's client origin makes the result relative to the root's client area. Window
// mode also subtracts this control's own non-client insets, moving from the client corner to the
// outer corner.
TPoint TControl::SurfaceOrigin(bool client) const {
    const TControl* root = this;
    while (root->parent_) root = root->parent_;
    TPoint rootOrigin = root->ClientOrigin();
    TPoint o = ClientOrigin();
    TPoint r(o.X - rootOrigin.X, o.Y - rootOrigin.Y);
    if (!client) {
        TRect ins = NonClientInsets();
        r.X -= ins.Left;
        r.Y -= ins.Top;
    }
    return r;
}

// An empty target is returned when the root is not a windowed control with a top-level window,
// when this control is not showing, or when there is no surface.
TCanvasTarget TControl::CanvasTarget(bool windowArea) const {
    TCanvasTarget t;
    const TControl* root = this;
    while (root->parent_) root = root->parent_;
    auto* rootWin = dynamic_cast<const TWinControl*>(root);
    if (!rootWin || !rootWin->TopLevelWindow() || !Showing()) return t;
    t.Surface = rootWin->TopLevelWindow()->Surface();
    if (!t.Surface) return t;
    t.Offset = SurfaceOrigin(!windowArea);
    TRect area = windowArea ? TRect(0, 0, width_, height_) : GetClientRect();
    area.Offset(t.Offset.X, t.Offset.Y);
    // Each ancestor's client rectangle, in surface coordinates, cuts the area, so drawing cannot
    // spill outside any parent. When the result is empty, Clip keeps its default.
    for (const TWinControl* p = parent_; p; p = p->parent_) {
        TPoint po = p->SurfaceOrigin(true);
        TRect pc = p->GetClientRect();
        pc.Offset(po.X, po.Y);
        area = area.Intersect(pc);
    }
    area = area.Intersect(TRect(0, 0, t.Surface->Width(), t.Surface->Height()));
    if (!area.IsEmpty()) t.Clip = TRegion(area);
    return t;
}

// ---------------------------------------------------------------- visibility and state

void TControl::SetVisible(bool v) {
    // Invalidating before the change makes a hidden control's old area repaint; realigning lets
    // aligned siblings take or give up the space.
    if (v == visible_) return;
    InvalidateControl(true);
    visible_ = v;
    Perform(CM_VISIBLECHANGED, v ? 1 : 0, 0);
    RequestAlign();
}

// For a parentless control this base version answers false; otherwise the answer is false at the
// first hidden control up the chain.
bool TControl::Showing() const { return visible_ && parent_ && parent_->Showing(); }

void TControl::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Perform(CM_ENABLEDCHANGED);
}

bool TControl::IsEnabledInChain() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

// ---------------------------------------------------------------- appearance

void TControl::SetColor(TColor v) {
    // Setting the same colour still detaches the control from its parent's colour, without a
    // repaint.
    if (v == color_) {
        parentColor_ = false;
        return;
    }
    color_ = v;
    parentColor_ = false;
    Perform(CM_COLORCHANGED);
}

// Turning the flag on pulls the parent's colour at once, since WParam 0 makes the handler read it
// from the parent; turning it off keeps the current colour.
void TControl::SetParentColor(bool v) {
    if (v == parentColor_) return;
    parentColor_ = v;
    if (v && parent_) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentFont(bool v) {
    if (v == parentFont_) return;
    parentFont_ = v;
    if (v && parent_) Perform(CM_PARENTFONTCHANGED);
}

// A direct change of Font detaches the control from the parent's font; an inherited change keeps
// the flag.
void TControl::FontChanged() {
    if (!settingParentFont_) parentFont_ = false;
    Perform(CM_FONTCHANGED);
}

// The router is told so that a cursor change under the mouse shows without waiting for the mouse
// to move.
void TControl::SetCursor(TCursor v) {
    if (v == cursor_) return;
    cursor_ = v;
    Perform(CM_CURSORCHANGED);
    TInputRouter::Instance().UpdateCursor();
}

// ParentShowHint is cleared even when the value does not change. Only a windowed control has
// children to notify.
void TControl::SetShowHint(bool v) {
    parentShowHint_ = false;
    if (v == showHint_) return;
    showHint_ = v;
    if (auto* w = dynamic_cast<TWinControl*>(this)) w->NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool v) {
    if (v == parentShowHint_) return;
    parentShowHint_ = v;
    if (v && parent_) Perform(CM_PARENTSHOWHINTCHANGED);
}

// Equal text sends nothing, so no repaint follows.
void TControl::SetText(UnicodeString v) {
    if (v == text_) return;
    text_ = std::move(v);
    Perform(CM_TEXTCHANGED);
}

// pos and count are clamped to the text: for "abc", pos 5 and count 2 with s "x" become pos 3 and
// count 0, giving "abcx". CM_TEXTCHANGED is sent even when nothing changed.
void TControl::ReplaceText(size_t pos, size_t count, std::u16string_view s) {
    pos = std::min(pos, text_.size());
    text_.replace(pos, std::min(count, text_.size() - pos), s);
    Perform(CM_TEXTCHANGED);
}

// The popup menu's end clears the pointer; this only works because SetPopupMenu registered this
// control for free notification.
void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == popupMenu_) popupMenu_ = nullptr;
}

// The old menu is unregistered so its later end no longer reaches this control.
void TControl::SetPopupMenu(TPopupMenu* v) {
    if (v == popupMenu_) return;
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = v;
    if (v) v->FreeNotification(this);
}

// ---------------------------------------------------------------- layout

void TControl::SetAlign(TAlign v) {
    // Anchors are reset to top-left first; any align value without a case below keeps them that
    // way.
    if (v == align_) return;
    TAlign old = align_;
    align_ = v;
    anchors_ = AnchorsTopLeft;
    // Aligned controls keep their distance to the sides they are aligned to.
    switch (v) {
    case alTop: anchors_ = TAnchors{akLeft, akTop, akRight}; break;
    case alBottom: anchors_ = TAnchors{akLeft, akRight, akBottom}; break;
    case alLeft: anchors_ = TAnchors{akLeft, akTop, akBottom}; break;
    case alRight: anchors_ = TAnchors{akTop, akRight, akBottom}; break;
    case alClient: anchors_ = TAnchors{akLeft, akTop, akRight, akBottom}; break;
    default: break;
    }
    if (old != alNone || v != alNone) RequestAlign();
}

void TControl::SetAlignWithMargins(bool v) {
    if (v == alignWithMargins_) return;
    alignWithMargins_ = v;
    RequestAlign();
}

void TControl::SetAnchors(TAnchors v) {
    if (v == anchors_) return;
    anchors_ = v;
    UpdateAnchorRules();
}

// Turning AutoSize on sizes the control at once; turning it off keeps the current size.
void TControl::SetAutoSize(bool v) {
    if (v == autoSize_) return;
    autoSize_ = v;
    if (v) AdjustSize();
}

// The base answer is false, so AdjustSize never changes a plain control.
bool TControl::CanAutoSize(int&, int&) { return false; }

void TControl::AdjustSize() {
    if (!autoSize_) return;
    int w = width_, h = height_;
    if (CanAutoSize(w, h)) SetBounds(left_, top_, w, h);
}

// A control without a parent has nobody to lay it out, so nothing happens.
void TControl::RequestAlign() {
    if (parent_) parent_->Realign();
}

// Stored as (left, top, right gap, bottom gap): in a 400x300 client area, a 100x50 control at
// 10,20 gives (10, 20, 290, 230), with an original parent size of 400x300. While the parent
// aligns, positions come from the layout and must not overwrite these distances.
void TControl::UpdateAnchorRules() {
    if (!parent_) {
        anchorRulesValid_ = false;
        return;
    }
    if (parent_->ControlState.Contains(csAligning)) return;  // the parent is placing us
    TRect pc = parent_->GetClientRect();
    anchorRules_ = TRect(left_, top_, pc.Width() - (left_ + width_), pc.Height() - (top_ + height_));
    originalParentSize_ = TPoint(pc.Width(), pc.Height());
    anchorRulesValid_ = true;
}

// ---------------------------------------------------------------- painting

void TControl::InvalidateControl(bool isVisible) {
    // The rectangle covers the whole control from its outer corner on the root's surface. Nothing
    // happens when the control is not visible, has no parent, its root has no top-level window, or
    // the parent is not showing.
    if (!isVisible || !parent_) return;
    TControl* root = this;
    while (root->parent_) root = root->parent_;
    auto* rootWin = dynamic_cast<TWinControl*>(root);
    if (!rootWin || !rootWin->TopLevelWindow() || !parent_->Showing()) return;
    TPoint o = SurfaceOrigin(false);
    rootWin->TopLevelWindow()->Invalidate(TRect(o.X, o.Y, o.X + width_, o.Y + height_));
}

void TControl::Invalidate() { InvalidateControl(visible_); }

// Painting is done by a window, so the request goes to the parent; a parentless base control does
// nothing.
void TControl::Update() {
    if (parent_) parent_->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

// ---------------------------------------------------------------- order

void TControl::BringToFront() {
    // Trace: in [L1, L2, P1], where P1 is windowed, bringing L1 forward gives [L2, L1, P1]. A
    // parentless windowed control instead raises its top-level window through the backend.
    if (parent_) {
        // Top of its group: graphic controls always stay below the windowed ones.
        auto& list = parent_->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        if (dynamic_cast<TWinControl*>(this)) {
            list.push_back(this);
        } else {
            auto firstWindowed =
                std::find_if(list.begin(), list.end(), [](TControl* c) { return dynamic_cast<TWinControl*>(c); });
            list.insert(firstWindowed, this);
        }
        Invalidate();
        return;
    }
    if (auto* w = dynamic_cast<TWinControl*>(this); w && w->TopLevelWindow())
        Backend().RaiseWindow(w->TopLevelWindow()->Id());
}

// A graphic control goes to the very start; a windowed one goes just before the first windowed
// control, the bottom of its group. The whole parent repaints, because the new order changes what
// covers what.
void TControl::SendToBack() {
    if (!parent_) return;
    auto& list = parent_->controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    bool windowed = dynamic_cast<TWinControl*>(this) != nullptr;
    auto pos = list.begin();
    if (windowed)
        pos = std::find_if(list.begin(), list.end(), [](TControl* c) { return dynamic_cast<TWinControl*>(c); });
    list.insert(pos, this);
    parent_->Invalidate();
}

// ---------------------------------------------------------------- mouse

bool TControl::GetMouseCapture() const { return GetCaptureControl() == this; }

// false releases the system capture entirely, through SetCaptureControl(nullptr).
void TControl::SetMouseCapture(bool v) {
    if (v == GetMouseCapture()) return;
    SetCaptureControl(v ? this : nullptr);
}

// The point is packed into LParam; the base CMHitTest answers 1 for every point.
bool TControl::HitTest(const TPoint& p) {
    return Perform(CM_HITTEST, 0, PointToLParam(p.X, p.Y)) != 0;
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

// CM_CHANGED has no case in Dispatch, so in this class it ends at DefaultHandler.
void TControl::Changed() { Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this)); }

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    return handled;
}

// The wheel is re-sent as CM_MOUSEWHEEL so that CMMouseWheel can pass it up the parent chain.
void TControl::MouseWheelHandler(TMessage& Message) {
    Message.Result = Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
    if (OnContextPopup) OnContextPopup(this, MousePos, Handled);
}

// csNoStdEvents suppresses only the events; the capture and click bookkeeping in WMMouseButton has
// already run.
void TControl::DoMouseDown(TMessage& m, TMouseButton Button, TShiftState Shift) {
    if (ControlStyle.Contains(csNoStdEvents)) return;
    MouseDown(Button, MouseKeysToShiftState(m.WParam) + Shift, GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TControl::DoMouseUp(TMessage& m, TMouseButton Button) {
    if (ControlStyle.Contains(csNoStdEvents)) return;
    MouseUp(Button, MouseKeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

// A press first cancels modes elsewhere, then captures. A left double-click fires DblClick on the
// press; a single left press only sets csClicked, so Click waits for the release.
void TControl::WMMouseButton(TMessage& m) {
    TMouseButton button = ButtonOf(m.Msg);
    UINT msg = m.Msg;
    bool dbl = msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
    bool up = msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP;
    if (dbl && !ControlStyle.Contains(csDoubleClicks)) dbl = false;  // a second plain press
    if (!up) {
        SendCancelMode(this);
        if (ControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
        if (button == mbLeft) {
            if (dbl) {
                if (ControlStyle.Contains(csClickEvents)) DblClick();
            } else if (ControlStyle.Contains(csClickEvents)) {
                ControlState << csClicked;
            }
            ControlState << csLButtonDown;
        }
        DoMouseDown(m, button, dbl ? TShiftState(ssDouble) : TShiftState());
        return;
    }
    // Release: the capture ends when no button is down any more.
    WPARAM stillDown = m.WParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
    // Capture survives while another button is held: releasing left with right still down keeps
    // it.
    if (!stillDown && ControlStyle.Contains(csCaptureMouse) && GetMouseCapture()) SetMouseCapture(false);
    // Click fires only when the press set csClicked and the release lies inside the client
    // rectangle, so releasing outside the control cancels the click.
    if (button == mbLeft) {
        ControlState >> csLButtonDown;
        if (ControlState.Contains(csClicked)) {
            ControlState >> csClicked;
            if (GetClientRect().Contains(TPoint(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)))) Click();
        }
    }
    DoMouseUp(m, button);
    // A right release that no mouse-up handler marked in Result raises a context-menu request at
    // the point converted to screen coordinates.
    if (button == mbRight && m.Result == 0) {
        TPoint s = ClientToScreen(TPoint(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)));
        Perform(WM_CONTEXTMENU, 0, PointToLParam(s.X, s.Y));
    }
}

void TControl::WMMouseMove(TMessage& m) {
    if (ControlStyle.Contains(csNoStdEvents)) return;
    MouseMove(MouseKeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TControl::WMMouseWheel(TMessage& m) { MouseWheelHandler(m); }

// The key state and the delta share WParam. An unhandled wheel climbs the parent chain; Result 1
// means some control handled it.
void TControl::CMMouseWheel(TMessage& m) {
    TShiftState shift = MouseKeysToShiftState(GET_KEYSTATE_WPARAM(m.WParam));
    int delta = GET_WHEEL_DELTA_WPARAM(m.WParam);
    TPoint pos(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
    m.Result = 0;
    if (DoMouseWheel(shift, delta, pos))
        m.Result = 1;
    else if (parent_)
        m.Result = parent_->Perform(CM_MOUSEWHEEL, m.WParam, m.LParam);
}

// The order is: OnContextPopup with client coordinates, then this control's AutoPopup menu, then
// the parent with the same screen coordinates. A nonzero Result on entry stops everything.
void TControl::WMContextMenu(TMessage& m) {
    if (m.Result != 0) return;
    TPoint screen(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
    bool handled = false;
    DoContextPopup(ScreenToClient(screen), handled);
    if (handled) {
        m.Result = 1;
        return;
    }
    TPopupMenu* menu = GetPopupMenu();
    if (menu && menu->AutoPopup) {
        menu->PopupComponent = this;
        menu->Popup(screen.X, screen.Y);
        m.Result = 1;
    } else if (parent_) {
        m.Result = parent_->Perform(WM_CONTEXTMENU, m.WParam, m.LParam);
    }
}

void TControl::CMMouseEnter(TMessage&) {
    if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::CMMouseLeave(TMessage&) {
    if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }

void TControl::CMVisibleChanged(TMessage&) { InvalidateControl(true); }

void TControl::CMFontChanged(TMessage&) { Invalidate(); }

void TControl::CMColorChanged(TMessage&) { Invalidate(); }

void TControl::CMTextChanged(TMessage&) { Invalidate(); }

// Nonzero WParam means LParam carries the font to take; otherwise the parent's font is used. The
// flag is reset on an exception, so later direct font changes still clear ParentFont.
void TControl::CMParentFontChanged(TMessage& m) {
    if (!parentFont_) return;
    TFont* source = m.WParam ? reinterpret_cast<TFont*>(m.LParam) : (parent_ ? parent_->Font : nullptr);
    if (!source) return;
    settingParentFont_ = true;
    try {
        Font->Assign(source);
    } catch (...) {
        settingParentFont_ = false;
        throw;
    }
    settingParentFont_ = false;
    parentFont_ = true;
}

// As for the font, nonzero WParam carries the colour in LParam; a repaint follows only when the
// colour actually differs.
void TControl::CMParentColorChanged(TMessage& m) {
    if (!parentColor_) return;
    TColor c = m.WParam ? static_cast<TColor>(m.LParam) : (parent_ ? parent_->GetColor() : color_);
    if (c != color_) {
        color_ = c;
        Perform(CM_COLORCHANGED);
    }
}

// The value is copied from the parent but not passed on to this control's own children.
void TControl::CMParentShowHintChanged(TMessage&) {
    if (parentShowHint_ && parent_) showHint_ = parent_->GetShowHint();
}

void TControl::CMHitTest(TMessage& m) { m.Result = 1; }

// The control that sent the cancel keeps its capture; any other control holding it lets it go.
void TControl::CMCancelMode(TMessage& m) {
    if (GetMouseCapture() && reinterpret_cast<TControl*>(m.LParam) != this) SetMouseCapture(false);
}

// ---------------------------------------------------------------- forms

void SendCancelMode(TControl* Sender) {
    // The focused control and its parents drop whatever mode they are in (drop-downs, drags).
    TWinControl* focused = FindControl(GetFocus());
    // The walk starts at the focused windowed control; nothing is sent when no control owns the
    // focus.
    for (TControl* c = focused; c; c = c->GetParent()) c->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(Sender));
}

// With TopForm false the nearest form wins, and the control itself counts. With TopForm true only
// the root is checked, so a nearer form inside a non-form root gives null.
TCustomForm* GetParentForm(const TControl* Control, bool TopForm) {
    if (!TopForm) {
        for (const TControl* c = Control; c; c = c->GetParent())
            if (auto* f = dynamic_cast<TCustomForm*>(const_cast<TControl*>(c))) return f;
        return nullptr;
    }
    // The top-most form: the root of the tree, when it is a form.
    const TControl* root = Control;
    while (root && root->GetParent()) root = root->GetParent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(root));
}

// Unlike GetParentForm, it never returns null.
TCustomForm* ValidParentForm(const TControl* Control, bool TopForm) {
    TCustomForm* f = GetParentForm(Control, TopForm);
    if (!f) throw EInvalidOperation("Control has no parent form");
    return f;
}
