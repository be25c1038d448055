// TCanvas: state handling and the operations built on the primitives of an implementation.
#include "platform/graphics/canvas.h"

#include <algorithm>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/image_canvas.h"

namespace {

// Classifies a clip by the region constants: no clip at all counts as one simple region (the whole
// surface), an empty clip as a null region, one rectangle as simple and more as complex.
int RegionKind(const std::optional<TRegion>& r) {
    if (!r) return SIMPLEREGION;
    if (r->IsEmpty()) return NULLREGION;
    return r->Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

TCanvas::TCanvas()
    : pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()), font_(std::make_unique<TFont>()),
      Pen(pen_.get()), Brush(brush_.get()), Font(font_.get()) {
    // Changing a tool only marks it dirty; the copy in dc_ is refreshed lazily by the Realize
    // calls just before drawing.
    Pen->OnChange = [this](TObject*) { penDirty_ = true; };
    Brush->OnChange = [this](TObject*) { brushDirty_ = true; };
    Font->OnChange = [this](TObject*) { fontDirty_ = true; };
    // These calls copy the tools into dc_ only if the dirty flags start set.
    RealizePen();
    RealizeBrush();
    RealizeFont();
}

TCanvas::~TCanvas() = default;

std::shared_ptr<TTextEngine> TCanvas::GetTextEngine() const {
    // The default engine is fetched on first use and then cached.
    if (!engine_) engine_ = DefaultTextEngine();
    return engine_;
}

void TCanvas::SetTextEngine(std::shared_ptr<TTextEngine> engine) {
    // A null engine is ignored, keeping the current one.
    if (engine) engine_ = std::move(engine);
}

void TCanvas::RealizePen() {
    if (!penDirty_) return;
    dc_.Pen = Pen->Data();
    // Clearing the object marks that dc_ holds the canvas's own pen rather than one chosen through
    // SelectPen; the brush and font do the same.
    dc_.PenObject = nullptr;
    penDirty_ = false;
}

void TCanvas::RealizeBrush() {
    if (!brushDirty_) return;
    dc_.Brush = Brush->Data();
    dc_.BrushObject = nullptr;
    // A solid brush also sets an opaque background of its own colour; other styles make the
    // background transparent, so hatch gaps stay unfilled. The complement used then turns a colour
    // ref of 0x00FF8000 into 0x00007FFF.
    const COLORREF c = ColorToColorRef(Brush->Color);
    if (Brush->Style == bsSolid) {
        dc_.BkColor = c;
        dc_.BkMode = OPAQUE;
    } else {
        dc_.BkColor = ~c & 0x00FFFFFFu;  // nothing uses it while transparent
        dc_.BkMode = TRANSPARENT;
    }
    brushDirty_ = false;
}

void TCanvas::RealizeFont() {
    if (!fontDirty_) return;
    dc_.Font = Font->Data();
    dc_.FontObject = nullptr;
    dc_.TextColor = ColorToColorRef(Font->Color);
    fontDirty_ = false;
}

void TCanvas::RealizeAll() {
    RealizePen();
    RealizeBrush();
    RealizeFont();
}

void TCanvas::InvalidateObjects() {
    penDirty_ = true;
    brushDirty_ = true;
    fontDirty_ = true;
}

void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

// ---- framework level ------------------------------------------------------------------

TPoint TCanvas::GetPenPos() const {
    // After TextOut the pen position sits at the end of the text, worked out lazily from the text
    // and font remembered then: text at x = 10 with a width of 42 reports 52.
    if (!penAfterText_) return dc_.PenPos;
    return TPoint(dc_.PenPos.X + TextEngine().TextExtent(penFont_, penText_).cx, dc_.PenPos.Y);
}

void TCanvas::SetPenPos(const TPoint& p) {
    penAfterText_ = false;
    dc_.PenPos = p;
}

// Turns the lazy after-text position into a stored point, so later drawing and SaveDC see a plain
// position.
void TCanvas::SettlePenPos() {
    if (!penAfterText_) return;
    dc_.PenPos = GetPenPos();
    penAfterText_ = false;
    penText_.clear();
}

void TCanvas::MoveTo(int x, int y) { SetPenPos(TPoint(x, y)); }

void TCanvas::LineTo(int x, int y) {
    // Settling first makes a line drawn after TextOut start at the text's end, not its start.
    SettlePenPos();
    RealizePen();
    DoPolyline({dc_.PenPos, TPoint(x, y)}, dc_.Pen);
    dc_.PenPos = TPoint(x, y);
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    // Fewer than two points draw nothing and fire no OnChange; Polygon does the same.
    if (points.size() < 2) return;
    RealizePen();
    DoPolyline(points, dc_.Pen);
    Changed();
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    if (points.size() < 2) return;
    RealizePen();
    RealizeBrush();
    DoPolygon(points, dc_.Pen, dc_.Brush);
    Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    RealizePen();
    RealizeBrush();
    // Corners are ordered first, so Rectangle(10,10,0,0) draws the same as Rectangle(0,0,10,10);
    // RoundRect and Ellipse do the same.
    DoRectangle(TRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)), dc_.Pen, dc_.Brush);
    Changed();
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int w, int h) {
    RealizePen();
    RealizeBrush();
    DoRoundRect(TRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)), w, h, dc_.Pen,
                dc_.Brush);
    Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    RealizePen();
    RealizeBrush();
    DoEllipse(TRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)), dc_.Pen, dc_.Brush);
    Changed();
}

