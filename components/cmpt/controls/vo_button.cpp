/*
 * Draws a panel as a gradient button with an optional image, icon, check mark and caption. The
 * buttons under one parent act as a radio group: checking one unchecks each other VO_Button there.
 * Setters and colour changes invalidate, while check changes and clicks repaint at once through
 * Paint.
 */
#include "components/cmpt/controls/vo_button.h"

#include "components/cmpt/controls/cmpt_gradient.h"
#include "components/cmpt/controls/sizeform.h"
#include "components/cmpt/controls/vo_panel.h"
#include "platform/graphics/draw_text.h"

VO_Button::VO_Button(TComponent* AOwner) : TPanel(AOwner), Font(new TFont), Colors(new VO_Colors) {
    // The caption is drawn with this separate Font, which starts as a copy of the control's font.
    Font->Assign(TControl::Font);
    Colors->OnChange = [this](TObject* sender) { change_colors(sender); };
}

VO_Button::~VO_Button() {
    Destroying();
    delete Colors;
    delete Font;
}

void VO_Button::change_colors(TObject*) { Invalidate(); }

void VO_Button::set_img_list(TImageList* list) {
    image_list_ = list;
    Invalidate();
}

void VO_Button::set_icon_list(TImageList* list) {
    icon_list_ = list;
    Invalidate();
}

void VO_Button::set_img_i(int index) {
    image_index_ = index;
    Invalidate();
}

void VO_Button::set_check_i(int index) {
    check_index_ = index;
    Invalidate();
}

void VO_Button::set_icon_i(int index) {
    icon_index_ = index;
    Invalidate();
}

void VO_Button::set_enabled(bool value) {
    SetEnabled(value);
    Invalidate();
}

void VO_Button::set_checked(bool value) {
    // Returning on an unchanged value also bounds the walk below. Each other button gets
    // set_checked(false), and only one that was checked changes and repaints.
    if (value == checked_) return;
    checked_ = value;
    if (value && GetParent()) {
        TWinControl* parent = GetParent();
        for (int i = 0; i < parent->ControlCount(); ++i) {
            auto* other = dynamic_cast<VO_Button*>(parent->Controls(i));
            if (other && other != this) other->set_checked(false);
        }
    }
    Paint();
}

int VO_Button::get_btn_state() const {
    // Three values each for checked and unchecked: one when disabled, and two when enabled, split
    // by whether the mouse is inside.
    if (checked_) return GetEnabled() ? (mouse_inside_ ? 6 : 5) : 8;
    return GetEnabled() ? (mouse_inside_ ? 2 : 1) : 4;
}

void VO_Button::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TPanel::MouseDown(Button, Shift, X, Y);
    // A click never unchecks a checked button; it only repaints it.
    if (checked_) Paint();
    else set_checked(true);
}

void VO_Button::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TPanel::MouseUp(Button, Shift, X, Y);
    Paint();
}

void VO_Button::WndProc(TMessage& Message) {
    const bool designing = ComponentState.Contains(csDesigning);
    // Outside design time, the mouse enter and leave messages are consumed here and never reach
    // TPanel::WndProc.
    if (Message.Msg == CM_MOUSEENTER && !designing) {
        mouse_inside_ = 1;
        if (OnMouseEnter) OnMouseEnter(this);
        return;
    }
    if (Message.Msg == CM_MOUSELEAVE && !designing) {
        mouse_inside_ = 0;
        if (OnMouseLeave) OnMouseLeave(this);
        return;
    }
    if (Message.Msg == WM_ERASEBKGND) {
        paint_on_erase(Message, [this](TMessage& m) { TPanel::WndProc(m); });
        return;
    }
    TPanel::WndProc(Message);
}

void VO_Button::Paint() {
    TRect r = ClientRect();
    // Draws the outer bevel, then a border frame in the panel colour, then the inner bevel.
    draw_panel_bevel(Canvas, r, GetBevelOuter(), Colors->BorderLo, Colors->BorderHi, GetBevelWidth());
    Frame3D(Canvas, r, GetColor(), GetColor(), GetBorderWidth());
    draw_panel_bevel(Canvas, r, GetBevelInner(), Colors->BorderLo, Colors->BorderHi, GetBevelWidth());
    TRect inner = ClientRect();
    inner.Inflate(-2, -2);
    // The gradient covers the client area less 2 pixels on every side.
    fillGradient(Canvas, &inner, Colors->GradientHi, Colors->GradientLo);

    if (image_list_) {
        const int x = (GetWidth() - image_list_->Width) / 2;
        int y = 0;
        // With height 40 and a 16-pixel image, centred gives y = 12 and bottom gives y = 19;
        // otherwise the image sits at the top. A disabled button draws no image.
        if (ImageAlign == at_CENTER) y = (GetHeight() - image_list_->Height) / 2;
        else if (ImageAlign == at_BOTTOM) y = GetHeight() - image_list_->Height - 5;
        if (GetEnabled() && image_index_ >= 0) image_list_->Draw(Canvas, x, y, image_index_);
    }
    // The icon sits 15 pixels from the left and bottom edges.
    if (icon_list_ && icon_index_ != -1) icon_list_->Draw(Canvas, 15, GetHeight() - 15 - icon_list_->Height, icon_index_);
    if (Type == bt_RADIO_BUTTON && icon_list_ && checked_ && check_index_ >= 0)
        icon_list_->Draw(Canvas, 10, 10, check_index_);

    if (GetText().empty()) return;
    Canvas->Font->Assign(Font);
    TRect cap = inner;
    // The caption takes one text line at the top of the gradient area, centred horizontally over a
    // clear brush.
    cap.Bottom = cap.Top + Canvas->TextHeight(GetText());
    Canvas->Brush->Style = bsClear;
    Canvas->DrawText(GetText(), cap, DT_CENTER | DT_NOCLIP);
}
