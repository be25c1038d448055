#pragma once
// TControl: the base of everything placed on a form. It holds the bounds, visibility, colour, font,
// cursor, hint, popup menu and layout settings of a control, receives its messages through
// WndProc -> Dispatch -> message handlers -> DefaultHandler (each overridable), and turns mouse
// messages into MouseDown/MouseUp/MouseMove/Click/DblClick in the framework's order.
#include <memory>

#include "platform/graphics/colors.h"
#include "platform/graphics/font.h"
#include "platform/graphics/types.h"
#include "platform/rtl/property.h"
#include "platform/vcl/component.h"
#include "platform/vcl/control_canvas.h"
#include "platform/rtl/pointer_property.h"
#include "platform/vcl/size_constraints.h"
#include "platform/win/messages.h"

class TWinControl;
class TPopupMenu;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    // ---- messages ----
    virtual void WndProc(TMessage& Message);
    // Calls the handler of the message number, or DefaultHandler when there is none.
    virtual void Dispatch(TMessage& Message);
    virtual void DefaultHandler(TMessage& Message);
    // Sends a message to this control synchronously (through WndProc) and returns its result.
    LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);

    // ---- tree ----
    TWinControl* GetParent() const { return parent_; }
    virtual void SetParent(TWinControl* AParent);
    bool HasParent() const { return parent_ != nullptr; }

    // ---- bounds (in the parent's client coordinates; for a top-level window, on the screen) ----
    int GetLeft() const { return left_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    int GetTop() const { return top_; }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    int GetWidth() const { return width_; }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    int GetHeight() const { return height_; }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    TRect GetBoundsRect() const { return TRect(left_, top_, left_ + width_, top_ + height_); }
    void SetBoundsRect(TRect r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    // The client area: (0, 0, ClientWidth, ClientHeight) in the control's own coordinates.
    virtual TRect GetClientRect() const;
    TRect ClientRect() const { return GetClientRect(); }
    int GetClientWidth() const { return GetClientRect().Width(); }
    void SetClientWidth(int v) { SetClientSize(v, GetClientHeight()); }
    int GetClientHeight() const { return GetClientRect().Height(); }
    void SetClientHeight(int v) { SetClientSize(GetClientWidth(), v); }
    virtual void SetClientSize(int AWidth, int AHeight);
    // Screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(const TPoint& p) const;
    TPoint ScreenToClient(const TPoint& p) const;
    // Between this control's client coordinates and an ancestor's (the direct parent by default).
    TPoint ClientToParent(const TPoint& p, TWinControl* AParent = nullptr) const;
    TPoint ParentToClient(const TPoint& p, TWinControl* AParent = nullptr) const;

    // ---- visibility and state ----
    bool GetVisible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible here and in every parent, up to a shown top-level window.
    virtual bool Showing() const;
    bool GetEnabled() const { return enabled_; }
    virtual void SetEnabled(bool v);
    // Enabled here and in every parent.
    bool IsEnabledInChain() const;

    // ---- appearance ----
    TColor GetColor() const { return color_; }
    virtual void SetColor(TColor v);
    bool GetParentColor() const { return parentColor_; }
    void SetParentColor(bool v);
    TFont* const Font;
    bool GetParentFont() const { return parentFont_; }
    void SetParentFont(bool v);
    TCursor GetCursor() const { return cursor_; }
    void SetCursor(TCursor v);
    UnicodeString GetHint() const { return hint_; }
    void SetHint(UnicodeString v) { hint_ = std::move(v); }
    bool GetShowHint() const { return showHint_; }
    void SetShowHint(bool v);
    bool GetParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool v);
    UnicodeString GetText() const { return text_; }
    // The text without a copy (good until the text changes).
    const UnicodeString& TextRef() const { return text_; }
    virtual void SetText(UnicodeString v);
    virtual TPopupMenu* GetPopupMenu() const { return popupMenu_; }
    virtual void SetPopupMenu(TPopupMenu* v);

    // ---- layout ----
    TAlign GetAlign() const { return align_; }
    virtual void SetAlign(TAlign v);
    bool GetAlignWithMargins() const { return alignWithMargins_; }
    void SetAlignWithMargins(bool v);
    TAnchors GetAnchors() const { return anchors_; }
    void SetAnchors(TAnchors v);
    bool GetAutoSize() const { return autoSize_; }
    virtual void SetAutoSize(bool v);
    TMargins* const Margins;
    TSizeConstraints* const Constraints;
    // The size AutoSize wants (false: keep the current one).
    virtual bool CanAutoSize(int& NewWidth, int& NewHeight);
    virtual void AdjustSize();

    // ---- painting ----
    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }

    // ---- order ----
    void BringToFront();
    void SendToBack();

    // ---- mouse ----
    bool GetMouseCapture() const;
    void SetMouseCapture(bool v);
    // The point is inside the control (CM_HITTEST answers).
    bool HitTest(const TPoint& clientPoint);

    TControlStyle ControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TControlState ControlState;
    // Internal to the painting code: where this control's canvas draws.
    TCanvasTarget CanvasTarget(bool windowArea) const;
    // Position of the control's window (or client) top-left on its top-level window's surface.
    TPoint SurfaceOrigin(bool client) const;
    // Non-client space on each side (window edges, BorderWidth); zero for a plain control.
    virtual TRect NonClientInsets() const { return TRect(); }
    // Paints a graphic control onto its parent's window (the painting code calls it).
    virtual void PaintGraphic(const TCanvasTarget&) {}

    // ---- properties ----
    TPointerProperty<TControl, TWinControl, &TControl::GetParent, &TControl::SetParent> Parent{this};
    TProperty<TControl, int, &TControl::GetLeft, &TControl::SetLeft> Left{this};
    TProperty<TControl, int, &TControl::GetTop, &TControl::SetTop> Top{this};
    TProperty<TControl, int, &TControl::GetWidth, &TControl::SetWidth> Width{this};
    TProperty<TControl, int, &TControl::GetHeight, &TControl::SetHeight> Height{this};
    TProperty<TControl, TRect, &TControl::GetBoundsRect, &TControl::SetBoundsRect> BoundsRect{this};
    TProperty<TControl, int, &TControl::GetClientWidth, &TControl::SetClientWidth> ClientWidth{this};
    TProperty<TControl, int, &TControl::GetClientHeight, &TControl::SetClientHeight> ClientHeight{this};
    TProperty<TControl, bool, &TControl::GetVisible, &TControl::SetVisible> Visible{this};
    TProperty<TControl, bool, &TControl::GetEnabled, &TControl::SetEnabled> Enabled{this};
    TProperty<TControl, TColor, &TControl::GetColor, &TControl::SetColor> Color{this};
    TProperty<TControl, bool, &TControl::GetParentColor, &TControl::SetParentColor> ParentColor{this};
    TProperty<TControl, bool, &TControl::GetParentFont, &TControl::SetParentFont> ParentFont{this};
    TProperty<TControl, TCursor, &TControl::GetCursor, &TControl::SetCursor> Cursor{this};
    TProperty<TControl, UnicodeString, &TControl::GetHint, &TControl::SetHint> Hint{this};
    TProperty<TControl, bool, &TControl::GetShowHint, &TControl::SetShowHint> ShowHint{this};
    TProperty<TControl, bool, &TControl::GetParentShowHint, &TControl::SetParentShowHint> ParentShowHint{this};
    TProperty<TControl, UnicodeString, &TControl::GetText, &TControl::SetText> Caption{this};
    TProperty<TControl, UnicodeString, &TControl::GetText, &TControl::SetText> Text{this};
    TPointerProperty<TControl, TPopupMenu, &TControl::GetPopupMenu, &TControl::SetPopupMenu> PopupMenu{this};
    TProperty<TControl, TAlign, &TControl::GetAlign, &TControl::SetAlign> Align{this};
    TProperty<TControl, bool, &TControl::GetAlignWithMargins, &TControl::SetAlignWithMargins> AlignWithMargins{this};
    TProperty<TControl, TAnchors, &TControl::GetAnchors, &TControl::SetAnchors> Anchors{this};
    TProperty<TControl, bool, &TControl::GetAutoSize, &TControl::SetAutoSize> AutoSize{this};
    TProperty<TControl, bool, &TControl::GetMouseCapture, &TControl::SetMouseCapture> MouseCapture{this};

    // ---- events ----
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TMouseWheelEvent OnMouseWheel;
    TContextPopupEvent OnContextPopup;
    TCanResizeEvent OnCanResize;

    // The dynamic methods behind the events (public so that code may call them as the framework allows).
    virtual void Click();
    virtual void DblClick();

