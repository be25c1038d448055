// TStringGrid: cell storage through moves, deletions and resizing, and the look of a plain grid.
#include "tests/platform/vcl/grids/grid_test_support.h"

#include <filesystem>

#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"

namespace {

using StringGridTest = GridTest;

// The grid starts 5 by 5 here: the loops fill columns and rows 0 to 4, and writing column 5 below
// raises.
TEST_F(StringGridTest, CellsAndObjectsFollowMovesDeletionsAndResizing) {
    auto* g = NewGrid(300, 150);
    TObject marker;
    // Each cell holds "col:row" of the place it started in, so after later moves and deletions the
    // text shows which original column and row now sits at each index.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) g->Cells[c][r] = Utf8ToUtf16(std::to_string(c) + ":" + std::to_string(r));
    g->Objects[2][3] = &marker;
    EXPECT_EQ(g->Cells[9][9], u"");  // outside: empty
    EXPECT_EQ(g->Objects[9][9], nullptr);
    // Reading past the end gives an empty string and a null object, but writing one column past
    // the last one raises.
    EXPECT_THROW(g->Cells[5][0] = u"x", EInvalidOperation);

    // The column at index 1 is taken out and put in at index 3, and columns 2 and 3 shift one
    // place left.
    g->MoveColumn(1, 3);  // 0 2 3 1 4
    EXPECT_EQ(g->Cells[3][0], u"1:0");
    EXPECT_EQ(g->Cells[1][0], u"2:0");
    // The object pointer travels with its cell: original column 2, which held the marker at row 3,
    // is now at index 1.
    EXPECT_EQ(g->Objects[1][3], &marker);
    // Row 4 is put in at index 1 and rows 1 to 3 shift down, so the marker's row 3 is now at index
    // 4.
    g->MoveRow(4, 1);  // rows 0 4 1 2 3
    EXPECT_EQ(g->Cells[0][1], u"0:4");
    EXPECT_EQ(g->Objects[1][4], &marker);
    // This removes the row that holds original row 4, so index 1 again holds original row 1 and
    // the count drops from 5 to 4.
    g->DeleteRow(1);
    EXPECT_EQ(g->GetRowCount(), 4);
    EXPECT_EQ(g->Cells[0][1], u"0:1");
    // Column order 0 2 3 1 4 becomes 2 3 1 4, so index 0 now holds original column 2.
    g->DeleteColumn(0);
    EXPECT_EQ(g->Cells[0][0], u"2:0");
    g->RowCount = 2;
    g->RowCount = 4;  // rows that come back are empty
    EXPECT_EQ(g->Cells[0][3], u"");
    // Rows below the new count are dropped, but the rows that were kept keep their text.
    EXPECT_EQ(g->Cells[0][1], u"2:1");
    // The same holds for columns: shrinking to one column and growing back leaves the restored
    // column 1 empty.
    g->ColCount = 1;
    g->ColCount = 3;
    EXPECT_EQ(g->Cells[1][0], u"");
}

TEST_F(StringGridTest, ColumnMovedByMouseCarriesItsCells) {
    auto* g = NewGrid(400, 150);
    // Dragging a column is only possible with goColMoving in Options.
    g->Options = g->GetOptions() << goColMoving;
    std::vector<std::pair<int, int>> moves;
    g->OnColumnMoved = [&](TObject*, int from, int to) { moves.emplace_back(from, to); };
    g->Cells[1][0] = u"A";
    g->Cells[1][2] = u"a";
    // The dragged column gets a width of its own, so the later checks can show that the width
    // moves with the cells.
    g->ColWidths[1] = 40;
    const TRect from = g->CellRect(1, 0), to = g->CellRect(3, 0);
    // A left press inside row 0 of column 1 puts the grid into the column-moving state at once,
    // before the mouse moves.
    driver.MouseDown(g, mbLeft, TPoint(from.Left + 5, 5));
    EXPECT_EQ(g->GetGridState(), gsColMoving);
    driver.MoveMouse(g, TPoint(to.Left + 5, 5));
    // The move happens on release: OnColumnMoved fires exactly once, with the source and target
    // indexes.
    driver.MouseUp(g, mbLeft, TPoint(to.Left + 5, 5));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], std::make_pair(1, 3));
    EXPECT_EQ(g->Cells[3][0], u"A");
    EXPECT_EQ(g->Cells[3][2], u"a");
    EXPECT_EQ(g->ColWidths[3], 40);  // the width went with it
    // Index 1 now holds what was column 2, which has the default width of 64.
    EXPECT_EQ(g->ColWidths[1], 64);
}

