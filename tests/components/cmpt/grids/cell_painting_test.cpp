// The steps that paint a cell, on the recording canvas (fills, texts, images) and on pixels (frames).
#include "components/cmpt/grids/cell_painting.h"

#include "components/cmpt/controls/cmpt_color_math.h"
#include "platform/graphics/recording_canvas.h"
#include "tests/components/cmpt/grids/grid_fixture.h"

namespace {

// Each gradient, header-border and line colour is set to a distinct value, so the colour of a
// recorded fill or pixel shows which step drew it. The context's two header colours are 0x0000C1
// for cell type 1 and 0x0000C2 for the reversed header, type 2.
class CellPaintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas.SetTextEngine(std::make_shared<TFixedTextEngine>(kCharWidth, kLineHeight, 10));
        colors.FocusGradientHi = 0x0000A1;
        colors.FocusGradientMid = 0x0000A2;
        colors.FocusGradientLo = 0x0000A3;
        colors.SelGradientHi = 0x00B100;
        colors.SelGradientMid = 0x00B200;
        colors.SelGradientLo = 0x00B300;
        colors.HeaderBorderHi = 0xEEEEEE;
        colors.HeaderBorderLo = 0x333333;
        colors.LineColor = 0x777777;
        // The context holds pointers to colors and to the tables' arrays, so it is built after the
        // colours are set and must not outlive the fixture.
        ctx = cell_paint_context{&colors, 0x0000C1, 0x0000C2, tables.fontTable.data(), tables.elems.data()};
        cell.textFlags = DT_WORDBREAK;
        cell.drawParts = cell_parts_all;
        cell.textElem = tables.elems[elem_normal];
    }

    // The opaque fills (the library fills with ExtTextOut), as (rectangle, colour).
    std::vector<std::pair<TRect, COLORREF>> fills() const {
        std::vector<std::pair<TRect, COLORREF>> out;
        // Fills are recognised as TextOut records with no text and the ETO_OPAQUE flag, so a cell
        // background reads as a list of opaque bands.
        for (const TCanvasRecord& r : canvas.Records())
            if (r.Op == "TextOut" && r.Text.empty() && (r.Flags & ETO_OPAQUE)) out.push_back({r.Rect, r.BkColor});
        return out;
    }
    std::vector<const TCanvasRecord*> texts() const {
        std::vector<const TCanvasRecord*> out;
        // Pointers into the canvas's records, in drawing order; they are valid only until the
        // canvas is cleared.
        for (const TCanvasRecord& r : canvas.Records())
            if (r.Op == "TextOut" && !r.Text.empty()) out.push_back(&r);
        return out;
    }

    // The tables measured with the fixed engine too, so that margins come from its widths.
    GridTablesScope scope;
    // Declared after scope, so member order binds the reference only once the scoped tables exist.
    grid_tables& tables = *scope.tables;
    VO_Colors colors;
    cell_paint_context ctx;
    GridCellData cell;
    TRecordingCanvas canvas{400, 300};
    // 28 pixels high, so the glass's lower half begins at y 14.
    const TRect rect{0, 0, 100, 28};
};

TEST_F(CellPaintingTest, BackgroundByState) {
    const COLORREF back = 0x102030;
    struct bg_case {
        const char* name;
        int state;
        int cellType;
        TColor backOverride;
        COLORREF top;     // colour of the first band
        COLORREF middle;  // colour of the first band of the lower half (0: a single fill)
    } cases[] = {
        {"focused", gcsFocused | gcsSelected | gcsHighlighted, 0, GRID_NO_COLOR, 0x0000A1, 0x0000A2},
        {"selected", gcsSelected | gcsHighlighted, 1, GRID_NO_COLOR, 0x00B100, 0x00B200},
        {"highlighted", gcsHighlighted, 1, GRID_NO_COLOR, static_cast<COLORREF>(blendColors(0x0000A1, back, 25)),
         static_cast<COLORREF>(blendColors(0x0000A2, back, 25))},
        {"header", 0, 1, GRID_NO_COLOR, 0x0000C1, 0},
        {"reversed header", 0, 2, GRID_NO_COLOR, 0x0000C2, 0},
        {"header with a background", 0, 3, 0x102030, back, 0},
        {"plain", gcsFixed, 0, GRID_NO_COLOR, back, 0},
    };
    for (const bg_case& c : cases) {
        canvas.Clear();
        cell.state = c.state;
        cell.cellType = static_cast<GRID_CELL_TYPE>(c.cellType);
        cell.backColor = c.backOverride;
        cell.textElem.backColor = back;
        paint_cell_background(&canvas, rect, cell, ctx);
        const auto f = fills();
        ASSERT_FALSE(f.empty()) << c.name;
        EXPECT_EQ(f.front().second, c.top) << c.name;
        EXPECT_EQ(f.front().first.Top, 0) << c.name;
        // Only a data cell, or a cell with its own back colour, must come out as one fill over the
        // whole rect. A header case with middle 0 has only its first band checked.
        if (c.middle == 0 && (c.cellType == 0 || c.backOverride != GRID_NO_COLOR)) {
            EXPECT_EQ(f.size(), 1u) << c.name;
            EXPECT_EQ(f.front().first, rect) << c.name;
        } else if (c.middle != 0) {
            // The lower half of the glass starts at the middle in its own colour.
            auto lower = std::find_if(f.begin(), f.end(), [](const auto& x) { return x.first.Top == 14 && !x.first.IsEmpty(); });
            ASSERT_NE(lower, f.end()) << c.name;
            EXPECT_EQ(lower->second, c.middle) << c.name;
        }
    }
}