void TCanvas::FillRect(const TRect& r) {
    RealizeBrush();
    // The brush is realized before the check because the test reads dc_.Brush, not the Brush
    // property.
    if (dc_.Brush.Style == bsClear || r.IsEmpty()) return;
    DoFillRect(r, dc_.Brush);
    Changed();
}

void TCanvas::FrameRect(const TRect& r) {
    RealizeBrush();
    if (r.IsEmpty()) return;
    const TBrushData b = dc_.Brush;
    // Four one-pixel fills: the full top and bottom rows, then the side columns between them, so
    // each corner is painted once. For a rectangle 5 high the sides cover rows Top+1 to Top+3.
    DoFillRect(TRect(r.Left, r.Top, r.Right, r.Top + 1), b);
    DoFillRect(TRect(r.Left, r.Bottom - 1, r.Right, r.Bottom), b);
    DoFillRect(TRect(r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1), b);
    DoFillRect(TRect(r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1), b);
    Changed();
}

void TCanvas::TextOut(int x, int y, const UnicodeString& text) {
    RealizeFont();
    RealizeBrush();
    // No clip rectangle is passed; the pen position is kept at x,y with penAfterText_ set, so
    // GetPenPos adds the text width later.
    DoExtTextOut(x, y, 0, nullptr, text);
    dc_.PenPos = TPoint(x, y);
    penText_ = text;
    penFont_ = dc_.Font;
    penAfterText_ = true;
    Changed();
}

void TCanvas::TextRect(const TRect& r, int x, int y, const UnicodeString& text) {
    RealizeFont();
    RealizeBrush();
    unsigned options = ETO_CLIPPED;
    // A brush that is not clear also fills the rectangle behind the text.
    if (dc_.Brush.Style != bsClear) options |= ETO_OPAQUE;
    DoExtTextOut(x, y, options, &r, text);
    Changed();
}

int TCanvas::TextWidth(const UnicodeString& text) { return TextExtent(text).cx; }
int TCanvas::TextHeight(const UnicodeString& text) { return TextExtent(text).cy; }

TSize TCanvas::TextExtent(const UnicodeString& text) {
    RealizeFont();
    return TextEngine().TextExtent(dc_.Font, text);
}

