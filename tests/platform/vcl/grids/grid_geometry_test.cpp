#include "platform/vcl/grids/grid_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace gg = grid_geometry;

namespace {

TGridAxis MakeAxis(int defaultSize, const std::vector<int>& sizes) {
    TGridAxis axis;
    axis.SetDefaultSize(defaultSize);
    axis.SetCount(static_cast<int>(sizes.size()));
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] != defaultSize) axis.SetSize(static_cast<int>(i), sizes[i]);
    return axis;
}

TEST(GridGeometry, DrawInfoBoundaries) {
    // One fixed cell of 20, then 30, 30, hidden, 0, 30, 30.
    const TGridAxis axis = MakeAxis(30, {20, 30, 30, -1, 0, 30, 30});
    struct Case {
        int lw, first, extent;
        int fixedBoundary, gridBoundary, lastFull, fullVis;
    } cases[] = {
        {1, 1, 100, 21, 100, 4, 84},   // 21 + 31 + 31, the hidden cell, then the 1-pixel cell ends at 84
        {1, 1, 84, 21, 84, 4, 84},     // the hidden cell and the 1-pixel cell fit exactly
        {0, 1, 100, 20, 100, 4, 80},   // width 0 with line 0 takes no pixel
        {1, 5, 200, 21, 83, 6, 83},    // everything from cell 5 fits: the cells end before the client
        {1, 1, 15, 21, 21, 0, 21},     // no space after the fixed cells
    };
    for (const Case& c : cases) {
        const TGridAxisDrawInfo info = gg::CalcAxis(axis, c.lw, 1, c.first, c.extent);
        SCOPED_TRACE(testing::Message() << "lw " << c.lw << " first " << c.first << " extent " << c.extent);
        EXPECT_EQ(info.FixedBoundary, c.fixedBoundary);
        EXPECT_EQ(info.GridBoundary, c.gridBoundary);
        EXPECT_EQ(info.LastFullVisibleCell, c.lastFull);
        EXPECT_EQ(info.FullVisBoundary, c.fullVis);
        EXPECT_EQ(info.GetExtent(3), -c.lw);  // hidden: extent plus line is nothing
        EXPECT_EQ(info.GetExtent(4), 0);
    }
}

TEST(GridGeometry, ScreenRangesIncludeTheGridLinePixel) {
    const TGridAxis axis = MakeAxis(30, {20, 30, 30, -1, 0, 30, 30});
    const TGridAxisDrawInfo info1 = gg::CalcAxis(axis, 1, 1, 1, 200);
    const TGridAxisDrawInfo info0 = gg::CalcAxis(axis, 0, 1, 1, 200);
    struct Case {
        const TGridAxisDrawInfo* info;
        int from, to;
        bool on;
        int lo, hi;
    } cases[] = {
        {&info1, 0, 0, true, 0, 20},    // the fixed cell; pixel 20 is its line
        {&info1, 1, 1, true, 21, 51},
        {&info1, 3, 3, false, 0, 0},    // hidden
        {&info1, 4, 4, true, 83, 83},   // width 0: one pixel
        {&info1, 5, 5, true, 84, 114},
        {&info0, 1, 1, true, 20, 50},   // line width 0: the next cell starts on pixel 50
        {&info0, 2, 2, true, 50, 80},
        {&info0, 5, 5, true, 80, 110},
        {&info1, 2, 4, true, 52, 83},   // a range ending with the 1-pixel cell
        {&info1, 3, 3, false, 0, 0},
        {&info1, 0, 6, true, 0, 145},
    };
    for (const Case& c : cases) {
        int lo = 0, hi = 0;
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to << " lw " << c.info->EffectiveLineWidth);
        ASSERT_EQ(gg::ScreenRange(*c.info, c.from, c.to, lo, hi), c.on);
        if (c.on) {
            EXPECT_EQ(lo, c.lo);
            EXPECT_EQ(hi, c.hi);
        }
    }
}

