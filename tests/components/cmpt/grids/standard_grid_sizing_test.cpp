// Geometry of the standard grid: the align column, row heights measured from wrapped texts, the
// grid that follows its rows, fitted columns and the sizing hit test.
#include "components/cmpt/grids/cell_text_measure.h"
#include "tests/components/cmpt/grids/grid_fixture.h"

namespace {

using StandardGridSizingTest = StandardGridTest;

TEST_F(StandardGridSizingTest, AlignColumnTakesTheFreeWidthDownToItsMinimum) {
    TTestGrid* g = NewGrid(3, 4, 400, 200);
    g->FixedCols = 0;
    g->ColWidths[0] = 100;
    g->ColWidths[2] = 100;
    g->AlignColNumber = 1;
    EXPECT_EQ(g->ColWidths[1], 400 - 3 - 200);
    EXPECT_FALSE(g->alignColClamped);
    g->AlignColMinWidth = 30;
    g->SetBounds(10, 10, 150, 200);
    driver.ProcessMessages();
    EXPECT_EQ(g->ColWidths[1], 30);
    EXPECT_TRUE(g->alignColClamped);
    // Setting the align column's width sets its minimum.
    g->setColWidths(1, 40);
    EXPECT_EQ(g->AlignColMinWidth, 40);
    EXPECT_EQ(g->ColWidths[1], 40);
}

// A hidden column takes neither pixels nor a grid line from the align column, whatever the line
// width: the visible columns fill the client exactly.
TEST_F(StandardGridSizingTest, AHiddenColumnLeavesTheAlignColumnTheWholeRest) {
    for (int line : {0, 1, 2}) {
        TTestGrid* g = NewGrid(4, 4, 400, 200);
        g->FixedCols = 0;
        g->GridLineWidth = line;
        g->ColWidths[0] = -1;
        g->ColWidths[1] = 100;
        g->ColWidths[3] = 50;
        g->AlignColNumber = 2;
        EXPECT_EQ(g->ColWidths[2], g->ClientWidth() - 150 - 3 * line) << line;
    }
}

// A column of 60 pixels leaves 54 for the text after the margin (7 / 2 on each side): seven
// characters of 7 pixels a line.
TEST_F(StandardGridSizingTest, RowsGrowToTheirWrappedTextsAndSubTexts) {
    TTestGrid* g = NewGrid(3, 30, 300, 200);
    g->OnCellData = [](TObject*, GridCellData& c) {
        if (c.col == 1 && c.row == 2) c.text = u"aaaa bbbb cccc";  // three lines
        if (c.col == 2 && c.row == 2) c.subText = u"x";
        if (c.col == 1 && c.row == 3) c.text = u"a line";
        if (c.col == 2 && c.row == 4) {
            c.text = u"aaaa bbbb";
            c.subText = u"cccc dddd";  // two lines each
        }
        if (c.col == 1 && c.row == 25) c.text = u"aaaa bbbb cccc dddd";
    };
    g->UpdateView();
    EXPECT_EQ(g->RowHeights[2], 3 * kLineHeight + 4);
    EXPECT_EQ(g->RowHeights[3], 20);  // at least the default height
    EXPECT_EQ(g->RowHeights[4], 2 * (2 * kLineHeight + 4));
    // Only the rows on screen are measured, until they scroll into view.
    EXPECT_EQ(g->RowHeights[25], 20);
    g->TopRow = 20;
    EXPECT_EQ(g->RowHeights[25], 4 * kLineHeight + 4);
    // A hidden row stays hidden; a handler may change what was measured.
    g->RowHeights[2] = -1;
    EXPECT_EQ(g->UpdateRowHeight(2, false), 3 * kLineHeight + 4);
    EXPECT_EQ(g->RowHeights[2], -1);
    g->OnDrawCellSetRowHeight = [](TObject*, int row, int& h) {
        if (row == 3) h = 33;
    };
    g->UpdateRowHeight(3, false);
    EXPECT_EQ(g->RowHeights[3], 33);
}

TEST_F(StandardGridSizingTest, MeasuredRowsReachTheScrollBar) {
    TTestGrid* g = NewGrid(3, 6, 300, 150);
    g->ScrollBars = ssVertical;
    ASSERT_FALSE(g->ScrollBarVisible(SB_VERT));  // six rows of 20 fit
    g->OnCellData = [](TObject*, GridCellData& c) {
        if (c.col == 1 && c.row > 0) c.text = u"aaaa bbbb cccc";
    };
    g->UpdateView();
    driver.ProcessMessages();
    EXPECT_TRUE(g->ScrollBarVisible(SB_VERT));
    // Scrolling to the end shows the last row whole.
    g->TopRow = g->MaxTopRow();
    driver.ProcessMessages();
    EXPECT_EQ(g->RowHeights[5], 3 * kLineHeight + 4);
    EXPECT_LE(g->CellRect(1, 5).Bottom, g->GetClientHeight());
}

TEST_F(StandardGridSizingTest, OneLineListsAndTouchModeAndHiddenGrids) {
    TTestGrid* g = NewGrid(3, 10);
    g->OnCellData = [](TObject*, GridCellData& c) {
        if (c.col == 1 && c.row == 2) c.text = u"aaaa bbbb cccc";
    };
    g->OneLineList = true;
    g->UpdateView();
    EXPECT_EQ(g->RowHeights[2], 20);
    VO_standard_grid::touchMode = true;
    g->UpdateView();
    VO_standard_grid::touchMode = false;
    EXPECT_EQ(g->RowHeights[2], 20 + 2 * VO_standard_grid::touchModeMargin);
    // A hidden grid measures nothing.
    g->OneLineList = false;
    g->Visible = false;
    g->UpdateView();
    EXPECT_EQ(g->RowHeights[2], 28);
}

TEST_F(StandardGridSizingTest, AutoSizeFollowsTheRows) {
    TTestGrid* g = NewGrid(3, 5);
    g->OnCellData = [](TObject*, GridCellData& c) {
        if (c.col == 1 && c.row == 1) c.text = u"aaaa bbbb";
    };
    g->RowHeights[4] = -1;
    int notified = 0;
    g->OnRowSizeChanged = [&](TObject*) { ++notified; };
    g->AutoSize = true;
    // Rows of 20 and one of two lines, each with its grid line; the hidden row takes nothing.
    EXPECT_EQ(g->GetHeight(), 3 * 21 + (2 * kLineHeight + 4 + 1) + 2);
    EXPECT_GT(notified, 0);
}

TEST_F(StandardGridSizingTest, ColumnsFitTheirWidestTextLeavingSpansOut) {
    TTestGrid* g = NewGrid(5, 6);
    g->OnCellData = [](TObject*, GridCellData& c) {
        if (c.col == 1 && c.row == 1) c.text = u"abcdefghij";
        if (c.col == 1 && c.row == 2) c.subText = u"abcdefghijkl";
        if (c.col == 1 && c.row == 3) {
            c.text = u"abcdefghijklmnopqrstuvwxyz";
            c.setSpanning(false);
        }
        if (c.col == 3 && c.row == 0) c.text = u"ab";
    };
    // The widest: 12 characters and the margin of one average character, and the grid line.
    g->adjustColumnSize(1, 0);
    EXPECT_EQ(g->ColWidths[1], 12 * kCharWidth + kCharWidth + 1);
    // Looking at the first rows only.
    g->adjustColumnSize(1, 2);
    EXPECT_EQ(g->ColWidths[1], 10 * kCharWidth + kCharWidth + 1);
    // A hidden column fits the nearest shown one on its left (the fixed rows count too); an
    // empty column gets the least width.
    g->ColWidths[4] = -1;
    g->adjustColumnSize(4, 0);
    EXPECT_EQ(g->ColWidths[3], 2 * kCharWidth + kCharWidth + 1);
    EXPECT_EQ(g->ColWidths[4], -1);
    g->ColWidths[4] = 60;
    g->adjustColumnSize(4, 0);
    EXPECT_EQ(g->ColWidths[4], VO_standard_grid::minColumnWidth + 1);
    // The align column and the fixed columns keep their widths.
    g->AlignColNumber = 2;
    const int aligned = g->ColWidths[2];
    g->adjustColumnSize(2, 0);
    g->adjustColumnSize(0, 0);
    EXPECT_EQ(g->ColWidths[2], aligned);
    EXPECT_EQ(g->ColWidths[0], 60);
}

TEST_F(StandardGridSizingTest, MeasuringTheSameTextsAgainIsALookUp) {
    TTestGrid* g = NewGrid(3, 40);
    g->OnCellData = [](TObject*, GridCellData& c) {
        if (c.col > 0 && c.row > 0) c.text = u"text " + Utf8ToUtf16(std::to_string(c.row % 4));
    };
    clear_cell_text_measures();
    g->UpdateView();
    EXPECT_EQ(cell_text_measure_count(), 4);
    g->TopRow = 20;
    g->UpdateView();
    EXPECT_EQ(cell_text_measure_count(), 4);
}

TEST_F(StandardGridSizingTest, NoHiddenColumnIsEverGrabbed) {
    for (int line : {0, 1}) {
        TTestGrid* g = NewGrid(6, 4);
        g->Options = g->GetOptions() << goColSizing;
        g->GridLineWidth = line;
        g->ColWidths[1] = -1;  // right after the fixed column
        g->ColWidths[3] = -1;
        TGridDrawInfo info = g->CalcDrawInfo();
        TGridState state = gsNormal;
        int index = -1, pos = 0, ofs = 0;
        // Just right of the fixed column: the hidden column 1 has no border there.
        g->CalcSizingState(info.Horz.FixedBoundary + 1, 5, state, index, pos, ofs, info);
        EXPECT_EQ(state, gsNormal) << line;
        // On column 2's right edge, where the hidden column 3 would end too: column 2 is sized.
        const int edge = g->CellRect(2, 0).Right;
        g->CalcSizingState(edge, 5, state, index, pos, ofs, info);
        EXPECT_EQ(state, gsColSizing) << line;
        EXPECT_EQ(index, 2) << line;
    }
}

TEST_F(StandardGridSizingTest, DraggingABorderReportsTheNewWidth) {
    TTestGrid* g = NewGrid(4, 4);
    g->Options = g->GetOptions() << goColSizing;
    std::vector<int> widths;
    g->OnColSizeChanged = [&](TObject*) { widths.push_back(g->ColWidths[1]); };
    g->ColWidths[1] = 70;  // set by code: not reported
    const int edge = g->CellRect(1, 0).Right;
    driver.MouseDown(g, mbLeft, TPoint(edge, 5));
    driver.MoveMouse(g, TPoint(edge + 10, 5));
    driver.MouseUp(g, mbLeft, TPoint(edge + 10, 5));
    EXPECT_EQ(g->ColWidths[1], 80);
    EXPECT_EQ(widths, (std::vector<int>{80}));
}

TEST_F(StandardGridSizingTest, TouchModeWidensTheSizingZone) {
    TTestGrid* g = NewGrid(4, 4);
    g->Options = g->GetOptions() << goColSizing;
    const int edge = g->CellRect(1, 0).Right;
    EXPECT_FALSE(g->Sizing(edge - 8, 5));
    VO_standard_grid::touchMode = true;
    EXPECT_TRUE(g->Sizing(edge - 8, 5));
    EXPECT_FALSE(g->Sizing(edge, 30));  // never over a data row
    VO_standard_grid::touchMode = false;
}

}  // namespace

namespace {

// The align column takes the free width: when rows come and the vertical bar with them, the
// column narrows with the client and leaves no horizontal bar behind.
TEST_F(StandardGridSizingTest, AlignColumnMakesRoomForTheVerticalBar) {
    TTestGrid* g = NewGrid(3, 2, 300, 200);
    g->ScrollBars = ssBoth;
    g->AlignColNumber = 2;
    driver.ProcessMessages();
    ASSERT_FALSE(g->ScrollBarVisible(SB_HORZ));
    g->RowCount = 40;
    driver.ProcessMessages();
    EXPECT_TRUE(g->ScrollBarVisible(SB_VERT));
    EXPECT_FALSE(g->ScrollBarVisible(SB_HORZ));
    int used = 0;
    for (int i = 0; i < 3; ++i) used += g->ColWidths[i] + g->GetGridLineWidth();
    EXPECT_EQ(used, g->GetClientWidth());
}

} // namespace
