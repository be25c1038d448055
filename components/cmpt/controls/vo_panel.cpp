/*
 * Panel painting with its own bevel colours. Paint draws both bevels, then either shows the parent
 * through, fills a gradient or fills Color, and then draws the caption across the vertical middle.
 * WndProc answers every background erase itself, so all client drawing happens in Paint, and
 * WMNCPaint fills the BorderWidth band.
 */
#include "components/cmpt/controls/vo_panel.h"

#include "components/cmpt/controls/cmpt_gradient.h"
#include "platform/graphics/draw_text.h"

void draw_panel_bevel(TCanvas* canvas, TRect& r, TBevelCut cut, TColor lo, TColor hi, int width) {
    if (cut == bvLowered) Frame3D(canvas, r, lo, hi, width);
    else if (cut == bvRaised) Frame3D(canvas, r, hi, lo, width);
}

VO_Panel::VO_Panel(TComponent* AOwner) : TPanel(AOwner) {}

void VO_Panel::set_colors(int index, TColor color) {
    if (index == 0) border_lo_ = color;
    else if (index == 1) border_hi_ = color;
    else return;
    Invalidate();
}

void VO_Panel::set_grad(int index, TColor color) {
    if (index == 0) grad_lo_ = color;
    else if (index == 1) grad_hi_ = color;
    else return;
    Invalidate();
}

void VO_Panel::set_transparent(bool value) {
    transparent_ = value;
    Invalidate();
}

void VO_Panel::WndProc(TMessage& Message) {
    if (Message.Msg == WM_ERASEBKGND) {
        // A result of 1 reports the background as erased; nothing is drawn here.
        Message.Result = 1;
        return;
    }
    TPanel::WndProc(Message);
}

void VO_Panel::WMNCPaint(TMessage& Message) {
    TPanel::WMNCPaint(Message);
    const int b = GetBorderWidth();
    if (b <= 0) return;
    TRect r(0, 0, GetWidth(), GetHeight());
    const TRect f = FrameInsets();
    // The band is framed inside the frame insets, b pixels wide, with Color for both shades.
    r = TRect(r.Left + f.Left, r.Top + f.Top, r.Right - f.Right, r.Bottom - f.Bottom);
    Frame3D(WindowCanvas(), r, GetColor(), GetColor(), b);
}

// The parent paints its background and its graphic controls into the panel's part of the surface
// (what the panel covers is otherwise left out of the parent's painting).
void paint_parent_background(TWinControl* control) {
    TWinControl* parent = control->GetParent();
    const auto& bound = control->ClientCanvas()->Binding();
    // Without a parent or a bound canvas, nothing is painted.
    if (!parent || !bound) return;
    TCanvasTarget target{bound->Surface, parent->SurfaceOrigin(true), bound->Clip};
    TPaintScope scope(parent->ClientCanvas(), target);
    parent->Perform(WM_ERASEBKGND, 0, 0);
    parent->Perform(WM_PAINT, 0, 0);
}

void VO_Panel::Paint() {
    TRect r = ClientRect();
    draw_panel_bevel(Canvas, r, GetBevelOuter(), border_lo_, border_hi_, GetBevelWidth());
    draw_panel_bevel(Canvas, r, GetBevelInner(), border_lo_, border_hi_, GetBevelWidth());
    // Both bevels are none here, and the early return means a transparent panel draws no caption.
    if (GetBevelOuter() == bvNone && GetBevelInner() == bvNone && transparent_) {
        paint_parent_background(this);
        return;
    }
    // Both gradient colours at 0 select the solid fill.
    if (grad_lo_ != 0 || grad_hi_ != 0) {
        fillGradient(Canvas, &r, grad_hi_, grad_lo_);
    } else {
        Canvas->Brush->Style = bsSolid;
        Canvas->Brush->Color = GetColor();
        Canvas->FillRect(r);
    }
    if (GetText().empty()) return;
    Canvas->Font->Assign(Font);
    Canvas->Brush->Style = bsClear;
    const int h = Canvas->TextHeight(u"W");
    // The caption band is one text height tall and centred: r from 2 to 38 with h at 16 gives 12
    // to 28.
    r.Top = (r.Top + r.Bottom - h) / 2;
    r.Bottom = r.Top + h;
    unsigned fmt = DT_EXPANDTABS | DT_VCENTER;
    if (GetAlignment() == taRightJustify) fmt |= DT_RIGHT;
    else if (GetAlignment() == taCenter) fmt |= DT_CENTER;
    Canvas->DrawText(GetText(), r, fmt);
}
