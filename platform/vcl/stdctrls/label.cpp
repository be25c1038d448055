/*
 * Draws a caption with DrawText flags built in one place (TextFormat), and refits the bounds
 * whenever something that changes the text's size changes: the text, the font, word wrap,
 * accelerator display or AutoSize itself. Paint fills the background unless the label is
 * transparent, moves the text down for a centre or bottom layout, and leaves the drawing to
 * DrawControlText with the enabled state. DefaultHandler turns the dialog-character message for
 * the accelerator letter into focus for FocusControl.
 */
#include "platform/vcl/stdctrls/label.h"

#include "platform/graphics/draw_text.h"
#include "platform/vcl/menus/menu_item.h"
#include "platform/vcl/stdctrls/std_draw.h"
#include "platform/vcl/win_control.h"

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    ControlStyle = TControlStyle{csSetCaption, csOpaque, csReplicatable, csClickEvents, csDoubleClicks};
    SetBounds(GetLeft(), GetTop(), 65, 17);
    SetParentColor(true);
    // The qualified call turns AutoSize on without the label's own override, so no fitting to the
    // text happens while the label is still being built.
    TControl::SetAutoSize(true);
}

TLabel::TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}

unsigned TCustomLabel::TextFormat() const {
    unsigned f = DT_EXPANDTABS;
    // Word wrap wins over the ellipsis: a wrapping label never gets DT_END_ELLIPSIS, whatever
    // EllipsisPosition says.
    if (wordWrap_) f |= DT_WORDBREAK;
    else if (EllipsisPosition) f |= DT_END_ELLIPSIS;
    if (!showAccelChar_) f |= DT_NOPREFIX;
    if (alignment_ == taCenter) f |= DT_CENTER;
    else if (alignment_ == taRightJustify) f |= DT_RIGHT;
    return f;
}

void TCustomLabel::AdjustBounds() {
    if (!GetAutoSize()) return;
    Canvas->Font->Assign(Font);
    UnicodeString text = GetText();
    // A single-line label is measured from width 0 so DT_CALCRECT widens the rectangle to the
    // text; a wrapping label keeps its width, so the text breaks there and only the height is
    // measured.
    TRect r(0, 0, wordWrap_ ? GetWidth() : 0, 0);
    // An empty caption is measured as one space, so the label keeps the height of one line.
    if (text.empty()) text = u" ";
    // The alignment flags are dropped because only the size is wanted here.
    Canvas->DrawText(text, r, (TextFormat() & ~(DT_CENTER | DT_RIGHT)) | DT_CALCRECT);
    int w = wordWrap_ ? GetWidth() : r.Width();
    int h = r.Height();
    int left = GetLeft();
    // The side the alignment pins stays put: left 10, width 100 and a text 40 wide give left 70
    // for right alignment (right edge stays at 110) and 10 + 60 / 2 = 40 for centring.
    if (!wordWrap_ && alignment_ == taRightJustify) left = GetLeft() + GetWidth() - w;
    else if (!wordWrap_ && alignment_ == taCenter) left = GetLeft() + (GetWidth() - w) / 2;
    SetBounds(left, GetTop(), w, h);
}

void TCustomLabel::SetAutoSize(bool v) {
    TGraphicControl::SetAutoSize(v);
    AdjustBounds();
}

void TCustomLabel::SetAlignment(TAlignment v) {
    alignment_ = v;
    Invalidate();
}

void TCustomLabel::SetLayout(TLabelLayout v) {
    layout_ = v;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool v) {
    wordWrap_ = v;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool v) {
    transparent_ = v;
    if (v) ControlStyle = ControlStyle - TControlStyle(csOpaque);
    else ControlStyle = ControlStyle + TControlStyle(csOpaque);
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool v) {
    showAccelChar_ = v;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::CMTextChanged(TMessage& m) {
    TGraphicControl::CMTextChanged(m);
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::CMFontChanged(TMessage& m) {
    TGraphicControl::CMFontChanged(m);
    AdjustBounds();
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    // The pointer is cleared when that component is removed, so the accelerator handling never
    // reaches a control that has gone.
    if (Operation == opRemove && AComponent == FocusControl) FocusControl = nullptr;
}

void TCustomLabel::DefaultHandler(TMessage& m) {
    // Alt + the accelerator letter focuses the control the label names.
    if (m.Msg == CM_DIALOGCHAR && showAccelChar_ && FocusControl && FocusControl->CanFocus()) {
        // A throwaway menu item reads the accelerator from the caption using the menu item's own
        // rules for '&'.
        TMenuItem probe(nullptr);
        probe.Caption = GetText();
        char16_t a = probe.Accelerator();
        char16_t ch = static_cast<char16_t>(m.WParam);
        // Only ASCII a to z are folded to upper case before the comparison.
        if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - 32);
        if (a && a == ch) {
            FocusControl->SetFocus();
            m.Result = 1;
            return;
        }
    }
    TGraphicControl::DefaultHandler(m);
}

void TCustomLabel::Paint() {
    TRect r = ClientRect();
    if (!transparent_) {
        Canvas->Brush->Style = bsSolid;
        Canvas->Brush->Color = GetColor();
        Canvas->FillRect(r);
    }
    Canvas->Font->Assign(Font);
    unsigned fmt = TextFormat();
    if (layout_ != tlTop) {
        TRect calc = r;
        Canvas->DrawText(GetText(), calc, fmt | DT_CALCRECT);
        int dy = r.Height() - calc.Height();
        // Example: a client height of 30 and a text 14 high give dy 16, so a centred layout starts
        // the text 8 pixels down and a bottom layout 16.
        r.Top += layout_ == tlCenter ? dy / 2 : dy;
    }
    DrawControlText(Canvas, GetText(), r, fmt, IsEnabledInChain());
}
