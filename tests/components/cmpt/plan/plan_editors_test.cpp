// In-cell editors opened by a click on the current cell or by a key, closed by Enter, Tab, Esc, a
// press elsewhere, the wheel, a scroll or a rebuild; the value reported for the cell the editor was
// opened on; a refused value; the cell hint.
#include "components/cmpt/plan/plan_hint.h"
#include "platform/vcl/stdctrls/date_picker.h"
#include "platform/vcl/stdctrls/edit.h"
#include "tests/components/cmpt/plan/plan_input_fixture.h"

namespace plan_test {
namespace {

const TDateTime kMarch15 = 46096;  // 15 March 2026

// Adds a date, a check-box and a multi-line column with their editor types, then installs a cell
// callback that gives every row values by node id, so each table case can predict what opens and
// what is reported.
class PlanEditors : public PlanInput {
public:
    // Pointers to the columns added in SetUp; the tests compare cells and events against them.
    TColumn* due = nullptr;
    TColumn* done = nullptr;
    TColumn* memo = nullptr;

    void SetUp() override {
        PlanInput::SetUp();
        due = AddColumn(u"Due", 90);
        due->Editor = etDateTime;
        done = AddColumn(u"Done", 40);
        done->Editor = etBool;
        memo = AddColumn(u"Memo", 50);
        memo->Editor = etMultiLine;
        // Row 5 gets the text "soon" in Due, which does not read as a date, so its picker opens on
        // today's date; even ids are checked in Done, so toggling row 3 reports 1 and row 4
        // reports 0; only node 6's Note is read-only.
        cellData = [this](TCell& c) {
            const int id = c.row->node->id;
            if (c.column == due) c.text = id == 5 ? u"soon" : DateToStr(kMarch15 + id);
            if (c.column == done) c.boolValue = id % 2 == 0;
            if (c.column == memo) c.text = u"memo";
            if (c.column == note && id == 6) c.options |= coReadOnly;
        };
        // This click gives the chart the focus, so that driver.PressKey in the cases reaches it.
        ClickAt(CellPoint(0, name));  // the focus
    }