void TCanvas::Draw(int x, int y, TBitmap* bitmap) {
    if (!bitmap || bitmap->Empty()) return;
    DoDrawBitmap(x, y, bitmap, bitmap->EffectiveTransparentColor(), false);
    Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect) {
    if (!source) return;
    // The smaller of the two sizes is copied with no stretching: a 100 x 50 destination from a 40
    // x 80 source copies 40 x 50.
    const int w = std::min(dest.Width(), sourceRect.Width());
    const int h = std::min(dest.Height(), sourceRect.Height());
    BitBlt(dest.Left, dest.Top, w, h, source, sourceRect.Left, sourceRect.Top, SRCCOPY);
}

TColor TCanvas::GetPixel(int x, int y) {
    // The point goes through the window and viewport origins before the read; this class's own
    // ReadPixel reads nothing, so through it the result is -1.
    const TPoint d = LogicalToDevice(TPoint(x, y));
    COLORREF c = 0;
    if (!ReadPixel(d.X, d.Y, c)) return -1;
    return static_cast<TColor>(c);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    DoSetPixel(x, y, ColorToColorRef(color));
    Changed();
}

TRect TCanvas::ClipRect() {
    // The device clip bounds, limited to the surface, are mapped back to logical coordinates: with
    // window origin (0,0) and viewport origin (5,5), a full 100 x 100 surface reports
    // (-5,-5,95,95).
    TRect box = dc_.Clip ? dc_.Clip->Bounds().Intersect(TRect(0, 0, Width(), Height())) : TRect(0, 0, Width(), Height());
    box.Offset(dc_.WindowOrg.X - dc_.ViewportOrg.X, dc_.WindowOrg.Y - dc_.ViewportOrg.Y);
    return box;
}

bool TCanvas::ReadPixel(int, int, COLORREF&) const { return false; }

// ---- device-context level ---------------------------------------------------------------

COLORREF TCanvas::SetTextColor(COLORREF c) {
    RealizeAll();
    // Each device-context setter realizes pending tool changes first, so a later realize cannot
    // overwrite the value set here (RealizeBrush rewrites the background colour and mode); only
    // the low 24 bits are kept.
    return std::exchange(dc_.TextColor, c & 0x00FFFFFFu);
}

COLORREF TCanvas::SetBkColor(COLORREF c) {
    RealizeAll();
    return std::exchange(dc_.BkColor, c & 0x00FFFFFFu);
}

int TCanvas::SetBkMode(int mode) {
    RealizeAll();
    // An unknown mode returns 0 and changes nothing.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return std::exchange(dc_.BkMode, mode);
}

TPenData TCanvas::SelectPen(const TPenData& pen, const void* object) {
    RealizeAll();
    // The previous pen data is returned so the caller can select it back; the object pointer
    // records which selected object dc_ now holds.
    dc_.PenObject = object;
    return std::exchange(dc_.Pen, pen);
}

TBrushData TCanvas::SelectBrush(const TBrushData& brush, const void* object) {
    RealizeAll();
    dc_.BrushObject = object;
    return std::exchange(dc_.Brush, brush);
}

TFontData TCanvas::SelectFont(const TFontData& font, const void* object) {
    RealizeAll();
    dc_.FontObject = object;
    return std::exchange(dc_.Font, font);
}

TPenMode TCanvas::SetROP2(TPenMode mode) {
    RealizeAll();
    return std::exchange(dc_.Pen.Mode, mode);
}

void TCanvas::ExtTextOut(int x, int y, unsigned options, const TRect* rect, std::u16string_view text) {
    RealizeAll();
    DoExtTextOut(x, y, options, rect, text);
    Changed();
}

