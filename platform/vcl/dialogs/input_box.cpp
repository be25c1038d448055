/*
 * Builds a modal form with a prompt label, one edit field prefilled from Value and OK/Cancel
 * buttons, sized from top to bottom around its controls; InputQuery copies the edited text back
 * only when OK closed it, and InputBox runs it on a copy of the default.
 */
#include "platform/vcl/dialogs/input_box.h"

#include <algorithm>
#include <memory>

#include "platform/vcl/dialogs/dialog_form.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/vcl/stdctrls/label.h"

bool InputQuery(const UnicodeString& ACaption, const UnicodeString& APrompt, UnicodeString& Value) {
    auto form = std::make_unique<TDialogForm>(ACaption);
    form->Name = u"dlg_input";
    form->SetClientSize(300, 100);
    auto* prompt = new TLabel(form.get());
    prompt->Name = u"lbl_prompt";
    prompt->Caption = APrompt;
    prompt->SetBounds(10, 10, 280, 13);
    prompt->Parent = form.get();
    auto* edit = new TEdit(form.get());
    edit->Name = u"edt_value";
    // The edit sits 6 pixels under the label's bottom: 10 + 13 + 6 = 29.
    edit->SetBounds(10, prompt->GetTop() + prompt->GetHeight() + 6, 280, 21);
    edit->Parent = form.get();
    edit->Text = Value;
    prompt->FocusControl = edit;
    form->AddButton(u"btn_ok", u"OK", mrOk)->Default = true;
    form->AddButton(u"btn_cancel", u"Cancel", mrCancel)->Cancel = true;
    // The buttons start 14 pixels below the edit (29 + 21 + 14 = 64); FitButtons returns the row's
    // bottom, and the client height is then set 10 below that.
    int bottom = form->FitButtons(edit->GetTop() + edit->GetHeight() + 14, false);
    form->SetClientSize(300, bottom + 10);
    form->ActiveControl = edit;
    // The prefilled text is selected so that typing replaces it.
    edit->SelectAll();
    if (form->ShowModal() != mrOk) return false;
    Value = edit->Text.Get();
    return true;
}

UnicodeString InputBox(const UnicodeString& ACaption, const UnicodeString& APrompt, const UnicodeString& ADefault) {
    UnicodeString value = ADefault;
    // On cancel ADefault is returned, not the copy, so the caller gets the default back unchanged.
    return InputQuery(ACaption, APrompt, value) ? value : ADefault;
}
