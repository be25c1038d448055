/*
 * Implements the behaviour shared by check boxes and radio buttons, plus their two state models.
 * TButtonControl turns mouse tracking and Space into pressed_ and calls the subclass's Activate on
 * a finished click. PaintWithGlyph leaves only the glyph to each subclass. Both state setters fire
 * Click only on a real change and only while ClicksDisabled is false, and both answer the BM_
 * messages.
 */
#include "platform/vcl/stdctrls/check_box.h"

#include <algorithm>

#include "platform/graphics/draw_text.h"
#include "platform/vcl/stdctrls/std_draw.h"
#include "platform/vcl/win_control.h"

// ---------------------------------------------------------------- TButtonControl

TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {
    ControlStyle = TControlStyle{csSetCaption, csDoubleClicks, csCaptureMouse};
    // Keeps the position, sets a 97 by 17 default size and takes the parent's colour.
    SetBounds(GetLeft(), GetTop(), 97, 17);
    SetParentColor(true);
    TabStop = true;
}

void TButtonControl::PaintWithGlyph(int glyphSize, const std::function<void(int, int)>& drawGlyph, bool boxOnRight) {
    TRect r = ClientRect();
    // A handler of WM_CTLCOLORSTATIC may ask for a transparent background (result non-zero).
    Canvas->Font->Assign(Font);
    Canvas->SetTextColor(ColorToRGB(Font->Color.Get()));
    bool transparent = Perform(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(static_cast<TCanvas*>(Canvas)),
                               reinterpret_cast<LPARAM>(this)) != 0;
    if (!transparent) {
        Canvas->Brush->Style = bsSolid;
        Canvas->Brush->Color = GetColor();
        Canvas->FillRect(r);
    }
    // The glyph is centred vertically at the left edge, or at the right edge for boxOnRight. E.g.
    // height 17 and glyph 13 give gy = Top + 2.
    int gy = r.Top + (r.Height() - glyphSize) / 2;
    int gx = boxOnRight ? r.Right - glyphSize : r.Left;
    drawGlyph(gx, gy);
    TRect tr = boxOnRight ? TRect(r.Left, r.Top, gx - 4, r.Bottom) : TRect(gx + glyphSize + 4, r.Top, r.Right, r.Bottom);
    unsigned fmt = WordWrap ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
    TRect calc = tr;
    // The text is measured without DT_VCENTER and its height is then centred in tr by hand, so
    // wrapped text is centred too. The width is clipped to tr.
    Canvas->DrawText(GetText(), calc, (fmt & ~DT_VCENTER) | DT_CALCRECT);
    calc.Right = std::min(calc.Right, tr.Right);
    int h = calc.Height();
    TRect text(tr.Left, tr.Top + (tr.Height() - h) / 2, tr.Left + calc.Width(), tr.Top + (tr.Height() - h) / 2 + h);
    if (boxOnRight) text.Offset(0, 0);
    // When transparent, the text colour is the one the WM_CTLCOLORSTATIC handler left on the
    // canvas.
    if (transparent) Canvas->Font->Color = static_cast<TColor>(Canvas->GetTextColor());
    DrawControlText(Canvas, GetText(), text, (fmt & ~DT_VCENTER) | DT_LEFT, IsEnabledInChain());
    // The focus frame hugs the measured text grown by 1 pixel, clipped to the client area. No
    // caption means no frame.
    if (Focused() && !GetText().empty()) {
        TRect f = text;
        f.Inflate(1, 1);
        f.Left = std::max(f.Left, r.Left);
        f.Top = std::max(f.Top, r.Top);
        f.Right = std::min(f.Right, r.Right);
        f.Bottom = std::min(f.Bottom, r.Bottom);
        DrawFocusFrame(Canvas, f);
    }
}

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && IsEnabledInChain()) {
        if (CanFocus() && !Focused()) SetFocus();
        tracking_ = true;
        pressed_ = true;
        Invalidate();
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButtonControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (tracking_) {
        bool inside = ClientRect().Contains(TPoint(X, Y));
        if (inside != pressed_) {
            pressed_ = inside;
            Invalidate();
        }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    bool act = Button == mbLeft && tracking_ && ClientRect().Contains(TPoint(X, Y));
    if (Button == mbLeft) {
        tracking_ = false;
        pressed_ = false;
        Invalidate();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (act) Activate();
}

void TButtonControl::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // Each Space repeat keeps the pressed look. Only the release after a press activates.
    if (Key == VK_SPACE) {
        spaceDown_ = true;
        pressed_ = true;
        Invalidate();
    }
}

void TButtonControl::KeyUp(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyUp(Key, Shift);
    if (Key == VK_SPACE && spaceDown_) {
        spaceDown_ = false;
        pressed_ = false;
        Invalidate();
        Activate();
    }
}

void TButtonControl::DoEnter() {
    Invalidate();
    TCustomControl::DoEnter();
}

void TButtonControl::DoExit() {
    // Forgetting a held Space on focus loss stops its later KeyUp from activating.
    spaceDown_ = false;
    pressed_ = false;
    Invalidate();
    TCustomControl::DoExit();
}

void TButtonControl::CMTextChanged(TMessage& m) {
    TCustomControl::CMTextChanged(m);
    Invalidate();
}

void TButtonControl::CMEnabledChanged(TMessage& m) {
    TCustomControl::CMEnabledChanged(m);
    Invalidate();
}

// ---------------------------------------------------------------- TCustomCheckBox

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {}

TCheckBox::TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}

