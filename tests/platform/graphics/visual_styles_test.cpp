// The visual-styles service: the classes it knows, its parts and states (each state looks
// different, the disabled one greyed), refusals, the switch, and the counted loads.
#include "platform/graphics/visual_styles.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/graphics/image_canvas.h"

namespace {

TEST(VisualStyles, ThemesOfKnownClassesDrawEachStateInItsOwnLook) {
    const TVisualStylesApi* api = LoadVisualStyles();
    ASSERT_NE(api, nullptr);
    EXPECT_TRUE(VisualStylesLoaded());
    // Only known classes open a theme; an unknown name and a null name both give null.
    EXPECT_EQ(api->OpenThemeData(nullptr, u"scrollbar"), nullptr);
    EXPECT_EQ(api->OpenThemeData(nullptr, nullptr), nullptr);
    // A semicolon-separated list of class names is accepted as well as a single name.
    for (const char16_t* cls : {u"ComboBox", u"edit;button"}) {
        HTHEME t = api->OpenThemeData(nullptr, cls);
        ASSERT_NE(t, nullptr);
        std::set<COLORREF> faces;
        // States 1 to 4 of part 1 are each drawn on a fresh canvas, and the pixel at (3,10) is
        // sampled. Four distinct colours show that each state has its own look.
        for (int state = 1; state <= 4; ++state) {
            TImageCanvas c(17, 20);
            const TRect r(0, 0, 17, 20);
            EXPECT_EQ(api->DrawThemeBackground(t, c.Handle, 1, state, &r, nullptr), S_OK);
            faces.insert(c.GetPixel(3, 10));
        }
        EXPECT_EQ(faces.size(), 4u);
        TImageCanvas c(17, 20);
        const TRect r(0, 0, 17, 20), clip(0, 0, 5, 20);
        // Part 2 and state 6 are both refused with E_INVALIDARG.
        EXPECT_EQ(api->DrawThemeBackground(t, c.Handle, 2, 1, &r, nullptr), E_INVALIDARG);
        EXPECT_EQ(api->DrawThemeBackground(t, c.Handle, 1, 6, &r, nullptr), E_INVALIDARG);
        c.Brush->Color = clWhite;
        c.FillRect(r);
        // With a clip covering only the first 5 columns, the white fill to the right of it must
        // survive.
        EXPECT_EQ(api->DrawThemeBackground(t, c.Handle, 1, 1, &r, &clip), S_OK);
        EXPECT_EQ(c.GetPixel(10, 10), clWhite) << "outside the clip";
        EXPECT_EQ(api->CloseThemeData(t), S_OK);
    }
    EXPECT_EQ(api->DrawThemeBackground(nullptr, nullptr, 1, 1, nullptr, nullptr), E_INVALIDARG);
    FreeVisualStyles();
    EXPECT_FALSE(VisualStylesLoaded());
}

// VisualStylesLoadCount counts real loads, not calls. Two nested loads need two frees before the
// service unloads, and they add one to the count. While the switch is off, LoadVisualStyles
// returns null and adds nothing.
TEST(VisualStyles, LoadsAreCountedAndTheSwitchRefusesThem) {
    const int loads = VisualStylesLoadCount();
    LoadVisualStyles();
    LoadVisualStyles();
    FreeVisualStyles();
    EXPECT_TRUE(VisualStylesLoaded());
    FreeVisualStyles();
    EXPECT_EQ(VisualStylesLoadCount(), loads + 1);
    SetVisualStylesEnabled(false);
    EXPECT_EQ(LoadVisualStyles(), nullptr);
    EXPECT_FALSE(VisualStylesLoaded());
    SetVisualStylesEnabled(true);
    EXPECT_NE(LoadVisualStyles(), nullptr);
    FreeVisualStyles();
    EXPECT_EQ(VisualStylesLoadCount(), loads + 2);
}

}  // namespace
