// Selected text in the standard fields (edit, wrapping memo, editable combo box, date field) reads
// in both colour schemes: the selected range is highlight text on the highlight colour, and the
// rest of the text keeps the field's own colours. Pictures go to the gallery for a look.
#include "platform/vcl/stdctrls/combo_box.h"
#include "platform/vcl/stdctrls/date_picker.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/vcl/stdctrls/memo.h"
#include "stdctrls_fixture.h"
#include "tests/support/selection_look.h"

namespace {

using selection_look::place_field;

TEST_F(StdCtrlsTest, SelectedTextReadsInBothSchemesAndOnlyTheSelectedRangeChanges) {
    selection_look::check_fields(driver, {
        {"edit", [](TForm& f) {
             auto* e = place_field<TEdit>(f, TRect(10, 10, 230, 31));
             e->Text = u"Ściana zewnętrzna";
             return e;
         }, true},
        {"memo", [](TForm& f) {  // wrapped lines
             auto* m = place_field<TMemo>(f, TRect(10, 10, 160, 90));
             m->WordWrap = true;
             m->Text = u"Strop nad parterem, beton C25/30 zbrojony";
             return m;
         }, true},
        {"combo", [](TForm& f) { return selection_look::filled_combo<TComboBox>(f); }, true},
        {"date", [](TForm& f) {
             auto* p = place_field<TDateTimePicker>(f, TRect(10, 10, 160, 31));
             p->Date = EncodeDate(2026, 12, 13);
             return p;
         }, false},
    }, "selected_text");
}

}  // namespace
