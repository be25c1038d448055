#pragma once
// TWinControl: a control with a window handle. It holds child controls, lays them out (Align,
// margins, anchors, constraints, AutoSize), takes the keyboard focus, turns key messages into
// KeyDown/KeyPress/KeyUp, and owns the top-level window when it has no parent (forms, popups).
#include <memory>
#include <vector>

#include "platform/graphics/brush.h"
#include "platform/vcl/control.h"
#include "platform/vcl/create_params.h"
#include "platform/win/window_api.h"

class TTopLevelWindow;

class TWinControl : public TControl, private IWindowProcedure {
public:
    explicit TWinControl(TComponent* AOwner);
    // A control placed in a window of another program or module (ParentWindow).
    static TWinControl* CreateParented(HWND ParentWindow);
    ~TWinControl() override;

    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;

    // ---- children (graphic controls first, then windowed ones; each group in z-order) ----
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    bool ContainsControl(const TControl* Control) const;  // a descendant (or itself)
    // The child at a client point (the top-most visible one), or null.
    TControl* ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls = false,
                           bool AllLevels = false) const;
    TControl* FindChildControl(const UnicodeString& ControlName) const;
    // Sends the message to every child in turn until one answers with a non-zero result.
    void Broadcast(TMessage& Message);
    void NotifyControls(UINT Msg);

    // ---- window handle ----
    HWND Handle();  // made on first use
    HWND GetHandle() const { return handle_; }
    bool HandleAllocated() const { return handle_ != nullptr; }
    void HandleNeeded();
    // Makes the handles of every visible windowed descendant (as showing a window does), so their
    // CreateParams/CreateWnd/CreateHandle overrides run before the window is used.
    void CreateChildHandles();
    virtual void CreateHandle();
    virtual void DestroyHandle();
    void RecreateWnd();
    HWND GetParentWindow() const { return parentWindow_; }
    void SetParentWindow(HWND v);
    // The window bits the control asks for (overridable: clear WS_CHILD, CS_DROPSHADOW...).
    virtual void CreateParams(TCreateParams& Params);
    // The parameters the window was last made with.
    const TCreateParams& WindowParams() const { return params_; }

    // ---- focus ----
    virtual bool CanFocus();
    virtual bool Focused();
    virtual void SetFocus();
    bool GetTabStop() const { return tabStop_; }
    void SetTabStop(bool v);
    int GetTabOrder() const;
    void SetTabOrder(int v);
    void SelectFirst();
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent);
    // Every focusable descendant in tab order (depth first).
    void GetTabOrderList(std::vector<TWinControl*>& List);

    // ---- layout ----
    void DisableAlign();
    void EnableAlign();
    void Realign();
    bool AlignDisabled() const { return alignLevel_ > 0; }
    int GetBorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int v);
    bool GetCtl3D() const { return ctl3D_; }
    void SetCtl3D(bool v);
    bool GetParentCtl3D() const { return parentCtl3D_; }
    void SetParentCtl3D(bool v);
    TRect NonClientInsets() const override;
    TRect GetClientRect() const override;
    TPoint ClientOrigin() const override;
    void SetClientSize(int AWidth, int AHeight) override;
    // AutoSize of a container: just large enough for its visible children.
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    bool Showing() const override;
    void SetColor(TColor v) override;

    void Invalidate() override;
    void Update() override;
    // The part of the client area that is being painted (client coordinates; empty outside paint).
    TRect PaintClipRect() const { return paintClip_; }

    TBrush* const Brush;
    bool DoubleBuffered = false;
    bool ParentBackground = false;

    TProperty<TWinControl, bool, &TWinControl::GetTabStop, &TWinControl::SetTabStop> TabStop{this};
    TProperty<TWinControl, int, &TWinControl::GetTabOrder, &TWinControl::SetTabOrder> TabOrder{this};
    TProperty<TWinControl, int, &TWinControl::GetBorderWidth, &TWinControl::SetBorderWidth> BorderWidth{this};
    TProperty<TWinControl, bool, &TWinControl::GetCtl3D, &TWinControl::SetCtl3D> Ctl3D{this};
    TProperty<TWinControl, bool, &TWinControl::GetParentCtl3D, &TWinControl::SetParentCtl3D> ParentCtl3D{this};
    TProperty<TWinControl, HWND, &TWinControl::GetParentWindow, &TWinControl::SetParentWindow> ParentWindow{this};

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // The control's own top-level window (null for a child control or a hidden one).
    TTopLevelWindow* TopLevelWindow() const { return topLevel_.get(); }
    // The top-most ancestor (this one when it has no parent).
    TWinControl* RootControl();

    // Focus bookkeeping of the painting and input code.
    void PaintTree(const class TRegion& Region, const TRect& ParentClip);

