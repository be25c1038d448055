// The standard grid under the headless driver: clicks with and without Ctrl and Shift and the row
// checks they make, keys, the wheel, check-box and link cells, copying a cell, the order of the
// events of a click, focus and accessibility events, and the current row brought into view.
#include "platform/vcl/clipbrd.h"
#include "platform/vcl/menus/popup_menu.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/win_events.h"
#include "tests/components/cmpt/grids/grid_fixture.h"

namespace {

using Log = std::vector<std::string>;
using StandardGridInputTest = StandardGridTest;

std::vector<int> checked_rows(VO_standard_grid* g) {
    std::vector<int> out;
    for (int r = 0; r < g->GetRowCount(); ++r)
        if (g->getChecks(r)) out.push_back(r);
    return out;
}

TEST_F(StandardGridInputTest, ClicksCheckRows) {
    TTestGrid* g = NewGrid(4, 12);
    std::vector<TRange> ranges;
    g->OnCheckChanged = [&](TObject*, TRange r) { ranges.push_back(r); };
    // In the fixed column: only that row.
    driver.Click(g, In(g, 0, 3));
    EXPECT_EQ(checked_rows(g), (std::vector<int>{3}));
    // Shift from the anchor at 3 to 7: rows 3 to 7, reported from 4.
    driver.Click(g, In(g, 1, 7), TShiftState{ssShift});
    EXPECT_EQ(checked_rows(g), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(ranges.back(), (TRange{4, 7}));
    // Ctrl toggles one row.
    driver.Click(g, In(g, 2, 5), TShiftState{ssCtrl});
    EXPECT_EQ(checked_rows(g), (std::vector<int>{3, 4, 6, 7}));
    EXPECT_EQ(ranges.back(), (TRange{5, 5}));
    EXPECT_EQ(g->CheckCount(), 4);
    // A plain click on a checked row keeps exactly that row.
    driver.Click(g, In(g, 1, 6));
    EXPECT_EQ(checked_rows(g), (std::vector<int>{6}));
    // A plain click on an unchecked data cell clears every check and moves the current row.
    driver.Click(g, In(g, 2, 8));
    EXPECT_TRUE(checked_rows(g).empty());
    EXPECT_FALSE(g->IsChecked());
    EXPECT_EQ(g->GetRow(), 8);
    // A release on another row than the press changes nothing.
    driver.MouseDown(g, mbLeft, In(g, 0, 2));
    driver.MouseUp(g, mbLeft, In(g, 0, 4));
    EXPECT_TRUE(checked_rows(g).empty());
}

TEST_F(StandardGridInputTest, ShiftClickAboveTheAnchorDownToTheFirstDataRow) {
    TTestGrid* g = NewGrid(4, 12);
    std::vector<TRange> ranges;
    g->OnCheckChanged = [&](TObject*, TRange r) { ranges.push_back(r); };
    driver.Click(g, In(g, 0, 3));
    driver.Click(g, In(g, 1, 1), TShiftState{ssShift});
    EXPECT_EQ(checked_rows(g), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ranges.back(), (TRange{1, 2}));
}

TEST_F(StandardGridInputTest, KeysCheckCopyAndMoveAcrossRowEnds) {
    TTestGrid* g = NewGrid(4, 10);
    std::vector<TRange> ranges;
    g->OnCheckChanged = [&](TObject*, TRange r) { ranges.push_back(r); };
    g->OnCellData = [](TObject*, GridCellData& c) { c.text = u"cell " + Utf8ToUtf16(std::to_string(c.col * 100 + c.row)); };
    g->SetFocus();
    driver.PressKey('A', TShiftState{ssCtrl});
    EXPECT_EQ(g->CheckCount(), 9);
    EXPECT_EQ(ranges.back(), (TRange{0, 9}));
    g->ClearChecks();
    // Shift+Down toggles the row being left.
    g->Row = 4;
    driver.PressKey(VK_DOWN, TShiftState{ssShift});
    EXPECT_EQ(checked_rows(g), (std::vector<int>{4}));
    EXPECT_EQ(g->GetRow(), 5);
    // Ctrl+C copies what the cell shows.
    g->Col = 3;
    driver.PressKey('C', TShiftState{ssCtrl});
    EXPECT_EQ(Clipboard()->AsText.Get(), u"cell 305");
    // Right in the last column goes on at the first data column of the next row, and back.
    driver.PressKey(VK_RIGHT);
    EXPECT_EQ(g->GetCol(), 1);
    EXPECT_EQ(g->GetRow(), 6);
    driver.PressKey(VK_LEFT);
    EXPECT_EQ(g->GetCol(), 3);
    EXPECT_EQ(g->GetRow(), 5);
    // In the last row the key does what the framework does.
    g->Row = 9;
    driver.PressKey(VK_RIGHT);
    EXPECT_EQ(g->GetRow(), 9);
    EXPECT_EQ(g->GetCol(), 3);
}

TEST_F(StandardGridInputTest, TheWheelMovesTheCurrentRow) {
    TTestGrid* g = NewGrid(3, 40);
    g->Row = 10;
    std::vector<int> causes;
    g->OnSelectCellEx = [&](TObject*, GridSelectCell& s) { causes.push_back(s.selectCause); };
    driver.Wheel(g, 120);
    EXPECT_EQ(g->GetRow(), 9);
    driver.Wheel(g, -240);
    EXPECT_EQ(g->GetRow(), 11);
    driver.Wheel(g, 60);  // part of a notch: one row in its direction
    EXPECT_EQ(g->GetRow(), 10);
    driver.Wheel(g, -60);
    EXPECT_EQ(g->GetRow(), 11);
    EXPECT_EQ(causes, (std::vector<int>{select_cause_wheel, select_cause_wheel, select_cause_wheel, select_cause_wheel}));
    // Scrolling instead: the rows move, the current row stays.
    VO_standard_grid::useWinScrolling = true;
    const int top = g->GetTopRow();
    driver.Wheel(g, -120);
    VO_standard_grid::useWinScrolling = false;
    EXPECT_EQ(g->GetTopRow(), top + 1);
    EXPECT_EQ(g->GetRow(), 11);
}

TEST_F(StandardGridInputTest, CheckBoxAndLinkCells) {
    TTestGrid* g = NewGrid(4, 6);
    g->OnCellData = [](TObject*, GridCellData& c) {
        if (c.col == 1 && c.row > 0) {
            c.setStateFlags(gcsCheckbox);
            c.checkEnabled = c.row != 3;
        }
        if (c.col == 2 && c.row > 0) {
            c.text = u"link " + Utf8ToUtf16(std::to_string(c.row));
            c.setStateFlags(gcsLink);
        }
    };
    Log log;
    g->OnCheckboxClick = [&](TObject*, const GridCellData& c) {
        log.push_back("box " + std::to_string(c.row) + " by " + std::to_string(c.checkButton));
    };
    driver.Click(g, In(g, 1, 2));
    driver.RightClick(g, In(g, 1, 4));
    driver.Click(g, In(g, 1, 3));  // disabled
    g->Col = 1;
    g->Row = 5;
    driver.TypeText(u" ");
    EXPECT_EQ(log, (Log{"box 2 by 2", "box 4 by 3", "box 5 by 1"}));
    // A check-box cell is never read-only while enabled.
    EXPECT_EQ(g->GetCellState(1, 2) & (gcsReadOnly | gcsEditable), 0);
    EXPECT_EQ(g->GetCellState(1, 3) & gcsReadOnly, gcsReadOnly);
    // Links answer a click only when no check-box handler is assigned, and Enter.
    log.clear();
    g->OnLinkClick = [&](TObject*, const GridCellData&, const UnicodeString& link) { log.push_back(Utf16ToUtf8(link)); };
    driver.Click(g, In(g, 2, 1));
    g->OnCheckboxClick = nullptr;
    driver.Click(g, In(g, 2, 2));
    driver.Click(g, In(g, 3, 2));  // no link there
    g->Col = 2;
    g->Row = 4;
    driver.TypeText(u"\r");
    EXPECT_EQ(log, (Log{"link 2", "link 4"}));
}

TEST_F(StandardGridInputTest, EventsOfAClickInOrder) {
    TTestGrid* g = NewGrid(4, 6);
    Log log;
    g->OnBeforeMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("before down"); };
    g->OnSelectCellEx = [&](TObject*, GridSelectCell& s) {
        log.push_back("select ex " + std::to_string(s.col) + "," + std::to_string(s.row) + " from " +
                      std::to_string(s.oldCol) + "," + std::to_string(s.oldRow) + " cause " + std::to_string(s.selectCause));
        if (s.row == 5) s.canSelect = false;
    };
    g->OnSelectCell = [&](TObject*, int c, int r, bool& can) {
        log.push_back("select " + std::to_string(c) + "," + std::to_string(r) + (can ? "" : " refused"));
    };
    g->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("down"); };
    g->OnClick = [&](TObject*) { log.push_back("click"); };
    g->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
    g->OnAfterMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("after up"); };
    g->OnClickHead = [&](TObject*, int c, int r) { log.push_back("head " + std::to_string(c) + "," + std::to_string(r)); };
    driver.Click(g, In(g, 2, 3));
    EXPECT_EQ(log, (Log{"before down", "select ex 2,3 from 1,1 cause 1", "select 2,3", "down", "click", "up", "after up"}));
    // A handler of the extended event decides for the plain one.
    log.clear();
    driver.Click(g, In(g, 2, 5));
    EXPECT_EQ(log[2], "select 2,5 refused");
    EXPECT_EQ(g->GetRow(), 3);
    log.clear();
    driver.Click(g, In(g, 2, 0));
    EXPECT_EQ(log, (Log{"before down", "down", "head 2,0", "click", "up", "after up"}));
    // Clicking the current cell again asks only with AlwaysSelectCell.
    log.clear();
    driver.Click(g, In(g, 2, 3));
    EXPECT_EQ(log, (Log{"before down", "down", "click", "up", "after up"}));
    g->AlwaysSelectCell = true;
    log.clear();
    driver.Click(g, In(g, 2, 3));
    EXPECT_EQ(log[1], "select ex 2,3 from 2,3 cause 1");
}

