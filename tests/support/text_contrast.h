#pragma once
// How well text reads on its ground (contrast_ratio; 4.5 : 1 reads well), and the text of an area
// of a picture, whose ground is the commonest colour there and whose text is the pixel that stands
// out from it most.
#include <cstdint>
#include <map>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/image_canvas.h"

namespace text_contrast {

inline double contrast(TColor a, TColor b) { return contrast_ratio(a, b); }

struct text_look {
    TColor back, text;
    double ratio() const { return contrast(text, back); }
};

// The text of an area; pixel(x, y) answers the colour (0x00BBGGRR) at a point of it.
template <class Pixel>
text_look look_of(const TRect& area, Pixel pixel) {
    std::map<TColor, int> counts;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x) ++counts[pixel(x, y)];
    text_look look{counts.begin()->first, counts.begin()->first};
    for (const auto& [color, n] : counts)
        if (n > counts[look.back]) look.back = color;
    look.text = look.back;
    for (const auto& [color, n] : counts)
        if (contrast(color, look.back) > contrast(look.text, look.back)) look.text = color;
    return look;
}

inline text_look look_of(const TBitmap& shot, const TRect& area) {
    return look_of(area, [&](int x, int y) { return shot.GetPixel(x, y); });
}

// A picture read back from the screen, whose pixels are 0xRRGGBB.
inline text_look look_of(const TImageCanvas& screen, const TRect& area) {
    return look_of(area, [&](int x, int y) {
        const std::uint32_t p = screen.RawPixel(x, y);
        return static_cast<TColor>(((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF));
    });
}

}  // namespace text_contrast
