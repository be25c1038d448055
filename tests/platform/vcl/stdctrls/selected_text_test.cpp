// Selected text in the standard fields (edit, wrapping memo, editable combo box, date field) reads
// in both colour schemes: the selected range is highlight text on the highlight colour, and the
// rest of the text keeps the field's own colours. Pictures go to the gallery for a look.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/vcl/stdctrls/combo_box.h"
#include "platform/vcl/stdctrls/date_picker.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/vcl/stdctrls/memo.h"
#include "stdctrls_fixture.h"
#include "tests/support/selection_look.h"

namespace {

using selection_look::scheme;

class SelectedText : public StdCtrlsTest {
protected:
    void TearDown() override {
        StdCtrlsTest::TearDown();
        ResetSystemColors();
    }
    static std::string gallery(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(ARDV_BINARY_DIR) / "gallery";
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }
};

struct field_case {
    const char* name;
    // Makes the field on the form; the test then focuses it with a click and selects with keys.
    std::function<TWinControl*(TForm*)> make;
    // Selects a part of the text as a user would (the date field shows its current part).
    std::function<void(TDriver&)> select;
};

template <class T>
T* place(TForm* form, TRect bounds) {
    auto* c = new T(form);
    c->BoundsRect = bounds;
    c->Parent = form;
    return c;
}

void last_word(TDriver& d) {
    d.PressKey(VK_END, {ssCtrl});
    d.PressKey(VK_LEFT, {ssShift, ssCtrl});
}

TEST_F(SelectedText, ReadsInBothSchemesAndOnlyTheSelectedRangeChanges) {
    const field_case cases[] = {
        {"edit",
         [](TForm* f) {
             auto* e = place<TEdit>(f, TRect(10, 10, 230, 31));
             e->Text = u"Ściana zewnętrzna";
             return e;
         },
         last_word},
        {"memo",
         [](TForm* f) {
             auto* m = place<TMemo>(f, TRect(10, 10, 160, 90));
             m->WordWrap = true;
             m->Text = u"Strop nad parterem, beton C25/30 zbrojony";
             return m;
         },
         last_word},
        {"combo",
         [](TForm* f) {
             auto* c = place<TComboBox>(f, TRect(10, 10, 230, 31));
             for (const char16_t* s : {u"Ściana", u"Strop zewnętrzny"}) c->Items->Add(s);
             c->ItemIndex = 1;
             return c;
         },
         last_word},
        {"date",
         [](TForm* f) {
             auto* p = place<TDateTimePicker>(f, TRect(10, 10, 160, 31));
             p->Date = EncodeDate(2026, 12, 13);
             return p;
         },
         [](TDriver&) {}},
    };
    for (const scheme s : {scheme::light, scheme::dark}) {
        for (const field_case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + selection_look::name_of(s));
            selection_look::use_scheme(s);
            form.reset(new TForm(nullptr, 0));
            form->SetBounds(100, 100, 260, 130);
            TWinControl* field = c.make(form.get());
            ShowForm();
            driver.Click(field, TPoint(4, 4));
            c.select(driver);
            driver.ProcessMessages();
            const auto shot = driver.Snapshot(field);
            shot->SavePngFile(gallery(std::string("selected_text_") + c.name + "_" + selection_look::name_of(s) + ".png"));

            selection_look::expect_readable_selection(*shot);
        }
    }
}

}  // namespace
