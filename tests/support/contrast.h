#pragma once
// How well a line of text reads on its background: the contrast ratio of two colours given by
// their red, green and blue (1 : 1 for equal colours up to 21 : 1 for black on white; 4.5 : 1
// reads well), and the text and ground of a picture of a line of text.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "tests/support/text_contrast.h"

namespace contrast_test {

struct rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const rgb&) const = default;
};

// A screen pixel 0x..RRGGBB; a colour value 0x00BBGGRR.
inline rgb from_screen(std::uint32_t pixel) {
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF)};
}
inline rgb from_color(std::uint32_t color) {
    return {static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF), static_cast<int>((color >> 16) & 0xFF)};
}

inline double ratio(rgb a, rgb b) {
    const auto color = [](rgb c) { return static_cast<TColor>(c.r | c.g << 8 | c.b << 16); };
    return text_contrast::contrast(color(a), color(b));
}

// A picture of one line of text that starts with other marks (a tree's sign and lines): its
// pixels, the commonest of them (the ground) and the columns that show anything else (ink).
struct line_picture {
    int width = 0, height = 0;
    std::vector<rgb> pixels;
    rgb ground;

    line_picture() = default;
    line_picture(int w, int h, const std::function<rgb(int x, int y)>& pixel) : width(w), height(h) {
        std::map<std::uint32_t, int> counts;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const rgb p = pixel(x, y);
                pixels.push_back(p);
                ++counts[static_cast<std::uint32_t>(p.r << 16 | p.g << 8 | p.b)];
            }
        std::uint32_t commonest = counts.empty() ? 0 : counts.begin()->first;
        for (const auto& [p, n] : counts)
            if (n > counts[commonest]) commonest = p;
        ground = from_screen(commonest);
    }
    rgb at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    bool inked(int x) const {
        for (int y = 0; y < height; ++y)
            if (!(at(x, y) == ground)) return true;
        return false;
    }
    int first_ink() const {
        for (int x = 0; x < width; ++x)
            if (inked(x)) return x;
        return -1;
    }
    // The text: the pixel that stands out from the ground most among the line's last letters, a
    // stretch as wide as the line is high that ends at the last inked column.
    rgb text() const {
        int last = width - 1;
        while (last >= 0 && !inked(last)) --last;
        rgb text = ground;
        for (int x = std::max(0, last - height); x <= last; ++x)
            for (int y = 0; y < height; ++y)
                if (ratio(at(x, y), ground) > ratio(text, ground)) text = at(x, y);
        return text;
    }
    double contrast() const { return ratio(text(), ground); }
};

}  // namespace contrast_test
