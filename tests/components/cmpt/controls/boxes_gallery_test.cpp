// A form with the check group, label group, group box, check box, list box with columns, sum
// panel and date pickers (focused in an error colour, and disabled), saved as gallery/boxes.png for
// a look, with checks of what a user notices first.
#include <filesystem>

#include "components/cmpt/controls/vo_check_box.h"
#include "components/cmpt/controls/vo_check_group.h"
#include "components/cmpt/controls/vo_colors.h"
#include "components/cmpt/controls/vo_date_picker.h"
#include "components/cmpt/controls/vo_label_group.h"
#include "components/cmpt/controls/vo_list_box.h"
#include "components/cmpt/controls/vo_sum_panel.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/sysutils.h"
#include "tests/platform/vcl/stdctrls/stdctrls_fixture.h"

namespace {

using BoxesGalleryTest = StdCtrlsTest;

TEST_F(BoxesGalleryTest, EveryBoxOnOneForm) {
    FormatSettings().ShortDateFormat = u"dd.mm.yyyy";
    FormatSettings().DateSeparator = u'.';
    form->SetClientSize(620, 330);
    form->Caption = u"Boxes";

    auto* checks = Place<VO_check_group>(u"cbg_fields", TRect(10, 10, 300, 100));
    checks->Caption = u"Pola wyszukiwania";
    checks->ColumnCount = 2;
    for (const char16_t* s : {u"Nazwa", u"Opis", u"Encja", u"Materiał", u"Właściwość"}) checks->CheckBoxes->add()->Caption = s;
    checks->CheckBoxes->item(0)->Checked = true;
    checks->CheckBoxes->item(3)->Checked = true;
    checks->CheckBoxes->item(4)->Enabled = false;
    checks->AutoSize = true;

    auto* labels = Place<VO_label_group>(u"lbg_object", TRect(10, 120, 300, 200));
    labels->Caption = u"Obiekt";
    labels->AutoSize = true;
    const char16_t* pairs[][2] = {{u"Nazwa:", u"Ściana zewnętrzna"}, {u"Encja:", u"IfcWallStandardCase"}, {u"Материал:", u"Кирпич"}};
    for (auto& p : pairs) {
        LabelItem* item = labels->Labels->add();
        item->Title = p[0];
        item->Text = p[1];
    }

    auto* box = Place<VO_GroupBox>(u"grp_options", TRect(10, 230, 300, 320));
    box->Caption = u"Opcje";
    box->Color = clWhite;
    box->ColorBorderLo = clNavy;
    auto* check = new VO_check_box(form.get());
    check->Parent = box;
    check->SetBounds(12, 24, 200, 20);
    check->Caption = u"Tylko widoczne";
    check->Checked = true;

    auto* list = Place<VO_list_box>(u"lst_rows", TRect(320, 10, 610, 150));
    list->Virtual = true;
    list->set_count(1000000);
    list->set_col_count(2);
    list->set_col_widths(1, 90);
    list->OnGetData = [](TWinControl*, int index, int col, UnicodeString& data, TColor* color) {
        data = col ? IntToStr(index * 7) + u" m²" : u"Wiersz " + IntToStr(index);
        if (col && color && index % 3 == 0) *color = clMaroon;
    };
    list->ItemIndex = 2;

    auto* sum = Place<VO_sum_panel>(u"pnl_sum", TRect(320, 160, 420, 185));
    VO_Colors colors;
    sum->set_colors(&colors);
    sum->MinWidth = 120;
    sum->Caption = u"Suma: 1 234 567";

    auto* date = Place<VO_date_picker>(u"dtp_error", TRect(320, 200, 470, 221));
    date->Date = EncodeDate(2024, 2, 29);
    date->ColorActvBkgr = colors.ErrorColor.Get();
    auto* off = Place<VO_date_picker>(u"dtp_off", TRect(320, 230, 470, 251));
    off->Date = EncodeDate(2024, 12, 24);
    off->Enabled = false;

    ShowForm();
    date->SetFocus();
    driver.ProcessMessages();
    const std::filesystem::path dir = std::filesystem::path(ARDV_BINARY_DIR) / "gallery";
    std::filesystem::create_directories(dir);
    driver.SaveSnapshotPng(form.get(), (dir / "boxes.png").string());

    auto shot = driver.Snapshot(form.get());
    // The focused picker shows the error colour; the group box fills with its own colour.
    EXPECT_EQ(shot->GetPixel(440, 215), ColorToRGB(colors.ErrorColor.Get()));
    EXPECT_EQ(shot->GetPixel(250, 300), ColorToRGB(clWhite));
    // Nothing of the check group runs past its frame: the height follows its three rows.
    EXPECT_EQ(checks->CheckBoxes->rows, 3);
    EXPECT_GE(checks->GetHeight(), checks->CheckBoxes->item(2)->control()->GetTop() + checks->row_height());
    FormatSettings() = TFormatSettings();
}

}  // namespace
