// Pixel semantics of lines, fills, shapes and pens on an image canvas.
#include "tests/platform/graphics/canvas_fixture.h"

#include "platform/graphics/bitmap.h"

namespace {

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kBlack = 0x000000;

using CanvasShapes = ImageCanvasTest;

TEST_F(CanvasShapes, FillRectExcludesRightAndBottom) {
    canvas->Brush->Color = clRed;
    canvas->FillRect(TRect(2, 3, 6, 5));
    EXPECT_EQ(Row(3, 0, 8, kRed), "..####..");
    EXPECT_EQ(Column(2, 1, 7, kRed), "..##..");
    // An empty or inverted rectangle draws nothing; a clear brush draws nothing.
    canvas->FillRect(TRect(10, 10, 10, 20));
    canvas->FillRect(TRect(12, 12, 11, 14));
    canvas->Brush->Style = bsClear;
    canvas->FillRect(TRect(20, 20, 25, 25));
    EXPECT_EQ(Row(12, 8, 26, kRed), "..................");
    EXPECT_EQ(Row(20, 8, 26, kRed), "..................");
}

TEST_F(CanvasShapes, LinesLeaveOutTheirEndPoint) {
    struct Case {
        TPoint from, to;
        int row;  // checked row (or column when vertical)
        bool vertical;
        const char* expect;
    } cases[] = {
        {{1, 1}, {6, 1}, 1, false, ".#####.."},
        {{6, 2}, {1, 2}, 2, false, "..#####."},
        {{3, 1}, {3, 5}, 3, true, ".####..."},
        {{3, 0}, {3, 0}, 0, false, "........"},  // a zero-length line draws nothing
    };
    for (const Case& c : cases) {
        canvas = std::make_unique<TImageCanvas>(8, 8);
        canvas->MoveTo(c.from.X, c.from.Y);
        canvas->LineTo(c.to.X, c.to.Y);
        EXPECT_EQ(c.vertical ? Column(c.row, 0, 8, kBlack) : Row(c.row, 0, 8, kBlack), c.expect);
        EXPECT_EQ(canvas->GetPenPos(), c.to);
    }
}

TEST_F(CanvasShapes, PolylineDrawsEveryCornerOnce) {
    canvas->Polyline({TPoint(1, 1), TPoint(5, 1), TPoint(5, 4)});
    EXPECT_EQ(Row(1, 0, 7, kBlack), ".#####.");  // the corner (5, 1) comes from the second segment
    EXPECT_EQ(Column(5, 0, 6, kBlack), ".###..");
}

TEST_F(CanvasShapes, DottedPenAlternatesPixelsAcrossSegments) {
    canvas->Pen->Style = psDot;
    canvas->Polyline({TPoint(0, 0), TPoint(5, 0), TPoint(10, 0)});
    EXPECT_EQ(Row(0, 0, 11, kBlack), "#.#.#.#.#..");
}

TEST_F(CanvasShapes, XorPenDrawnTwiceRestoresTheBackground) {
    canvas->Brush->Color = clBlue;
    canvas->FillRect(TRect(0, 0, 4, 4));
    canvas->Pen->Mode = pmXor;
    canvas->Pen->Color = clWhite;
    canvas->MoveTo(0, 2);
    canvas->LineTo(8, 2);
    EXPECT_EQ(At(1, 2), 0x00FFFFu);  // blue xor white
    EXPECT_EQ(At(5, 2), 0x000000u);  // white xor white
    canvas->MoveTo(0, 2);
    canvas->LineTo(8, 2);
    EXPECT_EQ(At(1, 2), kBlue);
    EXPECT_EQ(At(5, 2), 0xFFFFFFu);
}

TEST_F(CanvasShapes, RectangleOutlinesInsideAndFillsWithTheBrush) {
    canvas->Brush->Color = clRed;
    canvas->Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Row(1, 0, 8, kBlack), ".#####..");
    EXPECT_EQ(Row(2, 0, 8, kBlack), ".#???#..");
    EXPECT_EQ(At(2, 2), kRed);
    EXPECT_EQ(Row(4, 0, 8, kBlack), ".#####..");
    EXPECT_EQ(Row(5, 0, 8, kBlack), "........");
    // Without a pen the filled area is one pixel smaller on the right and at the bottom.
    canvas->Pen->Style = psClear;
    canvas->Rectangle(10, 1, 15, 5);
    EXPECT_EQ(Row(1, 9, 16, kRed), ".####..");
    EXPECT_EQ(Column(10, 0, 6, kRed), ".###..");
}

