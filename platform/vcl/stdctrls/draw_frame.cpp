/*
 * Draws the window system's 3D edges and frame controls on a canvas. DrawEdge lays up to two
 * one-pixel rings, outer then inner, through Ring, which paints each chosen side with Side and
 * then shrinks the working rectangle so the next ring lies inside it. DrawFrameControl picks a
 * button face, a radio or check box glyph, or a scroll arrow from the type and state bits and
 * passes the work to the std_draw helpers. Both return FALSE only for a null canvas or rectangle,
 * and write the shrunk rectangle back only when asked.
 */
#include "platform/vcl/stdctrls/draw_frame.h"

#include <algorithm>

#include "platform/vcl/stdctrls/std_draw.h"

namespace {
// Fills a one-pixel line along one side of r, and only when that side is in flags; left and right
// run the full height, top and bottom the full width.
void Side(TCanvas* c, const TRect& r, UINT flags, UINT side, TColor color) {
    if (!(flags & side)) return;
    c->Brush->Style = bsSolid;
    c->Brush->Color = color;
    switch (side) {
    case BF_LEFT: c->FillRect(TRect(r.Left, r.Top, r.Left + 1, r.Bottom)); break;
    case BF_TOP: c->FillRect(TRect(r.Left, r.Top, r.Right, r.Top + 1)); break;
    case BF_RIGHT: c->FillRect(TRect(r.Right - 1, r.Top, r.Right, r.Bottom)); break;
    case BF_BOTTOM: c->FillRect(TRect(r.Left, r.Bottom - 1, r.Right, r.Bottom)); break;
    default: break;
    }
}

// One ring of the edge: top-left and bottom-right colours on the chosen sides; r shrinks on them.
void Ring(TCanvas* c, TRect& r, UINT flags, TColor tl, TColor br) {
    // Left and top go first, so the right and bottom lines paint over the top-right and
    // bottom-left corner pixels, which therefore take the bottom-right colour.
    Side(c, r, flags, BF_LEFT, tl);
    Side(c, r, flags, BF_TOP, tl);
    Side(c, r, flags, BF_RIGHT, br);
    Side(c, r, flags, BF_BOTTOM, br);
    if (flags & BF_LEFT) ++r.Left;
    if (flags & BF_TOP) ++r.Top;
    if (flags & BF_RIGHT) --r.Right;
    if (flags & BF_BOTTOM) --r.Bottom;
}
}  // namespace

BOOL DrawEdge(TCanvas* dc, TRect* rect, UINT edge, UINT flags) {
    if (!dc || !rect) return FALSE;
    TRect r = *rect;
    // Mono and flat edges use one colour on every side, and only the outer ring is coloured; a
    // flat edge fills its inner ring with the face colour, while a mono edge that is not flat
    // leaves the inner ring undrawn.
    if (flags & (BF_MONO | BF_FLAT)) {
        TColor c = flags & BF_MONO ? clWindowFrame : clBtnShadow;
        if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) Ring(dc, r, flags, c, c);
        if ((flags & BF_FLAT) && (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER))) Ring(dc, r, flags, clBtnFace, clBtnFace);
    } else {
        // Raised wins over sunken when both bits of a ring are set. Example: EDGE_SUNKEN with
        // BF_RECT | BF_ADJUST on (0,0,20,20) draws shadow/highlight, shrinks to (1,1,19,19), draws
        // dark shadow/light, and reports (2,2,18,18).
        if (edge & BDR_RAISEDOUTER) Ring(dc, r, flags, (flags & BF_SOFT) ? clBtnHighlight : cl3DLight, cl3DDkShadow);
        else if (edge & BDR_SUNKENOUTER) Ring(dc, r, flags, clBtnShadow, clBtnHighlight);
        if (edge & BDR_RAISEDINNER) Ring(dc, r, flags, (flags & BF_SOFT) ? cl3DLight : clBtnHighlight, clBtnShadow);
        else if (edge & BDR_SUNKENINNER) Ring(dc, r, flags, cl3DDkShadow, cl3DLight);
    }
    if (flags & BF_MIDDLE) {
        dc->Brush->Style = bsSolid;
        dc->Brush->Color = clBtnFace;
        dc->FillRect(r);
    }
    if (flags & BF_ADJUST) *rect = r;
    return TRUE;
}

BOOL DrawFrameControl(TCanvas* dc, TRect* rect, UINT type, UINT state) {
    if (!dc || !rect) return FALSE;
    TRect r = *rect;
    bool pushed = (state & DFCS_PUSHED) != 0;
    bool inactive = (state & DFCS_INACTIVE) != 0;
    bool flat = (state & DFCS_FLAT) != 0;
    switch (type) {
    case DFC_BUTTON: {
        // The low five bits of state pick the kind; anything that is neither push nor radio, the
        // 3-state check box among them, draws as a check box.
        UINT kind = state & 0x1F;
        if (kind == DFCS_BUTTONPUSH) {
            DrawButtonFace(dc, r, pushed || (state & DFCS_CHECKED), false, flat);
        } else if (kind == DFCS_BUTTONRADIO) {
            // The radio glyph is centred in the largest square that fits; the check box glyph is
            // centred as a 13-pixel square.
            int s = std::min(r.Width(), r.Height());
            DrawRadioGlyph(dc, r.Left + (r.Width() - s) / 2, r.Top + (r.Height() - s) / 2, (state & DFCS_CHECKED) != 0, !inactive, pushed);
        } else {
            // A checked 3-state box is shown grayed rather than checked.
            TCheckBoxState cs = (state & DFCS_CHECKED) ? ((state & DFCS_BUTTON3STATE) ? cbGrayed : cbChecked) : cbUnchecked;
            DrawCheckBoxGlyph(dc, r.Left + (r.Width() - 13) / 2, r.Top + (r.Height() - 13) / 2, cs, !inactive, pushed);
        }
        break;
    }
    case DFC_SCROLL: {
        TRect face = r;
        DrawButtonFace(dc, face, pushed, false, flat);
        TArrowDirection dir = TArrowDirection::Down;
        // DFCS_SCROLLDOWN, DFCS_SCROLLCOMBOBOX and any other value keep the down arrow.
        switch (state & 0x1F) {
        case DFCS_SCROLLUP: dir = TArrowDirection::Up; break;
        case DFCS_SCROLLLEFT: dir = TArrowDirection::Left; break;
        case DFCS_SCROLLRIGHT: dir = TArrowDirection::Right; break;
        default: break;
        }
        DrawArrowGlyph(dc, face, dir, !inactive);
        r = face;
        break;
    }
    // Caption, menu and unknown types draw only a plain button face.
    default: {
        TRect face = r;
        DrawButtonFace(dc, face, pushed, false, flat);
        r = face;
        break;
    }
    }
    if (state & DFCS_ADJUSTRECT) *rect = r;
    return TRUE;
}
