// Dragging a data row of the column grid with the mouse: the start threshold, the two events that
// may refuse the drag and the drop, and the timer that scrolls while the pointer is below the rows.
#include <string>
#include <vector>

#include "tests/components/cmpt/grids/column_grid_fixture.h"

namespace {

class ColumnGridDragTest : public ColumnGridTest {
protected:
    std::vector<std::string> log;

    void SetUpRows(int rows) {
        rec.RowCount = rows;
        Init();
        grid->Options = grid->Options << goRowMoving;
        for (int r = 1; r < rows; ++r) grid->Cells[2][r] = u"r" + Utf8ToUtf16(std::to_string(r));
        grid->OnCanDragRow = [this](TObject*, int from, int to, const TPoint&, bool&) {
            log.push_back("drag " + std::to_string(from) + ">" + std::to_string(to));
        };
        grid->OnCanDropRow = [this](TObject*, int from, int to, const TPoint&, bool&) {
            log.push_back("drop " + std::to_string(from) + ">" + std::to_string(to));
        };
    }
    TPoint At(int row, int dy = 0) const {
        const TRect r = grid->CellRect(2, row);
        return TPoint(r.Left + 5, r.Top + 5 + dy);
    }
    std::u16string Cell(int row) { return grid->Cells[2][row]; }
};

TEST_F(ColumnGridDragTest, AMoveOfMoreThanTenPixelsStartsTheDrag) {
    SetUpRows(8);
    struct Case {
        int dy;
        bool drags;
    } cases[] = {{10, false}, {-10, false}, {11, true}, {-11, true}};
    for (const Case& c : cases) {
        log.clear();
        driver.MouseDown(grid, mbLeft, At(3));
        driver.MoveMouse(grid, At(3, c.dy));
        EXPECT_EQ(grid->GetGridState() == gsRowMoving, c.drags) << c.dy;
        EXPECT_EQ(log, c.drags ? std::vector<std::string>{"drag 3>3"} : std::vector<std::string>{}) << c.dy;
        driver.MouseUp(grid, mbLeft, At(3, c.dy));
        EXPECT_EQ(grid->GetGridState(), gsNormal);
    }
    // A press that sizes a column, or one on the header row, drags no row.
    log.clear();
    const int border = grid->CellRect(2, 0).Right;
    driver.MouseDown(grid, mbLeft, TPoint(border, 5));
    driver.MoveMouse(grid, TPoint(border + 4, 40));
    EXPECT_EQ(grid->GetGridState(), gsColSizing);
    driver.MouseUp(grid, mbLeft, TPoint(border + 4, 40));
    driver.MouseDown(grid, mbLeft, TPoint(grid->CellRect(2, 0).Left + 20, 5));
    driver.MoveMouse(grid, At(4));
    EXPECT_NE(grid->GetGridState(), gsRowMoving);
    driver.MouseUp(grid, mbLeft, At(4));
    EXPECT_TRUE(log.empty());
    // Without row moving in the options nothing drags.
    grid->Options = grid->Options >> goRowMoving;
    driver.MouseDown(grid, mbLeft, At(3));
    driver.MoveMouse(grid, At(5));
    EXPECT_NE(grid->GetGridState(), gsRowMoving);
    driver.MouseUp(grid, mbLeft, At(5));
}

TEST_F(ColumnGridDragTest, ADroppedRowMovesAndARefusedDropOrDragMovesNothing) {
    SetUpRows(8);
    driver.MouseDown(grid, mbLeft, At(2));
    driver.MoveMouse(grid, At(2, 12));
    driver.MoveMouse(grid, At(5));
    driver.MouseUp(grid, mbLeft, At(5));
    EXPECT_EQ(log, (std::vector<std::string>{"drag 2>2", "drop 2>5"}));
    EXPECT_EQ(Cell(5), u"r2");
    EXPECT_EQ(Cell(2), u"r3");

    grid->OnCanDropRow = [](TObject*, int, int, const TPoint&, bool& can) { can = false; };
    driver.MouseDown(grid, mbLeft, At(2));
    driver.MoveMouse(grid, At(2, 12));
    driver.MoveMouse(grid, At(6));
    driver.MouseUp(grid, mbLeft, At(6));
    EXPECT_EQ(Cell(2), u"r3");
    EXPECT_EQ(Cell(6), u"r6");

    // A refused drag leaves the grid selecting as usual: the current row follows the pointer.
    grid->OnCanDragRow = [](TObject*, int, int, const TPoint&, bool& can) { can = false; };
    driver.MouseDown(grid, mbLeft, At(2));
    driver.MoveMouse(grid, At(2, 12));
    EXPECT_EQ(grid->GetGridState(), gsSelecting);
    driver.MoveMouse(grid, At(4));
    driver.MouseUp(grid, mbLeft, At(4));
    EXPECT_EQ(grid->GetRow(), 4);
    EXPECT_EQ(Cell(2), u"r3");
}

TEST_F(ColumnGridDragTest, TheTimerScrollsWhileThePointerIsBelowTheRows) {
    SetUpRows(40);
    driver.MouseDown(grid, mbLeft, At(2));
    driver.MoveMouse(grid, At(2, 12));
    ASSERT_EQ(grid->GetGridState(), gsRowMoving);
    driver.MoveMouse(grid, TPoint(40, grid->GetClientHeight() + 10));
    const int top = grid->GetTopRow();
    driver.AdvanceClock(59);
    EXPECT_EQ(grid->GetTopRow(), top);
    driver.AdvanceClock(1 + 60 * 2);
    EXPECT_EQ(grid->GetTopRow(), top + 3);
    // Back over the rows, now scrolled: the row goes where the pointer is.
    const int target = grid->GetTopRow() + 2;
    driver.MoveMouse(grid, At(target));
    driver.MouseUp(grid, mbLeft, At(target));
    EXPECT_EQ(Cell(target), u"r2");
    driver.AdvanceClock(600);
    EXPECT_EQ(grid->GetTopRow(), top + 3) << "the timer stopped with the drop";
}

}  // namespace
