// The grid under the mouse and the keyboard: selection refusals, the order of events of a press,
// navigation over hidden rows and columns, column sizing, the wheel, scroll bars and the editor.
#include "tests/platform/vcl/grids/grid_test_support.h"

#include "platform/backend/headless/headless_backend.h"
#include "platform/vcl/menus/popup_menu.h"

namespace {

using GridInputTest = GridTest;

TEST_F(GridInputTest, SelectCellMayRefuseAndCodeGoesThroughIt) {
    auto* g = NewGrid(300, 150);
    g->RowCount = 10;
    int clicks = 0;
    g->OnClick = [&](TObject*) { ++clicks; };
    g->OnSelectCell = [](TObject*, int, int r, bool& can) { can = r != 3; };
    g->Row = 3;
    EXPECT_EQ(g->GetRow(), 1);
    g->Row = 4;
    EXPECT_EQ(g->GetRow(), 4);
    g->Col = 2;
    EXPECT_EQ(g->GetCol(), 2);
    EXPECT_EQ(clicks, 3);  // FocusCell clicks, refused or not
    // A refused press leaves the current cell where it was.
    const TRect r3 = g->CellRect(3, 3);
    driver.Click(g, TPoint(r3.Left + 5, r3.Top + 5));
    EXPECT_EQ(g->GetRow(), 4);
    EXPECT_EQ(g->GetCol(), 2);
    const TRect r2 = g->CellRect(3, 2);
    driver.Click(g, TPoint(r2.Left + 5, r2.Top + 5));
    EXPECT_EQ(g->GetRow(), 2);
    EXPECT_EQ(g->GetCol(), 3);
}

// A grid that moves the current cell on a right press, as the library's grids do.
class TRightClickGrid : public TLoggingGrid {
public:
    using TLoggingGrid::TLoggingGrid;

protected:
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
        Add(b == mbRight ? "before down R" : "before down");
        if (b == mbRight) {
            const TGridCoord c = MouseCoord(x, y);
            if (c.X >= GetFixedCols() && c.Y >= GetFixedRows()) FocusCell(c.X, c.Y, true);
        }
        TStringGrid::MouseDown(b, s, x, y);
    }
};

TEST_F(GridInputTest, PressOrderIsOverrideThenSelectionThenOnMouseDown) {
    auto* g = NewGrid<TRightClickGrid>(300, 150);
    g->log = &log;
    g->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int, int) {
        log.push_back(b == mbRight ? "OnMouseDown R" : "OnMouseDown");
    };
    g->OnClick = [&](TObject*) { log.push_back("OnClick"); };
    auto* menu = new TPopupMenu(form.get());
    g->PopupMenu = menu;
    const TRect r = g->CellRect(2, 3);
    driver.Click(g, TPoint(r.Left + 3, r.Top + 3));
    EXPECT_EQ(log, (GridLog{"before down", "select 2,3", "OnMouseDown", "OnClick"}));
    log.clear();
    driver.AnswerNextPopup([&](TPopupMenu* m) { log.push_back(m == menu ? "popup" : "other popup"); });
    const TRect r4 = g->CellRect(1, 4);
    driver.RightClick(g, TPoint(r4.Left + 3, r4.Top + 3));
    EXPECT_EQ(log, (GridLog{"before down R", "select 1,4", "OnClick", "OnMouseDown R", "popup"}));
    EXPECT_EQ(g->GetRow(), 4);
}

TEST_F(GridInputTest, KeyboardSkipsHiddenRowsAndColumns) {
    auto* g = NewGrid(300, 150);
    g->ColCount = 6;
    g->RowCount = 30;
    g->ColWidths[2] = -1;
    g->ColWidths[5] = -1;
    for (int r = 3; r <= 6; ++r) g->RowHeights[r] = -1;
    g->RowHeights[29] = -1;
    g->SetFocus();
    struct Step {
        WORD key;
        TShiftState shift;
        int col, row;
    } steps[] = {
        {VK_DOWN, {}, 1, 2},         {VK_DOWN, {}, 1, 7},  // over the hidden rows 3..6
        {VK_UP, {}, 1, 2},           {VK_RIGHT, {}, 3, 2},  // over the hidden column 2
        {VK_LEFT, {}, 1, 2},         {VK_END, {}, 4, 2},    // the last shown column
        {VK_HOME, {}, 1, 2},         {VK_END, {ssCtrl}, 4, 28},
        {VK_DOWN, {}, 4, 28},        {VK_HOME, {ssCtrl}, 1, 1},
        {VK_NEXT, {}, 1, 10},  // the page from row 1 spans rows 1..9 (3..6 hidden)
        {VK_PRIOR, {}, 1, 7},  // five rows back is hidden row 5: the next shown one
    };
    for (const Step& s : steps) {
        driver.PressKey(s.key, s.shift);
        EXPECT_EQ(g->GetCol(), s.col) << "key " << s.key;
        EXPECT_EQ(g->GetRow(), s.row) << "key " << s.key;
    }
    // The current row stays in view.
    driver.PressKey(VK_END, TShiftState{ssCtrl});
    EXPECT_LE(g->GetTopRow(), 28);
    EXPECT_GE(g->GetTopRow() + g->GetVisibleRowCount(), 29);
}

