/*
 * Implements the windowed control, a node that owns its children and keeps two lists of them,
 * z-order and tab order. It lays the children out, paints them and routes messages and keyboard
 * input through them. Only a control without a parent gets a TTopLevelWindow; children draw into
 * their root's surface at offsets found by walking up the parent chain. Painting starts at the
 * root's window: PaintTree recurses into windowed children and PaintControls draws the graphic
 * ones. Window messages enter at WindowProcedure and pass through WndProc, which diverts mouse
 * messages to graphic children, then reach Dispatch and the WM_, CM_ and CN_ handlers.
 */
#include "platform/vcl/win_control.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/input_router.h"
#include "platform/vcl/menus/popup_menu.h"
#include "platform/vcl/top_level_window.h"

namespace {
// A control counts as windowed when it is a TWinControl; the rest are graphic controls that their
// parent paints through PaintControls.
bool IsWindowed(const TControl* c) { return dynamic_cast<const TWinControl*>(c) != nullptr; }

}  // namespace

TWinControl* FindControl(HWND Handle) {
    // Timers and the application own handles too; only the controls' handles are registered here.
    return TInputRouter::Instance().ControlOfHandle(Handle);
}

// The brush starts with the control's colour; CMColorChanged keeps the two in step afterwards.
TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), Brush(new TBrush), brush_(Brush) {
    Brush->Color = GetColor();
}

// Created with no owner. No handle exists yet, so setting the parent window only stores the value
// and does not recreate anything.
TWinControl* TWinControl::CreateParented(HWND ParentWindow) {
    auto* c = new TWinControl(nullptr);
    c->SetParentWindow(ParentWindow);
    return c;
}

TWinControl::~TWinControl() {
    // Focus is taken from this control while it still has its parent, before any child is
    // detached.
    Destroying();
    if (parent_) {
        if (TCustomForm* f = GetParentForm(this)) f->DefocusControl(this, true);
    }
    // Taking children from the back keeps each erase at the end of the list. Each child is
    // detached before deletion, so its own destructor finds no parent.
    while (!controls_.empty()) {
        TControl* c = controls_.back();
        RemoveControl(c);
        delete c;
    }
    topLevel_.reset();
    DestroyHandle();
}

// ---------------------------------------------------------------- children

TControl* TWinControl::Controls(int index) const {
    // Out-of-range indices throw EListError, so indices must stay within 0 to ControlCount()-1.
    if (index < 0 || index >= ControlCount()) throw EListError("Control index out of bounds");
    return controls_[static_cast<size_t>(index)];
}

void TWinControl::InsertControl(TControl* c) {
    // Null, or a control already parented here, is ignored, so inserting twice adds no duplicate
    // entry.
    if (!c || c->parent_ == this) return;
    c->parent_ = this;
    // Windowed children go to the end of both lists. Graphic children go before the first windowed
    // child, so graphic controls stay below windowed ones in z-order.
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
        controls_.push_back(c);
        tabList_.push_back(w);
        w->topLevel_.reset();  // a child lives on its parent's window
    } else {
        // E.g. with [label, edit], a new graphic control lands between them, giving [label, new,
        // edit].
        auto firstWindowed = std::find_if(controls_.begin(), controls_.end(), IsWindowed);
        controls_.insert(firstWindowed, c);
    }
    // Inherited font, colour, hint and 3D settings are pulled from the new parent before layout,
    // so the child's first paint already uses them.
    if (c->parentFont_) c->Perform(CM_PARENTFONTCHANGED);
    if (c->parentColor_) c->Perform(CM_PARENTCOLORCHANGED);
    if (c->parentShowHint_) c->Perform(CM_PARENTSHOWHINTCHANGED);
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->parentCtl3D_) w->ctl3D_ = ctl3D_;
    c->UpdateAnchorRules();
    // Only an aligned child changes the parent's layout; other children just record their anchor
    // rules.
    if (c->align_ != alNone) Realign();
    c->InvalidateControl(c->visible_);
    // A visible windowed child joining a showing parent gets its handle, and handles for its
    // visible descendants, at once; otherwise handles wait until the parent shows.
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->visible_ && Showing()) {
        w->HandleNeeded();
        w->CreateChildHandles();
    }
}

void TWinControl::RemoveControl(TControl* c) {
    if (!c || c->parent_ != this) return;
    // Capture and focus are taken from the child first, so no input stays routed to a control that
    // is losing its parent.
    if (GetCaptureControl() == c) SetCaptureControl(nullptr);
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
        if (TCustomForm* f = GetParentForm(this)) f->DefocusControl(w, true);
    }
    // The area is invalidated while the child still has its parent, so the spot it covered gets
    // repainted.
    c->InvalidateControl(c->visible_);
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), c), tabList_.end());
    c->parent_ = nullptr;
    TInputRouter::Instance().ControlRemoved(c);
    if (c->align_ != alNone) Realign();
}

