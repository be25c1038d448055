/*
 * Lets the user drag a thin bar to resize the neighbouring control that is aligned the same way.
 * MouseDown finds that control with ResizeControl and records where the drag started and the
 * control's size. MouseMove turns each mouse position into a new size with NewSizeFor, then either
 * applies it at once or stores it and moves the drag line. MouseUp applies any stored size and
 * ends the drag. Apply lets OnCanResize change or refuse a size before it is set, and fires
 * OnMoved after.
 */
#include "platform/vcl/stdctrls/splitter.h"

#include <algorithm>

#include "platform/vcl/stdctrls/std_draw.h"
#include "platform/vcl/win_control.h"

// Calls TControl::SetAlign directly, so the cursor is set by hand below; the bar starts 3 wide and
// 100 tall on the left.
TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
    TControl::SetAlign(alLeft);
    SetBounds(GetLeft(), GetTop(), 3, 100);
    SetCursor(crHSplit);
    SetParentColor(true);
}

void TSplitter::SetAlign(TAlign v) {
    TGraphicControl::SetAlign(v);
    SetCursor(v == alTop || v == alBottom ? crVSplit : crHSplit);
}

TControl* TSplitter::ResizeControl() const {
    TWinControl* p = GetParent();
    if (!p) return nullptr;
    // The visible control aligned the same way whose edge touches the splitter's leading edge.
    TRect me = GetBoundsRect();
    // The first match in the parent's control order wins; the neighbour's far edge must equal the
    // splitter's near edge exactly.
    for (int i = 0; i < p->ControlCount(); ++i) {
        TControl* c = p->Controls(i);
        if (c == this || !c->GetVisible() || c->GetAlign() != GetAlign()) continue;
        TRect r = c->GetBoundsRect();
        bool touches = false;
        switch (GetAlign()) {
        case alLeft: touches = r.Right == me.Left; break;
        case alRight: touches = r.Left == me.Right; break;
        case alTop: touches = r.Bottom == me.Top; break;
        case alBottom: touches = r.Top == me.Bottom; break;
        default: break;
        }
        if (touches) return c;
    }
    return nullptr;
}

int TSplitter::NewSizeFor(int mouseAlong) const {
    // For right and bottom splitters, moving toward the parent's near edge grows the control, so
    // the sign flips: downAt_ 400, mouse 380, startSize_ 150 gives 170.
    int delta = mouseAlong - downAt_;
    if (GetAlign() == alRight || GetAlign() == alBottom) delta = -delta;
    int size = startSize_ + delta;
    // Both the resized control and what is left on the other side keep MinSize.
    TWinControl* p = GetParent();
    int room = 0;
    if (p && control_) {
        TRect cr = p->ClientRect();
        int total = Vertical() ? cr.Width() : cr.Height();
        int used = 0;
        // Sums every visible control docked along the drag axis except the resized one, the
        // splitter included: client width 500, splitter 3 and another left panel 100 give used 103
        // and room 500 - 103 - 30 = 367 with MinSize 30.
        for (int i = 0; i < p->ControlCount(); ++i) {
            TControl* c = p->Controls(i);
            if (!c->GetVisible() || c == control_) continue;
            TAlign a = c->GetAlign();
            if ((Vertical() && (a == alLeft || a == alRight)) || (!Vertical() && (a == alTop || a == alBottom)))
                used += Vertical() ? c->GetWidth() : c->GetHeight();
        }
        room = total - used - MinSize;
    }
    // The upper bound never drops below MinSize, and the final max wins if the two bounds clash,
    // so the result is at least MinSize.
    size = std::min(size, std::max(MinSize, room));
    return std::max(size, MinSize);
}

void TSplitter::Apply(int size) {
    if (!control_) return;
    bool accept = true;
    // OnCanResize may rewrite size through its reference, or clear accept to drop this step.
    if (OnCanResize) OnCanResize(this, size, accept);
    if (!accept) return;
    if (Vertical()) control_->SetWidth(size);
    else control_->SetHeight(size);
    if (OnMoved) OnMoved(this);
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || ResizeStyle == rsNone) return;
    control_ = ResizeControl();
    if (!control_) return;
    // Parent coordinates stay stable while an rsUpdate drag moves the splitter itself; client
    // coordinates would shift with it.
    TPoint p = ClientToParent(TPoint(X, Y));
    downAt_ = Vertical() ? p.X : p.Y;
    startSize_ = Vertical() ? control_->GetWidth() : control_->GetHeight();
    dragging_ = true;
    // -1 marks no move yet, so a click without dragging resizes nothing on release.
    pendingSize_ = -1;
    linePos_ = Vertical() ? GetLeft() : GetTop();
}

void TSplitter::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!dragging_) return;
    TPoint p = ClientToParent(TPoint(X, Y));
    int size = NewSizeFor(Vertical() ? p.X : p.Y);
    if (ResizeStyle == rsUpdate) {
        Apply(size);
    } else {
        pendingSize_ = size;
        int delta = size - startSize_;
        if (GetAlign() == alRight || GetAlign() == alBottom) delta = -delta;
        linePos_ = (Vertical() ? GetLeft() : GetTop()) + delta;
        // The parent repaints so it can draw the line it reads from DragLine.
        if (GetParent()) GetParent()->Invalidate();
    }
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!dragging_ || Button != mbLeft) return;
    dragging_ = false;
    if (ResizeStyle != rsUpdate && pendingSize_ >= 0) Apply(pendingSize_);
    linePos_ = -1;
    // The control is looked up again on the next MouseDown.
    control_ = nullptr;
    Invalidate();
}

void TSplitter::Paint() {
    TRect r = ClientRect();
    Canvas->Brush->Style = bsSolid;
    Canvas->Brush->Color = GetColor();
    Canvas->FillRect(r);
    if (Beveled) {
        TRect b = r;
        // The bevel is inset across the bar's thin side only.
        if (Vertical()) b.Inflate(-1, 0);
        else b.Inflate(0, -1);
        Frame3D(Canvas, b, clBtnHighlight, clBtnShadow, 1);
    }
    if (OnPaint) OnPaint(this);
}
