/*
 * Implements the push button's input and painting. Mouse tracking and Space both drive pressed_
 * through SetPressed, and both end in Click, which copies ModalResult to the form before the
 * inherited click runs. Enter and Esc arrive as CM_DIALOGKEY and caption accelerators as
 * CM_DIALOGCHAR. IsActive decides both the dialog code and the dark frame.
 */
#include "platform/vcl/stdctrls/button.h"

#include "platform/graphics/draw_text.h"
#include "platform/vcl/form.h"
#include "platform/vcl/menus/menu_item.h"
#include "platform/vcl/stdctrls/std_draw.h"
#include "platform/win/window_api.h"

TButton::TButton(TComponent* AOwner) : TCustomControl(AOwner) {
    ControlStyle = TControlStyle{csSetCaption, csDoubleClicks, csCaptureMouse};
    // Keeps the current position and sets the default 75 by 25 size.
    SetBounds(GetLeft(), GetTop(), 75, 25);
    SetColor(clBtnFace);
    TabStop = true;
}

void TButton::Click() {
    if (TCustomForm* form = GetParentForm(this)) {
        // mrNone leaves the form's ModalResult untouched. Otherwise the form's value is set before
        // OnClick runs.
        if (ModalResult != mrNone) form->ModalResult = ModalResult;
    }
    TCustomControl::Click();
}

bool TButton::IsActive() {
    TCustomForm* form = GetParentForm(this);
    TWinControl* focused = form ? form->FocusedControl() : nullptr;
    if (focused == this) return true;
    // A default button counts as active only while no other button has focus. E.g. with an edit
    // focused it is active; with another button focused it is not.
    return default_ && !dynamic_cast<TButton*>(focused);
}

void TButton::SetPressed(bool v) {
    if (v == pressed_) return;
    pressed_ = v;
    Invalidate();
}

void TButton::DefaultHandler(TMessage& m) {
    switch (m.Msg) {
    case WM_GETDLGCODE: m.Result = DLGC_BUTTON | (IsActive() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON); return;
    case BM_CLICK: Click(); return;
    case CM_DIALOGCHAR: {
        // The temporary menu item only parses the accelerator out of the caption. Lower-case ASCII
        // letters are shifted by 32 before the comparison.
        TMenuItem probe(nullptr);
        probe.Caption = GetText();
        char16_t ch = static_cast<char16_t>(m.WParam);
        if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - 32);
        if (probe.Accelerator() && probe.Accelerator() == ch && IsEnabledInChain() && Showing()) {
            Click();
            m.Result = 1;
            return;
        }
        break;
    }
    default: break;
    }
    TCustomControl::DefaultHandler(m);
}

void TButton::CMDialogKey(TMessage& m) {
    WORD key = static_cast<WORD>(m.WParam);
    // Enter is taken only by the active button and Esc only by a Cancel button. Any other key goes
    // on to the inherited handling.
    bool enter = key == VK_RETURN && IsActive();
    bool esc = key == VK_ESCAPE && Cancel;
    if ((enter || esc) && IsEnabledInChain() && Showing()) {
        Click();
        m.Result = 1;
        return;
    }
    TCustomControl::CMDialogKey(m);
}

void TButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && IsEnabledInChain()) {
        if (CanFocus() && !Focused()) SetFocus();
        tracking_ = true;
        SetPressed(true);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButton::MouseMove(TShiftState Shift, int X, int Y) {
    // While tracking, sliding off the button raises it and sliding back presses it, matching
    // whether a release there would click.
    if (tracking_) SetPressed(ClientRect().Contains(TPoint(X, Y)));
    TCustomControl::MouseMove(Shift, X, Y);
}

void TButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Evaluated before tracking is reset. A release outside the client area ends tracking without
    // a click. Click runs after the inherited MouseUp.
    bool click = Button == mbLeft && tracking_ && ClientRect().Contains(TPoint(X, Y));
    if (Button == mbLeft) {
        tracking_ = false;
        SetPressed(false);
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (click) Click();
}

void TButton::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // spaceDown_ makes key repeats harmless, and only a KeyUp that follows a KeyDown clicks.
    if (Key == VK_SPACE && !spaceDown_) {
        spaceDown_ = true;
        SetPressed(true);
    }
}