int TCanvas::DrawText(std::u16string_view text, TRect& rect, unsigned format) {
    RealizeAll();
    // Drawn lines need no more than reaches the right edge of what shows.
    long long shownRight = ClipRect().Right;
    if (!(format & DT_NOCLIP)) shownRight = std::min<long long>(shownRight, rect.Right);
    // The width handed to layout is clamped to -1 up to INT_MAX. Example: a clip right edge of
    // 300, a rect from x 20 to 200 and no DT_NOCLIP give 200 - 20 = 180.
    const int shownWidth = static_cast<int>(std::clamp<long long>(shownRight - rect.Left, -1, 0x7FFFFFFF));
    const TTextLayout layout = LayoutText(TextEngine(), dc_.Font, text, rect, format, shownWidth);
    // DT_CALCRECT only measures: rect becomes the layout bounds, nothing is drawn and no OnChange
    // fires.
    if (format & DT_CALCRECT) {
        rect = layout.Bounds;
        return layout.TextHeight;
    }
    const TTextMetric tm = TextEngine().GetTextMetrics(dc_.Font);
    // The line height comes from the spacing of the first two lines, or from the font height when
    // there is one line.
    const int lineHeight = layout.Lines.size() > 1 ? layout.Lines[1].Y - layout.Lines[0].Y : tm.tmHeight;
    const bool clip = !(format & DT_NOCLIP);
    for (size_t i = 0; i < layout.Lines.size(); ++i) {
        const TTextLine& line = layout.Lines[i];
        const int y = rect.Top + line.Y;
        // An edit control shows no partly visible last line (the first line always shows).
        if ((format & DT_EDITCONTROL) && i > 0 && y + lineHeight > rect.Bottom) break;
        const int x = rect.Left + line.X;
        DoExtTextOut(x, y, clip ? ETO_CLIPPED : 0, clip ? &rect : nullptr, line.Text);
        // A prefix position marks the character to underline: a one-pixel bar one pixel below the
        // ascent, as wide as that character, drawn in the text colour and clipped like the text.
        if (line.PrefixPos >= 0 && line.PrefixPos < static_cast<int>(line.Text.size())) {
            const std::u16string_view t(line.Text);
            const int px = x + TextEngine().TextExtent(dc_.Font, t.substr(0, static_cast<size_t>(line.PrefixPos))).cx;
            const int pw = TextEngine().TextExtent(dc_.Font, t.substr(static_cast<size_t>(line.PrefixPos), 1)).cx;
            TRect u(px, y + tm.tmAscent + 1, px + pw, y + tm.tmAscent + 2);
            if (clip) u = u.Intersect(rect);
            if (!u.IsEmpty()) DoFillRect(u, TBrushData{static_cast<TColor>(dc_.TextColor), bsSolid, nullptr});
        }
    }
    Changed();
    // Drawing returns the layout's Height, while measuring returns its TextHeight.
    return layout.Height;
}

TSize TCanvas::GetTextExtentPoint(std::u16string_view text) {
    RealizeAll();
    return TextEngine().TextExtent(dc_.Font, text); }

TTextMetric TCanvas::GetTextMetrics() {
    RealizeAll();
    return TextEngine().GetTextMetrics(dc_.Font);
}

void TCanvas::FillRectWith(const TRect& r, const TBrushData& brush) {
    // Uses the given brush directly, bypassing dc_ and the Brush property.
    if (r.IsEmpty() || brush.Style == bsClear) return;
    DoFillRect(r, brush);
    Changed();
}

void TCanvas::PatBlt(int x, int y, int w, int h, unsigned rop) {
    TRect r(x, y, x + w, y + h);
    // Negative sizes extend left or up: PatBlt(10,10,-4,3) covers x from 6 to 10 and y from 10 to
    // 13.
    if (w < 0) std::swap(r.Left, r.Right);
    if (h < 0) std::swap(r.Top, r.Bottom);
    if (rop == PATCOPY) {
        RealizeAll();
        if (dc_.Brush.Style != bsClear) DoFillRect(r, dc_.Brush);
    } else {
        // Other raster operations go to DoBitBlt with no source.
        DoBitBlt(r, nullptr, 0, 0, rop);
    }
    Changed();
}

