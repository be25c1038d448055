// The filter window as a person uses it: conditions edited in the grid with its three in-cell
// combos, the two groups of the results and the rows of the used fields, the options, and the
// operator and kind values that no editor offers.
#include "platform/rtl/format_settings.h"
#include "platform/vcl/clipbrd.h"
#include "plugin/gui/gui_filter.h"
#include "plugin/gui/gui_results.h"
#include "tests/plugin/gui/field_rows_fixture.h"
#include "tests/support/selection_look.h"

namespace field_rows_test {
namespace {

class FilterWindow : public FieldRowsTest {
protected:
    void SetUp() override {
        FieldRowsTest::SetUp();
        query_test::ModelBuilder b;
        b.m->entity("IFCWALL", u"IfcWall");
        b.m->entity("IFCSLAB", u"IfcSlab");
        host::Object& wall = b.object(1, u"Wall", "IFCWALL");
        b.add_set(wall, u"Pset_Wall", {b.number_property(u"Width", ARDV_VALUE_REAL, 2.5), b.text_property(u"Fire", u"EI60")});
        b.add_materials(wall, {u"Steel", u"Concrete"});
        wall.tag = 10;
        host::Object& dry = b.object(2, u"Drywall", "IFCWALL");
        b.add_set(dry, u"Pset_Wall", {b.number_property(u"Width", ARDV_VALUE_REAL, 1.25)});
        b.add_materials(dry, {u"Gypsum"});
        dry.tag = 9;
        host::Object& upper = b.object(3, u"WALL", "IFCWALL");
        b.add_set(upper, u"Other", {b.text_property(u"Width", u"2,50")});
        host::Object& slab = b.object(4, u"Slab", "IFCSLAB");
        b.add_materials(slab, {u"Concrete"});
        slab.tag = 100;
        slab.active = false;
        load(b);
        window = std::make_unique<Tfrm_filter>(&plugin);
        window->Show();
        driver.ProcessMessages();
    }
    void TearDown() override {
        FormatSettings().DecimalSeparator = u'.';
        window.reset();
        FieldRowsTest::TearDown();
    }

    VO_tree_grid* grid() const { return window->grid; }
    int add_row() const { return static_cast<int>(window->conditions.size()) + 1; }
    std::string conditions() const { return grid_rows(grid(), 3); }
    // The results' group rows and, with the groups expanded, their object and value rows.
    std::string results(bool expanded = false) {
        VO_tree_grid* g = window->results->grid;
        if (expanded) {
            g->change_all_state(true);
            g->ForceRedraw(true);
        }
        std::string out;
        for (int r = 0; r < g->GetRowCount(); ++r) {
            const std::string text = Utf16ToUtf8(g->GetCellText(1, r)), value = Utf16ToUtf8(g->GetCellText(2, r));
            if (text.empty() && value.empty()) continue;
            // Group and object captions span both columns.
            out += text + (value.empty() || value == text ? "" : "=" + value) + "|";
        }
        return out;
    }
    // Adds a condition as a person does: the field in the add row, then the operator, then the
    // value typed into its cell.
    void add_condition(const UnicodeString& field, const UnicodeString& op, const UnicodeString& value) {
        const int row = add_row();
        double_click_cell(grid(), 0, row);
        pick(window->cmb_property, field);
        if (op != u"=") {
            double_click_cell(grid(), 1, row);
            pick(window->cmb_op, op);
        }
        if (!value.empty()) {
            click_cell(grid(), 2, row);
            driver.TypeText(value);
            driver.PressKey(VK_RETURN);
            driver.ProcessMessages();
        }
    }

