// Fills, lines, gradients, shapes, the grid header button, the menu item's standard look and the
// shared drawing objects.
#include "components/cmpt/controls/cmpt_drawing.h"

#include "tests/components/cmpt/controls/drawing_fixture.h"

namespace {

// One solid fill as the recording canvas stores it: an opaque text output with no text. Its
// background colour is the fill colour in COLORREF order, so clRed reads 0x0000FF.
struct Fill {
    TRect rect;
    COLORREF color;
    friend bool operator==(const Fill&, const Fill&) = default;
    // Prints a failing fill as left,top,right,bottom and a hex colour, then switches the stream
    // back to decimal so later output is unaffected.
    friend std::ostream& operator<<(std::ostream& os, const Fill& f) {
        return os << f.rect.Left << "," << f.rect.Top << "," << f.rect.Right << "," << f.rect.Bottom << " #" << std::hex
                  << f.color << std::dec;
    }
};

class Routines : public DrawingTest {
protected:
    // The opaque fills drawn so far (what the fills and lines are made of).
    std::vector<Fill> fills() const {
        std::vector<Fill> out;
        for (const TCanvasRecord& r : canvas.Records())
            if (r.Op == "TextOut" && (r.Flags & ETO_OPAQUE) && r.Text.empty()) out.push_back({r.Rect, r.BkColor});
        return out;
    }
    std::vector<std::string> polylines() const {
        std::vector<std::string> out;
        // Drops the nine characters of the leading "Polyline " so that each entry holds only the
        // points and the pen.
        for (const std::string& line : log_of("Polyline")) out.push_back(line.substr(9));
        return out;
    }
    using F = std::vector<Fill>;
};

TEST_F(Routines, LinesOutlinesAndBordersAreOpaqueFills) {
    VO_Colors colors;
    colors.LineColor = clGreen;
    const TRect r(1, 2, 6, 8);
    drawHLine(dc, 2, 5, 9, clRed);
    drawVLineOnCanvas(&canvas, 3, 1, 4, clBtnShadow);
    fillSolidRectXY(dc, 0, 0, 2, 2, clBlue);
    EXPECT_EQ(fills(), (F{{TRect(2, 5, 9, 6), 0x0000FF}, {TRect(3, 1, 4, 4), 0x808080}, {TRect(0, 0, 2, 2), 0xFF0000}}));
    canvas.Clear();
    // The outline is four one-pixel strips inside r, in the order top, bottom, left, right.
    drawRectOutline(dc, &r, clRed);
    EXPECT_EQ(fills(), (F{{TRect(1, 2, 6, 3), 0x0000FF}, {TRect(1, 7, 6, 8), 0x0000FF}, {TRect(1, 2, 2, 8), 0x0000FF},
                          {TRect(5, 2, 6, 8), 0x0000FF}}));
    canvas.Clear();
    drawBorder3D(dc, &r, &colors, true);
    EXPECT_EQ(fills(), (F{{TRect(1, 2, 6, 3), 0xFFFFFF}, {TRect(1, 2, 2, 8), 0xFFFFFF}, {TRect(1, 7, 6, 8), 0x808080},
                          {TRect(5, 2, 6, 8), 0x808080}}));
    canvas.Clear();
    // When not raised, only the bottom and right edges are drawn, in LineColor, and the bottom
    // strip runs one pixel past r.Right to 7.
    drawBorder3D(dc, &r, &colors, false);
    EXPECT_EQ(fills(), (F{{TRect(1, 7, 7, 8), 0x008000}, {TRect(5, 2, 6, 8), 0x008000}}));
}

TEST_F(Routines, GradientsPaintFifteenBandsTheLastOneEmpty) {
    const TRect r(0, 10, 50, 38);  // 28 high: 14 bands of 2 pixels
    fillGradient(dc, &r, RGB(0, 0, 0), RGB(140, 28, 255));
    const std::vector<Fill> bands = fills();
    ASSERT_EQ(bands.size(), 15u);
    EXPECT_EQ(bands[0], (Fill{TRect(0, 10, 50, 12), RGB(0, 0, 0)}));
    // The last filled band is 13/14 of the way from the start colour to the end colour: 140 gives
    // 130, 28 gives 26, and 255 gives 236 after truncation.
    EXPECT_EQ(bands[13], (Fill{TRect(0, 36, 50, 38), RGB(130, 26, 236)}));
    EXPECT_TRUE(bands[14].rect.IsEmpty());
    // Any height is tiled without gaps or overlaps.
    for (int height : {1, 5, 20, 29, 300}) {
        canvas.Clear();
        const TRect tall(0, -7, 10, height - 7);
        fillGradient(dc, &tall, clWhite, clBlack);
        int y = tall.Top;
        for (const Fill& f : fills()) {
            EXPECT_EQ(f.rect.Top, y) << height;
            y = std::max(y, f.rect.Bottom);
        }
        EXPECT_EQ(y, tall.Bottom) << height;
    }
    // Equal colours as stored are one fill; the face colour stored as RGB is another colour.
    canvas.Clear();
    fillGradient(dc, &r, clBtnFace, clBtnFace);
    EXPECT_EQ(fills(), (F{{r, 0xC8D0D4}}));
    canvas.Clear();
    // clBtnFace and its resolved RGB value look the same but differ as stored values, so the full
    // run of bands is painted.
    fillGradient(dc, &r, clBtnFace, static_cast<TColor>(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(fills().size(), 15u);
}

TEST_F(Routines, TheGlassGradientRunsBothHalvesToTheEndColour) {
    const TRect r(0, 0, 10, 21);
    fillGradient2(&canvas, &r, RGB(255, 255, 255), RGB(0, 0, 255), RGB(0, 0, 0));
    const std::vector<Fill> bands = fills();
    // Two runs of 15 bands, one for each half. The first run ends at row 10; the second starts
    // there with an empty band in the middle colour and ends at the bottom, 21.
    ASSERT_EQ(bands.size(), 30u);
    EXPECT_EQ(bands[0].color, RGB(255, 255, 255));
    EXPECT_EQ(bands[0].rect.Top, 0);
    EXPECT_EQ(bands[13].rect.Bottom, 10);
    EXPECT_EQ(bands[15], (Fill{TRect(0, 10, 10, 10), RGB(0, 0, 255)}));
    EXPECT_EQ(bands[28].rect.Bottom, 21);
}

TEST_F(Routines, ShapesUseTheCurrentPenAndBrush) {
    canvas.Brush->Color = clYellow;
    drawDiamond(dc, 10, 10, 4);
    drawArrowHead(dc, 0, 0, 30, 0, 9);
    drawArrowHead(dc, 0, 0, 0, 30, 12);
    drawArrowHead(dc, 5, 5, 5, 5, 12);  // no length: nothing
    // The diamond's corners lie 4 pixels from the centre (10,10). Each arrow head's tip is the end
    // point, and its base sits 3 back for size 9 and 4 back for size 12, with half-widths of 1 and
    // 2.
    EXPECT_EQ(log_of("Polygon"), (std::vector<std::string>{
                                     "Polygon 6,10 10,6 14,10 10,14 pen=#000000 brush=#FFFF00",
                                     "Polygon 27,-1 30,0 27,1 pen=#000000 brush=#FFFF00",
                                     "Polygon 2,26 0,30 -2,26 pen=#000000 brush=#FFFF00",
                                 }));
}

TEST_F(Routines, TheGridButtonDrawsItsGlyphInBlackAndLeavesASilverPen) {
    VO_Colors colors;
    const TRect r(0, 0, 20, 20);
    drawGridButton(&canvas, &r, false, &colors);
    const std::vector<std::string> glyph = polylines();
    ASSERT_EQ(glyph.size(), 10u);
    EXPECT_EQ(glyph.front(), "8,13 5,13 pen=#000000");
    EXPECT_EQ(glyph.back(), "11,13 13,13 pen=#000000");
    // A face of the same colour twice is one fill, then the raised border.
    const std::vector<Fill> f = fills();
    // The face comes out as one fill in the face colour, followed by four border strips, the first
    // of them the white top row.
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[0], (Fill{r, 0xC8D0D4}));
    EXPECT_EQ(f[1], (Fill{TRect(0, 0, 20, 1), 0xFFFFFF}));
    EXPECT_EQ(canvas.Pen->Color, clSilver);
    // Pressed: the gradient upside down and the glyph one pixel right and down.
    canvas.Clear();
    colors.GradientHi = clWhite;
    colors.GradientLo = clBlack;
    drawGridButton(&canvas, &r, true, &colors);
    // With white over black the first fill is black, so a pressed button starts its gradient from
    // GradientLo.
    EXPECT_EQ(fills()[0].color, 0x000000u);
    EXPECT_EQ(polylines().front(), "9,14 6,14 pen=#000000");
}

TEST_F(Routines, AMenuItemHandlerGetsTheStandardLookWithoutCallingItselfAgain) {
    TMenuItem item(nullptr);
    item.Caption = u"Open";
    int calls = 0;
    item.OnAdvancedDrawItem = [&](TObject* sender, TCanvas* c, TRect rect, TOwnerDrawState state) {
        ++calls;
        drawMenuItemDefault(static_cast<TMenuItem*>(sender), c, rect, state);
    };
    item.AdvancedDrawItem(&canvas, TRect(0, 0, 120, 20), TOwnerDrawState());
    // A count of one shows that drawMenuItemDefault drew the item without calling
    // OnAdvancedDrawItem again, and the handler is still assigned afterwards.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(item.OnAdvancedDrawItem);
    bool caption = false;
    for (const TCanvasRecord& r : canvas.Records()) caption = caption || r.Text == u"Open";
    EXPECT_TRUE(caption);
}

TEST(SharedObjects, PensAndTheTreeButtonBitmap) {
    const Static& s = Static::get();
    struct Case {
        HPEN pen;
        unsigned style;
        COLORREF color;
    } cases[] = {{s.dotted_silver_pen, PS_DOT, 0xC0C0C0},
                 {s.dotted_gray_pen, PS_DOT, 0x808080},
                 {s.dotted_orange_pen, PS_DOT, RGB(244, 164, 56)},
                 {s.solid_gray_pen, PS_SOLID, 0x808080}};
    for (const Case& c : cases) {
        LOGPEN lp;
        // GetObjectW returning the full LOGPEN size confirms that each handle is a live pen before
        // its style and colour are read.
        ASSERT_EQ(GetObjectW(c.pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
        EXPECT_EQ(lp.lopnStyle, c.style);
        EXPECT_EQ(lp.lopnColor, c.color);
    }
    // The black pen and white brush are compared by handle, so they must be the stock objects
    // themselves.
    EXPECT_EQ(s.black_pen, GetStockObject(BLACK_PEN));
    EXPECT_EQ(s.white_brush, GetStockObject(WHITE_BRUSH));
    // Silver frames, white insides, a gray '+' and '-': 'S' silver, '#' gray, '.' white.
    auto row = [&](int y) {
        std::string out;
        for (int x = 0; x < 18; ++x) {
            const TColor c = s.tree_button->GetPixel(x, y);
            out += c == clSilver ? 'S' : c == clGray ? '#' : c == clWhite ? '.' : '?';
        }
        return out;
    };
    // The bitmap holds two 9-pixel boxes side by side. Row 2 has a vertical stroke at column 4
    // only in the left box, while row 4 has a bar in both boxes.
    EXPECT_EQ(row(0), "SSSSSSSSSSSSSSSSSS");
    EXPECT_EQ(row(2), "S...#...SS.......S");
    EXPECT_EQ(row(4), "S.#####.SS.#####.S");
    EXPECT_EQ(row(7), "S.......SS.......S");
    EXPECT_EQ(row(8), "SSSSSSSSSSSSSSSSSS");
}

TEST(SharedObjects, CreationIsCountedAndTheBalancingFinalizeFreesThem) {
    // The load's Initialize plus this pair leave the count above zero, so the objects survive. The
    // next Finalize brings it to zero and frees them.
    ASSERT_TRUE(Static::exists());  // the library's load made them
    Static::Initialize();
    Static::Finalize();
    EXPECT_TRUE(Static::exists());
    HPEN pen = Static::get().dotted_gray_pen;
    Static::Finalize();  // balances the library's load
    EXPECT_FALSE(Static::exists());
    // The pen handle was taken before freeing, and GetObjectType returns 0 because the handle no
    // longer names an object.
    EXPECT_EQ(GetObjectType(pen), 0u);
    // Recreates the objects so that tests run after this one still find them.
    Static::Initialize();
    EXPECT_EQ(GetObjectType(Static::get().dotted_gray_pen), OBJ_PEN);
}

TEST_F(Routines, TreeButtonsAreCopiedFromTheSharedBitmap) {
    const TRect r(30, 40, 50, 60);
    drawTreeButton(dc, &r, true);
    drawTreeButton(dc, &r, false);
    // Each button is a 9 by 9 copy at the rectangle's top-left corner, whatever the rectangle's
    // size. true copies the right box at x 9, and false copies the left box at x 0.
    EXPECT_EQ(log_of("BitBlt"), (std::vector<std::string>{"BitBlt 30,40,39,49 from 9,0 rop=00CC0020",
                                                          "BitBlt 30,40,39,49 from 0,0 rop=00CC0020"}));
}

} // namespace
