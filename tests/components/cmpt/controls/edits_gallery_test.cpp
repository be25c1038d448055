// The library's edits side by side in the build folder's gallery (edits.png): line edits plain,
// focused, disabled and in an error colour, with the button, a number edit, a multi-line edit and
// a combo edit with its list open below it.
#include "components/cmpt/controls/vo_combo_edit.h"
#include "components/cmpt/controls/vo_line_edit.h"
#include "components/cmpt/controls/vo_number_edit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/stdctrls/label.h"
#include "tests/components/cmpt/controls/dialog_fixture.h"

namespace {

using EditsGallery = DialogTest;

// The label lambda reads top by reference, so each label sits 3 pixels below the current row's
// top. line() adds a label and a 200-wide line edit at x 140, moves top down 30 and returns the
// edit so that its colours and state can be set afterwards.
TEST_F(EditsGallery, TheEditsInTheirStates) {
    TForm form(nullptr, 0);
    form.SetBounds(40, 40, 460, 330);
    form.SetText(u"Edycja");
    int top = 10;
    auto label = [&](const char16_t* text) {
        auto* l = new TLabel(&form);
        l->SetParent(&form);
        l->SetBounds(10, top + 3, 120, 17);
        l->SetText(text);
    };
    auto line = [&](const char16_t* caption, const char16_t* text) {
        label(caption);
        auto* e = new VO_line_edit(&form);
        e->SetParent(&form);
        e->SetBounds(140, top, 200, 22);
        e->Ctl3D = false;
        e->Text = text;
        top += 30;
        return e;
    };
    line(u"Zwykła", u"Przegląd instalacji");
    auto* focused = line(u"Z fokusem", u"Ściana zewnętrzna");
    // This edit is the one given focus and a caret position below; the ColorActv colours are set
    // on it alone.
    focused->ColorActvBkgr = RGB(255, 250, 215);
    focused->ColorActvBorder = RGB(40, 110, 200);
    line(u"Wyłączona", u"Tylko do odczytu")->Enabled = false;
    // The ColorNorm colours of this edit are all overridden with reds.
    auto* error = line(u"Błąd", u"12 szt.");
    error->ColorNormBkgr = RGB(255, 225, 225);
    error->ColorNormBorder = RGB(200, 30, 30);
    error->ColorNormFrgr = RGB(160, 0, 0);
    auto* withButton = line(u"Z przyciskiem", u"C:\\Modele\\dom.ifc");
    withButton->ShowButton = true;

    label(u"Liczba");
    auto* number = new VO_number_edit(&form);
    number->SetParent(&form);
    number->SetBounds(140, top, 120, 22);
    number->Ctl3D = false;
    number->set_char_range(u"0123456789-.");
    number->Format = u"#,##0.00";
    number->Value = 1234567.891;
    top += 30;

    label(u"Wiele wierszy");
    auto* multi = new VO_multi_edit(&form);
    multi->SetParent(&form);
    multi->SetBounds(140, top, 200, 48);
    multi->Ctl3D = false;
    multi->Text = u"Strop nad parterem\r\nbeton C25/30";
    // The multi-line edit is 48 high, so the next row is 56 further down rather than 30.
    top += 56;

    label(u"Lista");
    auto* combo = new VO_combo_edit(&form);
    combo->SetParent(&form);
    combo->SetBounds(140, top, 200, 22);
    combo->Ctl3D = false;
    combo->ShowButton = true;
    // The list is virtual, with two columns and five rows whose text comes from OnGetData. items
    // is captured by reference and stays valid for as long as the form does within this test.
    combo->listBox->set_col_count(2);
    combo->listBox->set_col_widths(1, 60);
    combo->listBox->Virtual = true;
    combo->listBox->set_count(5);
    const char16_t* items[][2] = {{u"Ściana", u"IfcWall"}, {u"Strop", u"IfcSlab"}, {u"Okno", u"IfcWindow"},
                                  {u"Drzwi", u"IfcDoor"}, {u"Schody", u"IfcStair"}};
    combo->listBox->OnGetData = [&](TWinControl*, int index, int col, UnicodeString& data, TColor*) {
        data = items[index][col];
    };
    // "Strop" matches the second item, and after the list opens the item index is expected to be
    // 1.
    combo->Text = u"Strop";
    // Showing the form, focusing, placing the caret and dropping the list down all queue work;
    // ProcessMessages runs it before the snapshots are taken.
    form.Show();
    focused->SetFocus();
    focused->SelStart = 6;
    combo->DroppedDown = true;
    driver.ProcessMessages();

    // The form with the open list drawn where it shows on the screen.
    auto picture = driver.Snapshot(&form);
    // The open list is a separate window, so it is captured on its own and pasted at its screen
    // position converted to form client coordinates. The output is made tall enough for the list
    // plus 10 pixels, and the uncovered area is filled with the app-workspace colour.
    auto list = driver.Snapshot(combo->dropDownWindow);
    const TPoint at = form.ScreenToClient(combo->dropDownWindow->ClientToScreen(TPoint(0, 0)));
    TBitmap out;
    out.SetSize(picture->Width(), std::max(picture->Height(), at.Y + list->Height() + 10));
    out.Canvas->Brush->Color = clAppWorkSpace;
    out.Canvas->FillRect(TRect(0, 0, out.Width(), out.Height()));
    out.Canvas->Draw(0, 0, picture.get());
    out.Canvas->Draw(at.X, at.Y, list.get());
    out.SavePngFile(gallery("edits.png"));
    EXPECT_EQ(combo->listBox->GetItemIndex(), 1);
}

}  // namespace
