#include "plugin/gui/gui_user_tag.h"

#include <algorithm>

#include "platform/rtl/sysutils.h"
#include "platform/vcl/screen.h"

Tfrm_user_tag::Tfrm_user_tag(TComponent* owner) : TForm(owner, 0) {
    SetName(u"frm_user_tag");
    BorderStyle = bsDialog;
    Position = poDefault;
    SetClientSize(181, 41);
    cmb_tag = new TComboBox(this);
    cmb_tag->SetName(u"cmb_tag");
    cmb_tag->Parent = this;
    cmb_tag->SetBounds(8, 10, 75, 21);
    cmb_tag->Sorted = true;
    cmb_tag->SetText(u"0");
    btn_ok = new TButton(this);
    btn_ok->SetName(u"btn_ok");
    btn_ok->Parent = this;
    btn_ok->SetBounds(96, 8, 75, 25);
    btn_ok->ModalResult = mrOk;
    btn_ok->OnClick = [this](TObject* s) { btn_okClick(s); };
}

int Tfrm_user_tag::show_at(TPoint at) {
    Position = poDesigned;
    // Its top-left at the point, moved left and up by whatever would stick out of the work area of
    // the point's monitor.
    const TRect work = Screen->MonitorFromPoint(at).WorkareaRect;
    const int left = std::max(work.Left, std::min(at.X, work.Right - GetWidth()));
    const int top = std::max(work.Top, std::min(at.Y, work.Bottom - GetHeight()));
    SetBounds(left, top, GetWidth(), GetHeight());
    return ShowModal();
}

bool Tfrm_user_tag::chosen_tag(int& tag) const { return TryStrToInt(Trim(cmb_tag->GetText()), tag); }

void Tfrm_user_tag::btn_okClick(TObject*) {
    // The dialog closes with OK whatever the text; a valid tag joins the list.
    int tag = 0;
    if (!chosen_tag(tag)) return;
    const UnicodeString text = Trim(cmb_tag->GetText());
    if (cmb_tag->Items->IndexOf(text) < 0) cmb_tag->Items->Add(text);
}
