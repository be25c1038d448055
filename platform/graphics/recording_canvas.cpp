/*
 * Records drawing instead of performing it. Each Do primitive calls Add, which appends a record
 * stamped from dc_ with the font, the text and background colours, the background mode and the
 * origin offset. The Do method then fills in the primitive's own geometry, pen, brush, text or
 * flags. Log turns the records into text through ToString, which formats each operation with the
 * helpers in the anonymous namespace. Records stay until Clear.
 */
#include "platform/graphics/recording_canvas.h"

#include <cstdio>

#include "platform/graphics/bitmap.h"

namespace {

// Writes the red, green and blue bytes as #RRGGBB; red 255, green 128, blue 0 gives #FF8000.
std::string Hex(COLORREF c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

std::string RectText(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
}

std::string BrushText(const TBrushData& b) {
    // Clear takes priority over a pattern bitmap, and a pattern takes priority over the colour. A
    // non-solid style adds its enum number after /hatch.
    if (b.Style == bsClear) return "brush=clear";
    if (b.Bitmap) return "brush=pattern";
    std::string s = "brush=" + Hex(ColorToColorRef(b.Color));
    if (b.Style != bsSolid) s += "/hatch" + std::to_string(static_cast<int>(b.Style));
    return s;
}

std::string PenText(const TPenData& p) {
    if (p.Style == psClear) return "pen=clear";
    // Width appears only when it is not 1. psInsideFrame prints like solid, psDot prints as /dot,
    // and other styles print by number, so psDash gives /style1. pmXor prints as /xor, and other
    // modes except pmCopy print by number, so pmNot gives /mode3.
    std::string s = "pen=" + Hex(ColorToColorRef(p.Color));
    if (p.Width != 1) s += "/w" + std::to_string(p.Width);
    if (p.Style == psDot) s += "/dot";
    else if (p.Style != psSolid && p.Style != psInsideFrame) s += "/style" + std::to_string(static_cast<int>(p.Style));
    if (p.Mode == pmXor) s += "/xor";
    else if (p.Mode != pmCopy) s += "/mode" + std::to_string(static_cast<int>(p.Mode));
    return s;
}

} // namespace

std::string TCanvasRecord::ToString() const {
    std::string s = Op;
    if (Op == "Polyline" || Op == "Polygon") {
        for (size_t i = 0; i < Points.size(); ++i) s += (i ? " " : " ") + std::to_string(Points[i].X) + "," + std::to_string(Points[i].Y);
        s += " " + PenText(Pen);
        if (Op == "Polygon") s += " " + BrushText(Brush);
    } else if (Op == "TextOut") {
        // Points.at(0) throws if a record has no point; every record made by DoExtTextOut has one.
        s += " " + std::to_string(Points.at(0).X) + "," + std::to_string(Points.at(0).Y) + " \"" + Utf16ToUtf8(Text) +
             "\" color=" + Hex(TextColor);
        if (BkMode == OPAQUE) s += " bk=" + Hex(BkColor);
        // Both flags read the same Rect, so an opaque, clipped call prints it twice.
        if (Flags & ETO_OPAQUE) s += " opaque=" + RectText(Rect);
        if (Flags & ETO_CLIPPED) s += " clip=" + RectText(Rect);
    } else if (Op == "FillRect") {
        s += " " + RectText(Rect) + " " + BrushText(Brush);
    } else if (Op == "BitBlt") {
        char buf[32];
        // The raster operation prints as eight hex digits.
        std::snprintf(buf, sizeof buf, " rop=%08X", Flags);
        s += " " + RectText(Rect) + " from " + std::to_string(Points.at(0).X) + "," + std::to_string(Points.at(0).Y) + buf;
    } else if (Op == "DrawBitmap") {
        s += " " + RectText(Rect) + (Flags & 1 ? " grayed" : "");
    } else if (Op == "SetPixel") {
        s += " " + std::to_string(Points.at(0).X) + "," + std::to_string(Points.at(0).Y) + " " + Hex(TextColor);
    } else {
        // Rectangle, RoundRect and Ellipse share this branch, so the RoundRect corner size kept in
        // Points is not printed.
        s += " " + RectText(Rect) + " " + PenText(Pen) + " " + BrushText(Brush);
    }
    // A viewport origin of (10,5) with a window origin of (2,0) prints offset=8,5. A zero offset
    // is left out.
    if (Offset.X != 0 || Offset.Y != 0) s += " offset=" + std::to_string(Offset.X) + "," + std::to_string(Offset.Y);
    return s;
}

TRecordingCanvas::TRecordingCanvas(int width, int height) : width_(width), height_(height) {}

std::vector<std::string> TRecordingCanvas::Log() const {
    std::vector<std::string> out;
    out.reserve(records_.size());
    for (const TCanvasRecord& r : records_) out.push_back(r.ToString());
    return out;
}

// The returned reference points into records_ and is valid only until the next Add, so each Do
// method fills it in at once.
TCanvasRecord& TRecordingCanvas::Add(const char* op) {
    TCanvasRecord r;
    r.Op = op;
    r.Font = dc_.Font;
    r.TextColor = dc_.TextColor;
    r.BkColor = dc_.BkColor;
    r.BkMode = dc_.BkMode;
    r.Offset = TPoint(dc_.ViewportOrg.X - dc_.WindowOrg.X, dc_.ViewportOrg.Y - dc_.WindowOrg.Y);
    records_.push_back(std::move(r));
    return records_.back();
}

void TRecordingCanvas::DoFillRect(const TRect& r, const TBrushData& brush) {
    TCanvasRecord& rec = Add("FillRect");
    rec.Rect = r;
    rec.Brush = brush;
}

void TRecordingCanvas::DoPolyline(const std::vector<TPoint>& points, const TPenData& pen) {
    TCanvasRecord& rec = Add("Polyline");
    rec.Points = points;
    rec.Pen = pen;
}

void TRecordingCanvas::DoPolygon(const std::vector<TPoint>& points, const TPenData& pen, const TBrushData& brush) {
    TCanvasRecord& rec = Add("Polygon");
    rec.Points = points;
    rec.Pen = pen;
    rec.Brush = brush;
}

void TRecordingCanvas::DoRectangle(const TRect& r, const TPenData& pen, const TBrushData& brush) {
    TCanvasRecord& rec = Add("Rectangle");
    rec.Rect = r;
    rec.Pen = pen;
    rec.Brush = brush;
}

void TRecordingCanvas::DoRoundRect(const TRect& r, int w, int h, const TPenData& pen, const TBrushData& brush) {
    TCanvasRecord& rec = Add("RoundRect");
    rec.Rect = r;
    rec.Points = {TPoint(w, h)};
    rec.Pen = pen;
    rec.Brush = brush;
}

void TRecordingCanvas::DoEllipse(const TRect& r, const TPenData& pen, const TBrushData& brush) {
    TCanvasRecord& rec = Add("Ellipse");
    rec.Rect = r;
    rec.Pen = pen;
    rec.Brush = brush;
}

void TRecordingCanvas::DoExtTextOut(int x, int y, unsigned options, const TRect* rect, std::u16string_view text) {
    TCanvasRecord& rec = Add("TextOut");
    rec.Points = {TPoint(x, y)};
    rec.Text = UnicodeString(text);
    // Options are kept only when a rectangle is given, so ToString shows opaque= or clip= only in
    // that case.
    rec.Flags = rect ? options : 0;
    if (rect) rec.Rect = *rect;
}

// Only the source point and raster operation are recorded, not the source canvas.
void TRecordingCanvas::DoBitBlt(const TRect& dest, TCanvas*, int sx, int sy, unsigned rop) {
    TCanvasRecord& rec = Add("BitBlt");
    rec.Rect = dest;
    rec.Points = {TPoint(sx, sy)};
    rec.Flags = rop;
}

void TRecordingCanvas::DoDrawBitmap(int x, int y, TBitmap* bitmap, TColor, bool grayed) {
    TCanvasRecord& rec = Add("DrawBitmap");
    // The bitmap is dereferenced for its size, so it must not be null. The transparent colour is
    // not recorded.
    rec.Rect = TRect(x, y, x + bitmap->GetWidth(), y + bitmap->GetHeight());
    rec.Flags = grayed ? 1 : 0;
}

void TRecordingCanvas::DoSetPixel(int x, int y, COLORREF c) {
    TCanvasRecord& rec = Add("SetPixel");
    rec.Points = {TPoint(x, y)};
    // The pixel colour goes into TextColor, replacing the text colour that Add copied.
    rec.TextColor = c;
}
