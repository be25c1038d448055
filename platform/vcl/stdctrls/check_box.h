#pragma once
// TCustomCheckBox / TCheckBox (two or three states: AllowGrayed) and TRadioButton (checking one
// unchecks the radio buttons beside it on the same parent). A click, Space, or a change of
// Checked/State from code fires OnClick when the state changes; code that fills a form can hold
// the events back with ClicksDisabled.
#include "platform/vcl/custom_control.h"
#include "platform/vcl/stdctrls/std_types.h"

class TButtonControl : public TCustomControl {
public:
    explicit TButtonControl(TComponent* AOwner);
    bool ClicksDisabled = false;
    bool WordWrap = false;

protected:
    // Draws the caption beside a glyph of the given size, with the focus frame around the text.
    void PaintWithGlyph(int glyphSize, const std::function<void(int x, int y)>& drawGlyph, bool boxOnRight);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;
    void CMTextChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    // What a click (mouse or Space) does.
    virtual void Activate() = 0;
    bool pressed_ = false;

private:
    bool tracking_ = false;
    bool spaceDown_ = false;
};

class TCustomCheckBox : public TButtonControl {
public:
    explicit TCustomCheckBox(TComponent* AOwner);

    TCheckBoxState GetState() const { return state_; }
    void SetState(TCheckBoxState v);
    bool GetChecked() const { return state_ == cbChecked; }
    void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
    TAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(TAlignment v) { alignment_ = v; Invalidate(); }
    TProperty<TCustomCheckBox, TCheckBoxState, &TCustomCheckBox::GetState, &TCustomCheckBox::SetState> State{this};
    TProperty<TCustomCheckBox, bool, &TCustomCheckBox::GetChecked, &TCustomCheckBox::SetChecked> Checked{this};
    // taRightJustify (the default): the box on the left and the caption on its right.
    TProperty<TCustomCheckBox, TAlignment, &TCustomCheckBox::GetAlignment, &TCustomCheckBox::SetAlignment> Alignment{this};
    bool AllowGrayed = false;
    // The next state a click gives.
    virtual void Toggle();

protected:
    void Paint() override;
    void Activate() override { Toggle(); }
    void DefaultHandler(TMessage& Message) override;

private:
    TCheckBoxState state_ = cbUnchecked;
    TAlignment alignment_ = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
public:
    explicit TCheckBox(TComponent* AOwner);
};

class TRadioButton : public TButtonControl {
public:
    explicit TRadioButton(TComponent* AOwner);
    bool GetChecked() const { return checked_; }
    void SetChecked(bool v);
    TProperty<TRadioButton, bool, &TRadioButton::GetChecked, &TRadioButton::SetChecked> Checked{this};
    TAlignment Alignment = taRightJustify;

protected:
    void Paint() override;
    void Activate() override { SetChecked(true); }
    void DefaultHandler(TMessage& Message) override;

private:
    bool checked_ = false;
};
