// The library's edits hosted by an editors grid, as a person edits in it: a typed key opens the
// cell's edit with that key, Enter ends the edit and goes on (except in a multi-line edit that
// wants returns, where it types a line break and the row grows), Esc gives back the cell's text,
// the arrows end a multi-line edit as ArrowGoToNextCtrl says and move the row, and a number edit
// outside its limits keeps the cell.
#include <string>

#include "components/cmpt/controls/vo_combo_edit.h"
#include "components/cmpt/controls/vo_line_edit.h"
#include "components/cmpt/controls/vo_multi_edit.h"
#include "components/cmpt/controls/vo_number_edit.h"
#include "platform/win/virtual_keys.h"
#include "tests/components/cmpt/grids/editors_grid_fixture.h"

namespace {

using cell_pos = std::pair<int, int>;

class EditorsGridHostingTest : public EditorsGridTest {
protected:
    // Puts the edit in column 1 in place of the combo; what it holds goes back into the table when
    // it is left.
    template <class Edit>
    Edit* host(const char16_t* name) {
        auto* e = new Edit(form.get());
        e->Name = name;
        e->Parent = form.get();
        e->OnExit = [this, e](TObject*, bool&) {
            data[static_cast<size_t>(grid->GetRow())][static_cast<size_t>(grid->GetCol())] = e->editor_text();
        };
        grid->setColEditors(1, e);
        return e;
    }
};

TEST_F(EditorsGridHostingTest, TypingOpensEachEditAndEnterEndsTheEditAndMovesOn) {
    struct editor_case {
        const char* name;
        TWinControl* editor;
    };
    auto* line = host<VO_line_edit>(u"edt_line");
    auto* number = new VO_number_edit(form.get());
    number->Parent = form.get();
    auto* multi = new VO_multi_edit(form.get());
    multi->Parent = form.get();
    multi->WantReturns = false;
    const editor_case cases[] = {{"line edit", line}, {"number edit", number}, {"multi-line edit", multi}};
    for (const editor_case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->setColEditors(1, c.editor);
        EXPECT_EQ(c.editor->GetParent(), grid);
        EXPECT_FALSE(c.editor->Ctl3D.Get());
        EXPECT_FALSE(c.editor->TabStop.Get());
        data[1][1] = u"old";
        go_to(1, 1);
        driver.TypeText(u"7");
        ASSERT_TRUE(c.editor->GetVisible());
        EXPECT_TRUE(c.editor->Focused());
        driver.TypeText(u"5");
        EXPECT_EQ(grid->GetCellText(1, 1), u"75");  // the cell shows what is typed
        driver.PressKey(VK_RETURN);
        EXPECT_FALSE(c.editor->GetVisible());
        EXPECT_TRUE(grid->Focused());
        EXPECT_EQ(cell(), cell_pos(3, 1));
        if (c.editor != line) continue;
        EXPECT_EQ(data[1][1], u"75");
    }
    EXPECT_EQ(multi->ScrollBars.Get(), ssNone);
}

TEST_F(EditorsGridHostingTest, EscGivesBackTheCellsTextAndMovesOn) {
    host<VO_line_edit>(u"edt_line");
    go_to(1, 2);
    driver.TypeText(u"zz");
    driver.PressKey(VK_ESCAPE);
    EXPECT_EQ(data[2][1], u"a2");
    EXPECT_EQ(cell(), cell_pos(3, 2));
}

TEST_F(EditorsGridHostingTest, AMultiLineEditThatWantsReturnsTypesThemAndTheRowGrows) {
    auto* multi = host<VO_multi_edit>(u"mem_cell");
    go_to(1, 1);
    const int height = grid->RowHeights[1];
    driver.TypeText(u"x");
    driver.PressKey(VK_RETURN);
    driver.TypeText(u"y");
    driver.PressKey(VK_RETURN);
    driver.TypeText(u"z");
    EXPECT_TRUE(multi->Focused());
    EXPECT_EQ(multi->Text.Get(), u"x\r\ny\r\nz");
    EXPECT_GE(grid->RowHeights[1], std::max(height, 3 * kLineHeight));
    EXPECT_EQ(multi->GetHeight(), grid->RowHeights[1] + 2);  // the edit grows with its cell
    driver.PressKey(VK_TAB);
    EXPECT_FALSE(multi->GetVisible());
    EXPECT_EQ(data[1][1], u"x\r\ny\r\nz");
    EXPECT_EQ(cell(), cell_pos(3, 1));
}

TEST_F(EditorsGridHostingTest, TheArrowsEndAMultiLineEditAsArrowGoToNextCtrlSays) {
    auto* multi = host<VO_multi_edit>(u"mem_cell");
    data[1][1] = u"one\r\ntwo";
    go_to(1, 1);
    driver.PressKey(VK_RETURN);  // opens with the cell's text, the caret at its end
    ASSERT_TRUE(multi->Focused());
    driver.PressKey(VK_UP);
    EXPECT_TRUE(multi->Focused());  // the caret moved up a line
    EXPECT_EQ(multi->SelStart.Get(), 3);
    driver.PressKey(VK_DOWN, TShiftState() << ssCtrl);
    EXPECT_FALSE(multi->GetVisible());
    EXPECT_EQ(cell(), cell_pos(1, 2));  // the grid moved its row
    multi->ArrowGoToNextCtrl = true;
    driver.PressKey(VK_RETURN);
    ASSERT_TRUE(multi->Focused());
    driver.PressKey(VK_UP);
    EXPECT_FALSE(multi->GetVisible());
    EXPECT_EQ(cell(), cell_pos(1, 1));
}

TEST_F(EditorsGridHostingTest, AComboEditTypesLineBreaksAndWithExitAfterCloseUpAChoiceEndsTheEdit) {
    auto* combo = host<VO_combo_edit>(u"cmb_cell");
    combo->ShowButton = true;
    for (const char16_t* s : {u"jeden", u"dwa", u"trzy"}) combo->listBox->Items->Add(s);
    go_to(1, 1);
    driver.TypeText(u"q");
    driver.PressKey(VK_RETURN);
    EXPECT_TRUE(combo->Focused());
    EXPECT_EQ(combo->Text.Get(), u"q\r\n");
    // The list is placed under the edit's cell and chosen from with the keys.
    driver.PressKey(VK_F4);
    ASSERT_TRUE(combo->DroppedDown.Get());
    EXPECT_EQ(combo->dropDownWindow->GetTop(), combo->ClientToScreen(TPoint(0, combo->GetHeight() - 1)).Y);
    driver.PressKey(VK_DOWN);
    driver.PressKey(VK_RETURN);
    EXPECT_FALSE(combo->DroppedDown.Get());
    EXPECT_TRUE(combo->Focused());
    EXPECT_EQ(combo->Text.Get(), u"jeden");
    // A choice ends the edit as Enter would.
    combo->ExitAfterCloseUp = true;
    driver.PressKey(VK_F4);
    const TRect r = combo->listBox->ItemRect(2);
    driver.Click(combo->listBox, TPoint(r.Left + 4, r.Top + 3));
    EXPECT_FALSE(combo->GetVisible());
    EXPECT_FALSE(combo->dropDownWindow->GetVisible());
    EXPECT_EQ(data[1][1], u"trzy");
    EXPECT_EQ(cell(), cell_pos(3, 1));
}

TEST_F(EditorsGridHostingTest, ANumberEditOutsideItsLimitsKeepsTheCell) {
    auto* number = host<VO_number_edit>(u"edt_number");
    number->Max = 10;
    number->Min = 1;
    data[1][1] = u"5";
    go_to(1, 1);
    driver.TypeText(u"50");
    int messages = 0;
    driver.AnswerNextModal([&](TCustomForm*) {
        ++messages;
        driver.PressKey(VK_RETURN);
    });
    driver.PressKey(VK_RETURN);
    ClearModalAnswers();
    EXPECT_EQ(messages, 1);
    EXPECT_TRUE(number->GetVisible());
    EXPECT_TRUE(number->Focused());
    EXPECT_EQ(number->Text.Get(), u"5");
    EXPECT_EQ(cell(), cell_pos(1, 1));
    driver.PressKey('A', TShiftState() << ssCtrl);
    driver.TypeText(u"9");
    driver.PressKey(VK_RETURN);
    EXPECT_EQ(data[1][1], u"9");
    EXPECT_EQ(cell(), cell_pos(3, 1));
}

}  // namespace