bool TWinControl::ContainsControl(const TControl* Control) const {
    // Walks up from Control, so a control counts as containing itself.
    for (const TControl* c = Control; c; c = c->parent_)
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls, bool AllLevels) const {
    // Reverse order tests the topmost child first; windowed children sit after graphic ones, so
    // they win where the two overlap.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        bool windowed = IsWindowed(c);
        if (windowed && !AllowWinControls) continue;
        if (!c->visible_ || (!AllowDisabled && !c->enabled_)) continue;
        if (!c->GetBoundsRect().Contains(Pos)) continue;
        // Pos is in this control's client coordinates. local moves it into the child's
        // coordinates, and for a windowed child further past its frame and border.
        TPoint local(Pos.X - c->left_, Pos.Y - c->top_);
        if (windowed) {
            auto* w = static_cast<TWinControl*>(c);
            TRect ins = w->NonClientInsets();
            local = TPoint(local.X - ins.Left, local.Y - ins.Top);
            // E.g. Pos (30,20) over a child at (10,10) with a 2-pixel border gives local (18,8);
            // if that lies in the child's client area, the search goes one level down.
            if (AllLevels && w->GetClientRect().Contains(local)) {
                if (TControl* deeper = w->ControlAtPos(local, AllowDisabled, true, true)) return deeper;
            }
            // A windowed child hit outside its client area, or with no deeper hit, is itself the
            // answer; a graphic child must also pass its HitTest.
            return c;
        }
        if (c->HitTest(local)) return c;
    }
    return nullptr;
}

TControl* TWinControl::FindChildControl(const UnicodeString& ControlName) const {
    // Searches direct children only and returns the first name that matches.
    for (TControl* c : controls_)
        if (c->GetName() == ControlName) return c;
    return nullptr;
}

void TWinControl::Broadcast(TMessage& Message) {
    // Iterates over a copy because a handler may add or remove children; the first child that sets
    // a non-zero Result stops the broadcast.
    std::vector<TControl*> list = controls_;
    for (TControl* c : list) {
        c->WndProc(Message);
        if (Message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT Msg) {
    // Every direct child gets the message whatever the results, iterating over a copy of the list.
    std::vector<TControl*> list = controls_;
    for (TControl* c : list) c->Perform(Msg);
}

TWinControl* TWinControl::RootControl() {
    TWinControl* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

// ---------------------------------------------------------------- handle

HWND TWinControl::Handle() {
    // Creates the handle on first use, so reading Handle can have that side effect.
    HandleNeeded();
    return handle_;
}

void TWinControl::HandleNeeded() {
    if (!handle_) CreateHandle();
}

// Hidden children and their whole subtrees are skipped; they get handles when CMVisibleChanged
// shows them under a showing parent.
void TWinControl::CreateChildHandles() {
    for (TWinControl* w : tabList_) {
        if (!w->visible_) continue;
        w->HandleNeeded();
        w->CreateChildHandles();
    }
}

void TWinControl::CreateHandle() {
    if (!handle_) CreateWnd();
}

// The creation parameters are computed and stored before the handle is allocated. The handle is
// then registered with the input router, which FindControl uses to map a handle back to its
// control.
void TWinControl::CreateWnd() {
    TCreateParams p;
    CreateParams(p);
    params_ = p;
    handle_ = AllocateWindowHandle(this);
    TInputRouter::Instance().HandleCreated(handle_, this);
}

void TWinControl::DestroyWnd() {
    TInputRouter::Instance().HandleDestroyed(handle_);
    ReleaseWindowHandle(handle_);
    handle_ = nullptr;
}

void TWinControl::DestroyHandle() {
    if (handle_) DestroyWnd();
}

void TWinControl::RecreateWnd() {
    // A new window with the new bits; the control stays as it was (no OnShow, same focus).
    bool shown = topLevel_ && topLevel_->Visible();
    // Visibility, activation and focus are read before anything is torn down, because destroying
    // the handle loses them.
    bool active = handle_ && GetActiveWindow() == handle_;
    TWinControl* focused = FindControl(GetFocus());
    // Dropping the top-level window makes UpdateShowing build a new one from the new parameters.
    topLevel_.reset();
    DestroyHandle();
    HandleNeeded();
    // Only a window that was shown is shown again; the qualified call runs this class's
    // UpdateShowing even where a subclass overrides it.
    if (shown) TWinControl::UpdateShowing();
    if (active) SetActiveWindow(handle_);
    // Focus returns only if it was on this control or a descendant, and only if that control still
    // has a handle.
    if (focused && (focused == this || ContainsControl(focused)) && focused->HandleAllocated()) ::SetFocus(focused->GetHandle());
}

void TWinControl::SetParentWindow(HWND v) {
    // An unchanged value is ignored; a change made after the handle exists rebuilds the window so
    // the new parent takes effect.
    if (v == parentWindow_) return;
    parentWindow_ = v;
    if (handle_) RecreateWnd();
}

// Starts from defaults on each call, then derives style bits from the current properties. E.g. a
// visible, enabled tab stop gets WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VISIBLE.
void TWinControl::CreateParams(TCreateParams& Params) {
    Params = TCreateParams();
    Params.Caption = GetText();
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (tabStop_) Params.Style |= WS_TABSTOP;
    if (GetVisible()) Params.Style |= WS_VISIBLE;
    if (!GetEnabled()) Params.Style |= WS_DISABLED;
    Params.X = GetLeft();
    Params.Y = GetTop();
    Params.Width = GetWidth();
    Params.Height = GetHeight();
    // Reading the parent's Handle creates the parent's handle first if it has none. A parentless
    // control uses the window set through SetParentWindow, which may be null.
    Params.WndParent = parent_ ? parent_->Handle() : parentWindow_;
    Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    Params.WinClassName = u"TWinControl";
    Params.WindowClass.lpszClassName = Params.WinClassName;
}

LRESULT TWinControl::WindowProcedure(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The raw message is wrapped in a TMessage, and whatever Result the handlers set is returned.
    TMessage m;
    m.Msg = msg;
    m.WParam = wParam;
    m.LParam = lParam;
    MainWndProc(m);
    return m.Result;
}

void TWinControl::MainWndProc(TMessage& Message) {
    // Nothing unwinds out of a window procedure: the application reports it.
    try {
        WndProc(Message);
    } catch (...) {
        Application->HandleException(this);
    }
}

// ---------------------------------------------------------------- messages

void TWinControl::WndProc(TMessage& Message) {
    UINT msg = Message.Msg;
    // Wheel messages stay with this control and are never passed to a graphic child under the
    // cursor.
    if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEWHEEL && msg != WM_MOUSEHWHEEL) {
        if (IsControlMouseMsg(Message)) return;
    }
    TControl::WndProc(Message);
}

bool TWinControl::IsControlMouseMsg(TMessage& Message) {
    TControl* c = nullptr;
    // While this control holds the capture, mouse messages go to the capture control only if it is
    // a direct child. Otherwise they go to the enabled child under the point.
    if (handle_ && GetCapture() == handle_) {
        TControl* cap = GetCaptureControl();
        if (cap && cap != this && cap->parent_ == this) c = cap;
    } else {
        c = ControlAtPos(TPoint(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)), false);
    }
    if (!c) return false;
    TMessage m = Message;
    // The copy's coordinates are shifted to the child, e.g. (40,25) for a child at (30,20) becomes
    // (10,5); the original message keeps its coordinates and takes only the result.
    m.LParam = PointToLParam(GET_X_LPARAM(Message.LParam) - c->left_, GET_Y_LPARAM(Message.LParam) - c->top_);
    c->WndProc(m);
    Message.Result = m.Result;
    return true;
}

void TWinControl::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_PAINT: WMPaint(m); break;
    case WM_ERASEBKGND: WMEraseBkgnd(m); break;
    case WM_NCPAINT: WMNCPaint(m); break;
    case WM_SIZE: WMSize(m); break;
    case WM_MOVE: WMMove(m); break;
    case WM_SETFOCUS: WMSetFocus(m); break;
    case WM_KILLFOCUS: WMKillFocus(m); break;
    case WM_KEYDOWN: case WM_SYSKEYDOWN: WMKeyDown(m); break;
    case WM_KEYUP: case WM_SYSKEYUP: WMKeyUp(m); break;
    case WM_CHAR: case WM_SYSCHAR: WMChar(m); break;
    case WM_GETDLGCODE: WMGetDlgCode(m); break;
    case WM_SETCURSOR: WMSetCursor(m); break;
    case CN_KEYDOWN: case CN_SYSKEYDOWN: CNKeyDown(m); break;
    case CN_KEYUP: CNKeyUp(m); break;
    case CN_CHAR: case CN_SYSCHAR: CNChar(m); break;
    case CM_ENTER: CMEnter(m); break;
    case CM_EXIT: CMExit(m); break;
    case CM_DIALOGKEY: CMDialogKey(m); break;
    case CM_DIALOGCHAR: CMDialogChar(m); break;
    case CM_CHILDKEY: CMChildKey(m); break;
    case CM_INVALIDATE: CMInvalidate(m); break;
    case CM_SHOWINGCHANGED: CMShowingChanged(m); break;
    default: TControl::Dispatch(m); break;
    }
}

