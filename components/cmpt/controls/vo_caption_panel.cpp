/*
 * Draws the caption bar into an off-screen bitmap (border lines, a gradient in two halves, the
 * caption text and a state image) and copies it onto the panel inside a one-pixel frame. A click
 * above caption_height_ toggles the expanded state: collapsing keeps the height and AutoSize,
 * shrinks the panel to the bar and hides every child, and expanding shows the children and
 * restores both. While the form is loaded set_expanded only records the flag, so Loaded replays it
 * afterwards. WndProc keeps the bar's width in step with WM_SIZE and hands erasing to
 * paint_on_erase.
 */
#include "components/cmpt/controls/vo_caption_panel.h"

#include <algorithm>

#include "components/cmpt/controls/cmpt_gradient.h"
#include "components/cmpt/controls/sizeform.h"
#include "platform/graphics/draw_text.h"
#include "platform/vcl/screen.h"

VO_CaptionPanel::VO_CaptionPanel(TComponent* AOwner)
    : TPanel(AOwner),
      CaptionFont(new TFont),
      Colors(new VO_Colors),
      bar_(std::make_unique<TBitmap>()) {
    // Panel width less the frame pixel on each side, at least 1 so the bitmap never gets zero
    // width before the panel is sized.
    bar_->SetSize(std::max(1, GetWidth() - 2), caption_height_);
    CaptionFont->OnChange = [this](TObject*) { Invalidate(); };
    SetBevelKind(bkNone);
    SetBevelOuter(bvNone);
    SetBevelInner(bvNone);
}

VO_CaptionPanel::~VO_CaptionPanel() {
    Destroying();
    delete Colors;
    delete CaptionFont;
}

void VO_CaptionPanel::set_caption_height(int value) {
    if (value == caption_height_) return;
    caption_height_ = value;
    // Realign so that the children, placed through AdjustClientRect, move below the new bar
    // height.
    bar_->SetHeight(value);
    Realign();
    Invalidate();
}

void VO_CaptionPanel::set_caption_color(TColor value) {
    if (value == caption_color_) return;
    caption_color_ = value;
    Invalidate();
}

void VO_CaptionPanel::set_image(int index, int value) {
    (index == 0 ? collapsed_image_ : expanded_image_) = value;
    Invalidate();
}

void VO_CaptionPanel::set_caption_font(const TFont* font) {
    CaptionFont->Assign(font);
    Invalidate();
}

void VO_CaptionPanel::set_colors(const VO_Colors* colors) { Colors->Assign(colors); }

void VO_CaptionPanel::Loaded() {
    TPanel::Loaded();
    saved_auto_size_ = GetAutoSize();
    saved_height_ = GetHeight();
    // set_expanded ignores a value equal to expanded_, so the flag is flipped first to make the
    // stored state apply for real: stored false sets expanded_ to true, then set_expanded(false)
    // collapses and raises OnCollapse. The height and AutoSize read above are what the expand path
    // restores.
    const bool stored = expanded_;
    expanded_ = !stored;
    set_expanded(stored);
}

void VO_CaptionPanel::set_expanded(bool value) {
    // While streaming or in the designer only the flag is kept: no events, no resizing, no hiding.
    if (ComponentState.Contains(csLoading) || ComponentState.Contains(csReading) ||
        ComponentState.Contains(csDesigning)) {
        expanded_ = value;
        return;
    }
    if (value == expanded_) return;
    bool allow = true;
    if (!value) {
        if (OnCollapse) OnCollapse(this, allow);
        if (!allow) return;
        saved_auto_size_ = GetAutoSize();
        saved_height_ = GetHeight();
        SetAutoSize(false);
        // The bar plus the bottom frame pixel; the minimum-height constraint holds the panel at
        // that height while collapsed.
        SetHeight(caption_height_ + 1);
        Constraints->SetMinHeight(caption_height_ + 1);
        for (int i = 0; i < ControlCount(); ++i) Controls(i)->Hide();
    } else {
        if (OnExpand) OnExpand(this, allow);
        if (!allow) return;
        for (int i = 0; i < ControlCount(); ++i) Controls(i)->Show();
        // The constraint is lifted before the saved height is restored, then Resize reports the
        // restored size.
        Constraints->SetMinHeight(0);
        SetHeight(saved_height_);
        SetAutoSize(saved_auto_size_);
        Resize();
    }
    expanded_ = value;
}