TEST_F(StringGridTest, PlainGridLooksRight) {
    auto* g = NewGrid(260, 110);
    g->BorderStyle = bsSingle;
    g->ColCount = 4;
    g->RowCount = 6;
    g->Color = clWhite;
    const char* heads[] = {"", "Name", "Type", "Size"};
    for (int c = 1; c < 4; ++c) g->Cells[c][0] = Utf8ToUtf16(heads[c]);
    for (int r = 1; r < 6; ++r) {
        g->Cells[0][r] = Utf8ToUtf16(std::to_string(r));
        g->Cells[1][r] = Utf8ToUtf16("Wall " + std::to_string(r));
        g->Cells[2][r] = u"IfcWall";
        g->Cells[3][r] = Utf8ToUtf16(std::to_string(r * 12));
    }
    // Only the row changes, so the focused cell is (1, 2), in the first non-fixed column, as the
    // frame check below expects.
    g->Row = 2;
    // Pending paints run here, so the snapshot shows the finished grid.
    driver.ProcessMessages();
    auto shot = driver.Snapshot(form.get());
    const std::string dir = std::string(ARDV_BINARY_DIR) + "/test-tmp";
    std::filesystem::create_directories(dir);
    // The PNG goes under the build directory for someone to look at. The test only checks that the
    // file exists.
    driver.SaveSnapshotPng(form.get(), dir + "/plain_string_grid.png");
    EXPECT_TRUE(std::filesystem::exists(dir + "/plain_string_grid.png"));
    // px adds this origin, so its coordinates are grid client coordinates. Negative x values reach
    // into the border.
    const TPoint o = g->SurfaceOrigin(true);
    auto px = [&](int x, int y) { return ColorToRGB(shot->GetPixel(o.X + x, o.Y + y)); };
    EXPECT_EQ(px(-2, 40), ColorToRGB(clBtnShadow));   // the sunken edge of every framed control
    EXPECT_EQ(px(-1, 40), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(px(3, 3), ColorToRGB(clBtnFace));        // a fixed cell
    // With the default width of 64, column 0 covers x 0 to 63, so x 64 is the line after the fixed
    // column.
    EXPECT_EQ(px(64, 10), ColorToRGB(clBlack));        // a fixed line
    // Column 1 covers x 65 to 128, so x 129 is the line between data columns 1 and 2.
    EXPECT_EQ(px(129, 40), ColorToRGB(clSilver));      // a data line
    EXPECT_EQ(px(100, 36), ColorToRGB(clWhite));       // a data cell
    ASSERT_TRUE(g->Focused());
    const TRect cur = g->CellRect(1, 2);
    EXPECT_EQ(px(cur.Left, cur.Top + 5), ColorToRGB(clWindowText));  // the focused cell's frame
    // Some text was drawn into the first data cell (dark pixels on white).
    int dark = 0;
    const TRect r = g->CellRect(1, 1);
    // ColorToRGB keeps red in the low byte, so white text background reads 0xFF and any dark text
    // pixel falls below 0x80.
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if ((px(x, y) & 0xFF) < 0x80) ++dark;
    EXPECT_GT(dark, 10);
    // A range: the cells other than the focused one are highlighted.
    g->Selection = TGridRect{1, 3, 2, 4};
    driver.ProcessMessages();
    shot = driver.Snapshot(form.get());
    const TRect sel = g->CellRect(1, 3), focus = g->CellRect(2, 4);
    // The sample is 3 pixels in from the bottom-right corner, inside cell (1, 3) and clear of its
    // grid lines.
    EXPECT_EQ(px(sel.Right - 3, sel.Bottom - 3), ColorToRGB(clHighlight));
    EXPECT_EQ(px(focus.Left, focus.Top + 5), ColorToRGB(clWindowText));
}

}  // namespace