// Messages that no handler claims end with Result 0.
void TWinControl::DefaultHandler(TMessage& Message) { Message.Result = 0; }

// ---------------------------------------------------------------- painting

TControlCanvas* TWinControl::WindowCanvas() {
    // Both canvases are created on first use. The window canvas is the one PaintTree binds at the
    // outer origin for the border, and the client canvas the one it binds at the client origin.
    if (!windowCanvas_) windowCanvas_ = std::make_unique<TControlCanvas>(this, true);
    return windowCanvas_.get();
}

TControlCanvas* TWinControl::ClientCanvas() {
    if (!clientCanvas_) clientCanvas_ = std::make_unique<TControlCanvas>(this, false);
    return clientCanvas_.get();
}

// Paints this control and its windowed descendants into the root's surface, limited to Region and
// to ParentClip, both in surface coordinates. With no top-level window or surface, nothing is
// painted.
void TWinControl::PaintTree(const TRegion& Region, const TRect& ParentClip) {
    TWinControl* root = RootControl();
    TTopLevelWindow* top = root->topLevel_.get();
    if (!top) return;
    TCanvas* surface = top->Surface();
    if (!surface) return;
    // wo is used as the outer top-left on the surface; winRect spans the full width and height
    // from it.
    TPoint wo = SurfaceOrigin(false);
    TRect winRect(wo.X, wo.Y, wo.X + GetWidth(), wo.Y + GetHeight());
    TRect visible = winRect.Intersect(ParentClip);
    if (visible.IsEmpty()) return;
    TRegion clip(visible);
    clip.Intersect(Region);
    if (clip.IsEmpty()) return;

    TRect ins = NonClientInsets();
    TPoint co(wo.X + ins.Left, wo.Y + ins.Top);
    TRect clientRect(co.X, co.Y, co.X + GetClientWidth(), co.Y + GetClientHeight());
    // The border is painted only when insets exist and the region reaches outside the client
    // rectangle, through the window canvas clipped to that ring.
    if (ins.Left || ins.Top || ins.Right || ins.Bottom) {
        TRegion nc = clip;
        nc.Subtract(clientRect);
        if (!nc.IsEmpty()) {
            TPaintScope bind(WindowCanvas(), TCanvasTarget{surface, wo, nc});
            Perform(WM_NCPAINT, 1, 0);
        }
    }
    // Everything drawn from here on, including the windowed children, is limited to the visible
    // part of the client area.
    TRect clientVisible = clientRect.Intersect(visible);
    if (clientVisible.IsEmpty()) return;
    TRegion cclip = clip;
    cclip.Intersect(clientVisible);
    if (cclip.IsEmpty()) return;
    // The windowed children paint their own areas (the window system's clip-children), so the
    // parent does not paint underneath them first. With many children cutting them all out costs
    // more than painting the parent's background once.
    TRegion own = cclip;
    // E.g. five intersecting windowed children are all cut out of own. Once a 33rd is found the
    // loop stops and none are cut, so the parent paints its whole client part.
    constexpr int kMostClippedChildren = 32;
    std::vector<TRect> covered;
    TRect box = cclip.Bounds();
    for (TControl* c : controls_) {
        if (!c->visible_ || !IsWindowed(c)) continue;
        TRect r(co.X + c->left_, co.Y + c->top_, co.X + c->left_ + c->width_, co.Y + c->top_ + c->height_);
        // Only children touching the bounding box of the region count towards the limit.
        if (r.Intersect(box).IsEmpty()) continue;
        covered.push_back(r);
        if (static_cast<int>(covered.size()) > kMostClippedChildren) break;
    }
    if (static_cast<int>(covered.size()) <= kMostClippedChildren)
        for (const TRect& r : covered) own.Subtract(r);
    if (!own.IsEmpty()) {
        TRect box = own.Bounds();
        // paintClip_ holds the painted box in client coordinates while WM_PAINT runs, so
        // PaintHandler can find it, and is cleared afterwards.
        paintClip_ = TRect(box.Left - co.X, box.Top - co.Y, box.Right - co.X, box.Bottom - co.Y);
        TPaintScope bind(ClientCanvas(), TCanvasTarget{surface, co, own});
        // Erasing comes before painting, so WM_PAINT draws over the brush fill.
        Perform(WM_ERASEBKGND, 0, 0);
        Perform(WM_PAINT, 0, 0);
        paintClip_ = TRect();
    }
    // Windowed children paint over their parent, in z-order.
    std::vector<TControl*> list = controls_;
    for (TControl* c : list) {
        auto* w = dynamic_cast<TWinControl*>(c);
        if (w && w->visible_) w->PaintTree(Region, clientVisible);
    }
}