protected:
    // Replaces count units of the text at pos with s in place (a key typed into a long text costs
    // what changed) and tells the control as SetText does.
    void ReplaceText(size_t pos, size_t count, std::u16string_view s);
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void Resize();
    // The wheel: DoMouseWheel fires OnMouseWheel; unhandled wheels go to the parent.
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    virtual void MouseWheelHandler(TMessage& Message);
    virtual void DoContextPopup(TPoint MousePos, bool& Handled);
    virtual bool CanResize(int& NewWidth, int& NewHeight);
    // After SetBounds stored new bounds: repaint and tell the control (windowed controls get
    // WM_MOVE/WM_SIZE).
    virtual void BoundsChanged(bool Sized, bool Moved);
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Where the control's text changes (CM_TEXTCHANGED) or its font/colour (CM_*CHANGED).
    virtual void Changed();

    // Message handlers (Dispatch calls them by number).
    virtual void WMMouseButton(TMessage& Message);  // every button's down, up and double-click
    virtual void WMMouseMove(TMessage& Message);
    virtual void WMMouseWheel(TMessage& Message);
    virtual void WMContextMenu(TMessage& Message);
    virtual void CMMouseEnter(TMessage& Message);
    virtual void CMMouseLeave(TMessage& Message);
    virtual void CMEnabledChanged(TMessage& Message);
    virtual void CMVisibleChanged(TMessage& Message);
    virtual void CMFontChanged(TMessage& Message);
    virtual void CMColorChanged(TMessage& Message);
    virtual void CMTextChanged(TMessage& Message);
    virtual void CMParentFontChanged(TMessage& Message);
    virtual void CMParentColorChanged(TMessage& Message);
    virtual void CMParentShowHintChanged(TMessage& Message);
    virtual void CMHitTest(TMessage& Message);
    virtual void CMCancelMode(TMessage& Message);
    virtual void CMMouseWheel(TMessage& Message);

    // Asks the parent to lay its children out again (after a change of bounds, Align, visibility).
    void RequestAlign();
    // Re-reads the distances that anchors keep (after the control or its parent moved by code).
    void UpdateAnchorRules();
    void InvalidateControl(bool isVisible);
    void FontChanged();

    // The parent-relative distances the anchors keep (set when the control is placed).
    TRect anchorRules_;
    bool anchorRulesValid_ = false;
    TPoint originalParentSize_;

    friend class TWinControl;
    friend class TInputRouter;

