/*
 * Draws a windowed control's border, its BorderWidth padding, two scroll bars and the box between
 * them in the non-client area, and turns mouse input on the bars into WM_VSCROLL / WM_HSCROLL
 * messages. Border style and bar visibility feed FrameInsets, so each change re-sends WM_SIZE with
 * the new client size and repaints. WndProc hands mouse messages to ScrollMouse first. A press on
 * a bar captures the mouse and records the bar and part in trackBar_ and tracking_, which later
 * moves and the release read until the drag ends.
 */
#include "platform/vcl/framed_control.h"

#include "platform/vcl/stdctrls/std_draw.h"
#include "platform/vcl/top_level_window.h"

TFramedControl::TFramedControl(TComponent* AOwner) : TCustomControl(AOwner) {
    SetColor(clWindow);
    TabStop = true;
}

void TFramedControl::SetBorderStyle(TBorderStyle v) {
    if (v == borderStyle_) return;
    borderStyle_ = v;
    // Re-applies the unchanged bounds so the new frame insets take effect, then reports the new
    // client size to the control.
    SetBounds(GetLeft(), GetTop(), GetWidth(), GetHeight());
    Perform(WM_SIZE, SIZE_RESTORED, PointToLParam(GetClientWidth(), GetClientHeight()));
    Invalidate();
}

int TFramedControl::BorderSize() const { return borderStyle_ == bsNone ? 0 : SingleBorderWidth(GetCtl3D()); }

// The border sits on all four sides, plus a bar's width on the right or bottom for each shown bar:
// with a 2-pixel border and only the vertical bar, the insets are (2, 2, 2 + kScrollBarSize, 2).
TRect TFramedControl::FrameInsets() const {
    int b = BorderSize();
    TRect r(b, b, b, b);
    if (vertVisible_) r.Right += kScrollBarSize;
    if (horzVisible_) r.Bottom += kScrollBarSize;
    return r;
}

TRect TFramedControl::ScrollBarRect(int bar) const {
    // Counts the BorderWidth padding too, so the bars sit inside it. When both bars show, each
    // stops short of the other and leaves the corner box: with width 100, height 80, b 2 and a bar
    // size of 16, the vertical bar is (82, 2, 98, 62) and the horizontal one (2, 62, 82, 78).
    int b = BorderSize() + GetBorderWidth();
    int w = GetWidth(), h = GetHeight();
    if (bar == SB_VERT && vertVisible_)
        return TRect(w - b - kScrollBarSize, b, w - b, h - b - (horzVisible_ ? kScrollBarSize : 0));
    if (bar == SB_HORZ && horzVisible_)
        return TRect(b, h - b - kScrollBarSize, w - b - (vertVisible_ ? kScrollBarSize : 0), h - b);
    return TRect();
}

TRect TFramedControl::SizeBoxRect() const {
    if (!vertVisible_ || !horzVisible_) return TRect();
    TRect v = ScrollBarRect(SB_VERT), h = ScrollBarRect(SB_HORZ);
    // Takes its columns from the vertical bar and its rows from the horizontal one; in the example
    // above this gives (82, 62, 98, 78).
    return TRect(v.Left, h.Top, v.Right, h.Bottom);
}

void TFramedControl::ShowScrollBar(int bar, bool show) {
    // The bar that is not named keeps its state; SB_BOTH matches neither test, so both bars take
    // show.
    SetScrollBarsVisible(bar == SB_VERT ? horzVisible_ : show, bar == SB_HORZ ? vertVisible_ : show);
}

void TFramedControl::SetScrollBarsVisible(bool horz, bool vert) {
    if (horz == horzVisible_ && vert == vertVisible_) return;
    horzVisible_ = horz;
    vertVisible_ = vert;
    // The client area changes size: tell the control as a resize would.
    Perform(WM_SIZE, SIZE_RESTORED, PointToLParam(GetClientWidth(), GetClientHeight()));
    Invalidate();
}

void TFramedControl::SetScrollInfo(int bar, int min, int max, int page, int pos) {
    TScrollBarModel& m = ScrollBarModel(bar);
    TScrollBarModel before = m;
    m.Min = min;
    m.Max = max;
    m.PageSize = page;
    m.Position = pos;
    m.Clamp();
    // Repaints the bar when it looks different: another thumb, or arrows that turned (in)active.
    TRect r = ScrollBarRect(bar);
    auto active = [](const TScrollBarModel& x) { return x.MaxPosition() > x.Min; };
    // Repaints only when the thumb moved or changed size, or when the bar became able or unable to
    // scroll (its highest position above the minimum). A hidden bar has an empty rectangle, which
    // InvalidateWindowPart ignores.
    if (!(before.ThumbRect(r) == m.ThumbRect(r)) || active(before) != active(m)) InvalidateWindowPart(r);
}

void TFramedControl::InvalidateWindowPart(const TRect& r) {
    TWinControl* root = RootControl();
    if (r.IsEmpty() || !root->TopLevelWindow() || !Showing()) return;
    TPoint o = SurfaceOrigin(false);
    TRect s = r;
    s.Offset(o.X, o.Y);
    root->TopLevelWindow()->Invalidate(s);
}

int TFramedControl::ScrollTrackPos(int bar, WPARAM WParam) const {
    // During a thumb drag of this bar, ScrollMouse stores the full position in the model before
    // sending, so that value is returned instead of the 16 bits the message can hold.
    if (trackBar_ == bar && tracking_.Part == TScrollPart::Thumb) return ScrollBarModel(bar).Position;
    return HIWORD(WParam);
}

