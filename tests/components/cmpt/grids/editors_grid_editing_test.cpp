// The editors grid as a person edits in it: a typed key opens the cell's editor with that key, the
// cell shows what is typed, Enter, Tab and Esc end the edit and go on to the next editable cell,
// Up and Down stay in a combo editor, and the capability of a bound control hands an arrow back to
// the grid. Also the editor list, and where a combo editor goes.
#include "components/cmpt/controls/vo_grid_capability.h"
#include "platform/rtl/exceptions.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/win/virtual_keys.h"
#include "tests/components/cmpt/grids/editors_grid_fixture.h"

namespace {

using cell_pos = std::pair<int, int>;
using EditorsGridEditingTest = EditorsGridTest;

TEST_F(EditorsGridEditingTest, ATypedKeyOpensTheEditorAndEnterEndsTheEditAndMovesOn) {
    go_to(1, 1);
    driver.TypeText(u"x");
    ASSERT_TRUE(combo1->GetVisible());
    EXPECT_TRUE(combo1->Focused());
    EXPECT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(combo1->Text.Get(), u"x");  // the cell's text, replaced by the key
    driver.TypeText(u"yz");
    EXPECT_EQ(grid->GetCellText(1, 1), u"xyz");  // the cell shows what is typed
    driver.PressKey(VK_RETURN);
    EXPECT_FALSE(combo1->GetVisible());
    EXPECT_TRUE(grid->Focused());
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(data[1][1], u"xyz");
    EXPECT_EQ(cell(), cell_pos(3, 1));  // column 2 has no editor
    // Enter on the grid opens the editor with the cell's text.
    driver.PressKey(VK_RETURN);
    ASSERT_TRUE(combo3->GetVisible());
    EXPECT_EQ(combo3->Text.Get(), u"c1");
}

TEST_F(EditorsGridEditingTest, EscBringsBackTheTextEndsTheEditAndAlsoMovesOn) {
    go_to(1, 1);
    driver.TypeText(u"q");
    driver.PressKey(VK_ESCAPE);
    EXPECT_FALSE(combo1->GetVisible());
    EXPECT_EQ(data[1][1], u"a1");
    EXPECT_EQ(cell(), cell_pos(3, 1));
}

TEST_F(EditorsGridEditingTest, TheCellAfterAnEditIsProbedWithoutSelectingAndSelectedOnce) {
    struct next_case {
        const char* name;
        cell_pos from;
        WORD key;
        cell_pos to;
    };
    const next_case cases[] = {
        {"right, past a read-only cell", {1, 1}, VK_RETURN, {3, 1}},
        {"Tab wraps to the next row", {3, 1}, VK_TAB, {1, 2}},
        {"the last row", {1, 3}, VK_RETURN, {3, 3}},
        {"the last editable cell stays", {3, 3}, VK_RETURN, {3, 3}},
        {"a hidden column is passed", {1, 1}, VK_RETURN, {1, 2}},
        {"OnSelectCellEx refuses a cell", {3, 1}, VK_RETURN, {3, 2}},
        {"OnSelectNextCell chooses", {1, 1}, VK_TAB, {1, 3}},
    };
    for (const next_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        grid->ColWidths[3] = name == "a hidden column is passed" ? -1 : 60;
        grid->OnSelectCellEx = nullptr;
        if (name == "OnSelectCellEx refuses a cell")
            grid->OnSelectCellEx = [](TObject*, GridSelectCell& s) { s.canSelect = !(s.col == 1 && s.row == 2); };
        grid->OnSelectNextCell = nullptr;
        if (name == "OnSelectNextCell chooses")
            grid->OnSelectNextCell = [](TObject*, int, int, int& col, int& row, char key) {
                EXPECT_EQ(key, VK_TAB);
                col = 1;
                row = 3;
            };
        go_to(c.from.first, c.from.second);
        driver.PressKey(VK_RETURN);  // opens the editor
        ASSERT_TRUE(grid->getActiveEditor());
        driver.PressKey(c.key);
        EXPECT_FALSE(grid->getActiveEditor());
        EXPECT_EQ(cell(), c.to);
        // SelectCell heard of the chosen cell only, once: candidates were probed without it.
        EXPECT_EQ(grid->asked, (std::vector<cell_pos>{c.to}));
    }
}

TEST_F(EditorsGridEditingTest, UpAndDownStayInTheComboEditor) {
    go_to(1, 1);
    driver.PressKey(VK_RETURN);
    driver.PressKey(VK_DOWN);
    driver.PressKey(VK_DOWN);
    EXPECT_TRUE(combo1->GetVisible());
    EXPECT_EQ(combo1->Text.Get(), u"two");
    EXPECT_EQ(cell(), cell_pos(1, 1));
    driver.PressKey(VK_UP);
    driver.PressKey(VK_RETURN);
    EXPECT_EQ(data[1][1], u"one");
}

// A bound edit of the tests' own, following the hosting contract of the capability.
class TBoundEdit : public TEdit, public grid_editor {
public:
    explicit TBoundEdit(TComponent* owner) : TEdit(owner) {}
    VO_grid_capability capability{this};
    bool focusedWhenHandedOver = false;
    bool refuse = false;  // the exit is refused: the edit stays and keeps the focus

