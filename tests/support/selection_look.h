#pragma once
// The selected range of a field in a picture of it: the box of the pixels in the highlight colour
// (the selection's ground), and how the text in that box reads. Also the two colour schemes the
// fields are checked in: the classic light one and a dark one like the viewer's.
#include <algorithm>
#include <optional>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"
#include "tests/support/text_contrast.h"

namespace selection_look {

// The smallest box that holds every pixel of the colour (none when no pixel has it).
inline std::optional<TRect> box_of(const TBitmap& shot, TColor color) {
    const TColor rgb = ColorToRGB(color);
    std::optional<TRect> box;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x) {
            if (shot.GetPixel(x, y) != rgb) continue;
            if (!box) box = TRect(x, y, x + 1, y + 1);
            box->Left = std::min(box->Left, x);
            box->Top = std::min(box->Top, y);
            box->Right = std::max(box->Right, x + 1);
            box->Bottom = std::max(box->Bottom, y + 1);
        }
    return box;
}

// The text of a selected range on one line: its ground and the colour that stands out most on it.
inline std::optional<text_contrast::text_look> selected_text(const TBitmap& shot) {
    const std::optional<TRect> box = box_of(shot, clHighlight);
    if (!box) return std::nullopt;
    return text_contrast::look_of(shot, *box);
}

enum class scheme { light, dark };

inline const char* name_of(scheme s) { return s == scheme::light ? "light" : "dark"; }

// The system colours of the scheme; the light one is the classic default.
inline void use_scheme(scheme s) {
    ResetSystemColors();
    if (s == scheme::light) return;
    const struct {
        int index;
        COLORREF rgb;
    } dark[] = {
        {sciWindow, RGB(30, 30, 30)},      {sciWindowText, RGB(240, 240, 240)}, {sciBtnFace, RGB(56, 56, 56)},
        {sciBtnText, RGB(230, 230, 230)},  {sciHighlight, RGB(44, 74, 106)},    {sciHighlightText, RGB(255, 255, 255)},
        {sciGrayText, RGB(122, 122, 122)},
    };
    for (const auto& entry : dark) SetSystemColorRGB(entry.index, entry.rgb);
}

}  // namespace selection_look