TEST_F(CanvasShapes, FrameRectDrawsAOnePixelFrameInTheBrush) {
    canvas->Brush->Color = clRed;
    canvas->FrameRect(TRect(1, 1, 5, 4));
    EXPECT_EQ(Row(1, 0, 6, kRed), ".####.");
    EXPECT_EQ(Row(2, 0, 6, kRed), ".#..#.");
    EXPECT_EQ(Row(3, 0, 6, kRed), ".####.");
}

TEST_F(CanvasShapes, EllipseAndPolygonStayInsideTheirBounds) {
    canvas->Brush->Color = clRed;
    canvas->Ellipse(0, 0, 11, 11);
    EXPECT_EQ(At(5, 5), kRed);
    EXPECT_EQ(At(5, 0), kBlack);  // the outline touches the middle of each side
    EXPECT_EQ(At(0, 5), kBlack);
    EXPECT_EQ(At(10, 5), kBlack);
    EXPECT_EQ(At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(At(11, 5), 0xFFFFFFu);

    canvas->Pen->Style = psClear;
    canvas->Brush->Color = clBlue;
    canvas->Polygon({TPoint(20, 0), TPoint(30, 0), TPoint(20, 10)});  // a right triangle
    EXPECT_EQ(At(21, 1), kBlue);
    EXPECT_EQ(At(28, 8), 0xFFFFFFu);
}

TEST_F(CanvasShapes, HatchBrushLeavesGapsInTransparentMode) {
    canvas->Brush->Color = clBlue;
    canvas->FillRect(TRect(0, 0, 16, 16));
    canvas->Brush->Color = clRed;
    canvas->Brush->Style = bsBDiagonal;  // the framework makes hatch backgrounds transparent
    canvas->FillRect(TRect(0, 0, 16, 16));
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(7, 1), kRed);
    EXPECT_EQ(At(1, 1), kBlue);
    // With an opaque background the gaps take the background colour.
    canvas->SetBkMode(OPAQUE);
    canvas->SetBkColor(0x00FF00);
    canvas->FillRect(TRect(0, 0, 16, 16));
    EXPECT_EQ(At(1, 1), 0x00FF00u);
    EXPECT_EQ(At(8, 0), kRed);
}

TEST_F(CanvasShapes, PatternBrushTilesItsBitmapFromTheOrigin) {
    TBitmap tile(2, 2);
    tile.SetPixel(0, 0, clRed);
    tile.SetPixel(1, 1, clRed);
    canvas->Brush->Bitmap = &tile;
    canvas->FillRect(TRect(1, 1, 5, 3));
    EXPECT_EQ(Row(1, 0, 6, kRed), ".#.#..");
    EXPECT_EQ(Row(2, 0, 6, kRed), "..#.#.");
}

TEST_F(CanvasShapes, Frame3DDrawsTopLeftAndBottomRightAndShrinksTheRectangle) {
    TRect r(1, 1, 6, 5);
    Frame3D(canvas.get(), r, clRed, clBlue, 1);
    EXPECT_EQ(r, TRect(2, 2, 5, 4));
    EXPECT_EQ(At(1, 1), kRed);
    EXPECT_EQ(At(4, 1), kRed);
    EXPECT_EQ(At(5, 1), kBlue);  // the top-right corner belongs to the bottom-right side
    EXPECT_EQ(At(1, 3), kRed);
    EXPECT_EQ(At(1, 4), kBlue);  // and so does the bottom-left one
    EXPECT_EQ(At(5, 4), kBlue);
    EXPECT_EQ(At(2, 2), 0xFFFFFFu);
    // Two rings shrink the rectangle by two.
    TRect r2(10, 10, 20, 20);
    Frame3D(canvas.get(), r2, clRed, clBlue, 2);
    EXPECT_EQ(r2, TRect(12, 12, 18, 18));
    EXPECT_EQ(At(11, 11), kRed);
    EXPECT_EQ(At(18, 18), kBlue);
}

TEST_F(CanvasShapes, PixelsReadAndWriteThroughTheOrigin) {
    canvas->SetPixel(3, 4, clRed);
    EXPECT_EQ(canvas->GetPixel(3, 4), clRed);
    canvas->SetWindowOrg(TPoint(10, 10));
    EXPECT_EQ(canvas->GetPixel(13, 14), clRed);
    EXPECT_EQ(canvas->GetPixel(-50, 0), -1);
}

} // namespace