bool TCanvas::BitBlt(int x, int y, int w, int h, TCanvas* source, int sx, int sy, unsigned rop) {
    RealizeAll();
    // An empty area reports success with nothing drawn; operations that read only the pattern or
    // the destination may pass a null source, and the rest fail without one.
    if (w <= 0 || h <= 0) return true;
    const bool needsSource = rop != PATCOPY && rop != BLACKNESS && rop != WHITENESS && rop != DSTINVERT;
    if (needsSource && !source) return false;
    if (rop == PATCOPY) {
        // PatBlt fires OnChange itself, so returning here avoids a second Changed.
        PatBlt(x, y, w, h, rop);
        return true;
    }
    DoBitBlt(TRect(x, y, x + w, y + h), source, sx, sy, rop);
    Changed();
    return true;
}

void TCanvas::DrawGrayed(int x, int y, TBitmap* bitmap, TColor transparentColor) {
    if (!bitmap || bitmap->Empty()) return;
    DoDrawBitmap(x, y, bitmap, transparentColor, true);
    Changed();
}

void TCanvas::DrawMono(int x, int y, TBitmap* bitmap, COLORREF color, TColor transparentColor) {
    if (!bitmap || bitmap->Empty()) return;
    const TBrushData ink{static_cast<TColor>(color & 0x00FFFFFFu), bsSolid, nullptr};
    for (int by = 0; by < bitmap->GetHeight(); ++by) {
        for (int bx = 0; bx < bitmap->GetWidth(); ++bx) {
            // Runs of ink pixels become one fill each.
            if (!IsInkPixel(bitmap, bx, by, transparentColor)) continue;
            int end = bx + 1;
            while (end < bitmap->GetWidth() && IsInkPixel(bitmap, end, by, transparentColor)) ++end;
            // A run of ink pixels from 3 to 7 becomes one fill 5 wide; bx then jumps to end, which
            // is either past the row or not ink, so skipping it loses nothing.
            DoFillRect(TRect(x + bx, y + by, x + end, y + by + 1), ink);
            bx = end;
        }
    }
    Changed();
}

void TCanvas::DrawTransparent(int x, int y, TBitmap* bitmap, TColor transparentColor) {
    if (!bitmap || bitmap->Empty()) return;
    DoDrawBitmap(x, y, bitmap, transparentColor, false);
    Changed();
}

int TCanvas::SaveDC() {
    RealizeAll();
    SettlePenPos();
    // Settling first stores the text-end pen position as a plain point, since restoring clears the
    // lazy state.
    saved_.push_back(dc_);
    // The returned level is the new depth, starting at 1.
    return static_cast<int>(saved_.size());
}

bool TCanvas::RestoreDC(int level) {
    const int count = static_cast<int>(saved_.size());
    // Negative levels count back from the latest: with three saves, -1 restores level 3 and -3
    // level 1. Restoring drops that level and every level above it; a level out of range returns
    // false and keeps the state.
    const int target = level < 0 ? count + level + 1 : level;
    if (target < 1 || target > count) return false;
    penAfterText_ = false;
    dc_ = saved_[static_cast<size_t>(target - 1)];
    saved_.resize(static_cast<size_t>(target - 1));
    return true;
}

int TCanvas::IntersectClipRect(const TRect& r) {
    const TRect d = LogicalToDevice(r);
    // With no clip yet, the first rectangle (in device coordinates) becomes the clip, and an empty
    // one makes an empty region.
    if (!dc_.Clip) dc_.Clip = TRegion(d.IsEmpty() ? TRect() : d);
    else dc_.Clip->Intersect(d);
    return RegionKind(dc_.Clip);
}

int TCanvas::ExcludeClipRect(const TRect& r) {
    // Excluding with no clip starts from the whole surface.
    if (!dc_.Clip) dc_.Clip = TRegion(TRect(0, 0, Width(), Height()));
    dc_.Clip->Subtract(LogicalToDevice(r));
    return RegionKind(dc_.Clip);
}

