// The keyboard and the wheel: moving the current cell and row, leaving the grid for the row's
// first work, and wheel turns of whole notches and of small steps that add up.
#include "components/cmpt/controls/cmpt_keyboard.h"
#include "tests/components/cmpt/plan/plan_input_fixture.h"

namespace plan_test {
namespace {

class PlanSelect : public PlanInput {
public:
    void SetUp() override {
        PlanInput::SetUp();
        // More rows than fit: 40 children, 9 or so rows a page.
        BuildTree(40);
        plan->setRoot(tree.get());
        ClickAt(CellPoint(0, name));  // the focus
    }
};

struct key_case {
    const char* name;
    int fromRow;
    const char* fromColumn;  // "-" none
    WORD key;
    int row;  // current row after the key; -1 a page down from the start, -2 a page up
    const char* column;
    int work;  // selected work after it
    bool selectEvent;
};

TEST_F(PlanSelect, KeyboardNavigation) {
    const key_case cases[] = {
        {"Down", 3, "Name", VK_DOWN, 4, "Name", 0, true},
        {"Up", 3, "Name", VK_UP, 2, "Name", 0, true},
        {"Up on the first row does nothing", 0, "Name", VK_UP, 0, "Name", 0, false},
        {"Down on the last row does nothing", 40, "Name", VK_DOWN, 40, "Name", 0, false},
        {"Home", 5, "Note", VK_HOME, 0, "Note", 0, true},
        {"Home on the first row does nothing", 0, "Note", VK_HOME, 0, "Note", 0, false},
        {"End", 5, "Note", VK_END, 40, "Note", 0, true},
        {"Page Down: a page minus one further", 2, "Name", VK_NEXT, -1, "Name", 0, true},
        {"Page Up: a page minus one back", 20, "Name", VK_PRIOR, -2, "Name", 0, true},
        {"Page Up near the top stops at the first row", 2, "Name", VK_PRIOR, 0, "Name", 0, true},
        {"Right", 4, "Name", VK_RIGHT, 4, "Note", 0, true},
        {"Right in the last column leaves the grid for the row's first work", 4, "Qty", VK_RIGHT, 4, "-", 40, true},
        {"Left", 4, "Qty", VK_LEFT, 4, "Note", 0, true},
        {"Left from the first free column stays in it (the fixed column is skipped)", 4, "Note", VK_LEFT, 4, "Note", 0,
         true},
        {"Left from the day area returns to the last column", 4, "-", VK_LEFT, 4, "Qty", 0, true},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.name);
        plan->selectWork(nullptr);
        TColumn* from = std::string(c.fromColumn) == "Name"   ? name
                        : std::string(c.fromColumn) == "Note" ? note
                        : std::string(c.fromColumn) == "Qty"  ? qty
                                                              : nullptr;
        plan->selectCell(Row(c.fromRow), from);
        log.clear();
        const int page = plan->rows.last - plan->rows.first;
        const int expectedRow = c.row >= 0 ? c.row : c.row == -1 ? c.fromRow + page - 1 : c.fromRow - page + 1;
        driver.PressKey(c.key);
        EXPECT_EQ(CurrentRowIndex(), expectedRow);
        EXPECT_EQ(column_name(plan->currentColumn), c.column);
        EXPECT_EQ(SelectedWorkId(), c.work);
        EXPECT_EQ(!log.empty(), c.selectEvent);
        // The current row is always in view.
        EXPECT_GE(CurrentRowIndex(), plan->rows.first);
        EXPECT_LT(CurrentRowIndex(), plan->rows.last);
        plan->endEdit(false);
    }
}

TEST_F(PlanSelect, KeysMoveTheSelectedWorkAwayBeforeTheRow) {
    ClickAt(DayPoint(3, 8));
    ASSERT_EQ(SelectedWorkId(), 30);
    log.clear();
    driver.PressKey(VK_DOWN);
    EXPECT_EQ(log, (std::vector<std::string>{"work 0", "cell 4 -"}));
}

struct wheel_case {
    const char* name;
    std::vector<int> deltas;
    WORD held;  // a key held during the turns, or 0
    int rowMove;    // rows the current row moved down (negative: up)
    int firstMove;  // days.first moved by
};

TEST_F(PlanSelect, WheelTurnsActOnWholeNotches) {
    const wheel_case cases[] = {
        {"one notch back: a row down", {-120}, 0, 1, 0},
        {"one notch forward: a row up", {120}, 0, -1, 0},
        {"two notches at once", {-240}, 0, 2, 0},
        {"fine steps add up to a notch", {-40, -40, -30}, 0, 0, 0},
        {"... and act once they reach it", {-40, -40, -40}, 0, 1, 0},
        {"a turn back cancels what was gathered", {-60, 60, -60}, 0, 0, 0},
        {"Shift: as without it", {-120}, VK_SHIFT, 1, 0},
        {"Ctrl: the axis moves step days toward the start per notch forward", {120}, VK_CONTROL, 0, -1},
        {"Ctrl, a notch back", {-120}, VK_CONTROL, 0, 1},
    };
    for (const wheel_case& c : cases) {
        SCOPED_TRACE(c.name);
        plan->wheelRest = 0;
        plan->days.setPosition(20);
        plan->selectCell(Row(10), name);
        if (c.held) driver.KeyDown(c.held);
        for (int d : c.deltas) driver.Wheel(plan, d, CellPoint(10, note));
        if (c.held) driver.KeyUp(c.held);
        EXPECT_EQ(CurrentRowIndex(), 10 + c.rowMove);
        EXPECT_EQ(plan->days.first, 20 + c.firstMove);
    }
}

TEST_F(PlanSelect, TheWheelEndsTheDayHover) {
    Move(TPoint(plan->x(8), 40));
    ASSERT_EQ(plan->mouseState, msDayHover);
    driver.Wheel(plan, -120, TPoint(plan->x(8), 40));
    EXPECT_EQ(plan->mouseState, msIdle);
}

TEST_F(PlanSelect, AVetoedCellKeepsTheCurrentCell) {
    plan->OnSelectCell = [](TObject*, TRow*, TColumn*) { return false; };
    plan->OnSelectWork = [](TObject*, TWork*) { return false; };
    const TRow* before = plan->currentRow;
    EXPECT_FALSE(plan->selectCell(Row(5), qty));
    EXPECT_FALSE(plan->selectWork(&Row(5)->works[0]));
    driver.PressKey(VK_DOWN);
    EXPECT_EQ(plan->currentRow, before);
    EXPECT_EQ(plan->selectedWork, nullptr);
}

TEST_F(PlanSelect, SelectingOutOfViewScrollsToIt) {
    TWork* far = &Row(40)->works[0];  // days 80 to 84, far right of the view
    const int first = plan->days.first, last = plan->days.last;
    ASSERT_TRUE(plan->selectWork(far));
    EXPECT_EQ(plan->days.first, 80 + first - last + 1);
    EXPECT_TRUE(plan->workVisible(far));
    ASSERT_TRUE(plan->selectCell(Row(40), nullptr));  // below the view: it becomes the last row
    EXPECT_EQ(plan->rows.last, 41);
    ASSERT_TRUE(plan->selectCell(Row(3), nullptr));  // above it: the first
    EXPECT_EQ(plan->rows.first, 3);
}

}  // namespace
}  // namespace plan_test
