/*
 * Runs the scroll bar control over a TScrollBarModel, which holds the range, page and position and
 * does hit testing, thumb geometry and painting. Keys and the mouse end in DoScroll: OnScroll gets
 * the code and proposed position, then, except for scEndScroll, that position is applied through
 * SetParams. SetParams clamps the position and fires OnChange only when it moved. A key step and a
 * mouse release both finish with scEndScroll. tracking_ holds the part pressed from MouseDown to
 * MouseUp.
 */
#include "platform/vcl/stdctrls/scroll_bar.h"

#include <algorithm>

TScrollBar::TScrollBar(TComponent* AOwner) : TCustomControl(AOwner) {
    ControlStyle = TControlStyle{csFramed, csDoubleClicks, csOpaque, csCaptureMouse};
    // Starts horizontal: 121 wide and kScrollBarSize high.
    SetBounds(GetLeft(), GetTop(), 121, kScrollBarSize);
    TabStop = true;
}

void TScrollBar::SetKind(TScrollBarKind v) {
    if (v == kind_) return;
    kind_ = v;
    model_.Vertical = v == sbVertical;
    // Swapping width and height turns the bar on its side at the same position.
    SetBounds(GetLeft(), GetTop(), GetHeight(), GetWidth());
    Invalidate();
}

void TScrollBar::SetPageSize(int v) {
    model_.PageSize = std::max(0, v);
    model_.Clamp();
    Invalidate();
}

// A max below min is raised to min. OnChange compares against the position before the call, so a
// range change fires it only when Clamp moves the position.
void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
    if (AMax < AMin) AMax = AMin;
    int before = model_.Position;
    model_.Min = AMin;
    model_.Max = AMax;
    model_.Position = APosition;
    model_.Clamp();
    Invalidate();
    if (model_.Position != before) Change();
}

void TScrollBar::Change() {
    if (OnChange) OnChange(this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int& ScrollPos) {
    if (OnScroll) OnScroll(this, ScrollCode, ScrollPos);
}

void TScrollBar::DoScroll(TScrollCode code, int pos) {
    // OnScroll gets pos by reference, and whatever value it leaves there is the one applied.
    Scroll(code, pos);
    if (code != scEndScroll) SetPosition(pos);
}

void TScrollBar::DefaultHandler(TMessage& m) {
    switch (m.Msg) {
    // Asks for the arrow keys so dialog navigation does not take them.
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS; return;
    case WM_KEYDOWN: {
        int p = model_.Position;
        // All four arrows step by SmallChange whatever the Kind: Left and Up go back, Right and
        // Down forward.
        bool back = m.WParam == VK_LEFT || m.WParam == VK_UP;
        switch (m.WParam) {
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
            DoScroll(back ? scLineUp : scLineDown, p + (back ? -SmallChange : SmallChange));
            break;
        case VK_PRIOR: DoScroll(scPageUp, p - LargeChange); break;
        case VK_NEXT: DoScroll(scPageDown, p + LargeChange); break;
        case VK_HOME: DoScroll(scTop, model_.Min); break;
        case VK_END: DoScroll(scBottom, model_.MaxPosition()); break;
        default: return;
        }
        // Each handled key is followed by scEndScroll at the resulting position.
        DoScroll(scEndScroll, model_.Position);
        return;
    }
    default: TCustomControl::DefaultHandler(m); return;
    }
}

void TScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    // Takes the focus on a click so that the keys work afterwards.
    if (CanFocus() && !Focused()) SetFocus();
    TRect bar = ClientRect();
    TScrollPart part = model_.HitTest(bar, TPoint(X, Y));
    tracking_.Part = part;
    switch (part) {
    case TScrollPart::Thumb: {
        TRect t = model_.ThumbRect(bar);
        // Remembers where the thumb was grabbed so the drag keeps that point under the mouse.
        // Example: thumb top 40 and a click at Y 47 give offset 7; the mouse at Y 60 then asks for
        // thumb pixel 53.
        tracking_.GrabOffset = model_.Vertical ? Y - t.Top : X - t.Left;
        break;
    }
    case TScrollPart::LineUp: DoScroll(scLineUp, model_.Position - SmallChange); break;
    case TScrollPart::LineDown: DoScroll(scLineDown, model_.Position + SmallChange); break;
    // Track clicks move by the larger of LargeChange and PageSize. Example: LargeChange 1 and
    // PageSize 10 move by 10.
    case TScrollPart::PageUp: DoScroll(scPageUp, model_.Position - std::max(LargeChange, model_.PageSize)); break;
    case TScrollPart::PageDown: DoScroll(scPageDown, model_.Position + std::max(LargeChange, model_.PageSize)); break;
    default: break;
    }
    Invalidate();
}

void TScrollBar::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    if (tracking_.Part != TScrollPart::Thumb) return;
    TRect bar = ClientRect();
    int pixel = (model_.Vertical ? Y : X) - tracking_.GrabOffset;
    int pos = model_.PositionAtThumbPixel(bar, pixel);
    // scTrack fires only when the pixel maps to a new position, so small moves do not repeat it.
    if (pos != model_.Position) DoScroll(scTrack, pos);
}

void TScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || !tracking_.Active()) return;
    // A thumb drag reports its final position with scPosition before scEndScroll. tracking_ is
    // reset so the repaint shows no pressed part.
    if (tracking_.Part == TScrollPart::Thumb) DoScroll(scPosition, model_.Position);
    tracking_ = TScrollTracking();
    DoScroll(scEndScroll, model_.Position);
    Invalidate();
}

void TScrollBar::Paint() { model_.Paint(Canvas, ClientRect(), IsEnabledInChain(), tracking_.Part); }