TEST_F(StandardGridInputTest, RightPressMovesTheCellAndPicksTheMenu) {
    TTestGrid* g = NewGrid(4, 6);
    auto* data = new TPopupMenu(form.get());
    auto* head = new TPopupMenu(form.get());
    g->PopupMenu = data;
    g->PopupMenuHead = head;
    Log log;
    driver.AnswerNextPopup([&](TPopupMenu* m) { log.push_back(m == data ? "data" : m == head ? "head" : "?"); });
    driver.RightClick(g, In(g, 2, 4));
    EXPECT_EQ(g->GetRow(), 4);
    EXPECT_EQ(g->GetCol(), 2);
    driver.AnswerNextPopup([&](TPopupMenu* m) { log.push_back(m == data ? "data" : m == head ? "head" : "?"); });
    driver.RightClick(g, In(g, 3, 0));
    EXPECT_EQ(g->GetCol(), 2);
    EXPECT_EQ(log, (Log{"data", "head"}));
}

TEST_F(StandardGridInputTest, DoubleClicksFitColumnsOnHeaderBorders) {
    TTestGrid* g = NewGrid(4, 6);
    g->OnCellData = [](TObject*, GridCellData& c) {
        if (c.col == 2) c.text = u"abcdefghijklmnopqrst";
    };
    Log log;
    g->OnDblClickHead = [&](TObject*, int c, int r) { log.push_back("head " + std::to_string(c) + "," + std::to_string(r)); };
    g->OnDblClick = [&](TObject*) { log.push_back("data"); };
    const TRect r = g->CellRect(2, 0);
    driver.DoubleClick(g, TPoint(r.Right - 2, 5));
    EXPECT_EQ(g->ColWidths[2], 60);  // fitting is off
    g->DblClickAdjustColumnSize = true;
    driver.DoubleClick(g, TPoint(r.Right - 2, 5));
    EXPECT_EQ(g->ColWidths[2], 20 * kCharWidth + kCharWidth + 1);
    // The left border fits the column before.
    g->ColWidths[2] = 60;
    driver.DoubleClick(g, TPoint(g->CellRect(3, 0).Left + 1, 5));
    EXPECT_EQ(g->ColWidths[2], 20 * kCharWidth + kCharWidth + 1);
    driver.DoubleClick(g, TPoint(g->CellRect(3, 0).Left + 20, 5));
    driver.DoubleClick(g, In(g, 1, 2));
    EXPECT_EQ(log, (Log{"head 2,0", "head 3,0", "data"}));
}

