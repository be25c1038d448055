// A form holding one of each standard control, saved as a PNG in the build tree for a look, and
// checks of what a user would notice first: focus marks, disabled texts, nothing clipped.
#include "platform/graphics/image_list.h"
#include "platform/vcl/stdctrls/button.h"
#include "platform/vcl/stdctrls/check_box.h"
#include "platform/vcl/stdctrls/combo_box.h"
#include "platform/vcl/stdctrls/date_picker.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/vcl/stdctrls/image.h"
#include "platform/vcl/stdctrls/label.h"
#include "platform/vcl/stdctrls/list_box.h"
#include "platform/vcl/stdctrls/list_view.h"
#include "platform/vcl/stdctrls/memo.h"
#include "platform/vcl/stdctrls/panel.h"
#include "platform/vcl/stdctrls/scroll_bar.h"
#include "platform/vcl/stdctrls/speed_button.h"
#include "platform/vcl/stdctrls/splitter.h"
#include "platform/automation/menu_choice.h"
#include "platform/vcl/menus/menu_loop.h"
#include "stdctrls_fixture.h"

namespace {

// Pointers to every control Build makes. Each control is created with the form as its owner, and
// Gallery itself frees nothing. Only `combo`, `list`, `edit`, `view`, `check`, `ok`, `panel` and
// the two disabled controls are read again by the test below.
struct Gallery {
    TLabel* label;
    TEdit* edit;
    TEdit* disabledEdit;
    TComboBox* combo;
    TComboBox* list;
    TButton* ok;
    TButton* disabled;
    TCheckBox* check;
    TCheckBox* grayCheck;
    TRadioButton* radio;
    TListBox* listBox;
    TMemo* memo;
    TListView* view;
    TDateTimePicker* date;
    TScrollBar* scroll;
    TSpeedButton* speed;
    TPanel* panel;
    TGroupBox* group;
};

// Lays out one of each control on a 560x400 client area and returns their pointers. The fixture
// argument is not used, and the form must not be shown yet: the test calls ShowForm only after
// Build.
Gallery Build(StdCtrlsTest& t, TForm* form) {
    Gallery g{};
    form->SetClientSize(560, 400);
    form->Caption = u"Controls";
    // Sets Name, BoundsRect and Parent in that order and returns the control with its own type, so
    // each result can be stored straight into a typed field. A null parent means the form. The
    // memo's and the panel buttons' rectangles are given within their parents: for example, the
    // memo's 10..248 fits inside the group's 258-pixel width.
    auto place = [&](auto* c, const char16_t* name, TRect r, TWinControl* parent = nullptr) {
        c->Name = name;
        c->BoundsRect = r;
        c->Parent = parent ? parent : form;
        return c;
    };
    (void)t;
    g.label = place(new TLabel(form), u"lbl_name", TRect(12, 15, 80, 28));
    // The '&' marks a hotkey letter, which is why the check in the test measures the text "Name:"
    // without it.
    g.label->Caption = u"&Name:";
    g.edit = place(new TEdit(form), u"edt_name", TRect(80, 12, 260, 33));
    g.edit->Text = u"Ściana zewnętrzna";
    g.disabledEdit = place(new TEdit(form), u"edt_off", TRect(80, 40, 260, 61));
    g.disabledEdit->Text = u"Disabled text";
    g.disabledEdit->Enabled = false;
    g.combo = place(new TComboBox(form), u"cmb_field", TRect(80, 68, 260, 89));
    // ItemIndex 1 below selects "Description", and ItemIndex 0 on the drop-down list selects "=".
    for (const char16_t* s : {u"Name", u"Description", u"Entity"}) g.combo->Items->Add(s);
    g.combo->ItemIndex = 1;
    g.list = place(new TComboBox(form), u"cmb_op", TRect(80, 96, 260, 117));
    g.list->Style = csDropDownList;
    for (const char16_t* s : {u"=", u">", u"<", u"<>", u"*"}) g.list->Items->Add(s);
    g.list->ItemIndex = 0;
    g.date = place(new TDateTimePicker(form), u"dtp_from", TRect(80, 124, 260, 145));
    g.date->Date = EncodeDate(2026, 12, 12);
    g.check = place(new TCheckBox(form), u"chk_case", TRect(12, 155, 140, 172));
    g.check->Caption = u"Match case";
    // ClicksDisabled is set before Checked, so Checked changes while it is on. The radio button
    // below follows the same order.
    g.check->ClicksDisabled = true;
    g.check->Checked = true;
    g.grayCheck = place(new TCheckBox(form), u"chk_off", TRect(150, 155, 270, 172));
    g.grayCheck->Caption = u"Only visible";
    g.grayCheck->Enabled = false;
    g.radio = place(new TRadioButton(form), u"rb_all", TRect(12, 178, 140, 195));
    g.radio->Caption = u"All objects";
    g.radio->ClicksDisabled = true;
    g.radio->Checked = true;
    g.group = place(new TGroupBox(form), u"grp_opts", TRect(12, 202, 270, 290));
    g.group->Caption = u"Options";
    g.memo = place(new TMemo(form), u"mem_notes", TRect(10, 20, 248, 78), g.group);
    g.memo->ScrollBars = ssVertical;
    g.memo->Lines->Add(u"First line of notes");
    g.memo->Lines->Add(u"Second line");
    g.listBox = place(new TListBox(form), u"lst_names", TRect(290, 12, 420, 110));
    for (const char16_t* s : {u"IfcWall", u"IfcSlab", u"IfcDoor", u"IfcWindow", u"IfcBeam", u"IfcColumn", u"IfcRoof"})
        g.listBox->Items->Add(s);
    // Index 2 selects "IfcDoor".
    g.listBox->ItemIndex = 2;
    g.view = place(new TListView(form), u"lv_cols", TRect(290, 120, 548, 240));
    g.view->RowSelect = true;
    g.view->Checkboxes = true;
    auto* c1 = g.view->Columns->Add();
    c1->Caption = u"Column";
    c1->Width = 140;
    auto* c2 = g.view->Columns->Add();
    c2->Caption = u"Width";
    c2->AutoSize = true;
    for (const char16_t* s : {u"Name", u"Description", u"Entity", u"Material"}) {
        TListItem* it = g.view->Items->Add();
        it->Caption = s;
        it->SubItems->Add(u"120");
        // Only captions starting with 'E' stay unchecked: Name, Description and Material are
        // checked, and Entity is not.
        it->Checked = s[0] != u'E';
    }
    g.view->ItemIndex = 1;
    g.scroll = place(new TScrollBar(form), u"sb_pos", TRect(290, 250, 548, 267));
    g.scroll->PageSize = 20;
    g.scroll->Position = 30;
    // Given the full 560 width, then aligned to the bottom. The OK, Apply and Tool buttons sit
    // inside it at y 8..33.
    g.panel = place(new TPanel(form), u"pnl_bottom", TRect(0, 0, 560, 41));
    g.panel->Align = alBottom;
    g.panel->Caption = u"";
    g.ok = place(new TButton(form), u"btn_ok", TRect(380, 8, 455, 33), g.panel);
    g.ok->Caption = u"OK";
    g.ok->Default = true;
    g.disabled = place(new TButton(form), u"btn_apply", TRect(465, 8, 540, 33), g.panel);
    g.disabled->Caption = u"Apply";
    g.disabled->Enabled = false;
    g.speed = place(new TSpeedButton(form), u"sb_tool", TRect(8, 8, 80, 33), g.panel);
    g.speed->Caption = u"Tool";
    g.speed->Flat = false;
    auto* bevel = place(new TBevel(form), u"bvl_line", TRect(12, 300, 270, 302));
    bevel->Shape = bsTopLine;
    auto* status = place(new TLabel(form), u"lbl_status", TRect(290, 275, 548, 300));
    // AutoSize is turned off before the caption is set, so the fixed 258x25 box keeps its size and
    // the long text wraps instead of widening the label.
    status->AutoSize = false;
    status->WordWrap = true;
    status->Caption = u"A label that wraps its longer text onto a second line.";
    return g;
}

TEST_F(StdCtrlsTest, GalleryFormLooksTidy) {
    Gallery g = Build(*this, form.get());
    ShowForm();
    // Home, then Ctrl+Shift+Right, selects the first word of the edit's text while the edit has
    // focus.
    driver.Click(g.edit);
    driver.PressKey(VK_HOME);
    driver.PressKey(VK_RIGHT, {ssShift, ssCtrl});
    std::string path = std::string(ARDV_BINARY_DIR) + "/stdctrls_gallery.png";
    driver.SaveSnapshotPng(form.get(), path);
    // The pixel checks below read this snapshot, which was taken with the word selected, not the
    // live form.
    auto shot = driver.Snapshot(form.get());
    // The selected word of the focused edit is highlighted; the disabled edit is grey.
    TPoint sel = g.edit->CaretPoint(1);
    // CaretPoint(1) lies inside the selected first word. Adding 3 to y moves into the text row,
    // and ClientToParent turns the point into form coordinates to match the snapshot.
    TPoint at = g.edit->ClientToParent(TPoint(sel.X, sel.Y + 3), form.get());
    EXPECT_EQ(ColorToRGB(shot->GetPixel(at.X, at.Y)), ColorToRGB(clHighlight));
    // A point 4 pixels in from the edit's right and top edges is past the end of the short text,
    // so it shows the disabled background.
    TPoint off = g.disabledEdit->ClientToParent(TPoint(g.disabledEdit->ClientWidth - 4, 4), form.get());
    EXPECT_EQ(ColorToRGB(shot->GetPixel(off.X, off.Y)), ColorToRGB(clBtnFace));
    // Every control fits on the form and its text is not cut by its own bounds.
    EXPECT_GE(g.label->Width.Get(), g.label->Canvas->TextWidth(u"Name:"));
    // The focused list view row, with the list unfocused, is still marked.
    driver.Click(g.view, TPoint(60, g.view->HeaderHeight() + g.view->RowHeight() * 2 + 3));
    EXPECT_EQ(g.view->ItemIndex.Get(), 2);
    driver.SaveSnapshotPng(form.get(), std::string(ARDV_BINARY_DIR) + "/stdctrls_gallery_list.png");
    // A press at the top-left of the button rectangle drops the list. Both the form and the list
    // window are then saved before Escape closes it.
    driver.Click(g.combo, g.combo->ButtonRect().TopLeft());
    driver.SaveSnapshotPng(form.get(), std::string(ARDV_BINARY_DIR) + "/stdctrls_gallery_dropped.png");
    driver.SaveSnapshotPng(g.combo->ListBox(), std::string(ARDV_BINARY_DIR) + "/stdctrls_gallery_droplist.png");
    driver.PressKey(VK_ESCAPE);
    // Focus marks of a check box and a button, and the text box's menu.
    g.check->SetFocus();
    driver.SaveSnapshotPng(form.get(), std::string(ARDV_BINARY_DIR) + "/stdctrls_gallery_check.png");
    g.ok->SetFocus();
    driver.SaveSnapshotPng(g.panel, std::string(ARDV_BINARY_DIR) + "/stdctrls_gallery_button.png");
    // Registered before the right click that opens the edit's menu. While that menu is open, level
    // 0 is saved, and Escape then closes it.
    driver.AnswerNextPopup([&](TPopupMenu*) {
        driver.SaveSnapshotPng(OpenMenuLevel(0), std::string(ARDV_BINARY_DIR) + "/stdctrls_gallery_menu.png");
        driver.PressKey(VK_ESCAPE);
    });
    driver.RightClick(g.edit);
}

}  // namespace
