#pragma once
// Tfrm_user_tag: the small dialog of the results' "..." user-tag items: a combo box for the tag
// and an OK button. One dialog serves the loaded plug-in: created on first use, it keeps the tags
// typed since (sorted as text) until the plug-in unloads.
#include "platform/vcl/form.h"
#include "platform/vcl/stdctrls/button.h"
#include "platform/vcl/stdctrls/combo_box.h"

class Tfrm_user_tag : public TForm {
public:
    explicit Tfrm_user_tag(TComponent* owner);

    // Shows the dialog modally with its top-left corner at the point (screen coordinates), moved
    // left and up just enough to lie wholly in the screen's work area; this placement wins over
    // the default one of the first showing.
    int show_at(TPoint at);
    // The tag the combo box holds: its text without leading and trailing blanks, when that is a
    // 32-bit integer (false otherwise, `tag` untouched).
    bool chosen_tag(int& tag) const;

    TComboBox* cmb_tag = nullptr;
    TButton* btn_ok = nullptr;

private:
    void btn_okClick(TObject* Sender);
};
