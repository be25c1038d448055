// TImageCanvas: pixel-exact rasterization of the canvas primitives on a 32-bit image.
#include "platform/graphics/image_canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/graphics/bitmap.h"

namespace {

// Packs a COLORREF into the canvas's 0xAARRGGBB pixel, with alpha always opaque; for example
// RGB(1, 2, 3) becomes 0xFF010203.
std::uint32_t ToPixel(COLORREF c) {
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// Drops the alpha byte, so a translucent pixel reads back as its plain colour.
COLORREF ToColorRef(std::uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

// The dash pattern of a pen style as alternating on/off run lengths (empty: solid).
std::vector<int> DashPattern(TPenStyle style) {
    // Run lengths are in pixels and start with an on run; for example psDash is 18 pixels drawn,
    // then 6 skipped.
    switch (style) {
    case psDot: return {1, 1};
    case psDash: return {18, 6};
    case psDashDot: return {9, 6, 3, 6};
    case psDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

bool HatchAt(TBrushStyle style, int x, int y) {
    // Positive modulo keeps negative coordinates on the same 8-pixel grid; for example x = -3, y =
    // 0 gives f = 5, not -3. The grid is fixed to device coordinates, so hatches of adjacent fills
    // line up.
    const int f = ((x - y) % 8 + 8) % 8;
    const int b = ((x + y) % 8 + 8) % 8;
    switch (style) {
    case bsHorizontal: return (y & 7) == 0;
    case bsVertical: return (x & 7) == 0;
    case bsFDiagonal: return f == 0;
    case bsBDiagonal: return b == 0;
    case bsCross: return (y & 7) == 0 || (x & 7) == 0;
    case bsDiagCross: return f == 0 || b == 0;
    default: return true;
    }
}

} // namespace

// Draws on one TImageCanvas in device coordinates, honouring the surface and the clip region.
class TRasterizer {
public:
    // The clip list is the clip region's rectangles cut to the surface, or the whole surface when
    // there is no region. A 0-sized surface leaves it empty, and then nothing is drawn.
    explicit TRasterizer(TImageCanvas& c) : c_(c) {
        const TRect surface(0, 0, c.width_, c.height_);
        if (c.dc_.Clip) {
            for (const TRect& r : c.dc_.Clip->Rects()) {
                const TRect k = r.Intersect(surface);
                if (!k.IsEmpty()) clip_.push_back(k);
            }
        } else if (!surface.IsEmpty()) {
            clip_.push_back(surface);
        }
        // Logical to device offset: with WindowOrg (10, 0) and ViewportOrg (0, 0), logical x 10
        // lands on device x 0.
        dx_ = c.dc_.ViewportOrg.X - c.dc_.WindowOrg.X;
        dy_ = c.dc_.ViewportOrg.Y - c.dc_.WindowOrg.Y;
    }

    int Dx() const { return dx_; }
    int Dy() const { return dy_; }
    const std::vector<TRect>& Clip() const { return clip_; }

    // Clip rectangles are half-open: Right and Bottom are outside.
    bool Visible(int x, int y) const {
        for (const TRect& r : clip_) {
            if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return true;
        }
        return false;
    }

    // No bounds check; callers only pass pixels inside a clip rectangle, and those lie within the
    // surface.
    std::uint32_t& At(int x, int y) { return c_.pixels_[static_cast<size_t>(y) * c_.width_ + x]; }

    // Results keep alpha opaque; for example pmXor of 0xFFFFFFFF with 0xFF0000FF gives 0xFFFFFF00.
    // pmCopy returns src unchanged, alpha included.
    static std::uint32_t Apply(std::uint32_t dst, std::uint32_t src, TPenMode mode) {
        switch (mode) {
        case pmCopy: return src;
        case pmNotCopy: return 0xFF000000u | (~src & 0xFFFFFFu);
        case pmXor: return 0xFF000000u | ((dst ^ src) & 0xFFFFFFu);
        case pmNotXor: return 0xFF000000u | (~(dst ^ src) & 0xFFFFFFu);
        case pmNot: return 0xFF000000u | (~dst & 0xFFFFFFu);
        case pmBlack: return 0xFF000000u;
        case pmWhite: return 0xFFFFFFFFu;
        case pmNop: return dst;
        }
        return src;
    }

    void Plot(int x, int y, std::uint32_t px, TPenMode mode) {
        if (!Visible(x, y)) return;
        std::uint32_t& d = At(x, y);
        d = Apply(d, px, mode);
    }

    // Calls paint(x, y, pixel&) for every visible device pixel of r (device coordinates).
    template <class Paint>
    void ForEach(const TRect& r, Paint&& paint) {
        // r is cut against each clip rectangle in turn; a pixel inside two clip rectangles is
        // visited once for each of them.
        for (const TRect& k : clip_) {
            const TRect a = r.Intersect(k);
            for (int y = a.Top; y < a.Bottom; ++y) {
                std::uint32_t* row = &At(0, y);
                for (int x = a.Left; x < a.Right; ++x) paint(x, y, row[x]);
            }
        }
    }

    // Fills device rectangle r with a brush; hatch gaps take bk when the mode is opaque.
    void Fill(const TRect& r, const TBrushData& brush, TPenMode mode = pmCopy) {
        // A clear brush paints nothing. Otherwise a non-empty pattern bitmap wins over the style,
        // and the ROP mode applies to the brush pixels as well.
        if (brush.Style == bsClear) return;
        const std::uint32_t color = ToPixel(ColorToColorRef(brush.Color));
        const std::uint32_t bk = ToPixel(c_.dc_.BkColor);
        const bool opaque = c_.dc_.BkMode == OPAQUE;
        if (brush.Bitmap && !brush.Bitmap->Empty()) {
            const TImageCanvas& src = *brush.Bitmap->Canvas;
            const int bw = src.Width();
            const int bh = src.Height();
            ForEach(r, [&](int x, int y, std::uint32_t& d) {
                // Tiles the pattern from device (0, 0) with positive modulo; with an 8-pixel-wide
                // pattern, x = -1 reads column 7. Pattern alpha is forced opaque.
                d = Apply(d, src.RawPixel(((x % bw) + bw) % bw, ((y % bh) + bh) % bh) | 0xFF000000u, mode);
            });
            return;
        }
        if (brush.Style == bsSolid) {
            // Fast path: a plain copy of a solid colour fills each clipped row with std::fill.
            if (mode == pmCopy) {
                for (const TRect& k : clip_) {
                    const TRect a = r.Intersect(k);
                    for (int y = a.Top; y < a.Bottom; ++y) std::fill(&At(a.Left, y), &At(a.Left, y) + a.Width(), color);
                }
            } else {
                ForEach(r, [&](int, int, std::uint32_t& d) { d = Apply(d, color, mode); });
            }
            return;
        }
        // Hatched: line pixels get the brush colour; gap pixels get the background colour only in
        // OPAQUE mode and are left as they are otherwise.
        ForEach(r, [&](int x, int y, std::uint32_t& d) {
            if (HatchAt(brush.Style, x, y)) d = Apply(d, color, mode);
            else if (opaque) d = Apply(d, bk, mode);
        });
    }

    // A pixel of a pen of the given width, centred on (x, y).
    void PenDot(int x, int y, std::uint32_t px, const TPenData& pen) {
        // Width 0 draws like width 1. Wider pens draw a w x w square; for even widths the extra
        // pixel goes right and down. For example w = 4 gives o = 1 and covers x - 1 .. x + 2.
        const int w = std::max(1, pen.Width);
        if (w == 1) {
            Plot(x, y, px, pen.Mode);
            return;
        }
        const int o = (w - 1) / 2;
        for (int yy = y - o; yy < y - o + w; ++yy)
            for (int xx = x - o; xx < x - o + w; ++xx) Plot(xx, yy, px, pen.Mode);
    }

    // A polyline in device coordinates: each segment without its end point; the dash pattern runs
    // on across the segments.
    void Polyline(const std::vector<TPoint>& pts, const TPenData& pen, bool closeLastPoint = false) {
        // Bresenham per segment with the end point left out, so a shared vertex is drawn once.
        // dashLeft counts the pixels left in the current run and carries over from one segment to
        // the next; psDot alternates pixel by pixel along the whole line.
        if (pen.Style == psClear) return;
        const std::uint32_t px = ToPixel(ColorToColorRef(pen.Color));
        const std::vector<int> dash = DashPattern(pen.Style);
        int dashIndex = 0;
        int dashLeft = dash.empty() ? 0 : dash[0];
        auto step = [&](int x, int y) {
            const bool on = dash.empty() || (dashIndex % 2 == 0);
            if (on) PenDot(x, y, px, pen);
            if (!dash.empty() && --dashLeft == 0) {
                dashIndex = (dashIndex + 1) % static_cast<int>(dash.size());
                dashLeft = dash[static_cast<size_t>(dashIndex)];
            }
        };
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            int x0 = pts[i].X, y0 = pts[i].Y;
            const int x1 = pts[i + 1].X, y1 = pts[i + 1].Y;
            const int adx = std::abs(x1 - x0), ady = std::abs(y1 - y0);
            const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
            int err = adx - ady;
            while (x0 != x1 || y0 != y1) {
                step(x0, y0);
                const int e2 = 2 * err;
                if (e2 > -ady) {
                    err -= ady;
                    x0 += sx;
                }
                if (e2 < adx) {
                    err += adx;
                    y0 += sy;
                }
            }
        }
        // The last point is never reached by the loop, so it is stepped here only on request, for
        // example for a single-pixel line.
        if (closeLastPoint && !pts.empty()) step(pts.back().X, pts.back().Y);
    }

    // A shape given by an inside test over its device bounds: the interior in the brush, the
    // edge pixels (inside with a 4-neighbour outside) in the pen.
    void Shape(const TRect& bounds, const std::function<bool(int, int)>& inside, const TPenData& pen,
               const TBrushData& brush) {
        // A pixel is outline when some pixel up to w steps away horizontally or vertically is
        // outside, so the pen lies wholly inside the shape. Interior pixels go through Fill one at
        // a time, so hatches and patterns stay aligned to the device grid and the pen's mode
        // applies to them.
        const bool outline = pen.Style != psClear;
        const std::uint32_t penPx = ToPixel(ColorToColorRef(pen.Color));
        const int w = outline ? std::max(1, pen.Width) : 0;
        auto edge = [&](int x, int y) {
            for (int k = 1; k <= w; ++k) {
                if (!inside(x - k, y) || !inside(x + k, y) || !inside(x, y - k) || !inside(x, y + k)) return true;
            }
            return false;
        };
        for (int y = bounds.Top; y < bounds.Bottom; ++y) {
            for (int x = bounds.Left; x < bounds.Right; ++x) {
                if (!inside(x, y)) continue;
                if (outline && edge(x, y)) {
                    Plot(x, y, penPx, pen.Mode);
                } else if (brush.Style != bsClear) {
                    Fill(TRect(x, y, x + 1, y + 1), brush, pen.Mode);
                }
            }
        }
    }

private:
    TImageCanvas& c_;
    std::vector<TRect> clip_;
    int dx_ = 0;
    int dy_ = 0;
};

// Negative sizes become 0; a new image starts opaque white.
TImageCanvas::TImageCanvas(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_, 0xFFFFFFFFu) {}

// Keeps the top-left overlap of the old pixels and fills new area with white; for example 4 x 4 to
// 2 x 6 keeps the first 2 pixels of rows 0 to 3, and rows 4 and 5 are white.
void TImageCanvas::Resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    std::vector<std::uint32_t> p(static_cast<size_t>(width) * height, 0xFFFFFFFFu);
    for (int y = 0; y < std::min(height, height_); ++y) {
        std::copy_n(&pixels_[static_cast<size_t>(y) * width_], std::min(width, width_), &p[static_cast<size_t>(y) * width]);
    }
    pixels_ = std::move(p);
    width_ = width;
    height_ = height;
}

// Outside the image it returns false and leaves out untouched.
bool TImageCanvas::ReadPixel(int x, int y, COLORREF& out) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    out = ToColorRef(RawPixel(x, y));
    return true;
}

// The stride equals the width: rows are stored back to back.
TPixelBuffer TImageCanvas::Buffer() { return TPixelBuffer{pixels_.data(), width_, height_, width_}; }

// Each primitive builds a rasterizer for the current DC state, then shifts its logical coordinates
// by the origin offset before drawing.
void TImageCanvas::DoFillRect(const TRect& r, const TBrushData& brush) {
    TRasterizer ras(*this);
    TRect d = r;
    d.Offset(ras.Dx(), ras.Dy());
    ras.Fill(d, brush);
}

void TImageCanvas::DoPolyline(const std::vector<TPoint>& points, const TPenData& pen) {
    TRasterizer ras(*this);
    std::vector<TPoint> d(points);
    for (TPoint& p : d) p = TPoint(p.X + ras.Dx(), p.Y + ras.Dy());
    ras.Polyline(d, pen);
}

void TImageCanvas::DoPolygon(const std::vector<TPoint>& points, const TPenData& pen, const TBrushData& brush) {
    TRasterizer ras(*this);
    std::vector<TPoint> d(points);
    for (TPoint& p : d) p = TPoint(p.X + ras.Dx(), p.Y + ras.Dy());
    // Scanline even-odd fill: each row is sampled at y + 0.5. The half-open crossing test counts a
    // shared vertex once and never counts horizontal edges. Spans take pixels whose centre lies in
    // [x0, x1); crossings at 2.0 and 5.0 give ceil(1.5) = 2 and ceil(4.5) = 5, so pixels 2 to 4.
    if (brush.Style != bsClear) {
        // Even-odd fill sampled at pixel centres.
        int top = d[0].Y, bottom = d[0].Y;
        for (const TPoint& p : d) {
            top = std::min(top, p.Y);
            bottom = std::max(bottom, p.Y);
        }
        for (int y = top; y < bottom; ++y) {
            const double cy = y + 0.5;
            std::vector<double> xs;
            for (size_t i = 0; i < d.size(); ++i) {
                const TPoint& a = d[i];
                const TPoint& b = d[(i + 1) % d.size()];
                if ((a.Y <= cy) != (b.Y <= cy)) xs.push_back(a.X + (cy - a.Y) * (b.X - a.X) / double(b.Y - a.Y));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                const int x0 = static_cast<int>(std::ceil(xs[i] - 0.5));
                const int x1 = static_cast<int>(std::ceil(xs[i + 1] - 0.5));
                ras.Fill(TRect(x0, y, x1, y + 1), brush, pen.Mode);
            }
        }
    }
    // Repeating the first point closes the outline; the last point itself is then left out, as in
    // every polyline.
    d.push_back(d.front());
    ras.Polyline(d, pen);
}

void TImageCanvas::DoRectangle(const TRect& r, const TPenData& pen, const TBrushData& brush) {
    TRasterizer ras(*this);
    TRect d = r;
    d.Offset(ras.Dx(), ras.Dy());
    // For example (0, 0, 10, 10) with no pen fills 0..8 in both directions, covering 9 x 9 pixels.
    if (pen.Style == psClear) {
        // Without a pen the filled area is one pixel smaller on the right and bottom.
        ras.Fill(TRect(d.Left, d.Top, d.Right - 1, d.Bottom - 1), brush, pen.Mode);
        return;
    }
    // Width is capped at half the smaller side plus one. For example a 10 x 6 rectangle with width
    // 3 keeps w = 3; its interior fill (L+3, T+3, R-3, B-3) is 4 x 0, so it is empty.
    const int w = std::clamp(std::max(1, pen.Width), 1, std::max(1, std::min(d.Width(), d.Height()) / 2 + 1));
    ras.Fill(TRect(d.Left + w, d.Top + w, d.Right - w, d.Bottom - w), brush, pen.Mode);
    TPenData thin = pen;
    thin.Width = 1;
    // The border is w nested 1-pixel rings, each a closed polyline, so corners are drawn once.
    // Each ring restarts its dash pattern. A ring that collapses to a line is drawn as one
    // segment, end point included, and the loop stops.
    for (int k = 0; k < w; ++k) {
        const int l = d.Left + k, t = d.Top + k, rr = d.Right - 1 - k, b = d.Bottom - 1 - k;
        if (l > rr || t > b) break;
        if (l == rr || t == b) {
            ras.Polyline({TPoint(l, t), TPoint(rr, b)}, thin, true);
            break;
        }
        ras.Polyline({TPoint(l, t), TPoint(rr, t), TPoint(rr, b), TPoint(l, b), TPoint(l, t)}, thin);
    }
}

void TImageCanvas::DoRoundRect(const TRect& r, int w, int h, const TPenData& pen, const TBrushData& brush) {
    TRasterizer ras(*this);
    TRect d = r;
    d.Offset(ras.Dx(), ras.Dy());
    // Corners are quarter ellipses of w x h, the shape spans (Left, Top) .. (Right - 1, Bottom - 1).
    const double rx = std::min(std::abs(w), d.Width()) / 2.0;
    const double ry = std::min(std::abs(h), d.Height()) / 2.0;
    const double l = d.Left + rx - 0.5, rgt = d.Right - 1 - rx + 0.5;
    const double t = d.Top + ry - 0.5, btm = d.Bottom - 1 - ry + 0.5;
    auto inside = [&](int x, int y) {
        if (x < d.Left || x >= d.Right || y < d.Top || y >= d.Bottom) return false;
        if (rx <= 0 || ry <= 0) return true;
        const double cx = x < l ? l : (x > rgt ? rgt : x);
        const double cy = y < t ? t : (y > btm ? btm : y);
        const double ex = (x - cx) / rx, ey = (y - cy) / ry;
        return ex * ex + ey * ey <= 1.0;
    };
    ras.Shape(d, inside, pen, brush);
}

void TImageCanvas::DoEllipse(const TRect& r, const TPenData& pen, const TBrushData& brush) {
    TRasterizer ras(*this);
    TRect d = r;
    d.Offset(ras.Dx(), ras.Dy());
    // The centre lies between the first and last pixel and the radii are half the full size; for
    // example (0, 0, 10, 10) gives centre 4.5 and radius 5.
    const double cx = (d.Left + d.Right - 1) / 2.0;
    const double cy = (d.Top + d.Bottom - 1) / 2.0;
    const double rx = d.Width() / 2.0, ry = d.Height() / 2.0;
    auto inside = [&](int x, int y) {
        if (rx <= 0 || ry <= 0) return false;
        const double ex = (x - cx) / rx, ey = (y - cy) / ry;
        return ex * ex + ey * ey <= 1.0;
    };
    ras.Shape(d, inside, pen, brush);
}

void TImageCanvas::DoExtTextOut(int x, int y, unsigned options, const TRect* rect, std::u16string_view text) {
    TRasterizer ras(*this);
    const TBrushData bk{static_cast<TColor>(dc_.BkColor), bsSolid, nullptr};
    TRect clipRect;
    const bool clipped = (options & ETO_CLIPPED) && rect;
    if (rect) {
        clipRect = *rect;
        clipRect.Offset(ras.Dx(), ras.Dy());
    }
    // ETO_OPAQUE fills the rectangle in the background colour even when the text is empty.
    if ((options & ETO_OPAQUE) && rect) ras.Fill(clipRect, bk);
    if (text.empty()) return;
    const int start = x + ras.Dx();
    const int dy = y + ras.Dy();
    // Only what can show is measured and drawn: the text between the left and right edges of the
    // visible area.
    int shownLeft = 0x7FFFFFFF;
    int shownRight = 0;
    for (const TRect& k : ras.Clip()) {
        const TRect c = clipped ? k.Intersect(clipRect) : k;
        if (c.IsEmpty()) continue;
        shownLeft = std::min(shownLeft, c.Left);
        shownRight = std::max(shownRight, c.Right);
    }
    if (shownRight <= shownLeft) return;  // nothing shows
    // dx starts at the text's device x and is passed to SkipHidden. After that call it is where
    // the remaining text is drawn, and it gives the width left for VisiblePrefix.
    int dx = start;
    text = TextEngine().SkipHidden(dc_.Font, text, dx, shownLeft);
    text = TextEngine().VisiblePrefix(dc_.Font, text, shownRight - dx);
    const TSize size = TextEngine().TextExtent(dc_.Font, text);
    if (dc_.BkMode == OPAQUE) {
        // The OPAQUE cell runs from the original start to the end of the measured text, so it also
        // covers any text skipped before dx.
        TRect cell(start, dy, dx + size.cx, dy + size.cy);
        if (clipped) cell = cell.Intersect(clipRect);
        ras.Fill(cell, bk);
    }
    TPixelBuffer buffer = Buffer();
    // Drawn once per visible clip rectangle, and each pass is limited to that rectangle.
    for (const TRect& k : ras.Clip()) {
        const TRect c = clipped ? k.Intersect(clipRect) : k;
        if (!c.IsEmpty()) TextEngine().DrawLine(buffer, dc_.Font, dx, dy, text, dc_.TextColor, c);
    }
}

void TImageCanvas::DoBitBlt(const TRect& dest, TCanvas* source, int sx, int sy, unsigned rop) {
    TRasterizer ras(*this);
    TRect d = dest;
    d.Offset(ras.Dx(), ras.Dy());
    // Source coordinates go through the source's own origins. Image sources are read directly;
    // other canvases are read through ReadPixel.
    const TPoint s = source ? source->LogicalToDevice(TPoint(sx, sy)) : TPoint();
    auto* img = dynamic_cast<TImageCanvas*>(source);
    // Reads the source first when it is this canvas, so overlapping copies work.
    std::vector<std::uint32_t> copy;
    // A copy from this canvas onto itself reads from a snapshot, so overlapping areas copy their
    // old pixels.
    if (img == this) copy = pixels_;
    auto read = [&](int x, int y, std::uint32_t& out) {
        const int px = x - d.Left + s.X, py = y - d.Top + s.Y;
        if (img) {
            if (px < 0 || py < 0 || px >= img->width_ || py >= img->height_) return false;
            out = img == this ? copy[static_cast<size_t>(py) * width_ + px] : img->RawPixel(px, py);
            return true;
        }
        COLORREF c = 0;
        if (!source || !source->ReadPixel(px, py, c)) return false;
        out = ToPixel(c);
        return true;
    };
    ras.ForEach(d, [&](int x, int y, std::uint32_t& dst) {
        std::uint32_t src = 0;
        switch (rop) {
        // These three ops never read the source, so they also work without one.
        case BLACKNESS: dst = 0xFF000000u; return;
        case WHITENESS: dst = 0xFFFFFFFFu; return;
        case DSTINVERT: dst ^= 0x00FFFFFFu; return;
        default: break;
        }
        // Destination pixels whose source pixel is missing or outside the source keep their value.
        // Unknown ops act as SRCCOPY.
        if (!read(x, y, src)) return;
        src |= 0xFF000000u;
        switch (rop) {
        case SRCCOPY: dst = src; break;
        case SRCPAINT: dst |= src; break;
        case SRCAND: dst &= src; break;
        case SRCINVERT: dst = 0xFF000000u | ((dst ^ src) & 0xFFFFFFu); break;
        case NOTSRCCOPY: dst = 0xFF000000u | (~src & 0xFFFFFFu); break;
        default: dst = src; break;
        }
    });
}

void TImageCanvas::DoDrawBitmap(int x, int y, TBitmap* bitmap, TColor transparentColor, bool grayed) {
    TRasterizer ras(*this);
    const TImageCanvas& src = *bitmap->Canvas;
    const int dx = x + ras.Dx();
    const int dy = y + ras.Dy();
    // clNone and clDefault mean no colour key. Pixels with alpha 128 or more are drawn opaque,
    // unless their colour matches the key.
    const bool keyed = transparentColor != clNone && transparentColor != clDefault;
    const std::uint32_t key = keyed ? (ToPixel(ColorToColorRef(transparentColor)) & 0xFFFFFFu) : 0;
    const TRect area(dx, dy, dx + src.width_, dy + src.height_);
    if (!grayed) {
        ras.ForEach(area, [&](int px, int py, std::uint32_t& d) {
            const std::uint32_t p = src.RawPixel(px - dx, py - dy);
            if ((p >> 24) >= 128 && (!keyed || (p & 0xFFFFFFu) != key)) d = p | 0xFF000000u;
        });
        return;
    }
    // The disabled look: the image's ink as a highlight shifted by one pixel, then as a shadow.
    auto ink = [&](int sx, int sy) { return IsInkPixel(bitmap, sx, sy, transparentColor); };
    const std::uint32_t hi = ToPixel(ColorToColorRef(clBtnHighlight));
    const std::uint32_t lo = ToPixel(ColorToColorRef(clBtnShadow));
    // The highlight goes one pixel right and down. The shadow follows at the image's own place, so
    // it covers the highlight where they overlap and leaves an embossed edge.
    ras.ForEach(TRect(dx + 1, dy + 1, area.Right + 1, area.Bottom + 1), [&](int px, int py, std::uint32_t& d) {
        if (ink(px - dx - 1, py - dy - 1)) d = hi;
    });
    ras.ForEach(area, [&](int px, int py, std::uint32_t& d) {
        if (ink(px - dx, py - dy)) d = lo;
    });
}

// Goes through Plot, so the origin, clipping and surface bounds apply; the colour is copied,
// whatever the pen mode.
void TImageCanvas::DoSetPixel(int x, int y, COLORREF c) {
    TRasterizer ras(*this);
    ras.Plot(x + ras.Dx(), y + ras.Dy(), ToPixel(c), pmCopy);
}