    // The current cell becomes (row, column) without an event.
    void Current(int row, TColumn* c) {
        // Setting the fields directly raises no selection event, so the log stays empty and the
        // next click lands on the current cell, which is what opens an editor.
        plan->currentRow = Row(row);
        plan->currentColumn = c;
    }
    // Null when no editor is active or the active one is not a TCustomEdit; EditorText then
    // returns "(none)", so a mismatch fails with readable text.
    TCustomEdit* Edit() const { return dynamic_cast<TCustomEdit*>(plan->activeEditor); }
    UnicodeString EditorText() const { return Edit() ? Edit()->GetText() : u"(none)"; }
};

struct open_case {
    const char* name;
    int row;
    const char* column;
    WORD key;  // 0: a click on the cell
    bool readOnly;
    const char* editor;  // "text", "number", "date", "" none
    std::u16string text;  // the editor's text (a picker: its date as text)
    // Log lines expected from the click or key; empty when nothing is reported.
    std::vector<std::string> events;
};

// Each case closes what the previous case left open, picks its column by caption, makes the cell
// current without events, clicks or presses, and then checks the log, the editor kind, its text,
// its focus and its bounds.
TEST_F(PlanEditors, OpeningByTypeAndKey) {
    const open_case cases[] = {
        {"text, a click", 3, "Note", 0, false, "text", u"note 3", {}},
        {"text, Enter: nothing typed", 3, "Note", VK_RETURN, false, "text", u"note 3", {}},
        {"text, a letter: typed in", 3, "Note", 'X', false, "text", u"x", {}},
        {"text, read-only chart", 3, "Note", 0, true, "", u"", {}},
        {"text, a read-only cell", 6, "Note", 0, false, "", u"", {}},
        {"text, F2 types nothing and opens nothing", 3, "Note", VK_F2, false, "", u"", {}},
        {"number, a digit", 3, "Qty", '7', false, "number", u"7", {}},
        {"number, a letter is not typed", 3, "Qty", 'A', false, "number", u"3", {}},
        {"date, a click", 3, "Due", 0, false, "date", DateToStr(kMarch15 + 3), {}},
        {"date, no date in the cell: today", 5, "Due", 0, false, "date", DateToStr(Date()), {}},
        {"check box, a click: toggled", 3, "Done", 0, false, "", u"", {"exit 3 Done bool:1"}},
        {"check box, Space: toggled", 4, "Done", VK_SPACE, false, "", u"", {"exit 4 Done bool:0"}},
        {"check box, Enter: toggled", 4, "Done", VK_RETURN, false, "", u"", {"exit 4 Done bool:0"}},
        {"check box, a letter: nothing", 4, "Done", 'A', false, "", u"", {}},
        {"check box, read-only chart", 4, "Done", 0, true, "", u"", {}},
        {"multi-line: never an editor", 3, "Memo", 0, false, "", u"", {}},
    };
    for (const open_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs before log.clear, so anything this close logs is dropped and each case starts with
        // no editor open.
        plan->endEdit(false);
        plan->readOnly = c.readOnly;
        // Falls back to column 0 when no caption matches the case's column name.
        TColumn* col = plan->Columns->Items(0);
        for (int i = 0; i < plan->Columns->Count(); ++i)
            if (Utf16ToUtf8(plan->Columns->Items(i)->GetCaption()) == c.column) col = plan->Columns->Items(i);
        Current(c.row, col);
        log.clear();
        // A key of 0 means a click on the current cell; otherwise the key goes to the focused
        // chart.
        if (c.key == 0) ClickAt(CellPoint(c.row, col));
        else driver.PressKey(c.key);
        EXPECT_EQ(log, c.events);
        // The active editor is compared with the text and number editors; any other open editor
        // counts as the date editor.
        const std::string kind = !plan->activeEditor                               ? ""
                                 : plan->activeEditor == plan->textEditor        ? "text"
                                 : plan->activeEditor == plan->numberEditor      ? "number"
                                                                                 : "date";
        EXPECT_EQ(kind, c.editor);
        if (kind == "text" || kind == "number") {
            EXPECT_EQ(EditorText(), c.text);
        }
        if (kind == "date") {
            // The picker's date is compared as DateToStr text; for row 3 that is kMarch15 + 3.
            EXPECT_EQ(plan->dateEditor->DateText(), c.text);
        }
        if (plan->activeEditor) {
            EXPECT_TRUE(plan->activeEditor->Focused());
            // The editor covers the cell from the column's left edge to one pixel short of its
            // right edge, and runs 23 pixels down from the row's top.
            EXPECT_EQ(plan->activeEditor->GetBoundsRect(),
                      TRect(col->left, plan->yOfRow(Row(c.row)), col->left + col->GetWidth() - 1,
                            plan->yOfRow(Row(c.row)) + 23));
        }
    }
    // Checked once after the loop: the number editor takes digits only and right-aligns, which is
    // why typing 'A' leaves row 3's "3" in it.
    EXPECT_TRUE(plan->numberEditor->NumbersOnly);
    EXPECT_EQ(plan->numberEditor->GetAlignment(), taRightJustify);
}

// A click on a check box in a cell that is not current only moves the current cell and reports it;
// a toggle needs the cell to be current first.
TEST_F(PlanEditors, AClickOnACheckBoxCellThatIsNotCurrentOnlySelectsIt) {
    Current(3, note);
    ClickAt(CellPoint(4, done));
    EXPECT_EQ(log, std::vector<std::string>{"cell 4 Done"});
}

struct close_case {
    const char* name;
    const char* column;
    std::u16string typed;
    WORD key;
    bool accept;  // what the application answers
    std::vector<std::string> events;
    // Whether the editor is expected to stay open after the key, which the table expects only for
    // a refused value.
    bool stillOpen;
};

// Every case opens the editor on row 3 by a click on the current cell, types, installs a handler
// that logs the value and returns accept, and then presses the closing key.
TEST_F(PlanEditors, ClosingWithKeys) {
    const close_case cases[] = {
        {"Enter with a new text", "Note", u"new", VK_RETURN, true, {"exit 3 Note text:new"}, false},
        {"Tab with a new text", "Note", u"new", VK_TAB, true, {"exit 3 Note text:new"}, false},
        {"Esc: no event", "Note", u"new", VK_ESCAPE, true, {}, false},
        {"Enter with the text unchanged: no event", "Note", u"", VK_RETURN, true, {}, false},
        {"refused: open with the typed text", "Note", u"bad", VK_RETURN, false, {"exit 3 Note text:bad"}, true},
        {"number", "Qty", u"42", VK_RETURN, true, {"exit 3 Qty int:42"}, false},
    };
    for (const close_case& c : cases) {
        SCOPED_TRACE(c.name);
        plan->endEdit(false);
        // The table names only Note and Qty; any other caption would get qty.
        TColumn* col = std::string(c.column) == "Note" ? note : qty;
        Current(3, col);
        ClickAt(CellPoint(3, col));
        ASSERT_NE(Edit(), nullptr);
        // With nothing typed, the editor keeps the cell's own text, so Enter finds the value
        // unchanged and raises no event.
        if (!c.typed.empty()) driver.TypeText(c.typed);
        const bool accept = c.accept;
        // Installed only after the editor opened, so the handler sees just the close; its return
        // value decides whether the editor closes.
        plan->OnEditorExit = [this, accept](TObject*, TRow* row, TColumn* column, const TEditorValue& v) {
            log.push_back("exit " + std::to_string(row->index) + " " + column_name(column) + " " + value_text(v));
            return accept;
        };
        log.clear();
        driver.PressKey(c.key);
        EXPECT_EQ(log, c.events);
        EXPECT_EQ(plan->activeEditor != nullptr, c.stillOpen);
        if (c.stillOpen) {
            EXPECT_TRUE(plan->activeEditor->GetVisible());
            // A refused value leaves the user's typed text in the editor rather than the cell's
            // text.
            EXPECT_EQ(EditorText(), c.typed);
        } else {
            // Once the editor closes, the focus goes back to the chart, so the keys that follow
            // reach it.
            EXPECT_TRUE(plan->Focused());
        }
    }
}

// "12a" does not read as a number, so the editor falls back to the previous number; the value is
// then unchanged and the edit closes without a report.
TEST_F(PlanEditors, ANumberThatDoesNotReadClosesWithThePreviousNumber) {
    Current(3, qty);
    ClickAt(CellPoint(3, qty));
    Edit()->SetText(u"12a");
    driver.PressKey(VK_RETURN);
    EXPECT_TRUE(log.empty());  // 3 before, 3 after
    EXPECT_EQ(plan->activeEditor, nullptr);
}

// F4 drops the calendar down and Right moves it one day on, so row 3's kMarch15 + 3 becomes
// kMarch15 + 4, which the exit event reports as an integer serial.
TEST_F(PlanEditors, TheDatePickerClosesTheEditWhenItsCalendarClosesUp) {
    Current(3, due);
    ClickAt(CellPoint(3, due));
    ASSERT_EQ(plan->activeEditor, plan->dateEditor);
    driver.PressKey(VK_F4);
    ASSERT_TRUE(plan->dateEditor->GetDroppedDown());
    driver.PressKey(VK_RIGHT);   // the next day in the calendar
    driver.PressKey(VK_RETURN);  // chosen: the calendar closes up, and the edit with it
    EXPECT_EQ(log, std::vector<std::string>{"exit 3 Due date:" + std::to_string(static_cast<int>(kMarch15) + 4)});
    EXPECT_EQ(plan->activeEditor, nullptr);

    // Row 3 Due is still current, so one click opens the picker again; the log keeps the first
    // event, and a size of 1 shows that Esc added nothing.
    ClickAt(CellPoint(3, due));
    driver.PressKey(VK_F4);
    driver.PressKey(VK_ESCAPE);  // closed without a choice: the edit ends without an event
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(plan->activeEditor, nullptr);
}

// Resetting the form destroys the chart while the calendar is down with a changed day; the pending
// messages are then processed to check that no exit event comes from the editor as it goes.
TEST_F(PlanEditors, AChartDestroyedWithItsCalendarOpenReportsNothing) {
    Current(3, due);
    ClickAt(CellPoint(3, due));
    driver.PressKey(VK_F4);
    ASSERT_TRUE(plan->dateEditor->GetDroppedDown());
    driver.PressKey(VK_RIGHT);
    form.reset();
    driver.ProcessMessages();
    EXPECT_TRUE(log.empty());
}

// The value goes to the cell the editor was opened on, with the editor type it was opened with,
// whatever the application made current or changed meanwhile.
TEST_F(PlanEditors, TheEditedCellIsRecordedWhenTheEditorOpens) {
    Current(3, note);
    ClickAt(CellPoint(3, note));
    driver.TypeText(u"kept");
    // The current cell and the column's editor type are changed while the editor is open; the
    // report must still name row 3, Note and a text value.
    plan->currentRow = Row(5);
    plan->currentColumn = qty;
    note->Editor = etNumber;
    driver.PressKey(VK_RETURN);
    EXPECT_EQ(log, std::vector<std::string>{"exit 3 Note text:kept"});
}

// setRoot with the same tree rebuilds the rows; the typed "lost" is dropped, no event is logged
// and the text editor is hidden.
TEST_F(PlanEditors, ARebuildClosesTheEditorWithoutItsValue) {
    Current(3, note);
    ClickAt(CellPoint(3, note));
    driver.TypeText(u"lost");
    plan->setRoot(tree.get());
    EXPECT_EQ(plan->activeEditor, nullptr);
    EXPECT_FALSE(plan->textEditor->GetVisible());
    EXPECT_TRUE(log.empty());
}

// What a refused value stops: the press, the wheel turn or the scroll that asked the editor to
// close does nothing else, and the editor stays with the user's text.
TEST_F(PlanEditors, ARefusedValueStopsWhatAskedForTheClose) {
    // Forty rows give a line-down scroll room to move.
    BuildTree(40);
    plan->setRoot(tree.get());
    plan->OnEditorExit = [this](TObject*, TRow*, TColumn*, const TEditorValue&) {
        log.push_back("refused");
        return false;
    };
    Current(3, note);
    ClickAt(CellPoint(3, note));
    driver.TypeText(u"bad");
    // Each of the three actions, a press on row 6, a wheel turn over row 8 and a line-down scroll,
    // asks the editor to close; each refusal logs once and cancels that action, so row 3 stays
    // current and rows.first stays 0.
    ClickAt(CellPoint(6, name));
    EXPECT_EQ(CurrentRowIndex(), 3);
    driver.Wheel(plan, -120, CellPoint(8, name));
    EXPECT_EQ(CurrentRowIndex(), 3);
    plan->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(plan->rows.first, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"refused", "refused", "refused"}));
    ASSERT_NE(plan->activeEditor, nullptr);
    EXPECT_EQ(EditorText(), u"bad");

