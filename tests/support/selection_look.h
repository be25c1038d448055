#pragma once
// The selected range of a field in a picture of it: the box of the pixels in the highlight colour
// (the selection's ground), and how the text in that box reads. Also the two colour schemes the
// fields are checked in: the classic light one and a dark one like the viewer's.
#include <gtest/gtest.h>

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

// A picture of a field whose selected range lies on one line: the range is drawn in highlight text
// on the highlight colour and reads (4.5 : 1 at least); the text left of it keeps the field's own
// colours (its darkest or lightest pixel, drawn smoothed, within a shade of the text colour).
inline void expect_readable_selection(const TBitmap& shot, TColor ground = clWindow, TColor text = clWindowText) {
    const std::optional<TRect> box = box_of(shot, clHighlight);
    ASSERT_TRUE(box) << "no selected range";
    const text_contrast::text_look selected = text_contrast::look_of(shot, *box);
    EXPECT_EQ(selected.back, ColorToRGB(clHighlight));
    EXPECT_GE(selected.ratio(), 4.5);
    if (box->Left <= 6) return;
    const text_contrast::text_look rest = text_contrast::look_of(shot, TRect(2, box->Top, box->Left - 1, box->Bottom));
    EXPECT_EQ(rest.back, ColorToRGB(ground));
    EXPECT_LT(contrast_ratio(rest.text, text), 1.2);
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