// Region is in surface coordinates. Each visible graphic child is clipped to its own box, to this
// control's client area and to Region, and is skipped if nothing is left.
void TWinControl::PaintControls(const TRegion& Region) {
    TWinControl* root = RootControl();
    if (!root->topLevel_) return;
    TCanvas* surface = root->topLevel_->Surface();
    if (!surface) return;
    TPoint co = SurfaceOrigin(true);
    TRect clientVisible(co.X, co.Y, co.X + GetClientWidth(), co.Y + GetClientHeight());
    std::vector<TControl*> list = controls_;
    for (TControl* c : list) {
        if (IsWindowed(c) || !c->visible_) continue;
        TRect r(co.X + c->left_, co.Y + c->top_, co.X + c->left_ + c->width_, co.Y + c->top_ + c->height_);
        r = r.Intersect(clientVisible);
        if (r.IsEmpty()) continue;
        TRegion clip(r);
        clip.Intersect(Region);
        if (clip.IsEmpty()) continue;
        // The child's origin on the surface is passed so it draws in its own coordinates.
        c->PaintGraphic(TCanvasTarget{surface, TPoint(co.X + c->left_, co.Y + c->top_), clip});
    }
}

void TWinControl::PaintWindow(TCanvas*) {}

// PaintWindow draws this control's content first, so graphic children land on top of it.
void TWinControl::PaintHandler(TMessage&) {
    TControlCanvas* canvas = ClientCanvas();
    PaintWindow(canvas);
    // The graphic children: the part of the region being painted here.
    TPoint co = SurfaceOrigin(true);
    TRect box(co.X + paintClip_.Left, co.Y + paintClip_.Top, co.X + paintClip_.Right, co.Y + paintClip_.Bottom);
    // A clip region on the canvas is in client coordinates and is moved to surface ones. Without
    // one, the paintClip_ box is used, e.g. paintClip_ (0,0,50,20) with client origin (100,40)
    // gives (100,40,150,60).
    std::optional<TRegion> clip = canvas->GetClipRegion();
    TRegion region = clip ? *clip : TRegion(box);
    if (clip) region.Offset(co.X, co.Y);
    PaintControls(region);
}

void TWinControl::WMPaint(TMessage& Message) { PaintHandler(Message); }

void TWinControl::WMEraseBkgnd(TMessage& Message) {
    TControlCanvas* canvas = ClientCanvas();
    TBrushData b = Brush->Data();
    canvas->FillRectWith(GetClientRect(), b);
    // Result 1 reports that the background has been erased.
    Message.Result = 1;
}

// Fills the whole control box; PaintTree clips the window canvas to the non-client ring, so only
// the border is actually drawn.
void TWinControl::WMNCPaint(TMessage&) {
    TControlCanvas* canvas = WindowCanvas();
    TBrushData b = Brush->Data();
    canvas->FillRectWith(TRect(0, 0, GetWidth(), GetHeight()), b);
}

void TWinControl::Invalidate() { Perform(CM_INVALIDATE); }

// A control with a top-level window invalidates all of it; a child invalidates its own area
// through InvalidateControl.
void TWinControl::CMInvalidate(TMessage&) {
    if (topLevel_) {
        topLevel_->InvalidateAll();
        return;
    }
    InvalidateControl(GetVisible());
}

// Paints everything the root's window has pending, not only this control's part, and only when
// that window needs painting.
void TWinControl::Update() {
    TWinControl* root = RootControl();
    if (root->topLevel_) root->topLevel_->Paint();
}

// ---------------------------------------------------------------- bounds and layout

TRect TWinControl::FrameInsets() const { return TRect(); }

