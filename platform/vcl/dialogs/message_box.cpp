/*
 * Builds message boxes as modal platform forms through RunBox, which lays out an optional icon
 * loaded by resource name, a word-wrapped text label and a row of named buttons, then sizes the
 * form around them. MessageBox decodes MB_* bits into a button set, icon, default button and close
 * result and maps the modal result back to an ID* code. MessageDlg takes its buttons from a set in
 * a fixed order and returns the modal result itself. ShowMessage is a box with a single OK button,
 * and InstallErrorBox sends application errors to a box or, without a display, to the error
 * stream.
 */
#include "platform/vcl/dialogs/message_box.h"

#include <algorithm>
#include <memory>

#include <cstdio>

#include "platform/backend/backend.h"
#include "platform/graphics/draw_text.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs/dialog_form.h"
#include "platform/vcl/stdctrls/image.h"
#include "platform/vcl/stdctrls/label.h"

namespace {
// One button of a box: the control name the test driver looks for, the caption (& marks the
// accelerator) and the modal result it closes the box with.
struct TBoxButton {
    const char16_t* Name;
    const char16_t* Caption;
    TModalResult Result;
};

const TBoxButton kOk{u"btn_ok", u"OK", mrOk};
const TBoxButton kCancel{u"btn_cancel", u"Cancel", mrCancel};
const TBoxButton kYes{u"btn_yes", u"&Yes", mrYes};
const TBoxButton kNo{u"btn_no", u"&No", mrNo};
const TBoxButton kAbort{u"btn_abort", u"&Abort", mrAbort};
const TBoxButton kRetry{u"btn_retry", u"&Retry", mrRetry};
const TBoxButton kIgnore{u"btn_ignore", u"&Ignore", mrIgnore};
const TBoxButton kAll{u"btn_all", u"&All", mrAll};
const TBoxButton kNoToAll{u"btn_notoall", u"N&o to All", mrNoToAll};
const TBoxButton kYesToAll{u"btn_yestoall", u"Yes to &All", mrYesToAll};
const TBoxButton kHelp{u"btn_help", u"&Help", mrHelp};
const TBoxButton kClose{u"btn_close", u"&Close", mrClose};

// Runs a box: icon (a platform resource name, or empty), text, buttons; returns the modal result
// (closing the box otherwise gives closeResult).
TModalResult RunBox(const UnicodeString& caption, const UnicodeString& text, const char16_t* icon,
                    const std::vector<TBoxButton>& buttons, int defaultIndex, TModalResult closeResult) {
    auto form = std::make_unique<TDialogForm>(caption);
    form->Name = u"dlg_message";
    int x = 12;
    int iconSize = 0;
    if (icon) {
        auto* image = new TImage(form.get());
        image->Name = u"img_icon";
        try {
            image->Picture->Bitmap()->LoadFromResourceName(icon);
            image->Picture->Changed();
        } catch (...) {
        }
        // A failed load is swallowed above, so an empty picture still reserves a 32-pixel square
        // and the text stays aligned as if an icon were there.
        iconSize = image->Picture->Empty() ? 32 : image->Picture->Width();
        image->SetBounds(12, 12, iconSize, iconSize);
        image->Transparent = true;
        image->Parent = form.get();
        x += iconSize + 12;
    }
    auto* label = new TLabel(form.get());
    label->Name = u"lbl_message";
    label->ShowAccelChar = false;
    label->Parent = form.get();
    // The text wraps at a width that keeps the box reasonable.
    label->Canvas->Font->Assign(label->Font);
    TRect calc(0, 0, 0, 0);
    // The first measurement is taken without wrapping, to get the text's natural width; it is
    // clamped to 120..420, so 600 gives 420 and 50 gives 120.
    label->Canvas->DrawText(text, calc, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    int textWidth = std::min(std::max(calc.Width(), 120), 420);
    label->AutoSize = false;
    label->WordWrap = true;
    label->SetBounds(x, 12, textWidth, 10);
    label->Caption = text;
    TRect wrapped(0, 0, textWidth, 0);
    // The second measurement wraps at the clamped width and supplies the label's height.
    label->Canvas->DrawText(text, wrapped, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK | DT_EXPANDTABS);
    // When the icon is taller than the text, the text is centred against it: with a 32-pixel icon
    // and 13-pixel text, the top is 12 + (32 - 13) / 2 = 21.
    label->SetBounds(x, 12 + (iconSize > wrapped.Height() ? (iconSize - wrapped.Height()) / 2 : 0), textWidth, wrapped.Height());
    int contentBottom = std::max(12 + iconSize, label->GetTop() + label->GetHeight());
    // Each button takes 81 pixels, less one 6-pixel gap at the end, so three buttons need 237 and
    // the box is at least 237 + 24 = 261 wide.
    int buttonsWidth = static_cast<int>(buttons.size()) * 81 - 6;
    int width = std::max(x + textWidth + 12, buttonsWidth + 24);
    // This height is provisional; once FitButtons has placed the row, the final height is set
    // below it.
    form->SetClientSize(width, contentBottom + 60);
    TButton* cancel = nullptr;
    for (size_t i = 0; i < buttons.size(); ++i) {
        TButton* b = form->AddButton(buttons[i].Name, buttons[i].Caption, buttons[i].Result);
        if (static_cast<int>(i) == defaultIndex) b->Default = true;
        // Esc goes to the Cancel button, or to the lone button of an OK-only box; with several
        // buttons and no Cancel, no button takes Esc.
        if (buttons[i].Result == mrCancel || (buttons.size() == 1 && buttons[i].Result == mrOk)) cancel = b;
    }
    if (cancel) cancel->Cancel = true;
    int bottom = form->FitButtons(contentBottom + 18, true);
    form->SetClientSize(width, bottom + 12);
    // The range check keeps a bad defaultIndex from indexing past the buttons; the box then has no
    // preset active control.
    if (defaultIndex >= 0 && defaultIndex < static_cast<int>(form->Buttons().size()))
        form->ActiveControl = form->Buttons()[static_cast<size_t>(defaultIndex)];
    TModalResult r = form->ShowModal();
    // mrNone means the box was closed without a button (for example from its frame), which gives
    // the caller's closeResult.
    return r == mrNone ? closeResult : r;
}
}  // namespace

int MessageBox(HWND, const UnicodeString& Text, const UnicodeString& Caption, UINT Type) {
    std::vector<TBoxButton> buttons;
    TModalResult close = mrCancel;
    // The low four bits choose the button set; MB_OK (0) and any value not listed fall to a single
    // OK button.
    switch (Type & 0x0F) {
    case MB_OKCANCEL: buttons = {kOk, kCancel}; break;
    case MB_ABORTRETRYIGNORE: buttons = {kAbort, kRetry, kIgnore}; close = mrAbort; break;
    case MB_YESNOCANCEL: buttons = {kYes, kNo, kCancel}; break;
    case MB_YESNO: buttons = {kYes, kNo}; close = mrNo; break;
    case MB_RETRYCANCEL: buttons = {kRetry, kCancel}; break;
    default: buttons = {kOk}; close = mrOk; break;
    }
    const char16_t* icon = nullptr;
    // The next four bits choose the icon; the MB_ICON* aliases share these values, so MB_ICONERROR
    // gives msg_error.
    switch (Type & 0xF0) {
    case MB_ICONHAND: icon = u"msg_error"; break;
    case MB_ICONQUESTION: icon = u"msg_question"; break;
    case MB_ICONEXCLAMATION: icon = u"msg_warning"; break;
    case MB_ICONASTERISK: icon = u"msg_information"; break;
    default: break;
    }
    // Bits 8..11 give the default button: MB_DEFBUTTON2 (0x100) gives index 1, and an index past
    // the last button falls back to the first.
    int def = static_cast<int>((Type & 0xF00) >> 8);
    if (def >= static_cast<int>(buttons.size())) def = 0;
    TModalResult r = RunBox(Caption.empty() ? UnicodeString(u"Error") : Caption, Text, icon, buttons, def, close);
    switch (r) {
    case mrOk: return IDOK;
    case mrCancel: return IDCANCEL;
    case mrAbort: return IDABORT;
    case mrRetry: return IDRETRY;
    case mrIgnore: return IDIGNORE;
    case mrYes: return IDYES;
    case mrNo: return IDNO;
    // Any other result, which these button sets do not produce, is reported as IDCANCEL.
    default: return IDCANCEL;
    }
}

int MessageDlg(const UnicodeString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int) {
    // The buttons always appear in this order, whatever order the set was built in: {mbCancel,
    // mbYes} shows Yes, then Cancel.
    static const std::pair<TMsgDlgBtn, const TBoxButton*> order[] = {
        {mbYes, &kYes}, {mbNo, &kNo}, {mbOK, &kOk}, {mbCancel, &kCancel}, {mbAbort, &kAbort}, {mbRetry, &kRetry},
        {mbIgnore, &kIgnore}, {mbAll, &kAll}, {mbNoToAll, &kNoToAll}, {mbYesToAll, &kYesToAll}, {mbHelp, &kHelp},
        {mbClose, &kClose}};
    std::vector<TBoxButton> buttons;
    for (auto& [b, def] : order)
        if (Buttons.Contains(b)) buttons.push_back(*def);
    if (buttons.empty()) buttons.push_back(kOk);
    const char16_t* icon = nullptr;
    // The application title is only used for mtCustom; the other types replace it with a fixed
    // caption below.
    UnicodeString caption = Application && !Application->Title.empty() ? Application->Title : UnicodeString();
    switch (DlgType) {
    case mtWarning: icon = u"msg_warning"; caption = u"Warning"; break;
    case mtError: icon = u"msg_error"; caption = u"Error"; break;
    case mtInformation: icon = u"msg_information"; caption = u"Information"; break;
    case mtConfirmation: icon = u"msg_question"; caption = u"Confirm"; break;
    case mtCustom: break;
    }
    // The default button: OK or Yes when there is one, else the first.
    int def = 0;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].Result == mrOk || buttons[i].Result == mrYes) {
            def = static_cast<int>(i);
            break;
        }
    bool hasCancel = Buttons.Contains(mbCancel);
    // The close result is Cancel when present, else No, else the first button's result: {mbYes,
    // mbNo} gives mrNo and {mbAbort, mbRetry} gives mrAbort.
    TModalResult close = hasCancel ? mrCancel : (Buttons.Contains(mbNo) ? mrNo : buttons.front().Result);
    return RunBox(caption, Msg, icon, buttons, def, close);
}

void InstallErrorBox(TApplication& app) {
    app.ShowErrorHook = [](const UnicodeString& text) {
        // Without a display no box can be answered, so the error is printed as UTF-8 and the hook
        // returns.
        if (!Backend().HasDisplay()) {
            std::fprintf(stderr, "error: %s\n", Utf16ToUtf8(text).c_str());
            return;
        }
        MessageBox(nullptr, text, Application->Title.empty() ? UnicodeString(u"Error") : Application->Title,
                   MB_OK | MB_ICONERROR);
    };
}

void ShowMessage(const UnicodeString& Msg) {
    // Without an application or a title, the caption is "Message".
    UnicodeString caption = Application && !Application->Title.empty() ? Application->Title : UnicodeString(u"Message");
    RunBox(caption, Msg, nullptr, {kOk}, 0, mrOk);
}