protected:
    virtual void CreateWnd();
    virtual void DestroyWnd();
    virtual void KeyDown(WORD& Key, TShiftState Shift);
    virtual void KeyUp(WORD& Key, TShiftState Shift);
    virtual void KeyPress(char16_t& Key);
    virtual void DoEnter();
    virtual void DoExit();
    // Key message handling: true when the key was handled (consumed) here or by the form preview.
    bool DoKeyDown(TMessage& Message);
    bool DoKeyUp(TMessage& Message);
    bool DoKeyPress(TMessage& Message);
    bool DoKeyMessage(TMessage& Message, bool (TWinControl::*Preview)(TMessage&),
                      void (TWinControl::*Handler)(WORD&, TShiftState));
    void BoundsChanged(bool Sized, bool Moved) override;
    // A key the control may use for itself before the dialog handling sees it (Tab, arrows, Enter, Esc).
    bool IsMenuKey(TMessage& Message);

    // Lays the children out in the framework's order: alTop, alBottom, alLeft, alRight, alClient,
    // then anchors of the non-aligned ones.
    virtual void AlignControls(TControl* AControl, TRect& Rect);
    virtual void AdjustClientRect(TRect& Rect);
    // Paints the client area: TCustomControl and others draw on a canvas bound to the area.
    virtual void PaintWindow(TCanvas* DC);
    virtual void PaintHandler(TMessage& Message);
    void PaintControls(const TRegion& Region);

    // Message handlers.
    virtual void WMPaint(TMessage& Message);
    virtual void WMEraseBkgnd(TMessage& Message);
    virtual void WMNCPaint(TMessage& Message);
    virtual void WMSize(TMessage& Message);
    virtual void WMMove(TMessage& Message);
    virtual void WMSetFocus(TMessage& Message);
    virtual void WMKillFocus(TMessage& Message);
    virtual void WMKeyDown(TMessage& Message);
    virtual void WMKeyUp(TMessage& Message);
    virtual void WMChar(TMessage& Message);
    virtual void WMGetDlgCode(TMessage& Message);
    virtual void WMSetCursor(TMessage& Message);
    virtual void CNKeyDown(TMessage& Message);
    virtual void CNKeyUp(TMessage& Message);
    virtual void CNChar(TMessage& Message);
    virtual void CMEnter(TMessage& Message);
    virtual void CMExit(TMessage& Message);
    virtual void CMDialogKey(TMessage& Message);
    virtual void CMDialogChar(TMessage& Message);
    virtual void CMChildKey(TMessage& Message);
    virtual void CMInvalidate(TMessage& Message);
    virtual void CMShowingChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;

    // Top-level windows: show or hide the backend window after Visible changed.
    virtual void UpdateShowing();
    // Where the top-level window goes when it is first shown (forms apply Position here).
    virtual void PlaceTopLevelWindow() {}
    // Whether showing the top-level window activates it (forms do; popups and hints do not).
    virtual bool ActivatesOnShow() const { return false; }
    // The window's non-client frame beyond BorderWidth (edges; forms add their frame).
    virtual TRect FrameInsets() const;

    friend class TControl;
    friend class TCustomForm;
    friend class TInputRouter;

    std::vector<TControl*> controls_;     // z-order: graphic controls, then windowed controls
    std::vector<TWinControl*> tabList_;  // windowed children in tab order
    std::unique_ptr<TTopLevelWindow> topLevel_;

private:
    LRESULT WindowProcedure(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void MainWndProc(TMessage& Message);
    bool IsControlMouseMsg(TMessage& Message);
    void DoAlign(TAlign AAlign, TRect& Rect, TControl* AControl);
    void ApplyAnchors(TControl* c);

    HWND handle_ = nullptr;
    HWND parentWindow_ = nullptr;
    TCreateParams params_;
    std::unique_ptr<TBrush> brush_;
    bool tabStop_ = false;
    int alignLevel_ = 0;
    bool alignPending_ = false;
    int borderWidth_ = 0;
    bool ctl3D_ = true;
    bool parentCtl3D_ = true;
    TRect paintClip_;
    std::unique_ptr<TControlCanvas> windowCanvas_;

    std::unique_ptr<TControlCanvas> clientCanvas_;

public:
    // The canvas over the whole window (non-client painting, GetWindowDC).
    TControlCanvas* WindowCanvas();
    // The canvas over the client area (painting, GetDC).
    TControlCanvas* ClientCanvas();
};