TEST_F(StandardGridInputTest, FocusFiresEnterAndExitOnceWithTheGrid) {
    TTestGrid* g = NewGrid(4, 6);
    auto* other = new TTestGrid(form.get());
    other->SetBounds(0, 220, 100, 30);
    other->Parent = form.get();
    form->ActiveControl = other;
    driver.ProcessMessages();
    Log log;
    g->OnEnter = [&](TObject* s) { log.push_back(s == g ? "enter grid" : "enter other"); };
    g->OnExit = [&](TObject* s) { log.push_back(s == g ? "exit grid" : "exit other"); };
    ClearWinEventLog();
    g->Row = 3;
    g->Col = 2;
    g->SetFocus();
    other->SetFocus();
    EXPECT_EQ(log, (Log{"enter grid", "exit grid"}));
    // Taking the focus announces the current cell.
    bool announced = false;
    for (const TWinEvent& e : WinEventLog())
        if (e.Event == EVENT_OBJECT_FOCUS && e.Window == g->GetHandle())
            announced = e.ObjectId == OBJID_CLIENT && e.ChildId == 3 * 1000 + 2 + 1;
    EXPECT_TRUE(announced);
}

TEST_F(StandardGridInputTest, SelectRowBringsTheRowIntoViewAndAnnouncesIt) {
    TTestGrid* g = NewGrid(4, 100, 300, 21 * 6);  // the fixed row and five data rows
    g->SetFocus();
    ClearWinEventLog();
    g->SelectRow(40);
    EXPECT_EQ(g->GetRow(), 40);
    // Moving the current row scrolls it into view, at the bottom.
    EXPECT_EQ(g->GetTopRow(), 40 - g->GetVisibleRowCount() + 1);
    EXPECT_TRUE(g->IsCurrentRowVisible());
    const auto& log = WinEventLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].Event, EVENT_OBJECT_SELECTION);
    EXPECT_EQ(log[0].ChildId, 40 * 1000 + 1 + 1);
    EXPECT_EQ(log[1].Event, EVENT_OBJECT_FOCUS);
    g->noWinEvents = true;
    g->SelectRow(60);
    EXPECT_EQ(WinEventLog().size(), 2u);
    // Centred, and a row above the view comes back with four rows above it.
    g->Row = 90;
    g->SetCurrentRowVisible(true);
    EXPECT_EQ(g->GetTopRow(), 90 - g->GetVisibleRowCount() / 2);
    g->TopRow = 95;
    g->Row = 50;
    g->TopRow = 60;
    g->SetCurrentRowVisible(false);
    EXPECT_EQ(g->GetTopRow(), 46);
}

