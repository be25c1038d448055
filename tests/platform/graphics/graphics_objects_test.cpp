// Colours, fonts, pens and brushes: values, notifications and the system-colour table.
#include <gtest/gtest.h>

#include "platform/graphics/brush.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/font.h"
#include "platform/graphics/pen.h"
#include "platform/rtl/exceptions.h"

namespace {

TEST(Colors, SystemColoursKeepTheirIdentityAndResolveThroughTheTable) {
    // The system-colour table is shared state that other tests change, so it is reset first.
    ResetSystemColors();
    // Distinct stored values, none of them a plain RGB value.
    EXPECT_NE(clBtnFace, clBtnShadow);
    EXPECT_NE(clBtnFace, ColorToRGB(clBtnFace));
    EXPECT_TRUE(IsSystemColor(clHighlight));
    EXPECT_FALSE(IsSystemColor(clRed));
    struct Case {
        TColor color;
        COLORREF rgb;
    } cases[] = {
        {clBtnFace, RGB(212, 208, 200)}, {clBtnShadow, RGB(128, 128, 128)}, {clBtnHighlight, RGB(255, 255, 255)},
        {cl3DDkShadow, RGB(64, 64, 64)}, {clWindow, RGB(255, 255, 255)}, {clWindowText, RGB(0, 0, 0)},
        {clHighlight, RGB(10, 36, 106)}, {clInfoBk, RGB(255, 255, 225)}, {clGrayText, RGB(128, 128, 128)},
        {clRed, 0x0000FF}, {static_cast<TColor>(0x123456), 0x123456},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorToColorRef(c.color), c.rgb) << std::hex << c.color;
    // clNone is not resolved and passes through unchanged.
    EXPECT_EQ(ColorToRGB(clNone), clNone);

    // Tests may set other faces; every resolution follows.
    SetSystemColorRGB(sciBtnFace, RGB(10, 20, 30));
    EXPECT_EQ(ColorToRGB(clBtnFace), static_cast<TColor>(RGB(10, 20, 30)));
    // Index 99 is outside the table, so the call changes nothing. The following reset restores the
    // default face colour.
    SetSystemColorRGB(99, 0);  // out of range: ignored
    ResetSystemColors();
    EXPECT_EQ(ColorToColorRef(clBtnFace), RGB(212, 208, 200));
}

TEST(Colors, ContrastRatioOfTextOnItsGround) {
    ResetSystemColors();
    const TColor selection_blue = RGB(46, 78, 110);
    struct Case {
        TColor a, b;
        double ratio;
    } cases[] = {
        {clBlack, clWhite, 21.0},     {clWhite, clBlack, 21.0},        {clGray, clGray, 1.0},
        {clWhite, selection_blue, 8.64}, {clBlack, selection_blue, 2.43},
        {clWindowText, clWindow, 21.0},  // system colours count as their RGB values
    };
    for (const Case& c : cases) EXPECT_NEAR(contrast_ratio(c.a, c.b), c.ratio, 0.01) << std::hex << c.a << " on " << c.b;
}

TEST(Font, HeightAndSizeFollowTheNegativeCharacterHeightRule) {
    TFont f;
    f.Size = 8;
    // 8 points give −11 and 10 give −13, matching MulDiv(8, 96, 72) = 11 in the GDI tests. The
    // conversion back gives 16 → 12.
    EXPECT_EQ(f.Height, -11);
    f.Size = 10;
    EXPECT_EQ(f.Height, -13);
    f.Height = -16;
    EXPECT_EQ(f.Size, 12);
    f.Height = 20;  // a cell height: the size reads negative
    // A positive height of 20 converts to magnitude 15, and the size then reads negative.
    EXPECT_EQ(f.Size, -15);
}

TEST(Font, ChangesNotifyOnceAndAssignCopiesEverything) {
    TFont f;
    int changes = 0;
    f.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &f);
        ++changes;
    };
    f.Color = clRed;
    // Setting the colour again to the same value sends no notification. The style and name changes
    // each send exactly one, for 3 in all.
    f.Color = clRed;  // unchanged: no notification
    f.Style = f.Style << fsBold << fsUnderline;
    f.Name = u"Segoe UI";
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(f.Style().Contains(fsBold));
    EXPECT_FALSE(f.Style().Contains(fsItalic));
    EXPECT_TRUE(f.Name == u"Segoe UI");

    TFont g;
    g.Assign(&f);
    EXPECT_EQ(g.Data(), f.Data());
    TPen pen;
    // Assigning from a pen, which is not a font, throws and leaves g unchanged.
    EXPECT_THROW(g.Assign(&pen), EInvalidOperation);
}

TEST(PenAndBrush, SettingABrushColourMakesAClearBrushSolid) {
    TBrush b;
    b.Style = bsClear;
    b.Color = clRed;
    // Giving a clear brush a colour switches its style to solid.
    EXPECT_EQ(b.Style, bsSolid);
    TPen p;
    int changes = 0;
    p.OnChange = [&](TObject*) { ++changes; };
    p.Width = 2;
    p.Mode = pmXor;
    p.Width = -1;  // refused
    EXPECT_EQ(p.Width, 2);
    // The width of −1 is refused without a notification, so only the width of 2 and the mode count
    // as changes.
    EXPECT_EQ(changes, 2);
}

} // namespace
