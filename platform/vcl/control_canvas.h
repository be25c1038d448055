#pragma once
// TControlCanvas: the canvas of one control. It draws onto the surface of the control's top-level
// window, with its own coordinates (0, 0 = the control's client top-left, or the window's top-left
// for a window canvas) and clipped to the control's visible area (and, while painting, to the
// region being painted). It keeps its own pen, brush, font and device state like any canvas; a
// control that is not on a shown window draws nowhere but still measures text.
#include <optional>

#include "platform/graphics/canvas.h"
#include "platform/graphics/region.h"

class TControl;

// Where a control canvas draws: the surface, the offset of its origin on it and the clip there.
struct TCanvasTarget {
    TCanvas* Surface = nullptr;
    TPoint Offset;
    TRegion Clip;  // surface device coordinates
};

class TControlCanvas : public TCanvas {
public:
    // windowArea: coordinates start at the control's window top-left (non-client painting).
    explicit TControlCanvas(TControl* control, bool windowArea = false);

    TControl* Control() const { return control_; }
    int Width() const override;
    int Height() const override;
    bool ReadPixel(int x, int y, COLORREF& out) const override;

    // The painting code binds the canvas to a target for the duration of a paint; outside it the
    // target is worked out for each drawing call.
    void BeginPaint(const TCanvasTarget& target);
    void EndPaint();
    bool Painting() const { return bound_.has_value(); }
    const std::optional<TCanvasTarget>& Binding() const { return bound_; }

protected:
    void DoFillRect(const TRect& r, const TBrushData& brush) override;
    void DoPolyline(const std::vector<TPoint>& points, const TPenData& pen) override;
    void DoPolygon(const std::vector<TPoint>& points, const TPenData& pen, const TBrushData& brush) override;
    void DoRectangle(const TRect& r, const TPenData& pen, const TBrushData& brush) override;
    void DoRoundRect(const TRect& r, int w, int h, const TPenData& pen, const TBrushData& brush) override;
    void DoEllipse(const TRect& r, const TPenData& pen, const TBrushData& brush) override;
    void DoExtTextOut(int x, int y, unsigned options, const TRect* rect, std::u16string_view text) override;
    void DoBitBlt(const TRect& dest, TCanvas* source, int sx, int sy, unsigned rop) override;
    void DoDrawBitmap(int x, int y, TBitmap* bitmap, TColor transparentColor, bool grayed) override;
    void DoSetPixel(int x, int y, COLORREF c) override;

private:
    template <class F>
    void Forward(F&& draw);
    TCanvasTarget CurrentTarget() const;
    TControl* control_;
    bool windowArea_;
    std::optional<TCanvasTarget> bound_;
};

// Binds a control canvas to a paint target for one scope and limits its clip to the target's clip
// (so ClipRect tells the painting code what it has to draw).
class TPaintScope {
public:
    TPaintScope(TControlCanvas* canvas, const TCanvasTarget& target);
    ~TPaintScope();
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;

private:
    TControlCanvas* canvas_;
    std::optional<TCanvasTarget> previous_;  // a paint that runs inside another keeps the outer one
};
