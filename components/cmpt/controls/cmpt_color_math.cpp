/*
 * Colour arithmetic done channel by channel: each routine converts its colours with
 * ColorToColorRef, computes new red, green and blue values, clamps them and packs them back with
 * RGB. shadeColor and lightenColor share per_channel, blendColors averages two colours, and
 * getGradientColors picks a gradient pair from a colour set, deriving it from the button face when
 * both stored colours are clBtnFace.
 */
#include "components/cmpt/controls/cmpt_color_math.h"

#include <algorithm>

#include "components/cmpt/controls/vo_colors.h"

namespace {

// A channel changed by a signed amount, clamped on the side the amount points to.
int clamp_channel(int value, int change) { return change < 0 ? std::max(0, value) : std::min(255, value); }

// Applies the same channel function to red, green and blue, in that order.
template <class Channel>
TColor per_channel(TColor color, Channel channel) {
    const COLORREF c = ColorToColorRef(color);
    return static_cast<TColor>(RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c))));
}

} // namespace

TColor shadeColor(TColor color, int delta) {
    // Channel 250 with delta 10 gives 260, clamped to 255; channel 5 with delta -10 gives -5,
    // clamped to 0.
    return per_channel(color, [delta](int c) { return clamp_channel(c + delta, delta); });
}

TColor lightenColor(TColor color, int percent) {
    // Channel 100 at 50 gives 100 + 7750/100 = 177; at -50 the integer division truncates towards
    // zero, giving 100 - 77 = 23; at -100 it gives -55, clamped to 0.
    return per_channel(color, [percent](int c) { return clamp_channel(c + percent * (255 - c) / 100, percent <= 0 ? -1 : 1); });
}

TColor blendColors(TColor color1, TColor color2, int delta) {
    const COLORREF a = ColorToColorRef(color1);
    const COLORREF b = ColorToColorRef(color2);
    // Channels 200 and 101 with delta 0 give 301 / 2 = 150.
    auto mean = [delta](int x, int y) { return clamp_channel((x + y) / 2 + delta, delta); };
    return static_cast<TColor>(RGB(mean(GetRValue(a), GetRValue(b)), mean(GetGValue(a), GetGValue(b)),
                                   mean(GetBValue(a), GetBValue(b))));
}

void getGradientColors(const VO_Colors* colors, TColor& hi, TColor& lo) {
    const TColor gradientHi = colors->GradientHi;
    const TColor gradientLo = colors->GradientLo;
    if (gradientHi != clBtnFace || gradientLo != clBtnFace) {
        hi = static_cast<TColor>(ColorToColorRef(gradientHi));
        lo = static_cast<TColor>(ColorToColorRef(gradientLo));
        return;
    }
    const COLORREF face = ColorToColorRef(clBtnFace);
    const int r = GetRValue(face), g = GetGValue(face), b = GetBValue(face);
    // Only a face dark or light in every channel takes the wider, one-sided pair; any mixed face
    // falls to the symmetric ±18.
    if (r <= 24 && g <= 24 && b <= 24) {
        hi = shadeColor(clBtnFace, 70);
        lo = shadeColor(clBtnFace, 0);
    } else if (r >= 226 && g >= 226 && b >= 226) {
        hi = shadeColor(clBtnFace, 0);
        lo = shadeColor(clBtnFace, -40);
    } else {
        hi = shadeColor(clBtnFace, 18);
        lo = shadeColor(clBtnFace, -18);
    }
}
