#pragma once
// TBitmap: an in-memory image with a canvas (TImageCanvas), PNG loading and saving, and the
// framework's transparency settings used when it is drawn.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/colors.h"
#include "platform/graphics/image_canvas.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/property.h"

// Kept for code that sets it; every bitmap holds 32-bit pixels.
enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

class TBitmap : public TPersistent {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;
    void Assign(const TPersistent* Source) override;  // copies pixels and settings

    int GetWidth() const;
    void SetWidth(int v);
    int GetHeight() const;
    void SetHeight(int v);
    void SetSize(int width, int height);
    bool Empty() const { return GetWidth() == 0 || GetHeight() == 0; }

    TImageCanvas* const Canvas;

    // Drawn through Canvas->Draw: with Transparent set, pixels of TransparentColor are left out
    // (clDefault: the colour of the bottom-left pixel, as the framework does).
    TPixelFormat PixelFormat = pf32bit;
    bool Transparent = false;
    TColor TransparentColor = clDefault;
    TColor EffectiveTransparentColor() const;  // clNone when not Transparent

    TColor GetPixel(int x, int y) const;  // clNone outside
    void SetPixel(int x, int y, TColor c);
    std::uint32_t* ScanLine(int y);       // 0xAARRGGBB pixels of row y

    // PNG files; throw Exception (with the file name) when the file cannot be read or written.
    void LoadFromFile(const UnicodeString& fileName);
    void SaveToFile(const UnicodeString& fileName) const;
    void LoadFromPngFile(const std::string& path);
    void SavePngFile(const std::string& path) const;
    // The platform's own images by name ("UP", "DOWN", "PIN", ...): <resources>/<name in lower case>.png.
    void LoadFromResourceName(const UnicodeString& name);

    TProperty<TBitmap, int, &TBitmap::GetWidth, &TBitmap::SetWidth> Width{this};
    TProperty<TBitmap, int, &TBitmap::GetHeight, &TBitmap::SetHeight> Height{this};

    TNotifyEvent OnChange;

private:
    std::unique_ptr<TImageCanvas> canvas_;
};