TEST(GridGeometry, ScrolledAwayCellsAreOffScreenAndRangesSkipThem) {
    const TGridAxis axis = MakeAxis(10, std::vector<int>(100, 10));
    const TGridAxisDrawInfo info = gg::CalcAxis(axis, 1, 2, 50, 110);  // fixed 0..21, cells 50.. after
    int lo = 0, hi = 0;
    EXPECT_FALSE(gg::ScreenRange(info, 10, 20, lo, hi));
    ASSERT_TRUE(gg::ScreenRange(info, 1, 30, lo, hi));  // fixed part only
    EXPECT_EQ(lo, 11);
    EXPECT_EQ(hi, 21);
    ASSERT_TRUE(gg::ScreenRange(info, 0, 99, lo, hi));  // across the scroll gap, clipped at the client
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 110);
    ASSERT_TRUE(gg::ScreenRange(info, 40, 50, lo, hi));
    EXPECT_EQ(lo, 22);
    EXPECT_EQ(hi, 32);
    EXPECT_FALSE(gg::ScreenRange(info, 60, 70, lo, hi));  // beyond the client
}

TEST(GridGeometry, HitTests) {
    const TGridAxis axis = MakeAxis(30, {20, 30, 30, -1, 0, 30, 30});
    const TGridAxisDrawInfo info = gg::CalcAxis(axis, 1, 1, 2, 100);
    // Fixed 0..20, cell 2 at 21..51, cell 4 at 52, cell 5 at 53..83, cell 6 partly from 84.
    struct Case {
        int pixel, cell;
    } cases[] = {{-1, -1}, {0, 0}, {20, 0}, {21, 2}, {51, 2}, {52, 4}, {53, 5}, {84, 6}, {99, 6}, {100, -1}};
    for (const Case& c : cases) EXPECT_EQ(gg::CellAt(info, c.pixel), c.cell) << "pixel " << c.pixel;
    const TGridAxisDrawInfo narrow = gg::CalcAxis(axis, 1, 1, 5, 300);  // the cells end at 83
    EXPECT_EQ(gg::CellAt(narrow, 82), 6);
    EXPECT_EQ(gg::CellAt(narrow, 83), -1);
}

TEST(GridGeometry, ScrollLimits) {
    // Rows 0 fixed, 1..9 of 10 pixels (11 with the line), the last two hidden.
    TGridAxis axis = MakeAxis(10, std::vector<int>(10, 10));
    axis.SetSize(8, -1);
    axis.SetSize(9, -1);
    // 5 rows fit after the fixed one (11 + 55 = 66): rows 3..7 end the list.
    EXPECT_EQ(gg::MaxFirstCell(axis, 1, 1, 66), 3);
    EXPECT_EQ(gg::MaxFirstCell(axis, 1, 1, 70), 3);
    EXPECT_EQ(gg::MaxFirstCell(axis, 1, 1, 65), 4);
    EXPECT_EQ(gg::MaxFirstCell(axis, 1, 1, 500), 1);
    EXPECT_EQ(gg::MaxFirstCell(axis, 1, 1, 15), 7);  // not even one row fits: the last shown one
    // Showing a row below the window scrolls just enough; above it scrolls to the row.
    EXPECT_EQ(gg::FirstCellToShow(axis, 1, 1, 66, 1, 5), 1);
    EXPECT_EQ(gg::FirstCellToShow(axis, 1, 1, 66, 1, 6), 2);
    EXPECT_EQ(gg::FirstCellToShow(axis, 1, 1, 60, 1, 6), 3);
    EXPECT_EQ(gg::FirstCellToShow(axis, 1, 1, 66, 4, 2), 2);
    EXPECT_EQ(gg::FirstCellToShow(axis, 1, 1, 66, 4, 0), 4);  // fixed rows need no scrolling
}

}  // namespace
