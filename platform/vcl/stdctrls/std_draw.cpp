/*
 * Draws the parts of the standard controls onto a canvas, mostly as filled rectangles. One-pixel
 * lines and rings are built from FillRect, 3D edges come from the Win32-style DrawEdge, and the
 * check, radio and arrow glyphs, the dotted focus frame and the etched disabled text are drawn the
 * same way. The edge, border and face routines take the rectangle by reference and shrink it to
 * the area left inside, so a caller can stack them and draw content in what remains. TItemStrings'
 * update counting is here too: Notify holds change notices during an update, and EndUpdate sends
 * one when the outermost update ends.
 */
#include "platform/vcl/stdctrls/std_draw.h"

#include "platform/graphics/draw_text.h"
#include "platform/vcl/stdctrls/draw_frame.h"

void TItemStrings::EndUpdate() {
    // This guards against an unmatched EndUpdate. Only the call that brings the count to zero
    // fires, and only if a change was noted meanwhile.
    if (updateCount_ > 0) --updateCount_;
    if (updateCount_ == 0 && pending_) {
        pending_ = false;
        if (OnItemsChanged) OnItemsChanged();
    }
}

void TItemStrings::Notify() {
    if (updateCount_ > 0) {
        // Changes made inside an update merge into one notice, which EndUpdate sends.
        pending_ = true;
        return;
    }
    if (OnItemsChanged) OnItemsChanged();
}

namespace {
void HLine(TCanvas* c, int x1, int x2, int y, TColor color) {
    c->Brush->Style = bsSolid;
    c->Brush->Color = color;
    c->FillRect(TRect(x1, y, x2, y + 1));
}
void VLine(TCanvas* c, int x, int y1, int y2, TColor color) {
    c->Brush->Style = bsSolid;
    c->Brush->Color = color;
    c->FillRect(TRect(x, y1, x + 1, y2));
}
// One ring: top and left in tl, bottom and right in br; r shrinks by one.
void Ring(TCanvas* c, TRect& r, TColor tl, TColor br) {
    // An empty rect draws nothing and is not shrunk.
    if (r.IsEmpty()) return;
    // Top and left stop one pixel short, so the br colour owns the top-right and bottom-left
    // corners; a 10 x 10 rect leaves its 8 x 8 inside.
    HLine(c, r.Left, r.Right - 1, r.Top, tl);
    VLine(c, r.Left, r.Top, r.Bottom - 1, tl);
    HLine(c, r.Left, r.Right, r.Bottom - 1, br);
    VLine(c, r.Right - 1, r.Top, r.Bottom, br);
    r.Inflate(-1, -1);
}
}  // namespace

void DrawEdge3D(TCanvas* canvas, TRect& r, TEdgeKind kind) {
    UINT edge = EDGE_SUNKEN;
    switch (kind) {
    case TEdgeKind::Sunken: edge = EDGE_SUNKEN; break;
    case TEdgeKind::Raised: edge = EDGE_RAISED; break;
    case TEdgeKind::Etched: edge = EDGE_ETCHED; break;
    case TEdgeKind::Bump: edge = EDGE_BUMP; break;
    case TEdgeKind::SunkenOuter: edge = BDR_SUNKENOUTER; break;
    case TEdgeKind::RaisedInner: edge = BDR_RAISEDINNER; break;
    }
    // BF_ADJUST makes DrawEdge shrink r past the edge it drew.
    DrawEdge(canvas, &r, edge, BF_RECT | BF_ADJUST);
}

// Matches how far DrawSingleBorder shrinks r: the sunken edge is two pixels, the plain ring one.
int SingleBorderWidth(bool ctl3D) { return ctl3D ? 2 : 1; }

void DrawSingleBorder(TCanvas* canvas, TRect& r, bool ctl3D) {
    if (ctl3D) {
        DrawEdge3D(canvas, r, TEdgeKind::Sunken);
        return;
    }
    Ring(canvas, r, cl3DDkShadow, cl3DDkShadow);
}

void DrawButtonFace(TCanvas* canvas, TRect& r, bool pressed, bool isDefault, bool flat, TColor face) {
    canvas->Brush->Style = bsSolid;
    canvas->Brush->Color = face;
    canvas->FillRect(r);
    // The default frame is drawn first and shrinks r, so the face's own edge sits inside it.
    if (isDefault) Ring(canvas, r, cl3DDkShadow, cl3DDkShadow);
    if (pressed) {
        Ring(canvas, r, clBtnShadow, clBtnShadow);
        // A pressed face is a single shadow ring, and the content rect shifts one pixel down and
        // right so captions look pushed in.
        r.Offset(1, 1);
    } else if (flat) {
        Ring(canvas, r, clBtnHighlight, clBtnShadow);
    } else {
        DrawEdge3D(canvas, r, TEdgeKind::Raised);
    }
}

void DrawCheckMark(TCanvas* canvas, const TRect& r, TColor color) {
    // A 7 x 7 tick centred in r.
    int x = r.Left + (r.Width() - 7) / 2, y = r.Top + (r.Height() - 7) / 2;
    canvas->Brush->Style = bsSolid;
    canvas->Brush->Color = color;
    for (int i = 0; i < 7; ++i) {
        // Columns 0 to 2 step down (tops y+2, y+3, y+4) and columns 3 to 6 step up (y+3 to y).
        // Each column is three pixels tall, so the tick spans 7 x 7.
        int top = i < 3 ? y + 2 + i : y + 4 - (i - 2);
        canvas->FillRect(TRect(x + i, top, x + i + 1, top + 3));
    }
}

