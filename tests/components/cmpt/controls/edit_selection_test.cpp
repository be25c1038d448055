// Selected text in the library's fields (line, number, multi-line and combo edits, the combo box's
// edit part, the date field) reads in both colour schemes: highlight text on the highlight colour,
// the rest of the text in the field's own colours. Pictures go to the gallery for a look.
#include <functional>
#include <string>

#include "components/cmpt/controls/vo_combo.h"
#include "components/cmpt/controls/vo_combo_edit.h"
#include "components/cmpt/controls/vo_date_picker.h"
#include "components/cmpt/controls/vo_line_edit.h"
#include "components/cmpt/controls/vo_multi_edit.h"
#include "components/cmpt/controls/vo_number_edit.h"
#include "platform/vcl/form.h"
#include "tests/components/cmpt/controls/dialog_fixture.h"
#include "tests/support/selection_look.h"

namespace {

using selection_look::scheme;

class EditSelection : public DialogTest {
protected:
    void TearDown() override {
        DialogTest::TearDown();
        ResetSystemColors();
    }
};

template <class T>
T* place(TForm& form, TRect bounds) {
    auto* c = new T(&form);
    c->SetParent(&form);
    c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    return c;
}

struct field_case {
    const char* name;
    std::function<TWinControl*(TForm&)> make;
    bool select_last_word;  // else what the field shows focused (the date field's current part)
};

TEST_F(EditSelection, ReadsInBothSchemes) {
    const field_case cases[] = {
        {"line_edit",
         [](TForm& f) {
             auto* e = place<VO_line_edit>(f, TRect(10, 10, 230, 32));
             e->Text = u"Ściana zewnętrzna";
             return e;
         },
         true},
        {"number_edit",
         [](TForm& f) {
             auto* e = place<VO_number_edit>(f, TRect(10, 10, 230, 32));
             e->set_char_range(u"0123456789-. ");
             e->Format = u"#,##0.00";
             e->Value = 1234567.891;
             return e;
         },
         true},
        {"multi_edit",
         [](TForm& f) {
             auto* e = place<VO_multi_edit>(f, TRect(10, 10, 230, 60));
             e->Text = u"Strop nad parterem\r\nbeton C25/30";
             return e;
         },
         true},
        {"combo_edit",
         [](TForm& f) {
             auto* e = place<VO_combo_edit>(f, TRect(10, 10, 230, 32));
             e->ShowButton = true;
             e->Text = u"Strop żelbetowy";
             return e;
         },
         true},
        {"combo",
         [](TForm& f) {
             auto* c = place<VO_combo>(f, TRect(10, 10, 230, 31));
             for (const char16_t* s : {u"Ściana", u"Strop zewnętrzny"}) c->Items->Add(s);
             c->ItemIndex = 1;
             return c;
         },
         true},
        {"date_picker",
         [](TForm& f) {
             auto* p = place<VO_date_picker>(f, TRect(10, 10, 160, 31));
             p->Date = EncodeDate(2026, 12, 13);
             return p;
         },
         false},
    };
    for (const scheme s : {scheme::light, scheme::dark}) {
        for (const field_case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + selection_look::name_of(s));
            selection_look::use_scheme(s);
            TForm form(nullptr, 0);
            form.SetBounds(40, 40, 260, 100);
            TWinControl* field = c.make(form);
            form.Show();
            driver.Click(field, TPoint(4, 4));
            if (c.select_last_word) {
                driver.PressKey(VK_END, {ssCtrl});
                driver.PressKey(VK_LEFT, {ssShift, ssCtrl});
            }
            driver.ProcessMessages();
            const auto shot = driver.Snapshot(field);
            shot->SavePngFile(gallery(std::string("edit_selection_") + c.name + "_" + selection_look::name_of(s) + ".png"));
            selection_look::expect_readable_selection(*shot);
        }
    }
}

}  // namespace
