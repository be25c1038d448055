#pragma once
// TRecordingCanvas: a canvas that draws nothing and logs every primitive with its resolved state,
// so drawing code can be tested independently of fonts and pixels. Text is measured by the
// canvas's text engine (set a TFixedTextEngine for exact layouts); DrawText logs one TextOut
// record per laid-out line.
#include <string>
#include <vector>

#include "platform/graphics/canvas.h"

struct TCanvasRecord {
    std::string Op;            // "FillRect", "Polyline", "Polygon", "Rectangle", "RoundRect", "Ellipse",
                               // "TextOut", "BitBlt", "DrawBitmap", "SetPixel"
    TRect Rect;                // logical rectangle (text: the ExtTextOut rectangle when given)
    std::vector<TPoint> Points;  // logical points (Polyline, Polygon; TextOut: its x, y)
    UnicodeString Text;
    TPenData Pen;
    TBrushData Brush;
    TFontData Font;
    COLORREF TextColor = 0;
    COLORREF BkColor = 0;
    int BkMode = 0;
    unsigned Flags = 0;        // ETO_* of a text record, raster operation of BitBlt, 1 = grayed bitmap
    TPoint Offset;             // ViewportOrg - WindowOrg at the time
    // One readable line, e.g. "FillRect 0,0,10,10 brush=#FF0000" or "TextOut 2,3 \"Abc\" color=#000000".
    std::string ToString() const;
};

class TRecordingCanvas : public TCanvas {
public:
    TRecordingCanvas(int width = 1000, int height = 1000);

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    const std::vector<TCanvasRecord>& Records() const { return records_; }
    std::vector<std::string> Log() const;  // ToString of every record
    void Clear() { records_.clear(); }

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
    TCanvasRecord& Add(const char* op);
    int width_;
    int height_;
    std::vector<TCanvasRecord> records_;
};
