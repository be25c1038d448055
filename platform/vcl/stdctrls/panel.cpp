/*
 * Draws and sizes three simple controls: a panel with up to two bevels and a caption, a group box
 * whose etched frame is broken by its caption, and a bevel box or line. The panel's outer
 * BevelKind edge and single border lie outside the client area: FrameInsets reserves them and
 * WMNCPaint draws them. Its bevels are painted inside the client area, and AdjustClientRect keeps
 * child controls clear of them. Setters that change the bevel band realign the children before
 * they repaint. The group box keeps a line of caption text free at its top.
 */
#include "platform/vcl/stdctrls/panel.h"

#include "platform/graphics/draw_text.h"
#include "platform/vcl/stdctrls/std_draw.h"

namespace {
// Any cut but bvLowered gets the raised pair; the first color goes to the top and left edges in
// Frame3D, the second to the bottom and right.
void BevelColors(TBevelCut cut, TColor& top, TColor& bottom) {
    top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
}
}  // namespace

// ---------------------------------------------------------------- TCustomPanel

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    ControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                                 csDoubleClicks, csReplicatable, csParentBackground};
    // Keeps the position and gives the default 185 by 41 size.
    SetBounds(GetLeft(), GetTop(), 185, 41);
    SetColor(clBtnFace);
    ParentBackground = true;
}

TPanel::TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}

// Example: BorderWidth 2 with a raised outer and a lowered inner bevel of width 3 gives 2 + 3 + 3
// = 8; a bvNone bevel adds nothing.
int TCustomPanel::BevelExtent() const {
    int e = GetBorderWidth();
    if (bevelOuter_ != bvNone) e += bevelWidth_;
    if (bevelInner_ != bvNone) e += bevelWidth_;
    return e;
}

void TCustomPanel::SetBevelOuter(TBevelCut v) {
    bevelOuter_ = v;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut v) {
    bevelInner_ = v;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int v) {
    // Zero or negative widths become 1.
    bevelWidth_ = v < 1 ? 1 : v;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelKind(TBevelKind v) {
    bevelKind_ = v;
    // A kind change alters FrameInsets, so the unchanged bounds are set again before the children
    // realign.
    SetBounds(GetLeft(), GetTop(), GetWidth(), GetHeight());
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle v) {
    borderStyle_ = v;
    Realign();
    Invalidate();
}

// Alignment, vertical alignment and ShowCaption only change what Paint draws, so these setters
// just invalidate.
void TCustomPanel::SetAlignment(TAlignment v) {
    alignment_ = v;
    Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment v) {
    verticalAlignment_ = v;
    Invalidate();
}

void TCustomPanel::SetShowCaption(bool v) {
    showCaption_ = v;
    Invalidate();
}

// The same inset on all four sides: the single border's width, plus 1 for bkFlat or 2 for bkTile
// and bkSoft. Example: no border and bkSoft gives 2 on each side.
TRect TCustomPanel::FrameInsets() const {
    int b = 0;
    if (borderStyle_ == bsSingle) b += SingleBorderWidth(GetCtl3D());
    if (bevelKind_ != bkNone) b += bevelKind_ == bkFlat ? 1 : 2;
    return TRect(b, b, b, b);
}

// Draws from the window's outer edge inward. Flat draws a 1-pixel shadow frame and shrinks r by 1
// before the border. Tile draws an etched edge and Soft a sunken one.
void TCustomPanel::WMNCPaint(TMessage&) {
    TCanvas* c = WindowCanvas();
    TRect r(0, 0, GetWidth(), GetHeight());
    if (bevelKind_ != bkNone) {
        if (bevelKind_ == bkFlat) {
            c->Brush->Style = bsSolid;
            c->Brush->Color = clBtnShadow;
            c->FrameRect(r);
            r.Inflate(-1, -1);
        } else {
            DrawEdge3D(c, r, bevelKind_ == bkTile ? TEdgeKind::Etched : TEdgeKind::Sunken);
        }
    }
    if (borderStyle_ == bsSingle) DrawSingleBorder(c, r, GetCtl3D());
}

// Result 1 reports the background as erased; Paint fills the whole client itself.
void TCustomPanel::WMEraseBkgnd(TMessage& m) { m.Result = 1; }

void TCustomPanel::AdjustClientRect(TRect& Rect) {
    TCustomControl::AdjustClientRect(Rect);
    // Example: BorderWidth 2 and one raised bevel of width 3 give e = 3, so children sit 3 pixels
    // further in on every side.
    int e = BevelExtent() - GetBorderWidth();  // BorderWidth is outside the client already
    Rect.Inflate(-e, -e);
}

void TCustomPanel::CMTextChanged(TMessage& m) {
    TCustomControl::CMTextChanged(m);
    Invalidate();
}

// Frame3D moves r inward by the bevel width, so the inner bevel lands inside the outer one and the
// caption inside both.
void TCustomPanel::Paint() {
    TRect r = ClientRect();
    Canvas->Brush->Style = bsSolid;
    Canvas->Brush->Color = GetColor();
    Canvas->FillRect(r);
    TColor top, bottom;
    if (bevelOuter_ != bvNone) {
        BevelColors(bevelOuter_, top, bottom);
        Frame3D(Canvas, r, top, bottom, bevelWidth_);
    }
    if (bevelInner_ != bvNone) {
        BevelColors(bevelInner_, top, bottom);
        Frame3D(Canvas, r, top, bottom, bevelWidth_);
    }
    // The fill and bevels are drawn even when there is no caption to show.
    if (!showCaption_ || GetText().empty()) return;
    Canvas->Font->Assign(Font);
    unsigned fmt = DT_SINGLELINE | DT_EXPANDTABS;
    // Any alignment other than center or right, such as taLeftJustify, draws left.
    fmt |= alignment_ == taCenter ? DT_CENTER : alignment_ == taRightJustify ? DT_RIGHT : DT_LEFT;
    fmt |= verticalAlignment_ == taVerticalCenter ? DT_VCENTER : verticalAlignment_ == taAlignBottom ? DT_BOTTOM : DT_TOP;
    // Keeps the text 2 pixels from the left and right bevels.
    r.Inflate(-2, 0);
    DrawControlText(Canvas, GetText(), r, fmt, IsEnabledInChain());
}

// ---------------------------------------------------------------- TCustomGroupBox

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
    ControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks,
                                 csReplicatable, csParentBackground};
    SetBounds(GetLeft(), GetTop(), 185, 105);
    SetParentColor(true);
}

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}

