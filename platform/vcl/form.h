#pragma once
// TCustomForm / TForm: a top-level window with a frame, caption, active control, modal loop and
// the show/hide/close protocol of the framework. A form with a Parent is embedded in that control
// (BorderStyle bsNone, e.g. a results window inside a panel).
#include <functional>

#include "platform/vcl/custom_control.h"
#include "platform/rtl/pointer_property.h"

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
enum TBorderIconFlag { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIconFlag>;
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
    poMainFormCenter, poOwnerFormCenter
};
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormStateFlag { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = TSet<TFormStateFlag>;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TShortCutEvent = std::function<void(TMessage& Msg, bool& Handled)>;

// The frame a window with these bits has around its client area, as Windows computes it.
TRect WindowFrameInsets(DWORD Style, DWORD ExStyle);
// Grows a client rectangle to the window rectangle for the window bits (AdjustWindowRectEx).
BOOL AdjustWindowRectEx(TRect* Rect, DWORD Style, BOOL Menu, DWORD ExStyle);

class TCustomForm : public TCustomControl {
public:
    explicit TCustomForm(TComponent* AOwner);
    // A form built in code without a design resource (the framework's CreateNew).
    TCustomForm(TComponent* AOwner, int Dummy);
    ~TCustomForm() override;

    void Show();
    void Hide();
    // Closes the form: OnCloseQuery, OnClose, then hides it (the main form ends the application).
    // A modal form gets ModalResult mrCancel instead.
    void Close();
    // Shows the form and runs a message loop until ModalResult is set; returns it.
    virtual int ShowModal();
    // Frees the form once the messages being handled are done.
    void Release();
    virtual bool CloseQuery();
    virtual bool IsShortCut(TMessage& Message);

    void SetFocus() override;
    // The active control takes the focus (the form is activated when it is not).
    void FocusControl(TWinControl* Control);
    void DefocusControl(TWinControl* Control, bool Removing);
    bool SetFocusedControl(TWinControl* Control);
    TWinControl* FocusedControl() const { return focusedControl_; }
    bool Active() const { return active_; }

    TWinControl* GetActiveControl() const { return activeControl_; }
    // EInvalidOperation when the control cannot take the focus.
    void SetActiveControl(TWinControl* Control);
    TFormBorderStyle GetBorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle v);
    TBorderIcons GetBorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons v);
    TFormStyle GetFormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle v);
    TPosition GetPosition() const { return position_; }
    void SetPosition(TPosition v) { position_ = v; }
    TRect FrameInsets() const override;

    TPointerProperty<TCustomForm, TWinControl, &TCustomForm::GetActiveControl, &TCustomForm::SetActiveControl> ActiveControl{this};
    TProperty<TCustomForm, TFormBorderStyle, &TCustomForm::GetBorderStyle, &TCustomForm::SetBorderStyle> BorderStyle{this};
    TProperty<TCustomForm, TBorderIcons, &TCustomForm::GetBorderIcons, &TCustomForm::SetBorderIcons> BorderIcons{this};
    TProperty<TCustomForm, TFormStyle, &TCustomForm::GetFormStyle, &TCustomForm::SetFormStyle> FormStyle{this};
    TProperty<TCustomForm, TPosition, &TCustomForm::GetPosition, &TCustomForm::SetPosition> Position{this};

    bool KeyPreview = false;
    TModalResult ModalResult = mrNone;
    TFormState FormState;

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TShortCutEvent OnShortCut;

protected:
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    virtual void Activate();
    virtual void Deactivate();
    void Paint() override;
    void CreateParams(TCreateParams& Params) override;
    void Dispatch(TMessage& Message) override;
    void UpdateShowing() override;
    void PlaceTopLevelWindow() override;
    bool ActivatesOnShow() const override { return true; }
    void CMDialogKey(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    virtual void WMActivate(TMessage& Message);
    virtual void WMClose(TMessage& Message);
    virtual void CMActivate(TMessage& Message);
    virtual void CMDeactivate(TMessage& Message);
    virtual void CMRelease(TMessage& Message);

    friend class TWinControl;

private:
    void Init();
    void SetWindowFocus();
    void CloseModal();
    TWinControl* activeControl_ = nullptr;
    TWinControl* focusedControl_ = nullptr;
    unsigned focusMoves_ = 0;  // counts the focus moves, so that one can tell another began inside it
    TWinControl* leaving_ = nullptr;  // the control whose exit runs
    TWinControl* kept_ = nullptr;     // set when that control asked for the focus: it refuses to go
    bool active_ = false;
    bool placed_ = false;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = TBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TFormStyle formStyle_ = fsNormal;
    TPosition position_ = poDesigned;
};

class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
};

// The test driver's answers to modal forms (first in, first out); each runs inside ShowModal's
// loop right after the form is shown, so it can type, click and close the form.
using TModalAnswer = std::function<void(TCustomForm* Form)>;
void QueueModalAnswer(TModalAnswer answer);
bool HasModalAnswer();
void ClearModalAnswers();
// Told when a modal loop gives up because nothing can happen any more (no input source, no timer,
// no answer): the form is cancelled. Unless the handler answers that it reported it, a warning
// goes to standard error.
using TModalStallHandler = std::function<bool(TCustomForm* Form)>;
void SetModalStallHandler(TModalStallHandler handler);
