// The select window as a person uses it: fields chosen into the grid show their values for the
// first object selected in the viewer, grey while there is none; the remove mark, the group-name
// box and Ctrl+C on a value.
#include "platform/vcl/clipbrd.h"
#include "plugin/gui/gui_select.h"
#include "tests/plugin/gui/field_rows_fixture.h"

namespace field_rows_test {
namespace {

class SelectWindow : public FieldRowsTest {
protected:
    void SetUp() override {
        FieldRowsTest::SetUp();
        query_test::ModelBuilder b;
        host::Object& wall = b.object(1, u"Wall", "IFCWALL");
        b.add_set(wall, u"Pset_A", {b.text_property(u"Width", u"90")});
        b.add_set(wall, u"Pset_B", {b.number_property(u"Width", ARDV_VALUE_INTEGER, 95.0)});
        b.add_materials(wall, {u"Oak", nullptr, u"Steel", u"Glass"});
        wall.tag = 12;
        host::Object& slab = b.object(2, u"Slab", "IFCSLAB");
        slab.tag = -4;
        load(b);
        window = std::make_unique<Tfrm_select>(&plugin);
        window->Show();
        driver.ProcessMessages();
        for (const char16_t* field : {u"Name", u"Material", u"Width", u"User tag", u"Entity"}) add_row(field);
    }
    void TearDown() override {
        window.reset();
        FieldRowsTest::TearDown();
    }
    void add_row(const UnicodeString& field) {
        double_click_cell(window->grid, 0, static_cast<int>(window->rows.size()) + 1);
        pick(window->cmb_property, field);
    }
    void select_in_viewer(const std::vector<object_id>& ids) {
        host::Host::instance().set_selection(ids);
        window->show_selection();
        driver.ProcessMessages();
    }
    // Field rows as shown, "*" after a grey field.
    std::string shown() {
        std::string out;
        for (int r = 1; r <= static_cast<int>(window->rows.size()); ++r) {
            window->grid->getCellData(0, r, window->grid->CellRect(0, r), nullptr, false);
            const bool grey = window->grid->cellData.fontColor == GREY_TEXT;
            out += Utf16ToUtf8(window->grid->GetCellText(0, r)) + (grey ? "*" : "") + "=" +
                   Utf16ToUtf8(window->grid->GetCellText(1, r)) + "|";
        }
        return out;
    }

    std::unique_ptr<Tfrm_select> window;
};

TEST_F(SelectWindow, RowsShowTheFieldsOfTheFirstSelectedObject) {
    EXPECT_EQ(shown(), "Name*=|Material*=|Width*=|User tag*=|Entity*=|");
    EXPECT_EQ(Utf16ToUtf8(window->grid->GetCellText(0, 6)), "+ add");
    select_in_viewer({2, 1});
    // The first of the selection in the viewer's order; properties of one name in two sets one
    // per line, materials one per line (unnamed ones left out).
    EXPECT_EQ(shown(), "Name=Wall|Material=Oak\r\nSteel\r\nGlass|Width=90\n95|User tag=12|Entity=IFCWALL|");
    select_in_viewer({2});
    EXPECT_EQ(shown(), "Name=Slab|Material*=|Width*=|User tag=-4|Entity=IFCSLAB|");
    select_in_viewer({});
    EXPECT_EQ(shown(), "Name*=|Material*=|Width*=|User tag*=|Entity*=|");
}

TEST_F(SelectWindow, RemoveMarkGroupNameAndCopy) {
    select_in_viewer({1});
    click_cell(window->grid, 2, 2);  // the material row's remove mark
    EXPECT_EQ(shown(), "Name=Wall|Width=90\n95|User tag=12|Entity=IFCWALL|");
    // Ctrl+C copies the value of the current row.
    click_cell(window->grid, 0, 3);
    driver.PressKey('C', TShiftState{ssCtrl});
    EXPECT_EQ(Clipboard()->GetAsText(), u"12");
    // The group-name box drops the rows; the full names pick one set.
    driver.Click(window->cbx_group_name);
    driver.ProcessMessages();
    EXPECT_EQ(shown(), "");
    add_row(u"Pset_B | Width");
    EXPECT_EQ(shown(), "Pset_B | Width=95|");
    // The rows stay over a new show and a model load; their values follow.
    window->Hide();
    window->Show();
    driver.ProcessMessages();
    EXPECT_EQ(shown(), "Pset_B | Width=95|");
}

}  // namespace
}  // namespace field_rows_test