void TCanvas::SelectClipRegion(const TRegion* region) {
    // A null region removes the clip; a given region is copied as it stands, without mapping
    // through the origins, unlike IntersectClipRect.
    if (region) dc_.Clip = *region;
    else dc_.Clip.reset();
}

TPoint TCanvas::SetWindowOrg(const TPoint& p) { return std::exchange(dc_.WindowOrg, p); }
TPoint TCanvas::SetViewportOrg(const TPoint& p) { return std::exchange(dc_.ViewportOrg, p); }

TPoint TCanvas::OffsetViewportOrg(int dx, int dy) {
    const TPoint old = dc_.ViewportOrg;
    dc_.ViewportOrg = TPoint(old.X + dx, old.Y + dy);
    return old;
}

TPoint TCanvas::LogicalToDevice(const TPoint& p) const {
    // Device = logical - window origin + viewport origin: with window origin (10,0) and viewport
    // origin (0,5), (12,3) maps to (2,8).
    return TPoint(p.X - dc_.WindowOrg.X + dc_.ViewportOrg.X, p.Y - dc_.WindowOrg.Y + dc_.ViewportOrg.Y);
}

TRect TCanvas::LogicalToDevice(const TRect& r) const {
    return TRect(LogicalToDevice(r.TopLeft()), LogicalToDevice(r.BottomRight()));
}

// ---- helpers ------------------------------------------------------------------------------

void Frame3D(TCanvas* canvas, TRect& rect, TColor TopColor, TColor BottomColor, int Width) {
    // The right and bottom edges are first pulled in by one; each pass draws the top-left lines in
    // TopColor and the bottom-right ones in BottomColor, then insets by 1. On return rect is the
    // area inside the frame: (0,0,10,10) with Width 2 becomes (2,2,8,8). The pen keeps Width 1 and
    // BottomColor afterwards.
    canvas->Pen->Width = 1;
    --rect.Bottom;
    --rect.Right;
    while (Width-- > 0) {
        canvas->Pen->Color = TopColor;
        canvas->Polyline({TPoint(rect.Left, rect.Bottom), TPoint(rect.Left, rect.Top), TPoint(rect.Right, rect.Top)});
        canvas->Pen->Color = BottomColor;
        canvas->Polyline({TPoint(rect.Right, rect.Top), TPoint(rect.Right, rect.Bottom), TPoint(rect.Left - 1, rect.Bottom)});
        rect.Inflate(-1, -1);
    }
    ++rect.Bottom;
    ++rect.Right;
}

bool IsInkPixel(const TBitmap* bitmap, int x, int y, TColor transparentColor) {
    if (!bitmap || x < 0 || y < 0 || x >= bitmap->GetWidth() || y >= bitmap->GetHeight()) return false;
    const std::uint32_t p = bitmap->Canvas->RawPixel(x, y);
    // A pixel with alpha below 128 is never ink and an exact match of the key colour is skipped;
    // the rest are ink when their weighted brightness is under 192: 0xFF808080 gives 128 and is
    // ink, while white gives 255 and is not.
    if ((p >> 24) < 128) return false;
    if (transparentColor != clNone && transparentColor != clDefault) {
        const COLORREF key = ColorToColorRef(transparentColor);
        const std::uint32_t keyPixel = (static_cast<std::uint32_t>(GetRValue(key)) << 16) | (GetGValue(key) << 8) | GetBValue(key);
        if ((p & 0xFFFFFFu) == keyPixel) return false;
    }
    const int lum = (299 * ((p >> 16) & 0xFF) + 587 * ((p >> 8) & 0xFF) + 114 * (p & 0xFF)) / 1000;
    return lum < 192;
}

// Returns the memory-backed implementation behind the TCanvas interface.
std::unique_ptr<TCanvas> CreateImageCanvas(int width, int height) { return std::make_unique<TImageCanvas>(width, height); }
