#pragma once
// TImageCanvas: a canvas over an in-memory 32-bit image (what TBitmap draws on and tests sample).
// Pixels are 0xAARRGGBB in native byte order; drawing always writes opaque pixels; alpha only
// comes from loaded PNG files and marks transparent pixels (alpha < 128) when the image is drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/canvas.h"

class TImageCanvas : public TCanvas {
public:
    TImageCanvas(int width, int height);  // white, opaque

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool ReadPixel(int x, int y, COLORREF& out) const override;
    // Keeps the pixels that still fit; new area is white.
    void Resize(int width, int height);

    // Raw access: row y starts at Pixels() + y * Width().
    std::uint32_t* Pixels() { return pixels_.data(); }
    const std::uint32_t* Pixels() const { return pixels_.data(); }
    TPixelBuffer Buffer();
    std::uint32_t RawPixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    // PNG files; SavePng writes RGB unless some pixel is transparent. Throw Exception on failure.
    void SavePng(const std::string& path) const;
    std::vector<unsigned char> EncodePng() const;
    void LoadPng(const std::string& path);  // resizes to the file's image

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
    friend class TRasterizer;
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};
