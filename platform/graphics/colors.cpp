#include "platform/graphics/colors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The classic scheme.
constexpr std::array<COLORREF, sciCount> kClassicScheme = {
    RGB(212, 208, 200),  // scroll bar
    RGB(58, 110, 165),   // desktop
    RGB(10, 36, 106),    // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(212, 208, 200),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(212, 208, 200),  // active border
    RGB(212, 208, 200),  // inactive border
    RGB(128, 128, 128),  // application work space
    RGB(10, 36, 106),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(212, 208, 200),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // gray text
    RGB(0, 0, 0),        // button text
    RGB(212, 208, 200),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(64, 64, 64),     // 3D dark shadow
    RGB(212, 208, 200),  // 3D light
    RGB(0, 0, 0),        // info text
    RGB(255, 255, 225),  // info background
    RGB(181, 181, 181),  // (unused index 25)
    RGB(0, 0, 128),      // hot light
    RGB(166, 202, 240),  // gradient active caption
    RGB(192, 192, 192),  // gradient inactive caption
    RGB(10, 36, 106),    // menu highlight
    RGB(212, 208, 200),  // menu bar
};

std::array<COLORREF, sciCount>& Table() {
    static std::array<COLORREF, sciCount> table = kClassicScheme;
    return table;
}

} // namespace

TColor ColorToRGB(TColor color) {
    if (color < 0) return static_cast<TColor>(GetSystemColorRGB(color & 0xFF));
    return color;
}

COLORREF ColorToColorRef(TColor color) { return static_cast<COLORREF>(ColorToRGB(color)) & 0x00FFFFFFu; }

COLORREF GetSystemColorRGB(int index) {
    if (index < 0 || index >= sciCount) return 0;
    return Table()[static_cast<size_t>(index)];
}

void SetSystemColorRGB(int index, COLORREF rgb) {
    if (index < 0 || index >= sciCount) return;
    Table()[static_cast<size_t>(index)] = rgb & 0x00FFFFFFu;
}

void ResetSystemColors() { Table() = kClassicScheme; }

namespace {

double relative_luminance(TColor color) {
    const auto channel = [](unsigned v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const auto rgb = static_cast<unsigned>(ColorToRGB(color));
    return 0.2126 * channel(rgb & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel((rgb >> 16) & 0xFF);
}

}  // namespace

double contrast_ratio(TColor a, TColor b) {
    const double la = relative_luminance(a), lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
