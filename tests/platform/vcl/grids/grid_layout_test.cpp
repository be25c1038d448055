// Grid geometry as the control sees it: cell rectangles, hit tests, draw info, the four paint
// regions, clamping of the scroll position, and the size properties.
#include "tests/platform/vcl/grids/grid_test_support.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"

namespace {

using GridLayoutTest = GridTest;

TEST_F(GridLayoutTest, CellRectsWithLineWidthsZeroAndOneAndSpecialSizes) {
    auto* g = NewGrid(300, 150);
    g->ColWidths[2] = 0;
    g->ColWidths[3] = -1;
    g->RowHeights[2] = -1;
    g->RowHeights[3] = 0;
    struct Case {
        int lw, col, row;
        TRect rect;
    } cases[] = {
        {1, 0, 0, TRect(0, 0, 64, 24)},     {1, 1, 1, TRect(65, 25, 129, 49)},
        {1, 2, 1, TRect(130, 25, 130, 49)},  // width 0: one pixel, its line
        {1, 3, 1, TRect()},                  // hidden column
        {1, 4, 1, TRect(131, 25, 195, 49)},  {1, 1, 2, TRect()},  // hidden row
        {1, 1, 3, TRect(65, 50, 129, 50)},   {1, 1, 4, TRect(65, 51, 129, 75)},
        {0, 1, 1, TRect(64, 24, 128, 48)},   {0, 2, 1, TRect(128, 24, 128, 48)},
        {0, 4, 1, TRect(128, 24, 192, 48)},  {0, 1, 4, TRect(64, 48, 128, 72)},
    };
    for (const Case& c : cases) {
        g->GridLineWidth = c.lw;
        EXPECT_EQ(g->CellRect(c.col, c.row), c.rect) << "lw " << c.lw << " cell " << c.col << "," << c.row;
    }
    g->GridLineWidth = 1;
    // Hit tests: a line pixel belongs to the cell on its left; hidden cells are never hit.
    struct Hit {
        int x, y, col, row;
    } hits[] = {{129, 30, 1, 1}, {130, 30, 2, 1}, {131, 30, 4, 1}, {70, 50, 1, 3}, {70, 51, 1, 4},
                {196, 30, -1, -1}, {-1, 5, -1, -1}};
    for (const Hit& h : hits) {
        const TGridCoord c = g->MouseCoord(h.x, h.y);
        EXPECT_EQ(c.X, h.col) << h.x << "," << h.y;
        EXPECT_EQ(c.Y, h.row) << h.x << "," << h.y;
    }
    // Without goVertLine the columns have no line even with GridLineWidth 1.
    g->Options = g->Options >> goVertLine;
    EXPECT_EQ(g->EffectiveLineWidth(), 0);
    EXPECT_EQ(g->CellRect(1, 1), TRect(64, 25, 128, 49));
}

TEST_F(GridLayoutTest, DrawInfoAndVisibleCounts) {
    auto* g = NewGrid(200, 100);
    g->RowCount = 10;
    TGridDrawInfo info;
    g->CalcDrawInfo(info);
    EXPECT_EQ(info.Vert.FixedBoundary, 25);
    EXPECT_EQ(info.Vert.GridBoundary, 100);
    EXPECT_EQ(info.Vert.LastFullVisibleCell, 3);
    EXPECT_EQ(info.Vert.FullVisBoundary, 100);
    EXPECT_EQ(info.Horz.FixedBoundary, 65);
    EXPECT_EQ(info.Horz.GridBoundary, 200);
    EXPECT_EQ(info.Horz.LastFullVisibleCell, 2);
    EXPECT_EQ(info.Horz.FullVisBoundary, 195);
    EXPECT_EQ(info.Horz.GridCellCount, 5);
    EXPECT_EQ(info.Vert.FixedCellCount, 1);
    EXPECT_EQ(info.Vert.FirstGridCell, 1);
    EXPECT_EQ(g->GetVisibleRowCount(), 3);
    EXPECT_EQ(g->GetVisibleColCount(), 2);
    g->Height = 40;  // room for the fixed row and part of one more
    EXPECT_EQ(g->GetVisibleRowCount(), 0);
    EXPECT_EQ(g->BoxRect(1, 1, 2, 1), TRect(65, 25, 194, 40));  // clipped at the client
}

TEST_F(GridLayoutTest, FourRegionsPaintOnlyTheirCells) {
    auto* g = NewGrid(300, 150);
    g->ColCount = 8;
    g->RowCount = 12;
    g->ColWidths[5] = -1;
    g->ColWidths[4] = 0;
    g->LeftCol = 2;
    g->TopRow = 3;
    g->drawn.clear();
    g->drawnStates.clear();
    g->Invalidate();
    driver.ProcessMessages();
    ASSERT_FALSE(g->drawn.empty());
    TGridDrawInfo info = g->CalcDrawInfo();
    std::vector<TGridCoord> cells;
    for (size_t i = 0; i < g->drawn.size(); ++i) {
        const auto& [cell, rect] = g->drawn[i];
        cells.push_back(cell);
        // The painted rectangle is the cell rectangle (which stops at the client's edge).
        const TRect cr = g->CellRect(cell.X, cell.Y);
        EXPECT_EQ(TRect(rect.Left, rect.Top, std::min(rect.Right, 300), rect.Bottom), cr) << cell.X << "," << cell.Y;
        const bool fixed = cell.X < 1 || cell.Y < 1;
        EXPECT_EQ(g->drawnStates[i].Contains(gdFixed), fixed) << cell.X << "," << cell.Y;
        // Nothing scrolled away and nothing hidden is drawn.
        EXPECT_FALSE(cell.X == 1 || cell.Y == 1 || cell.Y == 2) << cell.X << "," << cell.Y;
        EXPECT_NE(cell.X, 5);
    }
    auto has = [&](int c, int r) {
        return std::find(cells.begin(), cells.end(), TGridCoord{c, r}) != cells.end();
    };
    EXPECT_TRUE(has(0, 0));  // corner
    EXPECT_TRUE(has(2, 0));  // fixed row
    EXPECT_TRUE(has(0, 3));  // fixed column
    EXPECT_TRUE(has(2, 3));  // data
    EXPECT_TRUE(has(4, 3));  // width 0 still drawn
    EXPECT_TRUE(has(6, 3));
    EXPECT_EQ(info.Horz.FirstGridCell, 2);
}

TEST_F(GridLayoutTest, PaintCostsTheVisibleCellsOnly) {
    auto* g = NewGrid(300, 150);
    g->RowCount = 1000000;
    g->TopRow = 500000;
    g->drawn.clear();
    g->drawnStates.clear();
    g->Invalidate();
    driver.ProcessMessages();
    // 1 fixed + 5 partly visible rows of 5 columns (the last column partly visible).
    EXPECT_LE(g->drawn.size(), 7u * 5u);
    EXPECT_GE(g->drawn.size(), 5u * 5u);
}

TEST_F(GridLayoutTest, RemovingRowsClampsTheCurrentCellAndTheScrollPosition) {
    auto* g = NewGrid(200, 100);  // three data rows fit
    g->RowCount = 100;
    g->Row = 95;
    EXPECT_EQ(g->GetTopRow(), 93);
    g->TopRow = 1000;
    EXPECT_EQ(g->GetTopRow(), 97);  // the last three rows fill the grid
    g->log = &log;
    g->RowCount = 20;
    EXPECT_EQ(g->GetRow(), 19);
    EXPECT_EQ(g->GetTopRow(), 17);
    EXPECT_EQ(log, (GridLog{"topleft 1,17", "size 5,100"}));
    g->TopRow = 0;  // never into the fixed rows
    EXPECT_EQ(g->GetTopRow(), 1);
    g->LeftCol = 99;
    EXPECT_EQ(g->GetLeftCol(), 3);  // columns 3 and 4 fill the 135 pixels after the fixed one
    g->RowCount = 3;
    EXPECT_EQ(g->GetTopRow(), 1);
    EXPECT_EQ(g->GetRow(), 2);
}

TEST_F(GridLayoutTest, SizePropertiesFollowTheFrameworksRules) {
    auto* g = NewGrid(200, 100);
    EXPECT_THROW(g->FixedRows = 5, EInvalidOperation);
    EXPECT_THROW(g->ColWidths[5] = 10, EInvalidOperation);
    EXPECT_EQ(g->ColWidths[50], 64);  // beyond the count: the default
    g->RowHeights[2] = 40;
    g->RowHeights[3] = -7;
    EXPECT_EQ(g->RowHeights[3], -1);
    g->DefaultRowHeight = 30;
    EXPECT_EQ(g->RowHeights[2], 30);  // the default resets every row
    EXPECT_EQ(g->RowHeights[3], 30);
    g->ColCount = 3;
    g->FixedCols = 2;
    g->ColCount = 2;  // the fixed columns give way
    EXPECT_EQ(g->GetFixedCols(), 1);
}

}  // namespace