void VO_CaptionPanel::AdjustClientRect(TRect& Rect) {
    // Children sit inside the frame and below the bar: with a caption height of 22 their area
    // starts at y = 23.
    Rect = TRect(1, caption_height_ + 1, GetClientWidth() - 1, GetClientHeight() - 1);
}

// Two pixels narrower than the panel for the frame; below a width of 3 it stays at 1.
void VO_CaptionPanel::resize_bar() { bar_->SetWidth(GetWidth() < 3 ? 1 : GetWidth() - 2); }

void VO_CaptionPanel::WndProc(TMessage& Message) {
    if (Message.Msg == WM_SIZE) {
        resize_bar();
    } else if (Message.Msg == WM_ERASEBKGND) {
        // The default handler is passed in as a callback, and the return keeps the message from
        // reaching TPanel::WndProc a second time.
        paint_on_erase(Message, [this](TMessage& m) { TPanel::WndProc(m); });
        return;
    }
    TPanel::WndProc(Message);
}

void VO_CaptionPanel::Click() {
    const TPoint p = ScreenToClient(Mouse->GetCursorPos());
    // Only clicks on the bar toggle; every click still reaches TPanel::Click.
    if (p.Y < caption_height_) set_expanded(!expanded_);
    TPanel::Click();
}

void VO_CaptionPanel::Paint() {
    resize_bar();
    TCanvas* bc = bar_->Canvas;
    const int cw = GetClientWidth();
    bc->Brush->Style = bsSolid;
    bc->Brush->Color = caption_color_;
    bc->Font->Assign(CaptionFont);
    // The bar rectangle: highlight on the left and top, shadow one pixel in on the right and
    // bottom, then a highlight line across the last bar row.
    TRect b(0, 0, cw - 2, caption_height_ - 1);
    bc->Pen->Color = Colors->BorderHi;
    bc->MoveTo(0, b.Bottom);
    bc->LineTo(0, 0);
    bc->LineTo(b.Right, 0);
    bc->Pen->Color = Colors->BorderLo;
    bc->MoveTo(b.Right - 1, 0);
    bc->LineTo(b.Right - 1, b.Bottom - 1);
    bc->LineTo(0, b.Bottom - 1);
    bc->Pen->Color = Colors->BorderHi;
    bc->MoveTo(0, caption_height_ - 1);
    bc->LineTo(cw - 2, caption_height_ - 1);

    b.Inflate(-1, -1);
    // Inside the border the bar splits at mid: with a caption height of 22, b runs from y 1 to 20
    // and mid is 10.
    const int mid = (b.Top + b.Bottom) / 2;
    const TRect upper(b.Left, b.Top, b.Right, mid), lower(b.Left, mid, b.Right, b.Bottom);
    fillGradient(bc, &upper, Colors->SelGradientHi, Colors->SelGradientLo);
    fillGradient(bc, &lower, Colors->SelGradientMid, Colors->SelGradientLo);

    TRect text = b;
    // Text starts 2 pixels past the image width, or at 2 without an image list.
    text.Left = (Images ? Images->Width : 0) + 2;
    bc->Brush->Style = bsClear;
    bc->DrawText(GetText(), text, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    if (Images) {
        const int index = expanded_ ? expanded_image_ : collapsed_image_;
        // Centred on the bar: caption height 22 and a 16-pixel image give y = 11 - 8 = 3.
        Images->Draw(bc, 2, caption_height_ / 2 - Images->Height / 2, index);
    }

    TRect frame(0, 0, GetWidth(), GetHeight());
    Frame3D(Canvas, frame, Colors->BorderLo, Colors->BorderHi, 1);
    Canvas->Draw(1, 1, bar_.get());
    // The body is filled with the panel colour only when QuickRepaint is off and the panel is
    // expanded; a collapsed panel has no body.
    if (!QuickRepaint && expanded_) {
        Canvas->Brush->Style = bsSolid;
        Canvas->Brush->Color = GetColor();
        Canvas->FillRect(TRect(1, caption_height_ + 1, cw - 1, GetClientHeight() - 1));
    }
}