    plan->OnEditorExit = nullptr;  // accepted now: the scroll goes on
    plan->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
    // Once the value is accepted, the scroll moves one line and the editor is gone.
    EXPECT_EQ(plan->rows.first, 1);
    EXPECT_EQ(plan->activeEditor, nullptr);
}

// The handler rebuilds the rows while the editor is closing; whatever it answers, the editor ends
// and the press goes on to make row 6 current, so both answers give the same result.
TEST_F(PlanEditors, AHandlerThatRebuildsTheRowsEndsTheCloseAndThePressGoesOn) {
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        plan->OnEditorExit = [this, answer](TObject*, TRow*, TColumn*, const TEditorValue&) {
            plan->setRoot(tree.get());
            return answer;
        };
        Current(3, note);
        ClickAt(CellPoint(3, note));
        driver.TypeText(u"changed");
        ClickAt(CellPoint(6, name));
        EXPECT_EQ(plan->activeEditor, nullptr);
        EXPECT_EQ(CurrentRowIndex(), 6);
    }
}

// Rows 4 and 5 get a long note and row 7 loses its text option; the other Note cells keep the
// fixture's own short texts.
TEST_F(PlanEditors, TheHintShowsTextsThatDoNotFit) {
    cellData = [](TCell& c) {
        const int id = c.row->node->id;
        if (c.column->GetCaption() != u"Note") return;
        if (id == 4 || id == 5) c.text = u"a note far too long for its column";
        if (id == 7) c.options &= static_cast<uint16_t>(~coText);
    };
    Move(CellPoint(3, note));  // "note 3" fits
    EXPECT_FALSE(plan->hintShown);
    Move(CellPoint(4, note));
    ASSERT_TRUE(plan->hintShown);
    EXPECT_EQ(plan->hintRow, Row(4));
    EXPECT_TRUE(plan->hint->GetVisible());
    const TRect r = plan->hint->GetBoundsRect();
    const TPoint cell = plan->ClientToScreen(TPoint(note->left, plan->yOfRow(Row(4))));
    // The hint sits one pixel up and one pixel left of the cell's screen position and is wider
    // than the column, so the whole text shows.
    EXPECT_EQ(r.Left, cell.X - 1);
    EXPECT_EQ(r.Top, cell.Y - 1);
    EXPECT_GT(r.Width(), note->GetWidth());
    Move(CellPoint(5, note));  // another long text: the hint moves there
    EXPECT_EQ(plan->hintRow, Row(5));
    Move(CellPoint(7, note));  // no text option: the hint stays as it is
    EXPECT_EQ(plan->hintRow, Row(5));
    Move(CellPoint(3, note));
    EXPECT_FALSE(plan->hintShown);
    EXPECT_FALSE(plan->hint->GetVisible());
    Move(CellPoint(4, note));
    ASSERT_TRUE(plan->hintShown);
    Press(CellPoint(4, note));  // a press hides it
    EXPECT_FALSE(plan->hintShown);
    // The release completes the press, so the click does not stay half done for the rest of the
    // test.
    Release(CellPoint(4, note));
}

}  // namespace
}  // namespace plan_test