TEST_F(StandardGridInputTest, SelectRowInAGridLowerThanOneRowEnds) {
    TTestGrid* g = NewGrid(3, 30, 200, 30);  // the fixed row and a part of one data row
    ASSERT_EQ(g->GetVisibleRowCount(), 0);
    g->SelectRow(20);
    EXPECT_EQ(g->GetRow(), 20);
    EXPECT_EQ(g->GetTopRow(), 20);
    g->SetCurrentRowVisible(true);
    EXPECT_EQ(g->GetTopRow(), 20);
}

TEST_F(StandardGridInputTest, TheDriverReadsWhatTheCellsShow) {
    TTestGrid* g = NewGrid(3, 4);
    g->OnCellData = [](TObject*, GridCellData& c) { c.text = Utf8ToUtf16(std::to_string(c.col) + ":" + std::to_string(c.row)); };
    auto* source = dynamic_cast<ICellTextSource*>(static_cast<TControl*>(g));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->CellTextColCount(), 3);
    EXPECT_EQ(source->CellTextRowCount(), 4);
    EXPECT_EQ(source->CellText(2, 3), u"2:3");
    // A grid that refuses a cell shows nothing there.
    struct TRefusing : TTestGrid {
        using TTestGrid::TTestGrid;
        bool initCellDrawing(int col, int row, const TRect& r, TGridDrawState s) override {
            return col != 1 && TTestGrid::initCellDrawing(col, row, r, s);
        }
    };
    auto* refusing = new TRefusing(form.get());
    refusing->OnCellData = g->OnCellData;
    refusing->setValidData(true);
    EXPECT_EQ(refusing->GetCellText(1, 1), u"");
    EXPECT_EQ(refusing->GetCellState(1, 1), 0);
    EXPECT_EQ(refusing->GetCellText(2, 1), u"2:1");
}

TEST_F(StandardGridInputTest, CustomEditorMessageCarriesTheCell) {
    TTestGrid* g = NewGrid(3, 4);
    GridCellData cell;
    cell.row = 2;
    cell.col = 1;
    cell.colId = 7;
    cell.text = u"edit me";
    std::vector<std::string> seen;
    g->OnCustomEditor = [&](TObject*, GridEditorCell& e) {
        seen.push_back(Utf16ToUtf8(e.text) + " " + std::to_string(e.col) + "," + std::to_string(e.row) + " id " +
                       std::to_string(e.colId));
    };
    g->InvokeCustomEditor(cell);
    EXPECT_TRUE(seen.empty());  // posted
    driver.ProcessMessages();
    EXPECT_EQ(seen, (std::vector<std::string>{"edit me 1,2 id 7"}));
}

}  // namespace