TEST_F(GridInputTest, ColumnSizingByMouseOnlyOverTheFixedRows) {
    auto* g = NewGrid(300, 150);
    g->Options = g->GetOptions() << goColSizing;
    g->log = &log;
    EXPECT_TRUE(g->Sizing(129, 10));   // the right edge of column 1, in the fixed row
    EXPECT_FALSE(g->Sizing(129, 40));  // the same edge over a data row
    EXPECT_FALSE(g->Sizing(100, 10));
    driver.MoveMouse(g, TPoint(100, 10));
    EXPECT_EQ(driver.Backend().Cursor(), crArrow);
    driver.MoveMouse(g, TPoint(130, 10));
    EXPECT_EQ(driver.Backend().Cursor(), crHSplit);  // over the zone the pointer shows sizing
    driver.MouseDown(g, mbLeft, TPoint(130, 10));
    EXPECT_EQ(g->GetGridState(), gsColSizing);
    driver.MoveMouse(g, TPoint(151, 10));
    driver.MouseUp(g, mbLeft, TPoint(151, 10));
    EXPECT_EQ(g->ColWidths[1], 85);  // the line follows the pointer from 129 to 150
    EXPECT_EQ(g->GetGridState(), gsNormal);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "colwidths sizing");
    // A press over a data row selects the cell instead.
    const TRect r = g->CellRect(1, 2);
    driver.Click(g, TPoint(r.Right, r.Top + 3));
    EXPECT_EQ(g->ColWidths[1], 85);
    EXPECT_EQ(g->GetRow(), 2);
}

TEST_F(GridInputTest, SizingZoneIsWhatTheGridAsks) {
    auto* g = NewGrid(300, 150);
    g->Options = g->GetOptions() << goColSizing;
    // Column 1's line is at 129: from (zone - line) / 2 before it to the zone's width after it.
    EXPECT_FALSE(g->Sizing(125, 10));
    EXPECT_TRUE(g->Sizing(126, 10));
    EXPECT_TRUE(g->Sizing(133, 10));
    EXPECT_FALSE(g->Sizing(134, 10));
    g->sizingZone = 17;
    EXPECT_FALSE(g->Sizing(120, 10));
    EXPECT_TRUE(g->Sizing(121, 10));
    EXPECT_TRUE(g->Sizing(138, 10));
    EXPECT_FALSE(g->Sizing(139, 10));
}

