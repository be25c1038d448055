// Colour arithmetic and the derived header gradient colours.
#include "components/cmpt/controls/cmpt_color_math.h"

#include <gtest/gtest.h>

#include "components/cmpt/controls/vo_colors.h"

namespace {

class ColorMath : public ::testing::Test {
protected:
    // Resets the system colours after each test, because the gradient test overwrites the face
    // colour with SetSystemColorRGB and later tests would otherwise resolve clBtnFace to the
    // altered value.
    void TearDown() override { ResetSystemColors(); }
};

// Shading adds the amount to every channel, so (10,20,250) shaded by 10 gives (20,30,255).
// Lightening and darkening move each channel by the percentage of its distance to 255, so
// darkening (100,200,255) by 50 subtracts 77, 27 and 0. Blending averages the two colours channel
// by channel, truncating, before it shades. Every result is clamped to 0..255.
TEST_F(ColorMath, ChannelArithmeticClampsOnTheSideOfTheChange) {
    struct Case {
        const char* what;
        TColor result, expected;
    } cases[] = {
        {"shade up", shadeColor(RGB(10, 20, 250), 10), RGB(20, 30, 255)},
        {"shade down", shadeColor(RGB(5, 100, 255), -10), RGB(0, 90, 245)},
        {"shade the orange pen", shadeColor(0x42AEFE, -10), RGB(244, 164, 56)},
        {"shade a system colour", shadeColor(clBtnFace, 0), RGB(212, 208, 200)},
        {"lighten half", lightenColor(RGB(0, 55, 255), 50), RGB(127, 155, 255)},
        {"lighten truncates", lightenColor(RGB(1, 2, 3), 1), RGB(3, 4, 5)},
        {"darken", lightenColor(RGB(100, 200, 255), -50), RGB(23, 173, 255)},
        {"darken beyond black", lightenColor(RGB(100, 0, 10), -300), RGB(0, 0, 0)},
        {"lighten beyond white", lightenColor(RGB(100, 0, 10), 300), RGB(255, 255, 255)},
        {"blend", blendColors(RGB(0, 100, 255), RGB(255, 101, 255), 0), RGB(127, 100, 255)},
        {"blend and shade", blendColors(RGB(0, 100, 255), RGB(255, 101, 255), 10), RGB(137, 110, 255)},
        {"blend and darken", blendColors(RGB(0, 100, 10), RGB(20, 100, 0), -20), RGB(0, 80, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

// Each face gives its own hi/lo pair: (212,208,200) gives 18 above and 18 below. (20,24,0) and
// (20,25,0) differ by one in green yet get different offsets, so these cases pin the point where
// getGradientColors switches between its results.
TEST_F(ColorMath, GradientColoursFollowTheFaceOnlyWhileBothAreTheFaceColour) {
    struct Case {
        COLORREF face;
        TColor hi, lo;
    } cases[] = {
        {RGB(240, 240, 240), RGB(240, 240, 240), RGB(200, 200, 200)},
        {RGB(212, 208, 200), RGB(230, 226, 218), RGB(194, 190, 182)},
        {RGB(20, 24, 0), RGB(90, 94, 70), RGB(20, 24, 0)},
        {RGB(20, 25, 0), RGB(38, 43, 18), RGB(2, 7, 0)},
    };
    VO_Colors colors;
    for (const Case& c : cases) {
        SetSystemColorRGB(sciBtnFace, c.face);
        TColor hi = 0, lo = 0;
        getGradientColors(&colors, hi, lo);
        EXPECT_EQ(hi, c.hi) << std::hex << c.face;
        EXPECT_EQ(lo, c.lo) << std::hex << c.face;
    }
    // The face's RGB value stored as such is a colour of its own, taken as it is.
    colors.GradientHi = static_cast<TColor>(GetSystemColorRGB(sciBtnFace));
    colors.GradientLo = clBtnShadow;
    TColor hi = 0, lo = 0;
    getGradientColors(&colors, hi, lo);
    EXPECT_EQ(hi, static_cast<TColor>(GetSystemColorRGB(sciBtnFace)));
    EXPECT_EQ(lo, static_cast<TColor>(GetSystemColorRGB(sciBtnShadow)));
}

} // namespace
