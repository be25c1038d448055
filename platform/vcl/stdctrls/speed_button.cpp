/*
 * Runs a windowless button that works alone or in a group of siblings sharing a nonzero
 * GroupIndex, where pushing one down lifts the others. state_ is the look Paint draws: up, down
 * while pressed, or exclusive while held down. down_ is the lasting down state, which only grouped
 * buttons keep. A press shows the button down, moves while pressed follow the mouse in and out,
 * and a release toggles a grouped button and clicks when inside. Paint draws the face, then places
 * the glyph and caption by Layout, Margin and Spacing.
 */
#include "platform/vcl/stdctrls/speed_button.h"

#include "platform/graphics/draw_text.h"
#include "platform/vcl/stdctrls/std_draw.h"
#include "platform/vcl/win_control.h"

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    ControlStyle = TControlStyle{csCaptureMouse, csDoubleClicks};
    SetBounds(GetLeft(), GetTop(), 23, 22);
}

TSpeedButton::~TSpeedButton() { Destroying(); }

TBitmap* TSpeedButton::Glyph() {
    // Created on first request and owned by the button; Paint skips it while empty.
    if (!glyph_) glyph_ = std::make_unique<TBitmap>();
    return glyph_.get();
}

void TSpeedButton::SetDown(bool v) {
    // A button with GroupIndex 0 can never stay down.
    if (groupIndex_ == 0) v = false;
    if (v == down_) return;
    if (down_ && !allowAllUp_) return;  // the down button of a group comes up only through another
    down_ = v;
    state_ = v ? bsExclusive : bsUp;
    // Lifts the other buttons of the group.
    if (v) UpdateExclusive();
    Invalidate();
}

// Only siblings under the same parent with the same GroupIndex count. Each one also takes this
// button's AllowAllUp setting, so the whole group shares it.
void TSpeedButton::UpdateExclusive() {
    TWinControl* p = GetParent();
    if (!p || groupIndex_ == 0) return;
    for (int i = 0; i < p->ControlCount(); ++i) {
        auto* other = dynamic_cast<TSpeedButton*>(p->Controls(i));
        if (!other || other == this || other->groupIndex_ != groupIndex_) continue;
        if (other->down_) {
            other->down_ = false;
            other->state_ = bsUp;
            other->Invalidate();
        }
        other->allowAllUp_ = allowAllUp_;
    }
}

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft && IsEnabledInChain()) {
        // A button already down keeps its exclusive look while pressed.
        if (!down_) {
            state_ = bsDown;
            Invalidate();
        }
        dragging_ = true;
    }
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!dragging_) return;
    // While pressed, the pressed look shows only with the mouse inside; outside, the resting look
    // returns.
    TButtonState want = down_ ? bsExclusive : bsUp;
    if (ClientRect().Contains(TPoint(X, Y))) want = down_ ? bsExclusive : bsDown;
    if (want != state_) {
        state_ = want;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!dragging_ || Button != mbLeft) return;
    dragging_ = false;
    bool inside = ClientRect().Contains(TPoint(X, Y));
    // An ungrouped button pops up, and loses its hot look if released outside. A grouped one
    // toggles through SetDown, which may refuse to lift it.
    if (groupIndex_ == 0) {
        state_ = bsUp;
        mouseInControl_ = mouseInControl_ && inside;
    } else if (inside) {
        SetDown(!down_);
    }
    // A button that is not down after the release, including one SetDown refused to push, shows
    // up.
    if (!down_) state_ = bsUp;
    Invalidate();
    // Click fires only for a release inside, whether or not the down state changed.
    if (inside) Click();
}

void TSpeedButton::CMMouseEnter(TMessage& m) {
    TGraphicControl::CMMouseEnter(m);
    // A disabled button does not take the hot look.
    if (!mouseInControl_ && IsEnabledInChain()) {
        mouseInControl_ = true;
        Invalidate();  // flat buttons and themed hot looks follow the mouse
    }
}

void TSpeedButton::CMMouseLeave(TMessage& m) {
    TGraphicControl::CMMouseLeave(m);
    if (mouseInControl_) {
        mouseInControl_ = false;
        Invalidate();  // flat buttons and themed hot looks follow the mouse
    }
}