// Insets are the frame plus the border width on every side, e.g. no frame with BorderWidth 3 gives
// (3,3,3,3).
TRect TWinControl::NonClientInsets() const {
    TRect f = FrameInsets();
    return TRect(f.Left + borderWidth_, f.Top + borderWidth_, f.Right + borderWidth_, f.Bottom + borderWidth_);
}

TRect TWinControl::GetClientRect() const {
    TRect ins = NonClientInsets();
    // Each side is clamped at 0, so a control smaller than its insets has an empty client area,
    // not a negative one.
    return TRect(0, 0, std::max(0, GetWidth() - ins.Left - ins.Right), std::max(0, GetHeight() - ins.Top - ins.Bottom));
}

// Adds left, top and insets up the parent chain, giving the client top-left in the root's
// coordinate space, which ClientOnScreen treats as the screen.
TPoint TWinControl::ClientOrigin() const {
    TRect ins = NonClientInsets();
    TPoint o = parent_ ? parent_->ClientOrigin() : TPoint();
    return TPoint(o.X + GetLeft() + ins.Left, o.Y + GetTop() + ins.Top);
}

void TWinControl::SetClientSize(int AWidth, int AHeight) { TControl::SetClientSize(AWidth, AHeight); }

// The top-level window follows the new bounds first. WM_MOVE and WM_SIZE then go out, and WM_SIZE
// carries the client size that WMSize answers with a realign.
void TWinControl::BoundsChanged(bool Sized, bool Moved) {
    if (topLevel_) topLevel_->UpdateBounds();
    InvalidateControl(visible_);
    if (Moved) Perform(WM_MOVE, 0, PointToLParam(left_, top_));
    if (Sized) Perform(WM_SIZE, SIZE_RESTORED, PointToLParam(GetClientWidth(), GetClientHeight()));
}

void TWinControl::WMSize(TMessage&) {
    Realign();
    Resize();
}

void TWinControl::WMMove(TMessage&) {}

void TWinControl::SetBorderWidth(int v) {
    // Negative widths become 0. A change alters the client size, so WM_SIZE realigns the children
    // before the repaint.
    if (v < 0) v = 0;
    if (v == borderWidth_) return;
    borderWidth_ = v;
    Perform(WM_SIZE, SIZE_RESTORED, PointToLParam(GetClientWidth(), GetClientHeight()));
    Invalidate();
}

void TWinControl::SetCtl3D(bool v) {
    // Setting Ctl3D always stops inheriting it, even when the value is unchanged. Children that
    // still inherit take the new value and are notified.
    parentCtl3D_ = false;
    if (v == ctl3D_) return;
    ctl3D_ = v;
    Perform(CM_CTL3DCHANGED);
    for (TControl* c : controls_) {
        auto* w = dynamic_cast<TWinControl*>(c);
        if (w && w->parentCtl3D_) {
            w->ctl3D_ = v;
            w->Perform(CM_CTL3DCHANGED);
        }
    }
    Invalidate();
}

void TWinControl::SetParentCtl3D(bool v) {
    if (v == parentCtl3D_) return;
    parentCtl3D_ = v;
    // Turning inheritance on copies the parent's value at once but sends no CM_CTL3DCHANGED.
    if (v && parent_) ctl3D_ = parent_->ctl3D_;
}

// Calls nest: each DisableAlign needs a matching EnableAlign. A realign requested in between runs
// once when the count returns to 0, and an extra EnableAlign at 0 is ignored.
void TWinControl::DisableAlign() { ++alignLevel_; }

void TWinControl::EnableAlign() {
    if (alignLevel_ > 0 && --alignLevel_ == 0 && alignPending_) {
        alignPending_ = false;
        Realign();
    }
}

void TWinControl::Realign() {
    // While aligning is disabled or already running, the request is only recorded. A nested
    // Realign, e.g. from a child's SetBounds, sets alignPending_ and causes another pass.
    if (alignLevel_ > 0 || ControlState.Contains(csAligning)) {
        alignPending_ = true;
        return;
    }
    // A pass that sets alignPending_ again is repeated, but at most three passes run, so a layout
    // that keeps changing stops after the third.
    for (int pass = 0; pass < 3; ++pass) {
        alignPending_ = false;
        ControlState << csAligning;
        try {
            TRect r = GetClientRect();
            AdjustClientRect(r);
            AlignControls(nullptr, r);
        } catch (...) {
            ControlState >> csAligning;
            throw;
        }
        ControlState >> csAligning;
        if (!alignPending_) break;
    }
    alignPending_ = false;
    if (GetAutoSize()) AdjustSize();
}

void TWinControl::AdjustClientRect(TRect&) {}

void TWinControl::AlignControls(TControl*, TRect& Rect) {
    // Sides are filled in a fixed order: top and bottom take the full width, left and right fit
    // between them, and alClient gets what remains. Unaligned children then follow their anchors.
    static const TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
    for (TAlign a : order) DoAlign(a, Rect, nullptr);
    for (TControl* c : controls_)
        if (c->align_ == alNone) ApplyAnchors(c);
}

