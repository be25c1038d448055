// The library's drawing side by side, with real fonts, saved in the build tree's gallery folder
// for a look: gradients, header buttons, borders and shapes, a tree with its lines and buttons,
// and mark-up samples. The checks cover what the picture must show at a glance.
#include <filesystem>

#include "components/cmpt/controls/cmpt_drawing.h"
#include "platform/graphics/image_canvas.h"

#include <gtest/gtest.h>

namespace {

// Draws onto a 640x430 image canvas that is saved as a PNG and then read back pixel by pixel.
// SetUp resets the system colours so that the GetSysColor checks read the defaults; colors starts
// with default values, and buttons_and_shapes overwrites its two gradient fields.
struct Gallery : ::testing::Test {
    void SetUp() override { ResetSystemColors(); }
    TImageCanvas canvas{640, 430};
    HDC dc = canvas.Handle;
    VO_Colors colors;

    // Each section starts with one black caption, drawn into a 300x18 box at (x, y), that names
    // the routines shown beneath it.
    void label(int x, int y, const UnicodeString& text) {
        const TRect r(x, y, x + 300, y + 18);
        drawUtfText(dc, 0, clBlack, &r, text, DT_SINGLELINE);
    }

    // Four swatches, each 28 high, in a row at y 24. The first runs from white, which is why its
    // top row at (50, 24) must read white. The fourth uses the pair from getGradientColors and
    // gets a raised 3D border.
    void gradients() {
        label(10, 4, u"fillGradient, fillGradient2, getGradientColors");
        const TRect a(10, 24, 110, 52), b(120, 24, 220, 52), c(230, 24, 330, 52);
        fillGradient(dc, &a, RGB(255, 255, 255), RGB(60, 110, 200));
        fillGradient2(&canvas, &b, colors.SelGradientHi, colors.SelGradientMid, colors.SelGradientLo);
        fillGradient2(&canvas, &c, colors.FocusGradientHi, colors.FocusGradientMid, colors.FocusGradientLo);
        TColor hi, lo;
        getGradientColors(&colors, hi, lo);
        const TRect d(340, 24, 440, 52);
        fillGradient(dc, &d, hi, lo);
        drawBorder3D(dc, &d, &colors, true);
    }

    // The getGradientColors pair is copied into colors before the grid buttons are drawn, so they
    // use the same gradient as the fourth swatch. The raised button's top edge at (20, 84) is
    // checked for the button-highlight colour.
    void buttons_and_shapes() {
        label(10, 62, u"drawGridButton, drawBorder3D, drawRectOutline, drawDiamond, drawArrowHead");
        TColor hi, lo;
        getGradientColors(&colors, hi, lo);
        colors.GradientHi = hi;
        colors.GradientLo = lo;
        const TRect up(10, 84, 30, 104), down(40, 84, 60, 104);
        drawGridButton(&canvas, &up, false, &colors);
        drawGridButton(&canvas, &down, true, &colors);
        const TRect flat(70, 84, 130, 104), outline(140, 84, 200, 104);
        fillSolidRect(dc, &flat, clWindow);
        drawBorder3D(dc, &flat, &colors, false);
        drawRectOutline(dc, &outline, clRed);
        // The diamond and the arrow heads take their colours from the canvas's brush and pen,
        // which are set just before each call; the diamond's centre (220, 94) is checked for this
        // fill.
        canvas.Brush->Color = 0x42AEFE;
        canvas.Pen->Color = clBlack;
        drawDiamond(dc, 220, 94, 8);
        canvas.Brush->Color = clNavy;
        canvas.Pen->Color = clNavy;
        // Each arrow is a line drawn with MoveToEx and LineTo, followed by drawArrowHead given the
        // same two end points: the first is slanted, the second is vertical.
        MoveToEx(dc, 240, 100, nullptr);
        LineTo(dc, 300, 88);
        drawArrowHead(dc, 240, 100, 300, 88, 30);
        MoveToEx(dc, 320, 84, nullptr);
        LineTo(dc, 320, 104);
        drawArrowHead(dc, 320, 84, 320, 104, 30);
    }

