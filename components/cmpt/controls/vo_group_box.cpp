/*
 * Paints a group box itself: it fills the client area with its colour, ignores background erasing,
 * and, when the border is shown, draws a two-colour etched frame whose top edge runs through the
 * middle of the caption line, then draws the caption over a patch of background.
 */
#include "components/cmpt/controls/vo_group_box.h"

#include "components/cmpt/controls/cmpt_lines.h"
#include "platform/graphics/draw_text.h"

VO_GroupBox::VO_GroupBox(TComponent* AOwner) : TGroupBox(AOwner) {}

void VO_GroupBox::setColors(int index, TColor color) {
    if (index == 0) borderLo_ = color;
    else if (index == 1) borderHi_ = color;
    else return;
    Invalidate();
}

void VO_GroupBox::setShowBorder(bool value) {
    if (value == showBorder_) return;
    showBorder_ = value;
    Invalidate();
}

int VO_GroupBox::font_text_height(const UnicodeString& text) {
    Canvas->Font->Assign(Font);
    return Canvas->TextHeight(text);
}

void VO_GroupBox::Paint() {
    const TRect client = ClientRect();
    fillSolidRectOnCanvas(Canvas, &client, GetColor());
    if (!showBorder_) return;
    const int h = font_text_height(u"0");
    // With a caption height of 16 the frame starts at y 7, so its top line crosses the middle of
    // the caption.
    TRect frame(0, h / 2 - 1, GetWidth(), GetHeight());
    Canvas->Brush->Color = borderHi_;
    Frame3D(Canvas, frame, borderLo_, borderHi_, 1);
    // The second pass swaps the two colours, which gives the etched line.
    Frame3D(Canvas, frame, borderHi_, borderLo_, 1);
    if (GetText().empty()) return;
    // The caption's background covers the frame line behind it.
    TRect text(8, 0, GetWidth() - 8, h);
    TRect extent = text;
    Canvas->DrawText(GetText(), extent, DT_SINGLELINE | DT_CALCRECT);
    // DT_CALCRECT only measures the caption; the patch for a long caption is cut 8 pixels short of
    // the right edge.
    extent.Right = std::min(extent.Right, text.Right);
    fillSolidRectOnCanvas(Canvas, &extent, GetColor());
    Canvas->Brush->Style = bsClear;
    Canvas->DrawText(GetText(), text, DT_SINGLELINE);
    Canvas->Brush->Style = bsSolid;
}

void VO_GroupBox::WndProc(TMessage& Message) {
    if (Message.Msg == WM_ERASEBKGND) {
        Message.Result = 1;  // Paint fills the whole client area
        return;
    }
    TGroupBox::WndProc(Message);
}
