// Clipping, origins, the device-state stack, text backgrounds, BitBlt and the grayed look.
#include "tests/platform/graphics/canvas_fixture.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/image_list.h"

namespace {

constexpr COLORREF kStateRed = 0x0000FF;
constexpr COLORREF kStateBlue = 0xFF0000;
constexpr COLORREF kStateWhite = 0xFFFFFF;

using CanvasState = ImageCanvasTest;

TEST_F(CanvasState, ClipRectanglesAndRegionsLimitDrawing) {
    canvas->Brush->Color = clRed;
    canvas->IntersectClipRect(TRect(2, 0, 8, 30));
    canvas->ExcludeClipRect(TRect(4, 0, 6, 30));
    canvas->FillRect(TRect(0, 0, 10, 2));
    EXPECT_EQ(Row(0, 0, 10, kStateRed), "..##..##..");
    EXPECT_EQ(canvas->ClipRect(), TRect(2, 0, 8, 30));

    // A region made of two rectangles; selecting none lifts clipping.
    TRegion region(TRect(0, 5, 2, 6));
    region.Union(TRect(6, 5, 9, 6));
    canvas->SelectClipRegion(&region);
    canvas->FillRect(TRect(0, 5, 10, 6));
    EXPECT_EQ(Row(5, 0, 10, kStateRed), "##....###.");
    canvas->SelectClipRegion(nullptr);
    canvas->FillRect(TRect(0, 7, 10, 8));
    EXPECT_EQ(Row(7, 0, 10, kStateRed), "##########");
}

TEST_F(CanvasState, ClippingAppliesToLinesTextAndBitmaps) {
    canvas->IntersectClipRect(TRect(0, 0, 3, 30));
    canvas->MoveTo(0, 1);
    canvas->LineTo(10, 1);
    EXPECT_EQ(Row(1, 0, 6, 0), "###...");
    canvas->Font->Color = clRed;
    canvas->Brush->Style = bsClear;
    canvas->TextOut(0, 10, u"WWW");
    EXPECT_EQ(At(2, 18), kStateRed);
    EXPECT_EQ(At(7, 18), kStateWhite);
    TBitmap bmp(5, 1);
    bmp.Canvas->Brush->Color = clBlue;
    bmp.Canvas->FillRect(TRect(0, 0, 5, 1));
    canvas->Draw(0, 25, &bmp);
    EXPECT_EQ(Row(25, 0, 6, kStateBlue), "###...");
}

TEST_F(CanvasState, OriginsMoveDrawingAndClipping) {
    canvas->Brush->Color = clRed;
    canvas->SetWindowOrg(TPoint(10, 0));  // logical x 10 is device x 0
    canvas->FillRect(TRect(10, 0, 12, 1));
    EXPECT_EQ(Row(0, 0, 4, kStateRed), "##..");
    canvas->SetWindowOrg(TPoint(0, 0));
    canvas->SetViewportOrg(TPoint(5, 5));
    canvas->IntersectClipRect(TRect(0, 0, 2, 2));  // logical: device (5, 5) - (7, 7)
    canvas->SetViewportOrg(TPoint(0, 0));
    canvas->FillRect(TRect(0, 0, 10, 10));
    EXPECT_EQ(Row(5, 3, 9, kStateRed), "..##..");
    EXPECT_EQ(Row(4, 3, 9, kStateRed), "......");
}

TEST_F(CanvasState, SaveAndRestoreBringBackTheDeviceState) {
    canvas->SetTextColor(kStateRed);
    const int level = canvas->SaveDC();
    EXPECT_EQ(level, 1);
    canvas->SetTextColor(kStateBlue);
    canvas->SetBkMode(TRANSPARENT);
    canvas->IntersectClipRect(TRect(0, 0, 1, 1));
    canvas->SetViewportOrg(TPoint(3, 3));
    EXPECT_EQ(canvas->SaveDC(), 2);
    EXPECT_TRUE(canvas->RestoreDC(level));  // restores level 1 and drops level 2
    EXPECT_EQ(canvas->GetTextColor(), kStateRed);
    EXPECT_EQ(canvas->GetBkMode(), OPAQUE);
    EXPECT_FALSE(canvas->GetClipRegion().has_value());
    EXPECT_EQ(canvas->GetViewportOrg(), TPoint(0, 0));
    EXPECT_FALSE(canvas->RestoreDC(1));   // nothing saved any more
    EXPECT_FALSE(canvas->RestoreDC(-1));
    canvas->SaveDC();
    canvas->SetTextColor(kStateBlue);
    EXPECT_TRUE(canvas->RestoreDC(-1));
    EXPECT_EQ(canvas->GetTextColor(), kStateRed);
}

TEST_F(CanvasState, FrameworkObjectsReachTheDeviceOnlyWhenChanged) {
    // A colour set on the device survives drawing until the framework font changes again.
    canvas->Font->Color = clRed;
    canvas->SetTextColor(kStateBlue);
    canvas->TextOut(0, 0, u"x");
    EXPECT_EQ(canvas->GetTextColor(), kStateBlue);
    canvas->Font->Color = clGreen;
    canvas->TextOut(0, 0, u"x");
    EXPECT_EQ(canvas->GetTextColor(), ColorToColorRef(clGreen));
    // A solid brush makes text backgrounds opaque in its colour, a clear one transparent.
    canvas->Brush->Color = clYellow;
    canvas->TextOut(0, 0, u"x");
    EXPECT_EQ(canvas->GetBkMode(), OPAQUE);
    EXPECT_EQ(canvas->GetBkColor(), ColorToColorRef(clYellow));
    canvas->Brush->Style = bsClear;
    canvas->TextOut(0, 0, u"x");
    EXPECT_EQ(canvas->GetBkMode(), TRANSPARENT);
}

TEST_F(CanvasState, TextBackgroundsFollowTheBackgroundModeAndOpaqueRectangles) {
    canvas->SetTextColor(kStateRed);
    canvas->SetBkColor(kStateBlue);
    canvas->SetBkMode(OPAQUE);
    canvas->ExtTextOut(1, 1, 0, nullptr, u" ");  // a space: only the cell background shows
    EXPECT_EQ(Row(1, 0, 10, kStateBlue), ".#######..");
    EXPECT_EQ(Column(1, 0, 16, kStateBlue), ".#############..");
    canvas->SetBkMode(TRANSPARENT);
    canvas->ExtTextOut(1, 20, 0, nullptr, u" ");
    EXPECT_EQ(Row(20, 0, 10, kStateBlue), "..........");
    // ETO_OPAQUE fills the rectangle with the background colour whatever the mode; the empty
    // text is the usual way to fill a rectangle.
    const TRect r(20, 2, 24, 4);
    canvas->ExtTextOut(0, 0, ETO_OPAQUE, &r, u"");
    EXPECT_EQ(Row(2, 18, 26, kStateBlue), "..####..");
    EXPECT_EQ(Row(4, 18, 26, kStateBlue), "........");
    // ETO_CLIPPED keeps the text inside its rectangle.
    const TRect c(30, 10, 33, 30);
    canvas->ExtTextOut(30, 10, ETO_CLIPPED, &c, u"WW");
    EXPECT_EQ(Row(18, 29, 38, kStateRed), ".###.....");
}

TEST_F(CanvasState, BitBltCopiesPixelsBetweenAndWithinCanvases) {
    TImageCanvas source(4, 4);
    source.Brush->Color = clRed;
    source.FillRect(TRect(1, 1, 3, 3));
    EXPECT_TRUE(canvas->BitBlt(10, 10, 4, 4, &source, 0, 0, SRCCOPY));
    EXPECT_EQ(Row(11, 9, 15, kStateRed), "..##..");
    EXPECT_EQ(Row(10, 9, 15, kStateRed), "......");
    // Overlapping copy inside one canvas reads the source before writing.
    canvas->BitBlt(11, 10, 4, 4, canvas.get(), 10, 10, SRCCOPY);
    EXPECT_EQ(Row(11, 9, 16, kStateRed), "...##..");
    // Part of the source outside its surface leaves the destination alone.
    canvas->BitBlt(0, 0, 6, 6, &source, 2, 2, SRCCOPY);
    EXPECT_EQ(Row(0, 0, 6, kStateRed), "#.....");
    EXPECT_FALSE(canvas->BitBlt(0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
}

TEST_F(CanvasState, GrayedImagesUseHighlightAndShadowOfTheSystemScheme) {
    TBitmap bmp(3, 1);
    bmp.SetPixel(0, 0, clBlack);
    bmp.SetPixel(1, 0, clWhite);   // light pixels vanish
    bmp.SetPixel(2, 0, clNavy);
    canvas->Brush->Color = clBtnFace;
    canvas->FillRect(TRect(0, 0, 10, 10));
    canvas->DrawGrayed(2, 2, &bmp);
    const COLORREF shadow = GetSystemColorRGB(sciBtnShadow);
    const COLORREF highlight = GetSystemColorRGB(sciBtnHighlight);
    const COLORREF face = GetSystemColorRGB(sciBtnFace);
    EXPECT_EQ(At(2, 2), shadow);
    EXPECT_EQ(At(3, 2), face);
    EXPECT_EQ(At(4, 2), shadow);
    EXPECT_EQ(At(3, 3), highlight);  // below-right of the first dark pixel
    EXPECT_EQ(At(5, 3), highlight);
    EXPECT_EQ(At(4, 3), face);

    // The monochrome look paints the same pixels in one colour.
    canvas->DrawMono(2, 4, &bmp, kStateRed);
    EXPECT_EQ(At(2, 4), kStateRed);
    EXPECT_EQ(At(3, 4), face);
    EXPECT_EQ(At(4, 4), kStateRed);

    // An image list draws the same look for a disabled image, and the image as it is otherwise.
    TImageList list(3, 1);
    list.Add(&bmp, nullptr);
    list.Draw(canvas.get(), 2, 6, 0, false);
    EXPECT_EQ(At(2, 6), shadow);
    list.Draw(canvas.get(), 2, 8, 0, true);
    EXPECT_EQ(At(2, 8), 0x000000u);
    EXPECT_EQ(At(3, 8), kStateWhite);
    list.Draw(canvas.get(), 2, 8, 5, true);  // out of range: nothing
}

TEST_F(CanvasState, TransparentPixelsOfBitmapsAreLeftOut) {
    TBitmap bmp(2, 1);
    bmp.SetPixel(0, 0, clFuchsia);
    bmp.SetPixel(1, 0, clRed);
    canvas->Brush->Color = clBlue;
    canvas->FillRect(TRect(0, 0, 4, 1));
    bmp.Transparent = true;
    bmp.TransparentColor = clFuchsia;
    canvas->Draw(0, 0, &bmp);
    EXPECT_EQ(At(0, 0), kStateBlue);
    EXPECT_EQ(At(1, 0), kStateRed);
    TImageList list(2, 1);
    EXPECT_EQ(list.AddMasked(&bmp, clFuchsia), 0);
    list.Draw(canvas.get(), 2, 0, 0);
    EXPECT_EQ(At(2, 0), kStateBlue);
    EXPECT_EQ(At(3, 0), kStateRed);
}

} // namespace
