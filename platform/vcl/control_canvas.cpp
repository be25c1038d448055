/*
 * Implements the control canvas by lending its own device state to the target's surface for each
 * drawing call. Every Do* hook goes through Forward, which takes the target (the bound one during
 * a paint, otherwise one asked of the control for this call). Forward skips the call when there is
 * nothing to draw on, puts the canvas's state on the surface through BorrowedState, and calls the
 * surface's matching protected hook through SurfaceAccess. TPaintScope binds the canvas to a paint
 * target and narrows its clip to that target. Afterwards it brings back the previous binding, so a
 * nested paint keeps the outer one.
 */
#include "platform/vcl/control_canvas.h"

#include "platform/vcl/control.h"

namespace {

// Reaches the protected drawing hooks and device state of another canvas (the surface), so that a
// control canvas can draw through it with its own state.
struct SurfaceAccess : TCanvas {
    // Each member pointer is taken through SurfaceAccess, which as a derived class may name these
    // protected members. Because the members are declared in TCanvas, the pointer is a TCanvas
    // member pointer, so it applies to any canvas and not only to SurfaceAccess objects.
    static TDeviceState& Dc(TCanvas* c) { return c->*(&SurfaceAccess::dc_); }
    static void FillRect(TCanvas* c, const TRect& r, const TBrushData& b) { (c->*(&SurfaceAccess::DoFillRect))(r, b); }
    static void Polyline(TCanvas* c, const std::vector<TPoint>& p, const TPenData& pen) {
        (c->*(&SurfaceAccess::DoPolyline))(p, pen);
    }
    static void Polygon(TCanvas* c, const std::vector<TPoint>& p, const TPenData& pen, const TBrushData& b) {
        (c->*(&SurfaceAccess::DoPolygon))(p, pen, b);
    }
    static void Rectangle(TCanvas* c, const TRect& r, const TPenData& pen, const TBrushData& b) {
        (c->*(&SurfaceAccess::DoRectangle))(r, pen, b);
    }
    static void RoundRect(TCanvas* c, const TRect& r, int w, int h, const TPenData& pen, const TBrushData& b) {
        (c->*(&SurfaceAccess::DoRoundRect))(r, w, h, pen, b);
    }
    static void Ellipse(TCanvas* c, const TRect& r, const TPenData& pen, const TBrushData& b) {
        (c->*(&SurfaceAccess::DoEllipse))(r, pen, b);
    }
    static void Text(TCanvas* c, int x, int y, unsigned o, const TRect* r, std::u16string_view t) {
        (c->*(&SurfaceAccess::DoExtTextOut))(x, y, o, r, t);
    }
    static void Blt(TCanvas* c, const TRect& d, TCanvas* s, int sx, int sy, unsigned rop) {
        (c->*(&SurfaceAccess::DoBitBlt))(d, s, sx, sy, rop);
    }
    static void Bitmap(TCanvas* c, int x, int y, TBitmap* b, TColor t, bool g) {
        (c->*(&SurfaceAccess::DoDrawBitmap))(x, y, b, t, g);
    }
    static void Pixel(TCanvas* c, int x, int y, COLORREF col) { (c->*(&SurfaceAccess::DoSetPixel))(x, y, col); }
};

// Puts the control canvas's device state on the surface for one drawing call, moved by the
// target's offset and clipped to the target's clip, and restores the surface's own afterwards.
class BorrowedState {
public:
    // saved_ takes the surface's own state while dc_ already refers to the surface. That works
    // only because dc_ is declared before saved_ and so is bound first. From then on the surface
    // runs with a copy of the control canvas's state.
    BorrowedState(const TCanvasTarget& t, const TDeviceState& mine)
        : dc_(SurfaceAccess::Dc(t.Surface)), saved_(std::move(dc_)) {
        dc_ = mine;
        // The control's origin sits at the target offset on the surface, so a canvas origin of (5,
        // 0) with an offset of (100, 40) becomes (105, 40).
        dc_.ViewportOrg = TPoint(mine.ViewportOrg.X + t.Offset.X, mine.ViewportOrg.Y + t.Offset.Y);
        if (mine.Clip) {
            dc_.Clip->Offset(t.Offset.X, t.Offset.Y);
            // Within a paint the canvas's clip is the paint's own unless the control narrowed it.
            if (!(*dc_.Clip == t.Clip)) dc_.Clip->Intersect(t.Clip);
        } else {
            // With no clip of its own the canvas may draw wherever the target allows, so after
            // construction the surface always has a clip.
            dc_.Clip = t.Clip;
        }
    }
    ~BorrowedState() { dc_ = std::move(saved_); }
    bool Empty() const { return dc_.Clip && dc_.Clip->IsEmpty(); }

private:
    TDeviceState& dc_;
    TDeviceState saved_;
};

}  // namespace

TControlCanvas::TControlCanvas(TControl* control, bool windowArea) : control_(control), windowArea_(windowArea) {}