TEST_F(GridInputTest, WheelAndScrollBarsScrollInCellUnits) {
    auto* g = NewGrid(300, 150, ssVertical);
    g->RowCount = 100;
    ASSERT_TRUE(g->ScrollBarVisible(SB_VERT));
    EXPECT_EQ(g->GetClientWidth(), 300 - kScrollBarSize);
    const int maxTop = g->MaxTopRow();
    EXPECT_EQ(g->ScrollBarModel(SB_VERT).MaxPosition(), maxTop - 1);
    driver.Wheel(g, -120);
    EXPECT_EQ(g->GetTopRow(), 4);
    driver.Wheel(g, 120);
    EXPECT_EQ(g->GetTopRow(), 1);
    const TRect bar = ClientBarRect(g, SB_VERT);
    driver.Click(g, TPoint(bar.Left + 8, bar.Bottom - 5));  // the lower arrow
    EXPECT_EQ(g->GetTopRow(), 2);
    driver.Click(g, TPoint(bar.Left + 8, bar.Bottom - 30));  // the track below the thumb
    EXPECT_EQ(g->GetTopRow(), 2 + g->GetVisibleRowCount());
    // Dragging the thumb to the end: without thumb tracking the rows follow on release only.
    const TRect thumb = g->ScrollBarModel(SB_VERT).ThumbRect(bar);
    driver.MouseDown(g, mbLeft, TPoint(bar.Left + 8, thumb.Top + 2));
    driver.MoveMouse(g, TPoint(bar.Left + 8, bar.Bottom + 50));
    EXPECT_EQ(g->GetTopRow(), 2 + g->GetVisibleRowCount());
    driver.MouseUp(g, mbLeft, TPoint(bar.Left + 8, bar.Bottom + 50));
    EXPECT_EQ(g->GetTopRow(), maxTop);
    g->Options = g->GetOptions() << goThumbTracking;
    const TRect thumb2 = g->ScrollBarModel(SB_VERT).ThumbRect(bar);
    driver.MouseDown(g, mbLeft, TPoint(bar.Left + 8, thumb2.Top + 2));
    driver.MoveMouse(g, TPoint(bar.Left + 8, bar.Top - 50));
    EXPECT_EQ(g->GetTopRow(), 1);
    driver.MouseUp(g, mbLeft, TPoint(bar.Left + 8, bar.Top - 50));
    // Fewer rows: the bar goes and the client grows back.
    g->RowCount = 3;
    EXPECT_FALSE(g->ScrollBarVisible(SB_VERT));
    EXPECT_EQ(g->GetClientWidth(), 300);
}

// The scroll message's position word holds 16 bits: a thumb dragged over more rows than that still
// lands on the row it shows.
TEST_F(GridInputTest, ThumbDraggedOverManyRowsReachesTheRowItShows) {
    auto* g = NewGrid(300, 150, ssVertical);
    g->RowCount = 200000;
    g->Options = g->GetOptions() << goThumbTracking;
    const TRect bar = ClientBarRect(g, SB_VERT);
    const TRect thumb = g->ScrollBarModel(SB_VERT).ThumbRect(bar);
    const int x = bar.Left + 8, middle = (bar.Top + bar.Bottom) / 2;
    driver.MouseDown(g, mbLeft, TPoint(x, thumb.Top + 2));
    driver.MoveMouse(g, TPoint(x, middle));
    EXPECT_GT(g->GetTopRow(), 90000);
    EXPECT_LT(g->GetTopRow(), 110000);
    EXPECT_EQ(g->GetTopRow(), 1 + g->GetScrollPos(SB_VERT));
    driver.MoveMouse(g, TPoint(x, bar.Bottom + 50));
    driver.MouseUp(g, mbLeft, TPoint(x, bar.Bottom + 50));
    EXPECT_EQ(g->GetTopRow(), g->MaxTopRow());
    EXPECT_EQ(g->GetScrollPos(SB_VERT), g->ScrollBarModel(SB_VERT).MaxPosition());
}

TEST_F(GridInputTest, BothScrollBarsMakeRoomForEachOther) {
    auto* g = NewGrid(200, 100, ssBoth);
    g->ColCount = 3;  // 195 pixels: they fit until the vertical bar takes 17 of them
    g->RowCount = 20;
    EXPECT_TRUE(g->ScrollBarVisible(SB_VERT));
    EXPECT_TRUE(g->ScrollBarVisible(SB_HORZ));
    EXPECT_EQ(g->GetClientWidth(), 200 - kScrollBarSize);
    EXPECT_EQ(g->GetClientHeight(), 100 - kScrollBarSize);
    const TRect h = ClientBarRect(g, SB_HORZ);
    driver.Click(g, TPoint(h.Right - 5, h.Top + 8));  // the right arrow
    EXPECT_EQ(g->GetLeftCol(), 2);
    driver.Click(g, TPoint(h.Right + 5, h.Top + 8));  // the corner does nothing
    EXPECT_EQ(g->GetLeftCol(), 2);
    EXPECT_EQ(g->GetTopRow(), 1);
    EXPECT_EQ(g->GetRow(), 1);
    g->RowCount = 2;
    EXPECT_FALSE(g->ScrollBarVisible(SB_VERT));
    EXPECT_FALSE(g->ScrollBarVisible(SB_HORZ));
    EXPECT_EQ(g->GetLeftCol(), 1);
}