private:
    void DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift);
    void DoMouseUp(TMessage& Message, TMouseButton Button);

    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    TColor color_ = clWindow;
    bool parentColor_ = false;
    std::unique_ptr<TFont> font_;
    bool parentFont_ = true;
    bool settingParentFont_ = false;
    TCursor cursor_ = crDefault;
    UnicodeString hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    UnicodeString text_;
    TPopupMenu* popupMenu_ = nullptr;
    TAlign align_ = alNone;
    bool alignWithMargins_ = false;
    TAnchors anchors_ = AnchorsTopLeft;
    bool autoSize_ = false;
    std::unique_ptr<TMargins> margins_;
    std::unique_ptr<TSizeConstraints> constraints_;
};

// The form a control is on: the top-most one (topForm) or the nearest one; null when none.
TCustomForm* GetParentForm(const TControl* Control, bool TopForm = true);
// The form a control is on; EInvalidOperation when it has none.
TCustomForm* ValidParentForm(const TControl* Control, bool TopForm = true);

// The control that has the mouse capture (a windowed control, or a graphic control through its
// parent's window), or null.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);
// Sends CM_CANCELMODE (lParam = Sender) to the focused control and its parents.
void SendCancelMode(TControl* Sender);
// The windowed control that owns a window handle, or null.
TWinControl* FindControl(HWND Handle);
