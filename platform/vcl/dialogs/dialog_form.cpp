/*
 * Builds a dialog-style, screen-centred form and keeps its added buttons in order, so FitButtons
 * can lay them out in one row.
 */
#include "platform/vcl/dialogs/dialog_form.h"

#include <algorithm>

#include "platform/vcl/screen.h"

TDialogForm::TDialogForm(const UnicodeString& Caption) : TForm(nullptr, 0) {
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    SetText(Caption);
    KeyPreview = false;
}

TButton* TDialogForm::AddButton(const char16_t* Name, const UnicodeString& Caption, TModalResult Result) {
    auto* b = new TButton(this);
    b->Name = Name;
    b->Caption = Caption;
    b->ModalResult = Result;
    b->Parent = this;
    buttons_.push_back(b);
    return b;
}

int TDialogForm::FitButtons(int y, bool centre) {
    const int w = 75, h = 25, gap = 6;
    // Two buttons span 2 * 81 - 6 = 156 pixels; in a 400-wide client they start at x 234 when
    // right-aligned and at 122 when centred.
    int total = static_cast<int>(buttons_.size()) * (w + gap) - gap;
    int x = centre ? (GetClientWidth() - total) / 2 : GetClientWidth() - total - 10;
    for (TButton* b : buttons_) {
        b->SetBounds(x, y, w, h);
        x += w + gap;
    }
    return y + h;
}
