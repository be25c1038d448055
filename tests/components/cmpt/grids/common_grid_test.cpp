/*
 * Tests the shared grid base through a subclass whose data row count is a plain field, so each
 * test sets rows and then calls ForceRedraw. The tests cover clamping the current row on redraw
 * and header clicks that sort, flip, yield to column sizing or are vetoed. They also cover the
 * static qsort comparator, the reference-counted default font and element tables, and hover hints
 * for clipped text, including wrapping on a second monitor. Each test starts from a shown form
 * holding a four-column grid of 60 by 20 cells.
 */
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "components/cmpt/grids/vo_common_grid.h"
#include "components/cmpt/grids/vo_hint_window.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/vcl/screen.h"
#include "tests/components/cmpt/grids/grid_fixture.h"
#include "tests/support/two_monitors.h"

namespace {
class TTestCommonGrid : public VO_common_grid {
public:
    using VO_common_grid::VO_common_grid;
    int rows = 0;
    // ForceRedraw takes the row count from here, so tests set rows to shape the grid.
    int countGridRows() override { return rows; }
};

class CommonGridTest : public StandardGridTest {
protected:
    TTestCommonGrid* grid = nullptr;
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr, 0);
        form->SetClientSize(400, 300);
        grid = new TTestCommonGrid(form.get());
        grid->ScrollBars = ssNone;
        grid->ShowBorder = false;
        grid->ColCount = 4;
        grid->DefaultColWidth = 60;
        grid->DefaultRowHeight = 20;
        grid->SetBounds(10, 10, 300, 200);
        grid->Parent = form.get();
        form->Show();
        driver.ProcessMessages();
    }
    void TearDown() override {
        StandardGridTest::TearDown();
        // The simulated monitors are reset after the base teardown, so the next test starts with
        // the default screen.
        driver.Backend().SetMonitors({});
    }
};

TEST_F(CommonGridTest, ForceRedrawKeepsOneEmptyDataRowAndTheCurrentRowInside) {
    grid->rows = 1;
    // A count of 1 gives two rows, keeping an empty data row under the header, and that row
    // becomes current.
    grid->ForceRedraw(true);
    EXPECT_EQ(grid->GetRowCount(), 2);
    EXPECT_EQ(grid->GetRow(), 1);
    grid->rows = 20;
    grid->ForceRedraw(true);
    grid->setRow(15);
    grid->rows = 10;
    // Shrinking from 20 to 10 rows pulls current row 15 back to 9, the last row.
    grid->ForceRedraw(true);
    EXPECT_EQ(grid->GetRowCount(), 10);
    EXPECT_EQ(grid->GetRow(), 9);
}

TEST_F(CommonGridTest, HeaderClicksSortFlipOrMoveAndSparedTheSizingZone) {
    grid->rows = 5;
    grid->ForceRedraw(true);
    grid->Options = grid->Options << goColSizing;
    grid->OnSortCol = [&](TObject*, int, void*, void*) { return 0; };
    const auto click = [&](int col, int dx) {
        const TRect r = grid->CellRect(col, 0);
        const int x = dx >= 0 ? r.Left + dx : r.Right + dx;
        driver.Click(grid, TPoint(x, r.Top + 5));
    };
    // The first click on a column sorts it down and a second click flips it to up. A press 4
    // pixels inside the right edge still sorts, while 3 pixels inside is left to column sizing.
    click(2, 20);
    EXPECT_EQ(grid->getSortColNumber(), 2);
    EXPECT_EQ(grid->getSortColType(), sctDown);
    click(2, 20);
    EXPECT_EQ(grid->getSortColType(), sctUp);
    click(1, -4);  // 4 pixels from the right edge sorts
    EXPECT_EQ(grid->getSortColNumber(), 1);
    EXPECT_EQ(grid->getSortColType(), sctUp);
    click(3, -3);  // 3 pixels is the sizing zone
    EXPECT_EQ(grid->getSortColNumber(), 1);
    driver.ProcessMessages();
    std::vector<int> vetoAsked;
    // The veto is asked with the column id. Refusing id 3 leaves the sort on column 1.
    grid->OnCanSortCol = [&](TObject*, int id) { vetoAsked.push_back(id); return id != 3; };
    click(3, 20);
    EXPECT_EQ(grid->getSortColNumber(), 1);
    // The sort column id is held in a static shared by all grids.
    EXPECT_EQ(VO_common_grid::m_sort_col_id, 1);
    EXPECT_EQ(vetoAsked, (std::vector<int>{3}));
}

TEST_F(CommonGridTest, TheComparatorReversesForUpAndKeepsTheOrderWithoutAHandler) {
    int items[] = {3, 1, 2};
    std::vector<void*> v = {&items[0], &items[1], &items[2]};
    const auto order = [&] {
        std::vector<void*> w = v;
        std::qsort(w.data(), w.size(), sizeof(void*), VO_common_grid::sort_col_proc);
        std::vector<int> out;
        for (void* p : w) out.push_back(*static_cast<int*>(p));
        return out;
    };
    // sort() runs with no handler and nothing is reordered. After it, the static comparator reads
    // this grid's OnSortCol and sort type, so the qsort calls below follow later changes to both.
    grid->sort();
    EXPECT_EQ(order(), (std::vector<int>{3, 1, 2}));  // no handler: nothing called, nothing moved
    // With a - b the order is ascending. sctUp then reverses it, giving 3, 2, 1.
    grid->OnSortCol = [](TObject*, int, void* a, void* b) { return *static_cast<int*>(a) - *static_cast<int*>(b); };
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
    grid->setSortColType(sctUp);
    EXPECT_EQ(order(), (std::vector<int>{3, 2, 1}));
}