// Children go below one line of caption text, 2 pixels in from the sides and 2 above the bottom.
// The font is assigned first so that TextHeight measures the control's own font.
void TCustomGroupBox::AdjustClientRect(TRect& Rect) {
    TCustomControl::AdjustClientRect(Rect);
    Canvas->Font->Assign(Font);
    int h = Canvas->TextHeight(u"0");
    Rect.Top += h;
    Rect.Inflate(-2, 0);
    Rect.Bottom -= 2;
}

void TCustomGroupBox::CMTextChanged(TMessage& m) {
    TCustomControl::CMTextChanged(m);
    Invalidate();
}

// A new font changes the caption height and so the area AdjustClientRect leaves for children.
void TCustomGroupBox::CMFontChanged(TMessage& m) {
    TCustomControl::CMFontChanged(m);
    Realign();
}

void TCustomGroupBox::Paint() {
    TRect r = ClientRect();
    Canvas->Brush->Style = bsSolid;
    Canvas->Brush->Color = GetColor();
    Canvas->FillRect(r);
    Canvas->Font->Assign(Font);
    int h = Canvas->TextHeight(u"0");
    // The frame's top line runs through the middle of the caption line.
    TRect frame(r.Left, r.Top + h / 2, r.Right, r.Bottom);
    DrawEdge3D(Canvas, frame, TEdgeKind::Etched);
    if (GetText().empty()) return;
    // The caption starts 8 pixels in; DT_CALCRECT widens tr to the text's size without drawing.
    TRect tr(8, 0, 0, h);
    Canvas->DrawText(GetText(), tr, DT_SINGLELINE | DT_CALCRECT);
    // The background is filled 2 pixels beyond the text on each side to cut a gap in the frame,
    // clipped 6 pixels before the right edge. The text then goes back inside that gap, with an
    // ellipsis if clipped. Example: text 40 wide fills 6..50 and draws in 8..48.
    tr.Inflate(2, 0);
    tr.Right = std::min(tr.Right, r.Right - 6);
    Canvas->Brush->Color = GetColor();
    Canvas->FillRect(tr);
    tr.Inflate(-2, 0);
    DrawControlText(Canvas, GetText(), tr, DT_SINGLELINE | DT_LEFT | DT_END_ELLIPSIS, IsEnabledInChain());
}

// ---------------------------------------------------------------- TBevel

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
    // Adds csReplicatable to the inherited style instead of replacing it.
    ControlStyle = ControlStyle + TControlStyle(csReplicatable);
    SetBounds(GetLeft(), GetTop(), 50, 50);
}

void TBevel::Paint() {
    // a is always the top or left color of a pair and b the bottom or right one.
    TColor a = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
    TColor b = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
    TRect r = ClientRect();
    auto line = [&](TRect l, TColor c) {
        Canvas->Brush->Style = bsSolid;
        Canvas->Brush->Color = c;
        Canvas->FillRect(l);
    };
    switch (shape_) {
    case bsBox: Frame3D(Canvas, r, a, b, 1); break;
    case bsFrame: {
        // Two 1-pixel rectangles offset by one pixel: the outer one in a, one pixel short at right
        // and bottom, and the inner one in b, moved one pixel down and right.
        TRect o = r;
        o.Right -= 1;
        o.Bottom -= 1;
        Frame3D(Canvas, o, a, a, 1);
        TRect i(r.Left + 1, r.Top + 1, r.Right, r.Bottom);
        Frame3D(Canvas, i, b, b, 1);
        break;
    }
    // Each line is two pixels thick, with a above or left of b. For the top and left lines a is on
    // the outer edge; for the bottom and right lines b is.
    case bsTopLine: line(TRect(r.Left, r.Top, r.Right, r.Top + 1), a); line(TRect(r.Left, r.Top + 1, r.Right, r.Top + 2), b); break;
    case bsBottomLine: line(TRect(r.Left, r.Bottom - 2, r.Right, r.Bottom - 1), a); line(TRect(r.Left, r.Bottom - 1, r.Right, r.Bottom), b); break;
    case bsLeftLine: line(TRect(r.Left, r.Top, r.Left + 1, r.Bottom), a); line(TRect(r.Left + 1, r.Top, r.Left + 2, r.Bottom), b); break;
    case bsRightLine: line(TRect(r.Right - 2, r.Top, r.Right - 1, r.Bottom), a); line(TRect(r.Right - 1, r.Top, r.Right, r.Bottom), b); break;
    // A spacer draws nothing and only takes space.
    case bsSpacer: break;
    }
}