TEST_F(CellPaintingTest, TextThenSubTextBelowItInTheSubTextElement) {
    cell.text = u"abc";
    cell.subText = u"de";
    cell.textElem.fontColor = 0x112233;
    TRect textRect = rect;
    paint_cell_texts(&canvas, textRect, cell, ctx);
    const auto t = texts();
    ASSERT_EQ(t.size(), 2u);
    // The margin is half the average character width; text starts 2 pixels down.
    EXPECT_EQ(t[0]->Text, u"abc");
    // Three points to kCharWidth / 2 horizontally and 2 pixels down inside the rect.
    EXPECT_EQ(t[0]->Points[0], TPoint(kCharWidth / 2, 2));
    EXPECT_EQ(t[0]->TextColor, 0x112233u);
    EXPECT_EQ(t[1]->Text, u"de");
    // The sub-text's rect starts below the first line, at kLineHeight + 4, and it keeps the same
    // 2-pixel offset.
    EXPECT_EQ(t[1]->Points[0], TPoint(kCharWidth / 2, kLineHeight + 4 + 2));
    EXPECT_EQ(t[1]->TextColor, static_cast<COLORREF>(tables.elems[elem_sub_text].fontColor));
    // paint_cell_texts moves the caller's rect down past the main text, so textRect is both input
    // and output.
    EXPECT_EQ(textRect.Top, kLineHeight + 4);
    // A sub-text alone sits at the top.
    canvas.Clear();
    cell.text.clear();
    textRect = rect;
    paint_cell_texts(&canvas, textRect, cell, ctx);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0]->Points[0].Y, 2);
}

TEST_F(CellPaintingTest, MarkupTextIsDrawnWithoutItsMarker) {
    cell.text = u"\u0163a <b>b</b>";
    TRect textRect = rect;
    paint_cell_texts(&canvas, textRect, cell, ctx);
    const auto t = texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]->Text, u"a");
    EXPECT_EQ(t[1]->Text, u"b");
    EXPECT_TRUE(t[1]->Font.Style.Contains(fsBold));
}

// The three-letter text is 21 pixels wide at 7 a character. Left-aligned, the arrow starts 6 past
// the text: x 27. Centred, it starts 6 past (100 + 21) / 2 = 60: x 66. Right-aligned, it starts 12
// before the text's left edge at 79: x 67. A text too long for the cell pins the arrow 8 from the
// right edge: x 92. The up arrow sits one pixel lower than the down arrow.
TEST_F(CellPaintingTest, SortArrowBesideTheTextButNotAtTheEdge) {
    GridSortArrows arrows{LoadBitmapW(nullptr, u"UP"), LoadBitmapW(nullptr, u"DOWN")};
    struct arrow_case {
        unsigned flags;
        const char16_t* text;
        SORT_COL_TYPE type;
        int x;
        int y;
    } cases[] = {
        {0, u"abc", sctDown, 21 + 6, 11},
        {0, u"abc", sctUp, 21 + 6, 12},
        {DT_CENTER, u"abc", sctDown, (100 + 21) / 2 + 6, 11},
        {DT_RIGHT, u"abc", sctDown, 100 - 21 - 12, 11},
        {0, u"abcdefghijklmn", sctDown, 100 - 8, 11},
    };
    for (const arrow_case& c : cases) {
        canvas.Clear();
        cell.text = c.text;
        cell.textFlags = c.flags;
        paint_sort_arrow(&canvas, rect, cell, c.type, arrows);
        // The grayed image, then its dark pixels in black.
        ASSERT_FALSE(canvas.Records().empty());
        const TCanvasRecord& grayed = canvas.Records().front();
        EXPECT_EQ(grayed.Op, "DrawBitmap");
        EXPECT_EQ(grayed.Rect.TopLeft(), TPoint(c.x, c.y)) << Utf16ToUtf8(c.text) << " " << c.flags;
        EXPECT_GT(canvas.Records().size(), 1u);
    }
    // The test loaded the two bitmaps and deletes them itself after the cases.
    DeleteObject(arrows.up);
    DeleteObject(arrows.down);
}