TEST_F(CommonGridTest, SharedDefaultsAreMadeByTheFirstGridAndFreedByTheLast) {
    ASSERT_NE(VO_common_grid::DefFonts, nullptr);
    // The fixture's grid is the only one alive, so the count is 1.
    EXPECT_EQ(VO_common_grid::m_ref_count, 1);
    const VO_FONT& courier = VO_common_grid::DefFonts[8];
    EXPECT_EQ(courier.font->GetName(), u"Courier New");
    EXPECT_EQ(courier.font->GetSize(), 9);
    EXPECT_EQ(courier.font->GetPitch(), fpFixed);
    EXPECT_EQ(VO_common_grid::DefFonts[10].font->GetStyle(), TFontStyles(fsStrikeOut));
    EXPECT_EQ(VO_common_grid::DefFonts[4].font->GetStyle(), TFontStyles(fsBold));
    EXPECT_GT(courier.textHeight, 0);
    EXPECT_GT(courier.charWidth, 0);
    EXPECT_EQ(VO_common_grid::DefElems[9].backColor, static_cast<TColor>(0xFFFFFF));
    EXPECT_EQ(VO_common_grid::DefElems[1].fontIndex, 2);

    // Without tables of its own a common grid takes the shared ones.
    VO_standard_grid::DefaultFontTable = nullptr;
    VO_standard_grid::DefaultTextElemTable = nullptr;
    {
        TTestCommonGrid second(nullptr);
        EXPECT_EQ(second.fontTable, VO_common_grid::DefFonts);
        EXPECT_EQ(second.textElemTable, VO_common_grid::DefElems);
        EXPECT_EQ(VO_common_grid::m_ref_count, 2);
    }
    // Destroying the form frees the fixture's grid, the last one. The count drops to 0 and the
    // shared tables and hint are freed.
    form.reset();
    EXPECT_EQ(VO_common_grid::m_ref_count, 0);
    EXPECT_EQ(VO_common_grid::DefFonts, nullptr);
    EXPECT_EQ(VO_common_grid::m_hint, nullptr);
    // A new grid builds the shared tables again.
    TTestCommonGrid again(nullptr);
    EXPECT_NE(VO_common_grid::DefFonts, nullptr);
}

TEST_F(CommonGridTest, AClippedTextShowsItsHintFromTheAvailableWidthOn) {
    grid->rows = 3;
    grid->FixedRows = 1;
    grid->ForceRedraw(true);
    grid->OneLineList = true;
    UnicodeString text;
    grid->OnCellData = [&](TObject*, GridCellData& cell) {
        if (cell.row > 0) cell.text = text;
    };
    // The cell's text rectangle is 60 x 20 wide: available = 60 - 20 / 5 = 56 pixels; the fixed
    // engine measures 7 pixels a character.
    const TRect r = grid->CellRect(1, 1);
    const auto hovered = [&](int chars) {
        text = UnicodeString(static_cast<size_t>(chars), u'x');
        driver.MoveMouse(grid, TPoint(r.Left + 5, r.Top + 5));
        // The handle is checked first, since the hint window need not have one before it is first
        // shown.
        return VO_common_grid::m_hint->HandleAllocated() && VO_common_grid::m_hint->GetVisible();
    };
    EXPECT_FALSE(hovered(7));  // 49 pixels fit
    EXPECT_TRUE(hovered(8));   // 56 pixels: no longer fits
    EXPECT_FALSE(hovered(0));
}

TEST_F(CommonGridTest, AHintWiderThanItsMonitorWrapsAcrossThatMonitor) {
    driver.Backend().SetMonitors(two_monitors());
    const TRect monitor = Screen->Monitors(1).BoundsRect;
    // The form is moved onto the second monitor so that the hint is placed against that monitor's
    // bounds.
    form->SetBounds(monitor.Left + 200, monitor.Top + 100, form->GetWidth(), form->GetHeight());
    driver.ProcessMessages();
    grid->rows = 3;
    grid->FixedRows = 1;
    grid->ForceRedraw(true);
    grid->OneLineList = true;
    UnicodeString text;
    // Five characters at 7 pixels, 600 times, gives 21000 pixels.
    for (int i = 0; i < 600; ++i) text += u"word ";  // 21000 pixels on one line
    grid->OnCellData = [&](TObject*, GridCellData& cell) {
        if (cell.row > 0) cell.text = text;
    };
    const TRect r = grid->CellRect(1, 1);
    driver.MoveMouse(grid, TPoint(r.Left + 5, r.Top + 5));
    ASSERT_TRUE(VO_common_grid::m_hint->HandleAllocated() && VO_common_grid::m_hint->GetVisible());
    EXPECT_TRUE(VO_common_grid::m_hint->wordWrap);
    const TRect hint = VO_common_grid::m_hint->GetBoundsRect();
    // The wrapped hint spans the monitor with one pixel left free on each side.
    EXPECT_EQ(hint.Left, monitor.Left + 1);
    EXPECT_EQ(hint.Right, monitor.Right - 1);
}

}  // namespace