void DrawCheckBoxGlyph(TCanvas* canvas, int x, int y, TCheckBoxState state, bool enabled, bool pressed) {
    TRect r(x, y, x + 13, y + 13);
    // The sunken edge takes two pixels on each side and leaves a 9 x 9 well, so the tick starts
    // one pixel in from its left and top.
    DrawEdge3D(canvas, r, TEdgeKind::Sunken);
    canvas->Brush->Style = bsSolid;
    // A grayed box gets the face colour and a gray tick, as a disabled one does.
    canvas->Brush->Color = (!enabled || pressed || state == cbGrayed) ? clBtnFace : clWindow;
    canvas->FillRect(r);
    if (state != cbUnchecked) DrawCheckMark(canvas, r, enabled && state == cbChecked ? clWindowText : clGrayText);
}

void DrawRadioGlyph(TCanvas* canvas, int x, int y, bool checked, bool enabled, bool pressed) {
    canvas->Pen->Style = psSolid;
    canvas->Pen->Color = clBtnShadow;
    canvas->Brush->Style = bsSolid;
    canvas->Brush->Color = (!enabled || pressed) ? clBtnFace : clWindow;
    // First an outer filled circle in the shadow pen, then an unfilled dark ring inside it, then a
    // 4 x 4 dot in the middle when checked.
    canvas->Ellipse(x, y, x + 12, y + 12);
    canvas->Pen->Color = cl3DDkShadow;
    canvas->Brush->Style = bsClear;
    canvas->Ellipse(x + 1, y + 1, x + 11, y + 11);
    if (checked) {
        canvas->Pen->Color = enabled ? clWindowText : clGrayText;
        canvas->Brush->Style = bsSolid;
        canvas->Brush->Color = enabled ? clWindowText : clGrayText;
        canvas->Ellipse(x + 4, y + 4, x + 8, y + 8);
    }
}

void DrawArrowGlyph(TCanvas* canvas, const TRect& r, TArrowDirection dir, bool enabled, int size) {
    int cx = r.Left + r.Width() / 2, cy = r.Top + r.Height() / 2;
    auto draw = [&](int ox, int oy, TColor color) {
        canvas->Brush->Style = bsSolid;
        canvas->Brush->Color = color;
        for (int i = 0; i < size; ++i) {
            switch (dir) {
            case TArrowDirection::Down:
                // Down rows narrow by two per step, from 2*size-1 pixels to one: with size 4 they
                // are 7, 5, 3, 1, starting size/2 rows above the centre. Up widens the same way,
                // and Left and Right draw the same shapes as columns.
                canvas->FillRect(TRect(cx - size + 1 + i + ox, cy - size / 2 + i + oy, cx + size - i + ox, cy - size / 2 + i + 1 + oy));
                break;
            case TArrowDirection::Up:
                canvas->FillRect(TRect(cx - i + ox, cy - size / 2 + i + oy, cx + i + 1 + ox, cy - size / 2 + i + 1 + oy));
                break;
            case TArrowDirection::Right:
                canvas->FillRect(TRect(cx - size / 2 + i + ox, cy - size + 1 + i + oy, cx - size / 2 + i + 1 + ox, cy + size - i + oy));
                break;
            case TArrowDirection::Left:
                canvas->FillRect(TRect(cx - size / 2 + i + ox, cy - i + oy, cx - size / 2 + i + 1 + ox, cy + i + 1 + oy));
                break;
            }
        }
    };
    // A disabled arrow gets a highlight copy one pixel down and right, then the shadow copy on
    // top, for an etched look.
    if (!enabled) draw(1, 1, clBtnHighlight);
    draw(0, 0, enabled ? clBtnText : clBtnShadow);
}

void DrawFocusFrame(TCanvas* canvas, const TRect& r) {
    if (r.IsEmpty()) return;
    canvas->Brush->Style = bsSolid;
    canvas->Brush->Color = clBlack;
    // Every other pixel from the top-left corner is painted black rather than inverted, so drawing
    // the frame twice does not erase it.
    for (int x = r.Left; x < r.Right; x += 2) {
        canvas->FillRect(TRect(x, r.Top, x + 1, r.Top + 1));
        canvas->FillRect(TRect(x, r.Bottom - 1, x + 1, r.Bottom));
    }
    for (int y = r.Top; y < r.Bottom; y += 2) {
        canvas->FillRect(TRect(r.Left, y, r.Left + 1, y + 1));
        canvas->FillRect(TRect(r.Right - 1, y, r.Right, y + 1));
    }
}

int DrawControlText(TCanvas* canvas, const UnicodeString& text, TRect& r, unsigned format, bool enabled) {
    canvas->Brush->Style = bsClear;
    canvas->SetBkMode(TRANSPARENT);
    // A DT_CALCRECT call only measures, so even disabled text takes a single pass.
    if (enabled || (format & DT_CALCRECT)) return canvas->DrawText(text, r, format);
    TColor saved = canvas->Font->Color;
    TRect shifted = r;
    shifted.Offset(1, 1);
    canvas->Font->Color = clBtnHighlight;
    canvas->DrawText(text, shifted, format);
    canvas->Font->Color = clBtnShadow;
    // The gray pass covers the highlight pass at the real position. The font colour is restored,
    // and this pass's result is returned.
    int h = canvas->DrawText(text, r, format);
    canvas->Font->Color = saved;
    return h;
}
