// Presses on every part of the chart with either button, read-only or not: what gets selected,
// which popup opens, which editor and which drag starts. Column resizing and reordering with the
// mouse, the tree sign, the cursors, and presses whose events rebuild the rows.
#include "tests/components/cmpt/plan/plan_input_fixture.h"

namespace plan_test {
namespace {

using PlanMouse = PlanInput;

struct click_case {
    const char* name;
    std::function<TPoint(PlanInput&)> at;
    TMouseButton button;
    bool readOnly;
    std::vector<std::string> events;  // the log of the press
    int row;                          // current row after the press
    const char* column;               // current column after it ("-" none)
    int work;                         // selected work id after it
    TMouseState state;                // mouse state while the button is down
    bool editor;                      // an editor is open
    int pinDay;
};

TEST_F(PlanMouse, ClickMatrix) {
    UsePopups();
    const auto day_row = [](PlanInput& t) { return TPoint(t.plan->x(12) + 5, 40); };
    const click_case cases[] = {
        {"grid cell, left", [](PlanInput& t) { return t.CellPoint(3, t.name); }, mbLeft, false, {"cell 3 Name"}, 3,
         "Name", 0, msIdle, false, -1},
        {"grid cell, right: the grid popup", [](PlanInput& t) { return t.CellPoint(3, t.name); }, mbRight, false,
         {"cell 3 Name", "popup 4"}, 3, "Name", 0, msIdle, false, -1},
        {"grid cell, right, read-only: no popup", [](PlanInput& t) { return t.CellPoint(3, t.name); }, mbRight, true,
         {"cell 3 Name"}, 3, "Name", 0, msIdle, false, -1},
        {"the current note cell, left: its editor", [](PlanInput& t) { return t.CellPoint(1, t.note); }, mbLeft,
         false, {}, 1, "Note", 0, msIdle, true, -1},
        {"the current note cell, right: its editor too", [](PlanInput& t) { return t.CellPoint(1, t.note); }, mbRight,
         false, {"popup 4"}, 1, "Note", 0, msIdle, true, -1},
        {"the current note cell, read-only: no editor", [](PlanInput& t) { return t.CellPoint(1, t.note); }, mbLeft,
         true, {}, 1, "Note", 0, msIdle, false, -1},
        {"inside a work, left: selected and a move starts", [](PlanInput& t) { return t.DayPoint(2, 6); }, mbLeft,
         false, {"cell 2 -", "work 20"}, 2, "-", 20, msWorkMove, false, -1},
        {"inside a work, read-only: selected, no move", [](PlanInput& t) { return t.DayPoint(2, 6); }, mbLeft, true,
         {"cell 2 -", "work 20"}, 2, "-", 20, msIdle, false, -1},
        {"inside a work, right: the work popup", [](PlanInput& t) { return t.DayPoint(2, 6); }, mbRight, false,
         {"cell 2 -", "work 20", "popup 0"}, 2, "-", 20, msIdle, false, -1},
        {"empty day of a row with works, right: pin and plan popup", [](PlanInput& t) { return t.DayPoint(2, 14, 3); },
         mbRight, false, {"cell 2 -", "popup 2"}, 2, "-", 0, msIdle, false, 14},
        {"empty day of the root (no works), right: nothing", [](PlanInput& t) { return t.DayPoint(0, 14, 3); },
         mbRight, false, {"cell 0 -"}, 0, "-", 0, msIdle, false, -1},
        {"empty day, left: a pan", [](PlanInput& t) { return t.DayPoint(4, 14, 3); }, mbLeft, true, {"cell 4 -"}, 4,
         "-", 0, msPan, false, -1},
        // The pointer reaches the day row before the press: the hover holds until it leaves the row.
        {"day row of the header, right: the days popup", day_row, mbRight, false, {"popup 3"}, 1, "Note", 0,
         msDayHover, false, 12},
        {"day row of the header, left: the days popup, no pan", day_row, mbLeft, false, {"popup 3"}, 1, "Note", 0,
         msDayHover, false, 12},
    };
    for (const click_case& c : cases) {
        SCOPED_TRACE(c.name);
        plan->readOnly = false;
        plan->backToIdle();
        plan->selectWork(nullptr);
        plan->selectCell(Row(1), note);
        plan->endEdit(false);
        plan->readOnly = c.readOnly;
        log.clear();
        const TPoint p = c.at(*this);
        Press(p, c.button);
        EXPECT_EQ(log, c.events);
        EXPECT_EQ(CurrentRowIndex(), c.row);
        EXPECT_EQ(column_name(plan->currentColumn), c.column);
        EXPECT_EQ(SelectedWorkId(), c.work);
        EXPECT_EQ(plan->mouseState, c.state);
        EXPECT_EQ(plan->activeEditor != nullptr, c.editor);
        EXPECT_EQ(plan->pinDay, c.pinDay);
        Release(p, c.button);
        EXPECT_EQ(plan->mouseState, c.state == msDayHover ? msDayHover : msIdle);
    }
}

TEST_F(PlanMouse, ASecondPressNearTheEndOfTheSelectedWorkStartsALinkDragNotAMove) {
    ClickAt(DayPoint(3, 6, 2));  // selects work 30 (days 6 to 10) and would move it
    ASSERT_EQ(SelectedWorkId(), 30);
    Press(DayPoint(3, 10, -3));
    EXPECT_EQ(plan->mouseState, msLinkDrag);
    EXPECT_EQ(plan->linkStartType, 1);
    EXPECT_EQ(plan->linkStartDay, 10);
    EXPECT_EQ(plan->linkStartRow, 3);
    Release(DayPoint(3, 10, -3));
    EXPECT_EQ(plan->mouseState, msIdle);
}

TEST_F(PlanMouse, TheTreeSignCollapsesAndExpandsTheRoot) {
    std::vector<int> signs;
    plan->OnTreeSign = [&signs](TObject*, Smp_Node_Ex* n) { signs.push_back(n->id); };
    const int signX = 8;  // the root's sign
    ClickAt(TPoint(signX, plan->yOfRow(Row(0)) + 12));
    EXPECT_EQ(signs, std::vector<int>{1000});
    EXPECT_EQ(plan->rows.count(), 1);
    ClickAt(TPoint(signX, plan->yOfRow(Row(0)) + 12));
    EXPECT_EQ(plan->rows.count(), 9);
}

// Widths after dragging a header edge; the day area follows.
struct resize_case {
    const char* name;
    bool hideNote;
    int pressX, releaseX;
    int nameWidth, noteWidth, qtyWidth;
};

TEST_F(PlanMouse, ResizingColumnsByTheirHeaderEdges) {
    const resize_case cases[] = {
        {"right edge of Name", false, 101, 61, 60, 70, 60},
        {"never narrower than the minimum", false, 98, 2, 15, 70, 60},
        {"left edge of Qty resizes Note before it", false, 172, 202, 100, 100, 60},
        {"left edge of Qty with Note hidden resizes Name, the previous visible column", true, 103, 143, 140, 70, 60},
    };
    for (const resize_case& c : cases) {
        SCOPED_TRACE(c.name);
        name->Width = 100;
        note->Width = 70;
        qty->Width = 60;
        note->Visible = !c.hideNote;
        Press(TPoint(c.pressX, 20));
        EXPECT_EQ(plan->mouseState, msColumnResize);
        Move(TPoint(c.releaseX, 20));
        Release(TPoint(c.releaseX, 20));
        EXPECT_EQ(name->GetWidth(), c.nameWidth);
        EXPECT_EQ(note->GetWidth(), c.noteWidth);
        EXPECT_EQ(qty->GetWidth(), c.qtyWidth);
        EXPECT_EQ(plan->Columns->totalWidth, c.nameWidth + (c.hideNote ? 0 : c.noteWidth) + c.qtyWidth);
        EXPECT_EQ(plan->x(0), plan->Columns->totalWidth + 20);
    }
}

TEST_F(PlanMouse, TheFirstVisibleColumnsLeftEdgeResizesNothing) {
    name->Visible = false;  // Note is the first visible column, at x 0
    Press(TPoint(20, 20));
    EXPECT_EQ(plan->mouseState, msIdle);
    EXPECT_TRUE(plan->headerPressed);
    Release(TPoint(20, 20));
    Move(TPoint(3, 20));
    EXPECT_EQ(plan->Cursor.Get(), crDefault);
    Move(TPoint(68, 20));
    EXPECT_EQ(plan->Cursor.Get(), crHSplit);
}

TEST_F(PlanMouse, EscDropsAColumnResize) {
    Press(TPoint(101, 20));
    Move(TPoint(150, 20));
    driver.PressKey(VK_ESCAPE);
    EXPECT_EQ(plan->mouseState, msIdle);
    Release(TPoint(150, 20));
    EXPECT_EQ(name->GetWidth(), 100);
}

TEST_F(PlanMouse, DraggingACaptionReordersTheColumns) {
    Press(TPoint(135, 20));  // Note's caption
    Move(TPoint(140, 20));   // not far enough yet
    EXPECT_EQ(plan->mouseState, msIdle);
    Move(TPoint(200, 20));  // far enough: the reorder starts
    EXPECT_EQ(plan->mouseState, msColumnReorder);
    EXPECT_EQ(plan->dragColumn, note);
    EXPECT_EQ(plan->dropX, 100);
    Move(TPoint(205, 20));  // over Qty, right of Note: the drop line at Qty's right edge
    EXPECT_EQ(plan->dropColumn, qty);
    EXPECT_EQ(plan->dropX, 230);
    Release(TPoint(205, 20));
    EXPECT_EQ(note->Index(), 2);
    EXPECT_EQ(qty->left, 100);
    EXPECT_EQ(note->left, 160);
    Press(TPoint(195, 20));  // Note back over Name: the drop line at Name's left
    Move(TPoint(60, 20));
    Move(TPoint(40, 20));
    EXPECT_EQ(plan->dropX, 0);
    Release(TPoint(40, 20));
    EXPECT_EQ(note->Index(), 0);
    EXPECT_EQ(note->left, 0);
}

TEST_F(PlanMouse, AReleaseInTheDayRowClearsTheCaptionPressSoALaterMoveReordersNothing) {
    Press(TPoint(200, 20));        // Qty's caption
    Move(TPoint(plan->x(12), 40));  // into the day row of the header: the day hover
    EXPECT_EQ(plan->mouseState, msDayHover);
    Release(TPoint(plan->x(12), 40));
    EXPECT_FALSE(plan->headerPressed);
    Move(TPoint(40, 20));  // a plain move over Name's caption, far from the press
    EXPECT_EQ(plan->mouseState, msIdle);
    EXPECT_EQ(qty->Index(), 2);
}

TEST_F(PlanMouse, Cursors) {
    ClickAt(DayPoint(2, 6));  // work 20, days 4 to 8, selected
    struct cursor_case {
        const char* name;
        TPoint at;
        TCursor cursor;
    };
    const cursor_case cases[] = {
        {"start of the selected work", DayPoint(2, 4, 2), crHandPoint},
        {"end of the selected work", DayPoint(2, 8, -2), crHandPoint},
        {"inside it", DayPoint(2, 6), crSizeWE},
        {"an empty day", DayPoint(2, 14), crDefault},
        {"the end of another work counts only when selected", DayPoint(3, 6), crDefault},
        {"a column edge", TPoint(99, 20), crHSplit},
        {"a caption", TPoint(50, 20), crDefault},
        {"the day row of the header", TPoint(plan->x(12), 40), crHandPoint},
    };
    for (const cursor_case& c : cases) {
        SCOPED_TRACE(c.name);
        Move(c.at);
        EXPECT_EQ(plan->Cursor.Get(), c.cursor);
        plan->backToIdle();
    }
}

TEST_F(PlanMouse, TheDayRowOfTheHeaderShowsTheHoverBubbleUntilTheMouseLeavesIt) {
    Move(TPoint(plan->x(9) + 4, 40));
    EXPECT_EQ(plan->mouseState, msDayHover);
    EXPECT_EQ(plan->hoverDay, 9);
    EXPECT_EQ(plan->hoverText, u"10. dzień");
    Move(TPoint(plan->x(9) + 4, 10));
    EXPECT_EQ(plan->mouseState, msIdle);
}

TEST_F(PlanMouse, PanningMovesTheAxisTwoDaysPerDayOfMouseTravel) {
    plan->days.setPosition(50);
    const int rowY = plan->yOfRow(Row(4)) + 12;
    Press(TPoint(440, rowY));  // day 60
    Move(TPoint(383, rowY));   // three days left
    EXPECT_EQ(plan->days.first, 56);
    Move(TPoint(497, rowY));  // three days right of the press
    EXPECT_EQ(plan->days.first, 44);
    Release(TPoint(497, rowY));
    EXPECT_EQ(plan->mouseState, msIdle);
}

// Handlers that rebuild the rows from inside an event of the press: the press stops there and never
// touches a freed row or work (the sanitized build reports any such use).
TEST_F(PlanMouse, APressStopsWhenAnEventRebuiltTheRows) {
    plan->OnSelectCell = [this](TObject*, TRow*, TColumn*) {
        log.push_back("rebuild");
        plan->setRoot(tree.get());
        return true;
    };
    Press(DayPoint(3, 8));  // a work of a row that is not current
    EXPECT_EQ(log, std::vector<std::string>{"rebuild"});
    EXPECT_EQ(plan->mouseState, msIdle);
    Release(DayPoint(3, 8));

    plan->OnSelectCell = nullptr;
    plan->OnSelectWork = [this](TObject*, TWork*) {
        plan->setRoot(tree.get());
        return true;
    };
    Press(DayPoint(5, 12));
    EXPECT_EQ(plan->mouseState, msIdle);
    EXPECT_EQ(SelectedWorkId(), 0);
    Release(DayPoint(5, 12));
}

TEST_F(PlanMouse, AVetoedSelectionKeepsTheOldOneAndThePressGoesOn) {
    plan->OnSelectCell = [](TObject*, TRow*, TColumn*) { return false; };
    Press(DayPoint(4, 10));  // inside work 40 of row 4
    EXPECT_EQ(CurrentRowIndex(), 0);
    EXPECT_EQ(SelectedWorkId(), 40);
    Release(DayPoint(4, 10));
}

TEST_F(PlanMouse, ALinkImageOpensTheLinkPopupWithItsLink) {
    UsePopups();
    UseImages();
    plan->OnGetLinks = [this](TObject*, TLinks& links) {
        auto* l = new TLink;
        l->first = TLinkEnd{ltStop, 8, 2, &Row(2)->works[0]};
        l->second = TLinkEnd{ltStart, 8, 4, &Row(4)->works[0]};
        links.add(l);
    };
    plan->setRoot(tree.get());
    ClickAt(DayPoint(2, 6));  // selects work 20 and with it the link
    driver.ProcessMessages();
    ASSERT_EQ(plan->linkButtons.size(), 1u);
    const TRect r = plan->linkButtons[0].rect;
    log.clear();
    ClickAt(TPoint(r.Left + 2, r.Top + 2));
    EXPECT_EQ(log, std::vector<std::string>{"popup 1"});
    EXPECT_EQ(plan->selectedLink, plan->links.item(0));
}

TEST_F(PlanMouse, TheColumnChooserOpensTheColumnDialog) {
    bool shown = false;
    driver.AnswerNextModal([&shown](TCustomForm* f) {
        shown = f->GetName() == u"dlg_plan_columns";
        f->ModalResult = mrCancel;
    });
    Press(TPoint(5, 25));
    EXPECT_TRUE(plan->chooserPressed);
    Release(TPoint(5, 25));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(plan->chooserPressed);
    EXPECT_FALSE(plan->headerPressed);
}

}  // namespace
}  // namespace plan_test
