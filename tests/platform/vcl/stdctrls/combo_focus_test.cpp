// The field of a combo box that the control draws itself shows the focus from the control's entry
// to its exit, also while another window of the program is the active one: a repaint then (a
// change of colour, of theme) keeps the look the field had.
#include "platform/vcl/stdctrls/check_box.h"
#include "platform/vcl/stdctrls/combo_box.h"
#include "stdctrls_fixture.h"
#include "tests/support/text_contrast.h"

namespace {

TEST_F(StdCtrlsTest, AComboFieldShowsTheFocusFromItsEntryToItsExitWhicheverWindowIsActive) {
    auto* combo = Place<TComboBox>(u"cmb_field", TRect(10, 10, 160, 31));
    combo->Style = csDropDownList;
    combo->Items->Add(u"Name");
    combo->ItemIndex = 0;
    auto* next = Place<TCheckBox>(u"cbx_next", TRect(10, 50, 160, 67));
    ShowForm();
    // The field's ground: the commonest colour inside it.
    const auto ground = [&] {
        driver.ProcessMessages();
        TRect field = combo->FieldRect();
        field.Inflate(-3, -3);
        return text_contrast::look_of(*driver.Snapshot(combo), field).back;
    };
    const TColor highlight = ColorToRGB(clHighlight);
    driver.Click(combo, TPoint(5, 5));
    driver.Click(combo, TPoint(5, 5));  // the list closes again
    ASSERT_TRUE(combo->Focused());
    EXPECT_EQ(ground(), highlight);

    auto other = std::make_unique<TForm>(nullptr, 0);
    other->SetBounds(200, 500, 200, 100);
    other->Show();
    driver.Click(other.get());
    ASSERT_FALSE(combo->Focused());
    combo->Color = clYellow;
    EXPECT_EQ(ground(), highlight) << "repainted while another window is active";

    driver.Click(form.get(), TPoint(300, 200));
    ASSERT_TRUE(combo->Focused());
    EXPECT_EQ(ground(), highlight) << "its window active again";

    driver.Click(next);
    EXPECT_EQ(ground(), ColorToRGB(clYellow)) << "left for another control";
}

}  // namespace