TEST_F(CellPaintingTest, CheckBoxImageByStateAndNothingWithoutAList) {
    TImageList list(13, 13);
    TBitmap image(13, 13);
    for (int i = 0; i < 3; ++i) list.Add(&image, nullptr);
    const GridCheckboxImages images{&list, 1, 0, 2};
    const TPoint at = checkbox_origin(rect, &list);
    // The image is centred using the list's 13-pixel size: (100 - 13) / 2 = 43 and (28 - 13) / 2 =
    // 7. With no list a 16-pixel box is assumed, giving 42, 6.
    EXPECT_EQ(at, TPoint((100 - 13) / 2, (28 - 13) / 2));
    EXPECT_EQ(checkbox_origin(rect, nullptr), TPoint((100 - 16) / 2, (28 - 16) / 2));
    // States 0 to 2 each draw something, including the disabled state 2. State 3 draws nothing.
    for (int state : {0, 1, 2, 3}) {
        canvas.Clear();
        cell.checkState = static_cast<std::uint8_t>(state);
        cell.checkEnabled = state != 2;
        paint_cell_checkbox(&canvas, at, cell, images);
        EXPECT_EQ(canvas.Records().empty(), state == 3) << state;
    }
    canvas.Clear();
    cell.checkState = 1;
    // With empty images nothing is drawn, even for a checked cell.
    paint_cell_checkbox(&canvas, at, cell, GridCheckboxImages{});
    EXPECT_TRUE(canvas.Records().empty());
}

TEST_F(CellPaintingTest, FramesOfHeadersAndGridLines) {
    auto pixels = CreateImageCanvas(20, 12);
    const TRect r(0, 0, 10, 6);  // the lines are at x 10 and y 6
    auto pixel = [&](int x, int y) {
        COLORREF c = 0;
        pixels->ReadPixel(x, y, c);
        return c;
    };
    cell.cellType = 1;
    // A header gets light 0xEEEEEE along its top row and dark 0x333333 on its right and bottom
    // lines, including their crossing at (10, 6). The pixel at (11, 7) lies past both lines and
    // stays white.
    paint_cell_frame(pixels.get(), r, cell, &colors);
    EXPECT_EQ(pixel(0, 0), 0xEEEEEEu);
    EXPECT_EQ(pixel(9, 0), 0xEEEEEEu);
    EXPECT_EQ(pixel(10, 6), 0x333333u);
    EXPECT_EQ(pixel(10, 1), 0x333333u);
    EXPECT_EQ(pixel(11, 7), 0xFFFFFFu);
    // A data cell: the bottom and right lines it asks for, in its own colour when it has one.
    pixels = CreateImageCanvas(20, 12);
    cell.cellType = 0;
    cell.drawParts = cell_part_right_line;
    paint_cell_frame(pixels.get(), r, cell, &colors);
    // The right line takes the grid's LineColor. At (5, 6) no bottom line is drawn, because the
    // parts ask only for the right one.
    EXPECT_EQ(pixel(10, 0), 0x777777u);
    EXPECT_EQ(pixel(5, 6), 0xFFFFFFu);
    cell.drawParts = cell_part_bottom_line;
    cell.lineColor = 0x000055;
    // Drawn onto the same canvas: the cell's own lineColor replaces LineColor.
    paint_cell_frame(pixels.get(), r, cell, &colors);
    EXPECT_EQ(pixel(0, 6), 0x000055u);
}

}  // namespace