void TCustomCheckBox::SetState(TCheckBoxState v) {
    if (v == state_) return;
    state_ = v;
    Invalidate();
    // Click fires only when the state really changes and ClicksDisabled is false.
    if (!ClicksDisabled) Click();
}

void TCustomCheckBox::Toggle() {
    switch (state_) {
    // With AllowGrayed the cycle is unchecked, grayed, checked. Without it, the state alternates
    // between unchecked and checked. A grayed state set from code always goes to checked next.
    case cbUnchecked: SetState(AllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

void TCustomCheckBox::DefaultHandler(TMessage& m) {
    switch (m.Msg) {
    case BM_GETCHECK: m.Result = state_ == cbChecked ? BST_CHECKED : state_ == cbGrayed ? BST_INDETERMINATE : BST_UNCHECKED; return;
    case BM_SETCHECK:
        // Any WParam other than BST_CHECKED or BST_INDETERMINATE unchecks.
        SetState(m.WParam == BST_CHECKED ? cbChecked : m.WParam == BST_INDETERMINATE ? cbGrayed : cbUnchecked);
        return;
    case BM_CLICK: Toggle(); return;
    case WM_GETDLGCODE: m.Result = DLGC_BUTTON; return;
    default: TButtonControl::DefaultHandler(m); return;
    }
}

void TCustomCheckBox::Paint() {
    bool enabled = IsEnabledInChain();
    // 13-pixel glyph. taLeftJustify puts the box on the right of the caption.
    PaintWithGlyph(13, [&](int x, int y) { DrawCheckBoxGlyph(Canvas, x, y, state_, enabled, pressed_); },
                   alignment_ == taLeftJustify);
}

// ---------------------------------------------------------------- TRadioButton

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) { SetBounds(GetLeft(), GetTop(), 113, 17); }

void TRadioButton::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    Invalidate();
    // Unchecking neither touches siblings nor fires Click. Checking unchecks every other
    // TRadioButton directly on the same parent, and only then fires Click.
    if (!v) return;
    if (TWinControl* p = GetParent()) {
        for (int i = 0; i < p->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TRadioButton*>(p->Controls(i)); other && other != this) other->SetChecked(false);
    }
    if (!ClicksDisabled) Click();
}

void TRadioButton::DefaultHandler(TMessage& m) {
    switch (m.Msg) {
    case BM_GETCHECK: m.Result = checked_ ? BST_CHECKED : BST_UNCHECKED; return;
    case BM_SETCHECK: SetChecked(m.WParam == BST_CHECKED); return;
    // BM_CLICK only ever checks a radio button; it never unchecks it.
    case BM_CLICK: SetChecked(true); return;
    case WM_GETDLGCODE: m.Result = DLGC_BUTTON | DLGC_RADIOBUTTON; return;
    default: TButtonControl::DefaultHandler(m); return;
    }
}

void TRadioButton::Paint() {
    bool enabled = IsEnabledInChain();
    // 12-pixel glyph. The public Alignment field is read on each paint, so changing it needs a
    // repaint to show.
    PaintWithGlyph(12, [&](int x, int y) { DrawRadioGlyph(Canvas, x, y, checked_, enabled, pressed_); },
                   Alignment == taLeftJustify);
}