void TSpeedButton::CMEnabledChanged(TMessage& m) {
    TGraphicControl::CMEnabledChanged(m);
    Invalidate();
}

void TSpeedButton::CMTextChanged(TMessage& m) {
    TGraphicControl::CMTextChanged(m);
    Invalidate();
}

void TSpeedButton::Paint() {
    TRect r = ClientRect();
    bool enabled = IsEnabledInChain();
    bool pushed = state_ == bsDown || state_ == bsExclusive;
    // A flat button draws its face only when pushed or hot. It fills with the parent's color, or
    // cl3DLight when exclusive without the mouse, skipping the fill when Transparent unless
    // exclusive. It draws a 1-pixel frame and moves its content 1 pixel down and right when
    // pushed.
    if (!flat_ || pushed || (mouseInControl_ && enabled)) {
        if (flat_) {
            Canvas->Brush->Style = bsSolid;
            Canvas->Brush->Color = state_ == bsExclusive && !mouseInControl_ ? cl3DLight : GetParent() ? GetParent()->GetColor() : clBtnFace;
            if (!Transparent || state_ == bsExclusive) Canvas->FillRect(r);
            TRect f = r;
            Frame3D(Canvas, f, pushed ? clBtnShadow : clBtnHighlight, pushed ? clBtnHighlight : clBtnShadow, 1);
            r = f;
            if (pushed) r.Offset(1, 1);
        } else {
            DrawButtonFace(Canvas, r, pushed, false, false, state_ == bsExclusive ? cl3DLight : clBtnFace);
        }
    }
    Canvas->Font->Assign(Font);
    UnicodeString caption = GetText();
    // Glyph sizes are 0 when there is no glyph or it is empty; the caption size comes from
    // DT_CALCRECT.
    int gw = glyph_ && !glyph_->Empty() ? glyph_->GetWidth() : 0;
    int gh = glyph_ && !glyph_->Empty() ? glyph_->GetHeight() : 0;
    TRect calc(0, 0, 0, 0);
    if (!caption.empty()) Canvas->DrawText(caption, calc, DT_CALCRECT | DT_SINGLELINE);
    int tw = calc.Width(), th = calc.Height();
    // Spacing applies only when both a glyph and text are shown.
    int spacing = (gw && tw) ? Spacing : 0;
    bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
    int totalW = horizontal ? gw + spacing + tw : std::max(gw, tw);
    int totalH = horizontal ? std::max(gh, th) : gh + spacing + th;
    // The block is centered in r; a Margin of 0 or more pins it to the glyph's side for left or
    // right layouts. Example: r 0..100, glyph 16, spacing 4 and text 40 give totalW 60 and x 20;
    // Margin 2 with the glyph on the left gives x 2.
    int x = r.Left + (r.Width() - totalW) / 2, y = r.Top + (r.Height() - totalH) / 2;
    if (Margin >= 0 && horizontal) x = Layout == blGlyphLeft ? r.Left + Margin : r.Right - Margin - totalW;
    // The defaults suit blGlyphLeft: the glyph at x and the text after it, each centered
    // vertically in the block.
    int gx = x, gy = y + (totalH - gh) / 2, txx = x + gw + spacing, ty = y + (totalH - th) / 2;
    switch (Layout) {
    case blGlyphLeft: break;
    case blGlyphRight: txx = x; gx = x + tw + spacing; break;
    case blGlyphTop: gx = x + (totalW - gw) / 2; gy = y; txx = x + (totalW - tw) / 2; ty = y + gh + spacing; break;
    case blGlyphBottom: txx = x + (totalW - tw) / 2; ty = y; gx = x + (totalW - gw) / 2; gy = y + th + spacing; break;
    }
    if (gw) {
        // The glyph's bottom-left pixel sets the transparent color; a disabled button draws it
        // grayed.
        TColor transparent = glyph_->GetPixel(0, gh - 1);
        if (enabled) Canvas->DrawTransparent(gx, gy, glyph_.get(), transparent);
        else Canvas->DrawGrayed(gx, gy, glyph_.get(), transparent);
    }
    if (tw) {
        TRect tr(txx, ty, txx + tw, ty + th);
        DrawControlText(Canvas, caption, tr, DT_SINGLELINE | DT_CENTER | DT_VCENTER, enabled);
    }
}