void TButton::KeyUp(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyUp(Key, Shift);
    if (Key == VK_SPACE && spaceDown_) {
        spaceDown_ = false;
        SetPressed(false);
        Click();
    }
}

void TButton::DoEnter() {
    Invalidate();
    TCustomControl::DoEnter();
}

void TButton::DoExit() {
    // Losing focus forgets a held Space, so its later KeyUp does not click.
    spaceDown_ = false;
    SetPressed(false);
    Invalidate();
    TCustomControl::DoExit();
}

void TButton::CMMouseEnter(TMessage& m) {
    hot_ = true;
    Invalidate();
    TCustomControl::CMMouseEnter(m);
}

void TButton::CMMouseLeave(TMessage& m) {
    hot_ = false;
    Invalidate();
    TCustomControl::CMMouseLeave(m);
}

void TButton::CMEnabledChanged(TMessage& m) {
    TCustomControl::CMEnabledChanged(m);
    Invalidate();
}

void TButton::Paint() {
    TRect r = ClientRect();
    bool enabled = IsEnabledInChain();
    // Buttons sit on their parent's face colour; a dark frame marks the one Enter presses.
    bool active = enabled && (Focused() || (default_ && IsActive()));
    DrawButtonFace(Canvas, r, pressed_, active, false, GetColor());
    Canvas->Font->Assign(Font);
    Canvas->Font->Color = enabled ? Font->Color.Get() : clGrayText;
    int index = ImageIndex;
    if (!enabled && DisabledImageIndex >= 0) index = DisabledImageIndex;
    else if (pressed_ && PressedImageIndex >= 0) index = PressedImageIndex;
    else if (hot_ && HotImageIndex >= 0) index = HotImageIndex;
    TRect content = r;
    // Image and caption are laid out inside the client area shrunk by 2 pixels on each side and 1
    // pixel at top and bottom.
    content.Inflate(-2, -1);
    if (Images && index >= 0 && index < Images->Count()) {
        int iw = Images->Width, ih = Images->Height;
        TRect calc(0, 0, content.Width(), 0);
        Canvas->DrawText(GetText(), calc, DT_CALCRECT | DT_SINGLELINE);
        // tw is the text width plus a 4-pixel gap, or 0 without a caption. E.g. content 71 wide,
        // image 16 and text 30 give tw 34 and x = content.Left + 10, centring image and text as
        // one group.
        int tw = GetText().empty() ? 0 : calc.Width() + 4;
        int x = content.Left + (content.Width() - iw - tw) / 2, y = content.Top + (content.Height() - ih) / 2;
        switch (ImageAlignment) {
        case iaLeft: content.Left = x + iw + 4; break;
        case iaRight: x = content.Left + (content.Width() + tw - iw) / 2; content.Right = x - 4; content.Left = x - tw; break;
        case iaTop: x = content.Left + (content.Width() - iw) / 2; y = content.Top + 2; content.Top = y + ih; break;
        case iaBottom: x = content.Left + (content.Width() - iw) / 2; y = content.Bottom - ih - 2; content.Bottom = y; break;
        case iaCenter: x = content.Left + (content.Width() - iw) / 2; break;
        }
        Images->Draw(Canvas, x, y, index, enabled || DisabledImageIndex >= 0);
        // For iaLeft, the text rectangle is cut to its measured width just right of the image, so
        // centring keeps it beside the image.
        if (ImageAlignment == iaLeft) content.Right = content.Left + tw;
    }
    unsigned fmt = DT_CENTER | DT_VCENTER | (WordWrap ? DT_WORDBREAK : DT_SINGLELINE);
    DrawControlText(Canvas, GetText(), content, fmt, enabled);
    if (Focused()) {
        TRect f = ClientRect();
        f.Inflate(-4, -4);
        DrawFocusFrame(Canvas, f);
    }
}