void TFramedControl::WMNCPaint(TMessage&) {
    TCanvas* c = WindowCanvas();
    TRect r(0, 0, GetWidth(), GetHeight());
    if (borderStyle_ != bsNone) DrawSingleBorder(c, r, GetCtl3D());
    // Fills the BorderWidth band inside the border with the control's colour as four strips: top,
    // bottom, then left and right between them.
    if (GetBorderWidth() > 0) {
        TRect inner = r;
        inner.Inflate(-GetBorderWidth(), -GetBorderWidth());
        c->Brush->Style = bsSolid;
        c->Brush->Color = GetColor();
        c->FillRect(TRect(r.Left, r.Top, r.Right, inner.Top));
        c->FillRect(TRect(r.Left, inner.Bottom, r.Right, r.Bottom));
        c->FillRect(TRect(r.Left, inner.Top, inner.Left, inner.Bottom));
        c->FillRect(TRect(inner.Right, inner.Top, r.Right, inner.Bottom));
    }
    bool enabled = IsEnabledInChain();
    TScrollPart pressedV = trackBar_ == SB_VERT ? tracking_.Part : TScrollPart::None;
    TScrollPart pressedH = trackBar_ == SB_HORZ ? tracking_.Part : TScrollPart::None;
    if (vertVisible_) vert_.Paint(c, ScrollBarRect(SB_VERT), enabled, pressedV);
    if (horzVisible_) horz_.Paint(c, ScrollBarRect(SB_HORZ), enabled, pressedH);
    if (vertVisible_ && horzVisible_) {
        c->Brush->Style = bsSolid;
        c->Brush->Color = clBtnFace;
        c->FillRect(SizeBoxRect());
    }
}

void TFramedControl::WndProc(TMessage& Message) {
    // The bars see a message first only when one is shown or a drag is running; a message they
    // consume never reaches the control.
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST && Message.Msg != WM_MOUSEWHEEL &&
        (vertVisible_ || horzVisible_ || tracking_.Active()) && ScrollMouse(Message))
        return;
    TCustomControl::WndProc(Message);
}

bool TFramedControl::ScrollMouse(TMessage& m) {
    TRect ins = NonClientInsets();
    // Client coordinates from LParam become window coordinates, the space ScrollBarRect works in.
    TPoint p(GET_X_LPARAM(m.LParam) + ins.Left, GET_Y_LPARAM(m.LParam) + ins.Top);
    UINT msg = m.Msg;
    auto send = [this](int bar, WORD code, int pos) {
        // The position travels in the high word, cut to 16 bits; ScrollTrackPos supplies the full
        // value during a thumb drag.
        Perform(bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
    };
    // While a drag runs, every mouse message belongs to the bars, even one outside them.
    if (tracking_.Active()) {
        TScrollBarModel& model = ScrollBarModel(trackBar_);
        TRect bar = ScrollBarRect(trackBar_);
        if (msg == WM_MOUSEMOVE && tracking_.Part == TScrollPart::Thumb) {
            // The pointer's offset along the bar minus the grab offset is where the thumb's
            // leading edge would be; the model maps that pixel to a position.
            int pixel = (model.Vertical ? p.Y - bar.Top : p.X - bar.Left) - tracking_.GrabOffset;
            int pos = model.PositionAtThumbPixel(bar, pixel);
            if (pos != model.Position) {
                model.Position = pos;
                send(trackBar_, SB_THUMBTRACK, pos);
                InvalidateWindowPart(bar);
            }
        } else if (msg == WM_LBUTTONUP) {
            // Both while the drag is still on, so that the thumb's message carries its full position.
            if (tracking_.Part == TScrollPart::Thumb) send(trackBar_, SB_THUMBPOSITION, model.Position);
            send(trackBar_, SB_ENDSCROLL, model.Position);
            tracking_ = TScrollTracking();
            trackBar_ = -1;
            SetMouseCapture(false);
            InvalidateWindowPart(bar);
        }
        return true;
    }
    bool overBars = ScrollBarRect(SB_VERT).Contains(p) || ScrollBarRect(SB_HORZ).Contains(p) || SizeBoxRect().Contains(p);
    if (msg != WM_LBUTTONDOWN && msg != WM_LBUTTONDBLCLK) {
        // Other mouse messages over the bars are theirs, unless the client holds the mouse (a drag
        // of its own that passes over them).
        return overBars && !GetMouseCapture();
    }
    if (!overBars) return false;
    for (int bar : {SB_VERT, SB_HORZ}) {
        TRect r = ScrollBarRect(bar);
        if (!r.Contains(p)) continue;
        TScrollBarModel& model = ScrollBarModel(bar);
        TScrollPart part = model.HitTest(r, p);
        if (part == TScrollPart::None) return true;
        if (CanFocus() && !Focused()) SetFocus();
        trackBar_ = bar;
        tracking_.Part = part;
        SetMouseCapture(true);
        if (part == TScrollPart::Thumb) {
            TRect t = model.ThumbRect(r);
            tracking_.GrabOffset = model.Vertical ? p.Y - t.Top : p.X - t.Left;
        } else {
            WORD code = SB_ENDSCROLL;
            // StepFor chooses the SB_* code and the position for an arrow or page part; that step
            // is sent once, at the press.
            int pos = model.StepFor(part, code);
            send(bar, code, pos);
        }
        InvalidateWindowPart(r);
        return true;
    }
    return true;  // the box between the bars
}