    std::unique_ptr<Tfrm_filter> window;
};

TEST_F(FilterWindow, ConditionsAreEditedInTheGridAndRunAtOnce) {
    EXPECT_EQ(conditions(), "Parameter,Operator,Value|+ add,=,|");
    EXPECT_EQ(results(), "");
    // The add row's operator and value open nothing until its field is chosen.
    double_click_cell(grid(), 1, 1);
    double_click_cell(grid(), 2, 1);
    EXPECT_EQ(grid()->getActiveEditor(), nullptr);
    // A double click opens the field chooser; choosing adds the condition and runs it.
    double_click_cell(grid(), 0, 1);
    ASSERT_TRUE(window->cmb_property->GetDroppedDown());
    pick(window->cmb_property, u"Name");
    EXPECT_EQ(grid()->getActiveEditor(), nullptr);
    EXPECT_TRUE(grid()->Focused());
    EXPECT_EQ(conditions(), "Parameter,Operator,Value|Name,=,|+ add,=,|");
    EXPECT_EQ(results(), "don't match  (4)|");
    // Typing into the value cell opens its editor with the key; Enter keeps the text.
    click_cell(grid(), 2, 1);
    driver.TypeText(u"Wall");
    EXPECT_EQ(grid()->getActiveEditor(), window->cmb_value);
    driver.PressKey(VK_RETURN);
    driver.ProcessMessages();
    EXPECT_EQ(conditions(), "Parameter,Operator,Value|Name,=,Wall|+ add,=,|");
    EXPECT_EQ(results(), "match  (1)|don't match  (3)|");
    EXPECT_EQ(grid()->getActiveEditor(), nullptr);
    // Esc brings the text back.
    click_cell(grid(), 2, 1);
    driver.TypeText(u"Slab");
    driver.PressKey(VK_ESCAPE);
    driver.ProcessMessages();
    EXPECT_EQ(window->conditions[0].value, u"Wall");
    // The operator from its list.
    double_click_cell(grid(), 1, 1);
    pick(window->cmb_op, u"*");
    EXPECT_EQ(conditions(), "Parameter,Operator,Value|Name,*,Wall|+ add,=,|");
    EXPECT_EQ(results(), "match  (3)|don't match  (1)|");
    // Up and Down move the row while no editor is open.
    click_cell(grid(), 0, 1);
    driver.PressKey(VK_DOWN);
    EXPECT_EQ(grid()->getRow(), 2);
    EXPECT_EQ(grid()->getActiveEditor(), nullptr);
    driver.PressKey(VK_UP);
    EXPECT_EQ(grid()->getRow(), 1);
    // The remove mark takes the condition away; the add row has none.
    click_cell(grid(), 3, 2);
    EXPECT_EQ(window->conditions.size(), 1u);
    click_cell(grid(), 3, 1);
    EXPECT_EQ(conditions(), "Parameter,Operator,Value|+ add,=,|");
    EXPECT_EQ(results(), "");
}

// The value editor opens on a condition's value with the value selected, and the selection reads
// in both themes (the dark one with the system colours the viewer gives it).
TEST_F(FilterWindow, TheValueEditorsSelectedTextReadsInBothThemes) {
    add_condition(u"Name", u"=", u"Wall");
    for (const selection_look::scheme s : {selection_look::scheme::light, selection_look::scheme::dark}) {
        SCOPED_TRACE(selection_look::name_of(s));
        selection_look::use_scheme(s);
        host::Host::instance().dark_theme = s == selection_look::scheme::dark;
        window->apply_gui_colors();
        double_click_cell(grid(), 2, 1);
        driver.ProcessMessages();
        ASSERT_EQ(grid()->getActiveEditor(), window->cmb_value);
        EXPECT_EQ(window->cmb_value->GetSelLength(), 4);
        selection_look::check_picture(driver, window->cmb_value, std::string("filter_value_selected_") + selection_look::name_of(s));
        driver.PressKey(VK_ESCAPE);
        driver.ProcessMessages();
    }
    host::Host::instance().dark_theme = false;
    ResetSystemColors();
}

TEST_F(FilterWindow, GroupsAndFieldRowsOfEachFieldAndOperator) {
    struct filter_case {
        const char* name;
        const char16_t* field;
        const char16_t* op;
        const char16_t* value;
        std::string expected;  // groups expanded, with their value rows
    };
    const filter_case cases[] = {
        {"name equal", u"Name", u"=", u"Wall", "match  (1)|IfcWall|Name=Wall|don't match  (3)|IfcWall|Name=Drywall|IfcWall|Name=WALL|IfcSlab|Name=Slab|"},
        {"name contains", u"Name", u"*", u"wAl", "match  (3)|IfcWall|Name=Wall|IfcWall|Name=Drywall|IfcWall|Name=WALL|don't match  (1)|IfcSlab|Name=Slab|"},
        {"name greater never", u"Name", u">", u"A", "don't match  (4)|IfcWall|Name=Wall|IfcWall|Name=Drywall|IfcWall|Name=WALL|IfcSlab|Name=Slab|"},
        {"property dot decimal", u"Width", u"=", u"2.50", "match  (1)|IfcWall|Width=2.5|don't match  (3)|IfcWall|Width=1.25|IfcWall|Width=2,50|IfcSlab|"},
        {"property greater", u"Width", u">", u"1.3", "match  (1)|IfcWall|Width=2.5|don't match  (3)|IfcWall|Width=1.25|IfcWall|Width=2,50|IfcSlab|"},
        {"property not equal", u"Width", u"<>", u"2,50", "match  (2)|IfcWall|Width=2.5|IfcWall|Width=1.25|don't match  (2)|IfcWall|Width=2,50|IfcSlab|"},
        {"material", u"Material", u"=", u"Concrete", "match  (2)|IfcWall|Material=Steel\r\nConcrete|IfcSlab|Material=Concrete|don't match  (2)|IfcWall|Material=Gypsum|IfcWall|"},
        {"user tag less", u"User tag", u"<", u"10", "match  (2)|IfcWall|User tag=9|IfcWall|User tag=0|don't match  (2)|IfcWall|User tag=10|IfcSlab|User tag=100|"},
    };
    for (const filter_case& c : cases) {
        SCOPED_TRACE(c.name);
        window->reset_filter();
        add_condition(c.field, c.op, c.value);
        EXPECT_EQ(results(true), c.expected);
    }
    // With a comma as the decimal separator a comma value is a number, and reals are written so.
    FormatSettings().DecimalSeparator = u',';
    window->reset_filter();
    add_condition(u"Width", u"<", u"2,4");
    EXPECT_EQ(results(true), "match  (1)|IfcWall|Width=1,25|don't match  (3)|IfcWall|Width=2,5|IfcWall|Width=2,50|IfcSlab|");
}

TEST_F(FilterWindow, TwoConditionsJoinAndTheOptionsNarrowTheObjects) {
    add_condition(u"Name", u"*", u"wall");
    add_condition(u"Width", u">", u"1");
    EXPECT_EQ(results(), "match  (2)|don't match  (2)|");
    // Only active objects: the inactive slab is in neither group.
    driver.Click(window->cbx_active);
    driver.ProcessMessages();
    EXPECT_EQ(results(), "match  (2)|don't match  (1)|");
    // The group-name box drops every condition and lists the properties with their sets.
    driver.Click(window->cbx_group_name);
    driver.ProcessMessages();
    EXPECT_TRUE(window->conditions.empty());
    EXPECT_EQ(results(), "");
    EXPECT_NE(window->cmb_property->Items->IndexOf(u"Pset_Wall | Width"), -1);
    add_condition(u"Pset_Wall | Width", u"<", u"2");
    EXPECT_EQ(results(), "match  (1)|don't match  (2)|");
    // A value row of a full name shows the property's name, and its set's name under it.
    results(true);
    VO_tree_grid* g = window->results->grid;
    int width_rows = 0;
    for (int r = 0; r < g->GetRowCount(); ++r) {
        if (g->GetCellText(1, r) != u"Width") continue;
        ++width_rows;
        g->getCellData(1, r, g->CellRect(1, r), nullptr, false);
        EXPECT_EQ(Utf16ToUtf8(g->cellData.subText), "Pset_Wall");
    }
    EXPECT_GT(width_rows, 0);
}

TEST_F(FilterWindow, TheValueListHoldsTheDistinctValuesOfTheField) {
    add_condition(u"User tag", u"=", u"");
    click_cell(grid(), 2, 1);
    driver.PressKey(VK_RETURN);  // opens the value editor
    ASSERT_EQ(grid()->getActiveEditor(), window->cmb_value);
    pick(window->cmb_value, u"9");
    std::vector<UnicodeString> items;
    for (int i = 0; i < window->cmb_value->Items->Count(); ++i) items.push_back(window->cmb_value->Items->Strings(i));
    EXPECT_EQ(items, (std::vector<UnicodeString>{u"0", u"10", u"100", u"9"}));
    EXPECT_EQ(window->conditions[0].value, u"9");
    EXPECT_EQ(results(), "match  (1)|don't match  (3)|");
}

TEST_F(FilterWindow, OperatorsAndKindsOutOfRangeAreNeitherShownNorUsed) {
    // A saved filter may hold them: loading keeps only the conditions that can be used.
    window->load_rows(false, {{FIELD_NAME, u"Name", 7, u"Wall"},
                              {9, u"Name", OP_EQUAL, u"Wall"},
                              {FIELD_NAME, u"Name", OP_CONTAINS, u"dry"}});
    driver.ProcessMessages();
    EXPECT_EQ(conditions(), "Parameter,Operator,Value|Name,*,dry|+ add,=,|");
    EXPECT_EQ(results(), "match  (1)|don't match  (3)|");
    // A value put in by any other path is not shown as an operator, and the editors offer none.
    window->conditions[0].op = -1;
    window->conditions[0].kind = 6;
    EXPECT_EQ(Utf16ToUtf8(grid()->GetCellText(1, 1)), "");
    double_click_cell(grid(), 0, 1);
    EXPECT_EQ(window->cmb_property->ItemIndex, -1);
    driver.PressKey(VK_ESCAPE);
    double_click_cell(grid(), 1, 1);
    EXPECT_EQ(window->cmb_op->ItemIndex, -1);
    // Closing the operator's list without a choice leaves the operator as it was.
    driver.PressKey(VK_ESCAPE);
    driver.ProcessMessages();
    EXPECT_EQ(window->conditions[0].op, -1);
}

TEST_F(FilterWindow, AnEditOpenWhileAnotherConditionIsRemovedStaysWithItsCondition) {
    add_condition(u"Name", u"=", u"Wall");
    add_condition(u"Name", u"*", u"");
    add_condition(u"User tag", u"<", u"50");
    click_cell(grid(), 2, 2);
    driver.TypeText(u"dry");
    ASSERT_EQ(grid()->getActiveEditor(), window->cmb_value);
    click_cell(grid(), 3, 1);
    EXPECT_EQ(conditions(), "Parameter,Operator,Value|Name,*,dry|User tag,<,50|+ add,=,|");
    EXPECT_EQ(results(), "match  (1)|don't match  (3)|");
}

TEST_F(FilterWindow, EachWindowPlacesItselfAndTakesItsTextsAtItsOwnFirstShow) {
    host::Host::instance().view_rect = ardv_rect{100, 50, 900, 700};
    // A second window, as after the plug-in was unloaded and loaded again.
    Tfrm_filter again(&plugin);
    again.Show();
    driver.ProcessMessages();
    EXPECT_EQ(again.GetLeft(), 900 - again.GetWidth() - 10);
    EXPECT_EQ(again.GetTop(), 60);
    EXPECT_EQ(again.GetText(), u"Filter");
    EXPECT_EQ(again.cbx_geometrical->GetHint(), u"Only objects that have geometry");
    EXPECT_EQ(grid_rows(again.grid, 3), "Parameter,Operator,Value|+ add,=,|");
    // Later shows keep the place the user gave the window.
    again.SetBounds(5, 6, again.GetWidth(), again.GetHeight());
    again.Hide();
    again.Show();
    driver.ProcessMessages();
    EXPECT_EQ(again.GetLeft(), 5);
}

TEST_F(FilterWindow, TouchModeGivesTheEditorsTallerRowsAndShorterLists) {
    for (const bool touch : {true, false}) {
        host::Host::instance().touch_mode = touch;
        window->apply_gui_colors();
        for (VO_combo* combo : {window->cmb_property, window->cmb_op, window->cmb_value})
            EXPECT_EQ(combo->ItemHeight, touch ? 24 : 16) << Utf16ToUtf8(combo->GetName());
        EXPECT_EQ(window->cmb_property->DropDownCount, touch ? 15 : 30);
        EXPECT_EQ(window->cmb_value->DropDownCount, touch ? 15 : 30);
    }
}

TEST_F(FilterWindow, CtrlCCopiesTheCurrentCell) {
    add_condition(u"Name", u"=", u"Wall");
    click_cell(grid(), 2, 1);
    driver.PressKey('C', TShiftState{ssCtrl});
    EXPECT_EQ(Clipboard()->GetAsText(), u"Wall");
}

}  // namespace
}  // namespace field_rows_test