void TWinControl::DoAlign(TAlign AAlign, TRect& R, TControl*) {
    std::vector<TControl*> list;
    for (TControl* c : controls_)
        if (c->align_ == AAlign && c->visible_) list.push_back(c);
    if (list.empty()) return;
    // Within one kind, the controls keep their order along the side they stick to.
    auto key = [AAlign](const TControl* c) {
        switch (AAlign) {
        case alTop: return c->top_;
        case alBottom: return -(c->top_ + c->height_);
        case alLeft: return c->left_;
        case alRight: return -(c->left_ + c->width_);
        default: return 0;
        }
    };
    std::stable_sort(list.begin(), list.end(), [&](TControl* a, TControl* b) { return key(a) < key(b); });
    for (TControl* c : list) {
        int ml = 0, mt = 0, mr = 0, mb = 0;
        if (c->alignWithMargins_) {
            ml = c->Margins->GetLeft();
            mt = c->Margins->GetTop();
            mr = c->Margins->GetRight();
            mb = c->Margins->GetBottom();
        }
        // E.g. R of width 200 with left margin 4 and right margin 6 gives a top control of width
        // 190 at R.Left+4. R.Top then advances by the height plus the top and bottom margins,
        // never past R.Bottom.
        int w = R.Width() - ml - mr, h = R.Height() - mt - mb;
        switch (AAlign) {
        case alTop:
            c->SetBounds(R.Left + ml, R.Top + mt, w, c->height_);
            R.Top = std::min(R.Bottom, R.Top + c->height_ + mt + mb);
            break;
        case alBottom:
            c->SetBounds(R.Left + ml, R.Bottom - mb - c->height_, w, c->height_);
            R.Bottom = std::max(R.Top, R.Bottom - c->height_ - mt - mb);
            break;
        case alLeft:
            c->SetBounds(R.Left + ml, R.Top + mt, c->width_, h);
            R.Left = std::min(R.Right, R.Left + c->width_ + ml + mr);
            break;
        case alRight:
            c->SetBounds(R.Right - mr - c->width_, R.Top + mt, c->width_, h);
            R.Right = std::max(R.Left, R.Right - c->width_ - ml - mr);
            break;
        // alClient uses the remaining rectangle without shrinking R, so several client-aligned
        // controls overlap.
        case alClient:
            c->SetBounds(R.Left + ml, R.Top + mt, w, h);
            break;
        default: break;
        }
    }
}

void TWinControl::ApplyAnchors(TControl* c) {
    // Only valid rules with anchors other than top-left move the control; anchorRules_ supplies
    // the distances used below.
    if (!c->anchorRulesValid_ || c->anchors_ == AnchorsTopLeft) return;
    TRect pc = GetClientRect();
    const TRect& r = c->anchorRules_;
    int l = c->left_, t = c->top_, w = c->width_, h = c->height_;
    bool al = c->anchors_.Contains(akLeft), ar = c->anchors_.Contains(akRight);
    bool at = c->anchors_.Contains(akTop), ab = c->anchors_.Contains(akBottom);
    // Both sides anchored stretches the control; one side keeps that distance; neither side shifts
    // it by half the parent's growth. E.g. rule Left 10 with the parent grown from 200 to 260
    // gives left 40. With only akRight, width 260, rule Right 20 and width 50 give left 190.
    if (al && ar) {
        l = r.Left;
        w = pc.Width() - r.Left - r.Right;
    } else if (ar) {
        l = pc.Width() - r.Right - w;
    } else if (!al) {
        l = r.Left + (pc.Width() - c->originalParentSize_.X) / 2;
    }
    if (at && ab) {
        t = r.Top;
        h = pc.Height() - r.Top - r.Bottom;
    } else if (ab) {
        t = pc.Height() - r.Bottom - h;
    } else if (!at) {
        t = r.Top + (pc.Height() - c->originalParentSize_.Y) / 2;
    }
    c->SetBounds(l, t, w, h);
}

// Returns the extent of visible, non-client-aligned children plus their right and bottom margins
// and the insets. E.g. a child at (10,5) sized 80x20 with border 2 gives 94 by 29. With no such
// child it returns false and leaves the sizes untouched.
bool TWinControl::CanAutoSize(int& NewWidth, int& NewHeight) {
    int right = 0, bottom = 0;
    bool any = false;
    for (TControl* c : controls_) {
        if (!c->visible_ || c->align_ == alClient) continue;
        int mr = c->alignWithMargins_ ? c->Margins->GetRight() : 0;
        int mb = c->alignWithMargins_ ? c->Margins->GetBottom() : 0;
        right = std::max(right, c->left_ + c->width_ + mr);
        bottom = std::max(bottom, c->top_ + c->height_ + mb);
        any = true;
    }
    if (!any) return false;
    TRect ins = NonClientInsets();
    NewWidth = right + ins.Left + ins.Right;
    NewHeight = bottom + ins.Top + ins.Bottom;
    return true;
}

// ---------------------------------------------------------------- showing

bool TWinControl::Showing() const {
    // A child shows only when it and every ancestor are visible; the root also needs a visible
    // top-level window.
    if (parent_) return visible_ && parent_->Showing();
    return visible_ && topLevel_ && topLevel_->Visible();
}

void TWinControl::SetColor(TColor v) { TControl::SetColor(v); }

