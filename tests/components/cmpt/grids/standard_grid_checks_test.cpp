// Row checks: the count follows the bits, refused rows, what the events report, checked rows drawn
// selected, and checks that go with the rows that go.
#include "tests/components/cmpt/grids/grid_fixture.h"

namespace {

using StandardGridChecksTest = StandardGridTest;

TEST_F(StandardGridChecksTest, CountFollowsRealChangesOnly) {
    TTestGrid* g = NewGrid(3, 10);
    std::vector<std::pair<int, bool>> rowEvents;
    g->OnCheckRowChanged = [&](TObject*, int row, bool old) { rowEvents.push_back({row, old}); };
    EXPECT_TRUE(g->checkRow(3, true));
    EXPECT_TRUE(g->checkRow(3, true));  // accepted, but nothing changes
    EXPECT_EQ(g->CheckCount(), 1);
    EXPECT_TRUE(g->checkRow(4, false));
    EXPECT_EQ(g->CheckCount(), 1);
    EXPECT_TRUE(g->checkRow(3, false));
    EXPECT_EQ(g->CheckCount(), 0);
    EXPECT_FALSE(g->IsChecked());
    EXPECT_EQ(rowEvents, (std::vector<std::pair<int, bool>>{{3, false}, {3, true}, {4, false}, {3, true}}));
    // Rows outside the bit set are refused.
    EXPECT_FALSE(g->checkRow(-1, true));
    EXPECT_FALSE(g->checkRow(10, true));
    EXPECT_EQ(g->CheckCount(), 0);
    EXPECT_FALSE(g->getChecks(-1));
}

TEST_F(StandardGridChecksTest, WithAChangeHandlerUnchangedRowsAreRefused) {
    TTestGrid* g = NewGrid(3, 10);
    std::vector<TRange> ranges;
    g->OnCheckChanged = [&](TObject*, TRange r) { ranges.push_back(r); };
    EXPECT_TRUE(g->checkRow(2, true));
    EXPECT_FALSE(g->checkRow(2, true));
    g->CheckAll();
    EXPECT_EQ(g->CheckCount(), 9);
    ASSERT_EQ(ranges.size(), 1u);
    g->CheckAll();  // nothing left to check: nothing reported
    EXPECT_EQ(ranges.size(), 1u);
    g->ClearChecks();
    EXPECT_EQ(g->CheckCount(), 0);
    EXPECT_EQ(ranges.back(), (TRange{0, 9}));
    g->ClearChecks();
    EXPECT_EQ(ranges.size(), 2u);
}

TEST_F(StandardGridChecksTest, AGridThatNeverGrewChecksItsRows) {
    auto owner = std::make_unique<TForm>(nullptr, 0);
    auto* g = new VO_standard_grid(owner.get());  // five rows since construction
    EXPECT_TRUE(g->checkRow(4, true));
    EXPECT_TRUE(g->IsChecked());
}

TEST_F(StandardGridChecksTest, RowsThatGoTakeTheirChecks) {
    TTestGrid* g = NewGrid(3, 10);
    g->checkRow(2, true);
    g->checkRow(8, true);
    g->RowCount = 5;
    EXPECT_EQ(g->CheckCount(), 1);
    g->RowCount = 10;
    EXPECT_FALSE(g->getChecks(8));
    g->ClearChecks();
    EXPECT_FALSE(g->IsChecked());
    // Switching checks on again sizes the bits to the rows.
    g->checkRow(9, true);
    g->RowCount = 6;
    g->UseChecks = true;
    EXPECT_EQ(g->CheckCount(), 0);
    EXPECT_FALSE(g->checkRow(7, true));
}

TEST_F(StandardGridChecksTest, CheckedRowsLookSelectedAndCarryTheMark) {
    TTestGrid* g = NewGrid(3, 6);
    g->checkRow(2, true);
    EXPECT_EQ(g->GetCellState(1, 2) & gcsSelected, 0);
    g->UseChecksOptions = TChecksOptions{ucDrawSelected};
    EXPECT_EQ(g->GetCellState(1, 2) & gcsSelected, gcsSelected);
    EXPECT_EQ(g->GetCellState(0, 2) & gcsSelected, 0);  // not in the fixed column
    EXPECT_EQ(g->GetCellState(1, 3) & gcsSelected, 0);
    // Without checks nothing is checked.
    g->UseChecks = false;
    EXPECT_FALSE(g->getChecks(2));
    EXPECT_EQ(g->GetCellState(1, 2) & gcsSelected, 0);
}

TEST_F(StandardGridChecksTest, ExtendedModeStartsFromTheLastRow) {
    TTestGrid* g = NewGrid(3, 12);
    g->extendedCheckMode = true;
    g->lastRow = 4;
    g->SetCheckAdd(7);
    // The first check of a series also toggles the row it starts from.
    EXPECT_TRUE(g->getChecks(4));
    EXPECT_TRUE(g->getChecks(7));
    EXPECT_EQ(g->GetRow(), 7);
    EXPECT_EQ(g->lastRow, 7);
    g->SetCheckAdd(9);
    EXPECT_EQ(g->CheckCount(), 3);
    // Only this row, also when it is the last row.
    g->SetCheckOnly(5);
    EXPECT_EQ(g->CheckCount(), 1);
    EXPECT_TRUE(g->getChecks(5));
    EXPECT_EQ(g->anchorRow, 5);
    g->SetCheckOnly(5);
    EXPECT_EQ(g->CheckCount(), 1);
    EXPECT_TRUE(g->getChecks(5));
}

}  // namespace
