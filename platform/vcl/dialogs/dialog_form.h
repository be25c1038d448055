#pragma once
// The small modal dialogs of the platform (message boxes, input boxes) are built on this: a
// bsDialog form centred on the screen, with a row of buttons added at the bottom right.
#include <vector>

#include "platform/vcl/form.h"
#include "platform/vcl/stdctrls/button.h"

class TDialogForm : public TForm {
public:
    explicit TDialogForm(const UnicodeString& Caption);
    // Adds a button to the row (laid out by FitButtons).
    TButton* AddButton(const char16_t* Name, const UnicodeString& Caption, TModalResult Result);
    // Places the buttons right-aligned (centred when centre) at y, and returns the bottom edge.
    int FitButtons(int y, bool centre);
    const std::vector<TButton*>& Buttons() const { return buttons_; }

private:
    std::vector<TButton*> buttons_;
};