// The brush takes the new colour before children that inherit the colour are notified.
void TWinControl::CMColorChanged(TMessage& m) {
    Brush->Color = GetColor();
    TControl::CMColorChanged(m);
    NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& m) {
    TControl::CMFontChanged(m);
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMEnabledChanged(TMessage& m) {
    // Focus leaves a control that is being disabled before the change spreads.
    if (!GetEnabled() && parent_) {
        if (TCustomForm* f = GetParentForm(this)) f->DefocusControl(this, false);
    }
    TControl::CMEnabledChanged(m);
}

void TWinControl::CMVisibleChanged(TMessage& m) {
    if (!GetVisible() && parent_) {
        if (TCustomForm* f = GetParentForm(this)) f->DefocusControl(this, false);
    }
    TControl::CMVisibleChanged(m);
    // A root shows or hides its own window; a child that becomes visible under a showing parent
    // gets its handles.
    if (!parent_) {
        UpdateShowing();
    } else if (GetVisible() && parent_->Showing()) {
        HandleNeeded();
        CreateChildHandles();
    }
}

void TWinControl::CMShowingChanged(TMessage&) {}

void TWinControl::UpdateShowing() {
    // Only parentless controls have windows, and a control being destroyed is never shown.
    if (parent_ || ComponentState.Contains(csDestroying)) return;
    bool show = GetVisible();
    if (show) {
        HandleNeeded();
        // The top-level window is built once from the creation parameters, with its bounds set to
        // the client area on screen; later shows reuse it.
        if (!topLevel_) {
            PlaceTopLevelWindow();
            TCreateParams p;
            CreateParams(p);
            params_ = p;
            BackendWindowParams bp;
            TPoint o = ClientOrigin();
            bp.Bounds = TRect(o.X, o.Y, o.X + GetClientWidth(), o.Y + GetClientHeight());
            bp.Caption = p.Caption;
            bp.Style = p.Style;
            bp.ExStyle = p.ExStyle;
            bp.ClassStyle = p.WindowClass.style;
            bp.TopMost = (p.ExStyle & WS_EX_TOPMOST) != 0;
            bp.DropShadow = (p.WindowClass.style & CS_DROPSHADOW) != 0;
            bp.Sizeable = (p.Style & WS_THICKFRAME) != 0;
            bp.Child = (p.Style & WS_CHILD) != 0 && p.WndParent != nullptr;
            // The tool test runs first; a popup style without a full caption then overrides it
            // with the Popup kind.
            if (p.ExStyle & WS_EX_TOOLWINDOW) bp.Kind = BackendWindowKind::Tool;
            if ((p.Style & WS_POPUP) && (p.Style & WS_CAPTION) != WS_CAPTION) bp.Kind = BackendWindowKind::Popup;
            // An owner handle that maps to a control links this window to that control's root
            // window. A handle no control knows is passed as a foreign owner. A known owner whose
            // root has no window yet gives no owner.
            if (p.WndParent) {
                TWinControl* owner = FindControl(p.WndParent);
                TWinControl* ownerRoot = owner ? owner->RootControl() : nullptr;
                if (ownerRoot && ownerRoot->topLevel_) bp.Owner = ownerRoot->topLevel_->Id();
                else if (!owner) bp.ForeignOwner = HwndToPtr(p.WndParent);
            }
            topLevel_ = std::make_unique<TTopLevelWindow>(this, bp);
        }
        // Child handles are created and CM_SHOWINGCHANGED is sent before the window becomes
        // visible.
        CreateChildHandles();
        Perform(CM_SHOWINGCHANGED, 1, 0);
        topLevel_->SetVisible(true, ActivatesOnShow());
        TInputRouter::Instance().TopLevelShown(this);
    } else if (topLevel_ && topLevel_->Visible()) {
        Perform(CM_SHOWINGCHANGED, 0, 0);
        topLevel_->SetVisible(false, false);
        TInputRouter::Instance().TopLevelHidden(this);
    }
}

// ---------------------------------------------------------------- focus

bool TWinControl::CanFocus() {
    // Without a form only this control's own flags count. Inside a form, every control up to the
    // form, but not the form itself, must be visible and enabled.
    TCustomForm* form = GetParentForm(this);
    if (!form) return GetVisible() && GetEnabled();
    for (TControl* c = this; c && c != form; c = c->parent_)
        if (!c->visible_ || !c->enabled_) return false;
    return true;
}

bool TWinControl::Focused() { return handle_ && GetFocus() == handle_; }

void TWinControl::SetFocus() {
    if (TCustomForm* form = GetParentForm(this)) {
        form->FocusControl(this);
    } else if (parentWindow_ || !parent_) {
        ::SetFocus(Handle());
    } else {
        ValidParentForm(this);
    }
}

void TWinControl::SetTabStop(bool v) {
    if (v == tabStop_) return;
    tabStop_ = v;
    Perform(CM_TABSTOPCHANGED);
}

// The position in the parent's tab list, or -1 without a parent.
int TWinControl::GetTabOrder() const {
    if (!parent_) return -1;
    auto& list = parent_->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int v) {
    if (!parent_) return;
    auto& list = parent_->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    // The index is clamped after this control is removed. E.g. 10 among 3 other controls puts it
    // last at index 3, and a negative index puts it first.
    list.erase(it);
    if (v < 0) v = 0;
    if (v > static_cast<int>(list.size())) v = static_cast<int>(list.size());
    list.insert(list.begin() + v, this);
}

// Depth-first: each control is followed by its own tab list before the next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) {
    for (TWinControl* c : tabList_) {
        List.push_back(c);
        c->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    int n = static_cast<int>(list.size());
    // If CurControl is not found, a forward search starts from -1 so the first step reaches index
    // 0. A backward search starts from 0 so the first step wraps to the last entry.
    int start = -1;
    auto it = std::find(list.begin(), list.end(), CurControl);
    if (it != list.end()) start = static_cast<int>(it - list.begin());
    else if (!GoForward) start = 0;  // backwards from the start ends at the last
    int i = start;
    for (int step = 0; step < n; ++step) {
        if (GoForward) i = (i + 1) % n;
        else i = (i - 1 + n) % n;
        TWinControl* c = list[static_cast<size_t>(i)];
        // Reaching CurControl again ends the search with no result; at most n steps are taken.
        if (c == CurControl) return nullptr;
        if ((!CheckTabStop || c->tabStop_) && (!CheckParent || c->parent_ == this) && c->CanFocus()) return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    // Without the tab-stop check, only direct children are eligible.
    TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop);
    if (next) next->SetFocus();
}

void TWinControl::SelectFirst() {
    TCustomForm* form = GetParentForm(this);
    if (!form) return;
    // Prefers the first tab stop in the tree, otherwise the first focusable control.
    TWinControl* c = FindNextControl(nullptr, true, true, false);
    if (!c) c = FindNextControl(nullptr, true, false, false);
    if (c) form->SetActiveControl(c);
}

void TWinControl::WMSetFocus(TMessage& Message) {
    // The form can refuse the focus, and then the default handling is skipped.
    if (!ComponentState.Contains(csDestroying)) {
        if (TCustomForm* form = GetParentForm(this)) {
            if (!form->SetFocusedControl(this)) return;
        }
    }
    DefaultHandler(Message);
}

void TWinControl::WMKillFocus(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::CMEnter(TMessage&) { DoEnter(); }

void TWinControl::CMExit(TMessage&) { DoExit(); }

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

// ---------------------------------------------------------------- keyboard

void TWinControl::KeyDown(WORD& Key, TShiftState Shift) {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char16_t& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}

bool TWinControl::DoKeyMessage(TMessage& Message, bool (TWinControl::*Preview)(TMessage&),
                               void (TWinControl::*Handler)(WORD&, TShiftState)) {
    TCustomForm* form = GetParentForm(this);
    // With KeyPreview, the form gets the key first through the same preview method on itself; if
    // the form handles it, this control's events do not run.
    if (form && form != this && form->KeyPreview && (form->*Preview)(Message)) return true;
    if (!ControlStyle.Contains(csNoStdEvents)) {
        WORD key = static_cast<WORD>(Message.WParam);
        (this->*Handler)(key, KeyboardStateToShiftState());
        // A handler that sets Key to 0 consumes the key; a changed key is written back for the
        // default handling.
        if (key == 0) return true;
        Message.WParam = key;
    }
    return false;
}

bool TWinControl::DoKeyDown(TMessage& Message) {
    return DoKeyMessage(Message, &TWinControl::DoKeyDown, &TWinControl::KeyDown);
}

bool TWinControl::DoKeyUp(TMessage& Message) {
    return DoKeyMessage(Message, &TWinControl::DoKeyUp, &TWinControl::KeyUp);
}

bool TWinControl::DoKeyPress(TMessage& Message) {
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview && form->DoKeyPress(Message)) return true;
    if (!ControlStyle.Contains(csNoStdEvents)) {
        char16_t ch = static_cast<char16_t>(Message.WParam);
        KeyPress(ch);
        // As with keys, a handler that sets the character to 0 consumes it; a changed character is
        // written back.
        if (ch == 0) return true;
        Message.WParam = ch;
    }
    return false;
}

void TWinControl::WMKeyDown(TMessage& Message) {
    if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TMessage& Message) {
    if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMChar(TMessage& Message) {
    if (!DoKeyPress(Message)) DefaultHandler(Message);
}

void TWinControl::WMGetDlgCode(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::WMSetCursor(TMessage& Message) {
    TInputRouter::Instance().UpdateCursor();
    Message.Result = 1;
}

bool TWinControl::IsMenuKey(TMessage& Message) {
    // Popup menus from this control up the parent chain get the shortcut before the form does.
    for (TControl* c = this; c; c = c->parent_) {
        TPopupMenu* menu = c->GetPopupMenu();
        if (menu && menu->IsShortCut(Message)) return true;
    }
    TCustomForm* form = GetParentForm(this);
    return form && form->IsShortCut(Message);
}

void TWinControl::CNKeyDown(TMessage& Message) {
    // Result stays 1 on each early return below and becomes 0 only when nothing claimed the key.
    Message.Result = 1;
    if (IsMenuKey(Message)) return;
    WORD key = static_cast<WORD>(Message.WParam);
    // If a parent claims the key through CM_CHILDKEY, processing ends.
    if (Perform(CM_CHILDKEY, key, reinterpret_cast<LPARAM>(this)) != 0) return;
    LRESULT mask = 0;
    switch (key) {
    case VK_TAB: mask = DLGC_WANTTAB; break;
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: mask = DLGC_WANTARROWS; break;
    case VK_RETURN: case VK_EXECUTE: case VK_ESCAPE: case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
    default: break;
    }
    // Tab, arrows, Enter and Escape go to the form as dialog keys unless the control asks for them
    // through CM_WANTSPECIALKEY or its dialog code. E.g. Tab stays with a control whose dialog
    // code includes DLGC_WANTTAB.
    if (mask && Perform(CM_WANTSPECIALKEY, key, 0) == 0 && (Perform(WM_GETDLGCODE) & mask) == 0) {
        if (TCustomForm* form = GetParentForm(this)) {
            if (form->Perform(CM_DIALOGKEY, key, Message.LParam) != 0) return;
        }
    }
    Message.Result = 0;
}

void TWinControl::CNKeyUp(TMessage& Message) { Message.Result = 0; }

void TWinControl::CNChar(TMessage& Message) { Message.Result = 0; }

// Dialog keys are offered to the children until one sets a non-zero Result.
void TWinControl::CMDialogKey(TMessage& Message) { Broadcast(Message); }

void TWinControl::CMDialogChar(TMessage& Message) { Broadcast(Message); }

void TWinControl::CMChildKey(TMessage& Message) {
    // Passes the query up the parent chain. In this class the chain ends with 0, so only an
    // overriding handler can claim the key.
    Message.Result = parent_ ? parent_->Perform(CM_CHILDKEY, Message.WParam, Message.LParam) : 0;
}