    VO_grid_capability& grid_capability() override { return capability; }
    grid_editor_kind editor_kind() const override { return grid_editor_kind::standard_edit; }
    UnicodeString editor_text() const override { return GetText(); }
    void set_editor_text(const UnicodeString& text) override { SetText(text); }
    void set_editor_font(TFont* font) override { Font->Assign(font); }
    void place_editor(const TRect& r) override { SetBoundsRect(r); }

protected:
    void KeyDown(WORD& key, TShiftState shift) override {
        TEdit::KeyDown(key, shift);
        if (capability.key_down(key, shift)) focusedWhenHandedOver = Focused();
    }
    void DoExit() override {
        TEdit::DoExit();
        if (!refuse) {
            capability.do_exit();
            return;
        }
        Show();
        SetFocus();
    }
};

TEST_F(EditorsGridEditingTest, TheCapabilityHandsAnArrowBackToTheGridAfterTheKeyHandler) {
    auto* edit = new TBoundEdit(form.get());
    edit->Parent = form.get();
    edit->TabStop = true;
    VO_grid_capability& capability = edit->capability;
    // Unbound it takes no key and keeps the one it remembers; Enter never reaches a window.
    WORD key = 'A';
    EXPECT_FALSE(capability.key_down(key, {}));
    char16_t enter = u'\r';
    capability.key_press(enter);
    EXPECT_EQ(enter, 0);
    capability.set_grid(grid);  // bound straight, not through the editor list
    EXPECT_EQ(edit->GetParent(), grid);
    EXPECT_FALSE(edit->TabStop);
    EXPECT_FALSE(edit->Ctl3D);
    go_to(1, 2);
    edit->SetBoundsRect(TRect(0, 0, 60, 20));
    edit->Show();
    edit->SetFocus();
    driver.PressKey(VK_UP);
    EXPECT_TRUE(edit->focusedWhenHandedOver);  // the grid took over only after the key handler
    EXPECT_TRUE(grid->Focused());
    EXPECT_FALSE(edit->GetVisible());
    EXPECT_EQ(cell(), cell_pos(1, 1));  // the arrow moved the grid's row
    EXPECT_EQ(capability.get_last_key(), 0);
    // Tab ends the edit without an arrow: the grid goes right instead.
    edit->Show();
    edit->SetFocus();
    key = VK_TAB;
    EXPECT_TRUE(capability.key_down(key, {}));
    capability.set_grid(nullptr);
    key = 'A';
    EXPECT_FALSE(capability.key_down(key, {}));
    EXPECT_EQ(capability.get_last_key(), VK_TAB);
    EXPECT_EQ(edit->GetParent(), grid);  // unbinding leaves the control as it is
}

TEST_F(EditorsGridEditingTest, AnEditorThatRefusesToLetGoKeepsTheCell) {
    auto* edit = new TBoundEdit(form.get());
    grid->setColEditors(2, edit);
    go_to(2, 1);
    driver.TypeText(u"v");
    ASSERT_TRUE(edit->GetVisible());
    edit->refuse = true;
    driver.Click(grid, In(grid, 1, 3));
    EXPECT_EQ(cell(), cell_pos(2, 1));
    EXPECT_TRUE(edit->GetVisible());
    EXPECT_TRUE(edit->Focused());
    EXPECT_TRUE(grid->GetEditorMode());
    edit->refuse = false;
    driver.Click(grid, In(grid, 1, 3));
    EXPECT_EQ(cell(), cell_pos(1, 3));
    EXPECT_FALSE(edit->GetVisible());
    EXPECT_TRUE(grid->Focused());
}

TEST_F(EditorsGridEditingTest, TheEditorListTakesOnlyTheLibrarysEditorsAndForgetsOnesThatGo) {
    auto* plain = new TEdit(form.get());
    try {
        grid->setColEditors(2, plain);
        ADD_FAILURE() << "a framework edit was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"Niedozwolony typ edytora w VO_editors_grid!");
    }
    EXPECT_EQ(grid->getColEditors(2), nullptr);
    grid->setColEditors(7, combo1);  // past the columns: nothing
    EXPECT_EQ(grid->columnEditors.size(), 4u);
    delete combo3;
    EXPECT_EQ(grid->getColEditors(3), nullptr);
    EXPECT_EQ(grid->columnEditors.size(), 4u);
    // Another editor for a column lets the first one go.
    grid->setColEditors(1, nullptr);
    EXPECT_EQ(combo1->grid_capability().get_grid(), nullptr);
}

TEST_F(EditorsGridEditingTest, AComboEditorCoversItsCellAndOnePixelMoreOnTheGridsParent) {
    for (bool border : {true, false}) {
        SCOPED_TRACE(border ? "with border" : "without border");
        grid->ShowBorder = border;
        go_to(1, 1);
        driver.PressKey(VK_RETURN);
        ASSERT_TRUE(combo1->GetVisible());
        const TRect cellRect = grid->CellRect(1, 1);
        const int inset = border ? 1 : 0;
        const int x = grid->Left + inset + cellRect.Left - 1, y = grid->Top + inset + cellRect.Top - 1;
        EXPECT_EQ(combo1->BoundsRect.Get(), TRect(x, y, x + 62, y + 22));
        EXPECT_EQ(combo1->ComboHeight.Get(), 16);  // the row height less 4
        driver.PressKey(VK_ESCAPE);
    }
}

}  // namespace
