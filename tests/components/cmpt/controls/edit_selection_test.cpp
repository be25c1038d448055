// Selected text in the library's fields (line, number, multi-line and combo edits, the combo box's
// edit part, the date field) reads in both colour schemes: highlight text on the highlight colour,
// the rest of the text in the field's own colours. Pictures go to the gallery for a look.
#include "components/cmpt/controls/vo_combo.h"
#include "components/cmpt/controls/vo_combo_edit.h"
#include "components/cmpt/controls/vo_date_picker.h"
#include "components/cmpt/controls/vo_line_edit.h"
#include "components/cmpt/controls/vo_multi_edit.h"
#include "components/cmpt/controls/vo_number_edit.h"
#include "tests/components/cmpt/controls/dialog_fixture.h"
#include "tests/support/selection_look.h"

namespace {

using selection_look::place_field;
using LibraryFields = DialogTest;

TEST_F(LibraryFields, ShowTheirSelectedTextReadableInBothSchemes) {
    selection_look::check_fields(driver, {
        {"line_edit", [](TForm& f) {
             auto* e = place_field<VO_line_edit>(f, TRect(10, 10, 230, 32));
             e->Text = u"Ściana zewnętrzna";
             return e;
         }, true},
        {"number_edit", [](TForm& f) {
             auto* e = place_field<VO_number_edit>(f, TRect(10, 10, 230, 32));
             e->set_char_range(u"0123456789-. ");
             e->Format = u"#,##0.00";
             e->Value = 1234567.891;
             return e;
         }, true},
        {"multi_edit", [](TForm& f) {
             auto* e = place_field<VO_multi_edit>(f, TRect(10, 10, 230, 60));
             e->Text = u"Strop nad parterem\r\nbeton C25/30";
             return e;
         }, true},
        {"combo_edit", [](TForm& f) {
             auto* e = place_field<VO_combo_edit>(f, TRect(10, 10, 230, 32));
             e->ShowButton = true;
             e->Text = u"Strop żelbetowy";
             return e;
         }, true},
        {"combo", [](TForm& f) { return selection_look::filled_combo<VO_combo>(f); }, true},
        {"date_picker", [](TForm& f) {
             auto* p = place_field<VO_date_picker>(f, TRect(10, 10, 160, 31));
             p->Date = EncodeDate(2026, 12, 13);
             return p;
         }, false},
    }, "edit_selection");
}

}  // namespace
