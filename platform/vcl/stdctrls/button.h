#pragma once
// TButton: the push button. A click (mouse released over it, Space, or Enter while it is the
// active button) sets the form's ModalResult to the button's ModalResult and fires OnClick; Enter
// anywhere on the form presses the Default button (unless another button has the focus), Esc the
// Cancel button. An image from Images may stand beside the caption (ImageAlignment).
#include "platform/graphics/image_list.h"
#include "platform/vcl/custom_control.h"
#include "platform/vcl/stdctrls/std_types.h"

enum TImageAlignment { iaLeft, iaRight, iaTop, iaBottom, iaCenter };

class TButton : public TCustomControl {
public:
    explicit TButton(TComponent* AOwner);

    bool GetDefault() const { return default_; }
    void SetDefault(bool v) { default_ = v; Invalidate(); }
    TProperty<TButton, bool, &TButton::GetDefault, &TButton::SetDefault> Default{this};
    bool Cancel = false;
    TModalResult ModalResult = mrNone;
    TImageList* Images = nullptr;
    int ImageIndex = -1;
    int DisabledImageIndex = -1;
    int HotImageIndex = -1;
    int PressedImageIndex = -1;
    TImageAlignment ImageAlignment = iaLeft;
    bool WordWrap = false;

    void Click() override;
    // Looks pressed (the mouse is held down on it or Space is held).
    bool Pressed() const { return pressed_; }
    // The button Enter would press now: the focused button, else the default one.
    bool IsActive();

protected:
    void Paint() override;
    void DefaultHandler(TMessage& Message) override;
    void CMDialogKey(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;

private:
    void SetPressed(bool v);
    bool default_ = false;
    bool pressed_ = false;
    bool tracking_ = false;
    bool spaceDown_ = false;
    bool hot_ = false;
};