int TControlCanvas::Width() const {
    return windowArea_ ? control_->Width : control_->ClientWidth;
}

int TControlCanvas::Height() const {
    return windowArea_ ? control_->Height : control_->ClientHeight;
}

bool TControlCanvas::ReadPixel(int x, int y, COLORREF& out) const {
    TCanvasTarget t = CurrentTarget();
    if (!t.Surface) return false;
    // Canvas coordinates become surface coordinates by the target offset: (3, 4) with an offset of
    // (20, 30) reads surface pixel (23, 34), and only if the target clip contains it.
    int sx = x + t.Offset.X, sy = y + t.Offset.Y;
    if (!t.Clip.Contains(sx, sy)) return false;
    return t.Surface->ReadPixel(sx, sy, out);
}

// A paint starts and ends with its own device state (saved and restored around it), so the
// framework objects are realized afresh on each side of it.
void TControlCanvas::BeginPaint(const TCanvasTarget& target) {
    bound_ = target;
    InvalidateObjects();
}

void TControlCanvas::EndPaint() {
    bound_.reset();
    InvalidateObjects();
}

TCanvasTarget TControlCanvas::CurrentTarget() const {
    if (bound_) return *bound_;
    return control_->CanvasTarget(windowArea_);
}

template <class F>
void TControlCanvas::Forward(F&& draw) {
    // A bound target is used in place; otherwise the computed one is held in this optional so the
    // pointer stays valid for the whole call.
    std::optional<TCanvasTarget> computed;
    const TCanvasTarget* t = bound_ ? &*bound_ : &computed.emplace(CurrentTarget());
    if (!t->Surface || t->Clip.IsEmpty()) return;
    // The borrowed state lives until draw returns, so the surface gets its own state back when the
    // call ends, also if draw throws.
    BorrowedState state(*t, dc_);
    if (state.Empty()) return;
    draw(t->Surface);
}

void TControlCanvas::DoFillRect(const TRect& r, const TBrushData& brush) {
    Forward([&](TCanvas* s) { SurfaceAccess::FillRect(s, r, brush); });
}

void TControlCanvas::DoPolyline(const std::vector<TPoint>& points, const TPenData& pen) {
    Forward([&](TCanvas* s) { SurfaceAccess::Polyline(s, points, pen); });
}

void TControlCanvas::DoPolygon(const std::vector<TPoint>& points, const TPenData& pen, const TBrushData& brush) {
    Forward([&](TCanvas* s) { SurfaceAccess::Polygon(s, points, pen, brush); });
}

void TControlCanvas::DoRectangle(const TRect& r, const TPenData& pen, const TBrushData& brush) {
    Forward([&](TCanvas* s) { SurfaceAccess::Rectangle(s, r, pen, brush); });
}

void TControlCanvas::DoRoundRect(const TRect& r, int w, int h, const TPenData& pen, const TBrushData& brush) {
    Forward([&](TCanvas* s) { SurfaceAccess::RoundRect(s, r, w, h, pen, brush); });
}

void TControlCanvas::DoEllipse(const TRect& r, const TPenData& pen, const TBrushData& brush) {
    Forward([&](TCanvas* s) { SurfaceAccess::Ellipse(s, r, pen, brush); });
}

void TControlCanvas::DoExtTextOut(int x, int y, unsigned options, const TRect* rect, std::u16string_view text) {
    Forward([&](TCanvas* s) { SurfaceAccess::Text(s, x, y, options, rect, text); });
}

void TControlCanvas::DoBitBlt(const TRect& dest, TCanvas* source, int sx, int sy, unsigned rop) {
    Forward([&](TCanvas* s) { SurfaceAccess::Blt(s, dest, source, sx, sy, rop); });
}

void TControlCanvas::DoDrawBitmap(int x, int y, TBitmap* bitmap, TColor transparentColor, bool grayed) {
    Forward([&](TCanvas* s) { SurfaceAccess::Bitmap(s, x, y, bitmap, transparentColor, grayed); });
}

void TControlCanvas::DoSetPixel(int x, int y, COLORREF c) {
    Forward([&](TCanvas* s) { SurfaceAccess::Pixel(s, x, y, c); });
}

TPaintScope::TPaintScope(TControlCanvas* canvas, const TCanvasTarget& target)
    : canvas_(canvas), previous_(canvas->Binding()) {
    canvas_->BeginPaint(target);
    canvas_->SaveDC();
    // The clip is selected in canvas coordinates: a target clip of (110, 50)-(150, 80) on the
    // surface with an offset of (100, 40) becomes (10, 10)-(50, 40).
    TRegion local = target.Clip;
    local.Offset(-target.Offset.X, -target.Offset.Y);
    canvas_->SelectClipRegion(&local);
}

TPaintScope::~TPaintScope() {
    canvas_->RestoreDC(-1);
    if (previous_) canvas_->BeginPaint(*previous_);
    else canvas_->EndPaint();
}