    // A tree of some levels, drawn as the tree grid draws it: lines, buttons and labels.
    void tree() {
        label(10, 114, u"drawTreeLines, drawTreeButton");
        // Root has the children storey and roof; storey has walls, with two children, and slabs,
        // with one; roof has one child. Only root, storey and walls are expanded, so the visible
        // order is root, storey, walls, its two children, slabs and roof. That makes seven rows,
        // one for each entry in names.
        Smp_Node* root = new Smp_Node;
        Smp_Node* storey = root->add_child(new Smp_Node);
        Smp_Node* walls = storey->add_child(new Smp_Node);
        walls->add_child(new Smp_Node);
        walls->add_child(new Smp_Node);
        Smp_Node* slabs = storey->add_child(new Smp_Node);
        slabs->add_child(new Smp_Node);
        Smp_Node* roof = root->add_child(new Smp_Node);
        roof->add_child(new Smp_Node);
        for (Smp_Node* n : {root, storey, walls}) n->set_expanded(true);
        const char16_t* names[] = {u"Building", u"Ground floor", u"Walls", u"Wall 1", u"Wall 2", u"Slabs", u"Roof"};
        int row = 0;
        // The walk follows get_next_visible until it returns null, with rows 18 high from y 134.
        // drawTreeLines is also given the row's successor, and the last argument is true on every
        // odd row. Each label starts 4 pixels past the node's getTreeIndent.
        for (Smp_Node* n = root; n; n = n->get_next_visible(), ++row) {
            const TRect cell(10, 134 + row * 18, 300, 152 + row * 18);
            drawTreeLines(dc, n, n->get_next_visible(), cell, root, true, 0, row % 2 == 1);
            const TRect text(cell.Left + 4 + getTreeIndent(n, 0, true), cell.Top, cell.Right, cell.Bottom);
            drawUtfText(dc, 0, clBlack, &text, names[row], DT_SINGLELINE);
        }
        delete root;
    }

    // Five bordered cells span x 330 to 630. Each is 22 high with 6 pixels between cells, except
    // the wrapping sample, which is 110 high. Starting at 134, the second cell covers y 162 to 184
    // and the third 190 to 212, the bands the test scans for red and white ink.
    void markup() {
        label(330, 114, u"drawUtfText with mark-up (DrawHTML)");
        const char16_t* samples[] = {
            u"\u0163Plain, <b>bold</b>, <i>italic</i>, <u>underlined words</u>",
            u"\u0163H<sub>2</sub>O and m<sup>2</sup>, <font color=#CC0000>red</font> and "
            u"<font color='008000'>green</font>",
            u"\u0163Found: <hl>wall</hl> <sl>slab</sl> <mk>roof</mk>",
            u"\u0163<b>Centred</b> mark-up",
            u"\u0163A longer text that wraps at the spaces between its words, <b>bold</b> ones too."
            u"<br>A new line.<p>A paragraph.",
        };
        // The formats pair with the samples by index: only the fourth is centred and only the
        // fifth wraps.
        unsigned formats[] = {0, 0, 0, DT_CENTER, DT_WORDBREAK};
        int top = 134;
        for (int i = 0; i < 5; ++i) {
            const TRect cell(330, top, 630, i == 4 ? top + 110 : top + 22);
            fillSolidRect(dc, &cell, clWindow);
            drawRectOutline(dc, &cell, clSilver);
            top = cell.Bottom + 6;
            // The text is drawn after the fill and the outline, so it lies on top of both.
            drawUtfText(dc, 6, clWindowText, &cell, samples[i], formats[i]);
        }
    }
};

TEST_F(Gallery, RoutinesSideBySide) {
    // The whole canvas is filled with the button-face colour before any section is drawn. The PNG
    // goes to a gallery folder under ARDV_BINARY_DIR, which is created if it is missing.
    fillSolidRectXY(dc, 0, 0, 640, 430, clBtnFace);
    gradients();
    buttons_and_shapes();
    tree();
    markup();
    const std::filesystem::path dir = std::filesystem::path(ARDV_BINARY_DIR) / "gallery";
    std::filesystem::create_directories(dir);
    canvas.SavePng((dir / "cmpt_drawing.png").string());

    // c starts at 0, which is what the lambda returns if ReadPixel leaves it untouched.
    auto at = [&](int x, int y) {
        COLORREF c = 0;
        canvas.ReadPixel(x, y, c);
        return c;
    };
    EXPECT_EQ(at(50, 24), RGB(255, 255, 255));                           // gradient top
    EXPECT_EQ(at(20, 84), GetSysColor(COLOR_BTNHIGHLIGHT));               // raised button border
    EXPECT_EQ(at(220, 94), static_cast<COLORREF>(0x42AEFE));             // diamond fill
    // The root's '-' sign sits at the middle of its row's lines.
    SIZE text;
    GetTextExtentPoint32W(dc, u"Wy", 2, &text);
    // The root row starts at y 134; half the text height plus 2 gives the row of the '-' sign. At
    // x 17 that row must be grey, and two pixels above it must be white.
    const int yMid = 134 + text.cy / 2 + 2;
    EXPECT_EQ(at(17, yMid), RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(at(17, yMid - 2), RGB(255, 255, 255));
    // Red ink in the colour sample's row, white ink on the highlights.
    int red = 0, white = 0;
    // Counts reddish pixels (R above 150, G and B below 90) in the second markup cell and pure
    // white pixels in the third. More than 10 of each is enough, so no exact glyph pixels are
    // needed.
    for (int x = 330; x < 630; ++x) {
        for (int y = 162; y < 184; ++y) {
            const COLORREF c = at(x, y);
            red += GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90;
        }
        for (int y = 190; y < 212; ++y) white += at(x, y) == RGB(255, 255, 255);
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(white, 10);
}

} // namespace
