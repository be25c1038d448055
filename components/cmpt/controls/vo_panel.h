#pragma once
// VO_Panel: the panel of the library's dialogs. Its bevels take two colours of their own, its face
// may be a vertical gradient, and without bevels it can be transparent (it then shows what its
// parent paints underneath). It never erases its background.
#include "components/cmpt/controls/fixed_index_property.h"
#include "platform/vcl/stdctrls/panel.h"

class VO_Panel : public TPanel {
public:
    explicit VO_Panel(TComponent* AOwner);

    // Index 0: ColorBorderLo, 1: ColorBorderHi; other indexes do nothing.
    void set_colors(int index, TColor color);
    TColor get_colors(int index) const { return index == 0 ? border_lo_ : border_hi_; }
    // Index 0: ColorGradientLo, 1: ColorGradientHi; other indexes do nothing.
    void set_grad(int index, TColor color);
    TColor get_grad(int index) const { return index == 0 ? grad_lo_ : grad_hi_; }
    void set_transparent(bool value);
    bool get_transparent() const { return transparent_; }

    fixed_index_property<VO_Panel, TColor, 0, &VO_Panel::get_colors, &VO_Panel::set_colors> ColorBorderLo{this};
    fixed_index_property<VO_Panel, TColor, 1, &VO_Panel::get_colors, &VO_Panel::set_colors> ColorBorderHi{this};
    TProperty<VO_Panel, bool, &VO_Panel::get_transparent, &VO_Panel::set_transparent> Transparent{this};
    fixed_index_property<VO_Panel, TColor, 0, &VO_Panel::get_grad, &VO_Panel::set_grad> ColorGradientLo{this};
    fixed_index_property<VO_Panel, TColor, 1, &VO_Panel::get_grad, &VO_Panel::set_grad> ColorGradientHi{this};

    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;
    // The BorderWidth band lies outside the client area here: it is filled in Color.
    void WMNCPaint(TMessage& Message) override;

private:
    TColor border_lo_ = clBtnShadow;
    TColor border_hi_ = clBtnHighlight;
    TColor grad_lo_ = 0;
    TColor grad_hi_ = 0;
    bool transparent_ = false;
};

// Paints the part of control's parent that lies behind control into control's client canvas (for
// controls that show their parent through).
void paint_parent_background(TWinControl* control);

// Draws a bevel of the panel kind (lowered: lo at the top-left, hi at the bottom-right; raised the
// other way round; anything else nothing); r shrinks by the width drawn.
void draw_panel_bevel(TCanvas* canvas, TRect& r, TBevelCut cut, TColor lo, TColor hi, int width);