// Starts a row drag from a data cell once the pointer moved far enough, as the library's column
// grid does: the grid's row-move state with the pressed row as both the moving row and the position.
class TRowDragGrid : public TStringGrid {
public:
    using TStringGrid::TStringGrid;
    int startRow = -1, startY = 0;
    std::vector<std::pair<int, int>> ends, moved;

protected:
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
        startRow = MouseCoord(x, y).Y;
        startY = y;
        TStringGrid::MouseDown(b, s, x, y);
    }
    void MouseMove(TShiftState s, int x, int y) override {
        if (s.Contains(ssLeft) && GetGridState() != gsRowMoving && std::abs(y - startY) > 10 && startRow > 0) {
            FGridState = gsRowMoving;
            FMoveIndex = FMovePos = startRow;
            SetTimer(Handle(), 1, 60, nullptr);
        }
        TStringGrid::MouseMove(s, x, y);
    }
    bool EndRowDrag(int& from, int& to, const TPoint& p) override {
        ends.emplace_back(from, to);
        return TStringGrid::EndRowDrag(from, to, p);
    }
    void RowMoved(int from, int to) override {
        moved.emplace_back(from, to);
        TStringGrid::RowMoved(from, to);
    }
};

TEST_F(GridInputTest, RowDragEnteredByADerivedGridMovesTheRowAndScrolls) {
    auto* g = NewGrid<TRowDragGrid>(300, 150);
    g->RowCount = 40;
    g->Cells[0][2] = u"two";
    const TRect r2 = g->CellRect(1, 2), r4 = g->CellRect(1, 4);
    driver.MouseDown(g, mbLeft, TPoint(r2.Left + 5, r2.Top + 5));
    driver.MoveMouse(g, TPoint(r4.Left + 5, r4.Top + 5));
    EXPECT_EQ(g->GetGridState(), gsRowMoving);
    driver.MouseUp(g, mbLeft, TPoint(r4.Left + 5, r4.Top + 5));
    EXPECT_EQ(g->ends, (std::vector<std::pair<int, int>>{{2, 4}}));
    EXPECT_EQ(g->moved, (std::vector<std::pair<int, int>>{{2, 4}}));
    EXPECT_EQ(g->Cells[0][4], u"two");
    EXPECT_EQ(g->GetGridState(), gsNormal);
    // Held below the grid, the timer scrolls while the row is dragged.
    const TRect r3 = g->CellRect(1, 3);
    driver.MouseDown(g, mbLeft, TPoint(r3.Left + 5, r3.Top + 5));
    driver.MoveMouse(g, TPoint(r3.Left + 5, 170));
    const int top = g->GetTopRow();
    driver.AdvanceClock(200);
    EXPECT_GT(g->GetTopRow(), top);
    driver.MouseUp(g, mbLeft, TPoint(r3.Left + 5, 170));
    ASSERT_EQ(g->moved.size(), 2u);
    EXPECT_EQ(g->moved[1].first, 3);
    EXPECT_GT(g->moved[1].second, 5);
}

TEST_F(GridInputTest, InPlaceEditorTypesCommitsAndCancels) {
    auto* g = NewGrid(300, 150);
    g->Options = g->GetOptions() << goEditing;
    g->Cells[1][1] = u"old";
    g->SetFocus();
    driver.TypeText(u"ab");
    ASSERT_NE(g->GetInplaceEditor(), nullptr);
    EXPECT_TRUE(g->GetInplaceEditor()->GetVisible());
    EXPECT_EQ(g->GetInplaceEditor()->BoundsRect.Get(), g->CellRect(1, 1));
    EXPECT_EQ(g->GetInplaceEditor()->GetText(), u"ab");
    driver.PressKey(VK_BACK);
    driver.TypeText(u"c\r");
    EXPECT_FALSE(g->GetInplaceEditor()->GetVisible());
    EXPECT_EQ(g->Cells[1][1], u"ac");
    EXPECT_TRUE(g->Focused());
    // Enter opens the editor on the cell's text; Esc puts it back.
    driver.TypeText(u"\r");
    EXPECT_EQ(g->GetInplaceEditor()->GetText(), u"ac");
    driver.TypeText(u"xyz");
    driver.PressKey(VK_ESCAPE);
    EXPECT_FALSE(g->GetInplaceEditor()->GetVisible());
    EXPECT_EQ(g->Cells[1][1], u"ac");
    // Moving to another cell commits the edit.
    driver.TypeText(u"q");
    driver.PressKey(VK_DOWN);
    EXPECT_EQ(g->Cells[1][1], u"q");
    EXPECT_EQ(g->GetRow(), 2);
}

}  // namespace
