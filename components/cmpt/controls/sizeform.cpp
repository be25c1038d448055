/*
 * TSizeForm copies the application's hook defaults into each dialog and finishes construction
 * once, in AfterConstruction or else on first show. It runs the show hook before the base show
 * handling. The minimum client size is kept by correcting each WM_SIZING rectangle and by telling
 * the window system when the form shows. The shared inSizeMove flag, set by any dialog's frame
 * drag, lets paint_on_erase skip painting meanwhile.
 */
#include "components/cmpt/controls/sizeform.h"

#include "components/cmpt/controls/vo_panel.h"
#include "components/cmpt/controls/winlibvo.h"
#include "platform/rtl/exceptions.h"
#include "platform/vcl/window_functions.h"

bool inSizeMove = false;

void paint_on_erase(TMessage& Message, const std::function<void(TMessage&)>& paint) {
    // During a drag nothing is painted until the control's next WM_PAINT. Result 1 tells the
    // system the background was erased either way.
    if (!inSizeMove) {
        TMessage m{WM_PAINT, 0, 0, 0};
        paint(m);
    }
    Message.Result = 1;
}

size_form_show_hook TSizeForm::showHook = nullptr;
size_form_font* TSizeForm::defaultHookFonts = nullptr;
size_form_settings* TSizeForm::defaultHookSettings = nullptr;
std::uint32_t TSizeForm::defaultHookArg1 = 0;
std::uint32_t TSizeForm::defaultHookArg2 = 0;
bool TSizeForm::showClassName = false;

TVOForm::TVOForm(TComponent* AOwner) : TForm(AOwner) {}

TVOForm::TVOForm(TComponent* AOwner, int Dummy) : TForm(AOwner, Dummy) {}

// The owner is ignored on purpose: the code that creates a dialog deletes it.
TSizeForm::TSizeForm(TComponent*) : TVOForm(nullptr) { init(); }

TSizeForm::TSizeForm(TComponent*, int Dummy) : TVOForm(nullptr, Dummy) { init(); }

TSizeForm::~TSizeForm() {
    Destroying();
    delete class_name_label_;
    class_name_label_ = nullptr;
}

void TSizeForm::init() {
    // The statics are copied here, so changing them later affects only dialogs made afterwards.
    hookFonts = defaultHookFonts;
    hookSettings = defaultHookSettings;
    hookArg1 = defaultHookArg1;
    hookArg2 = defaultHookArg2;
    wants_class_name_ = showClassName;
}

void TSizeForm::addClassNameLabel() {
    delete class_name_label_;
    class_name_label_ = nullptr;
    auto* label = new VO_Panel(this);
    class_name_label_ = label;
    label->SetParent(this);
    const UnicodeString caption = u"T" + GetName();
    label->SetText(caption);
    // The width allows 8 pixels per character: a form named "dlg_find" gets "Tdlg_find", a 72 by
    // 20 label on the bottom edge.
    label->SetBounds(0, GetClientHeight() - 20, 8 * static_cast<int>(caption.size()), 20);
    label->SetAnchors(TAnchors{akLeft, akBottom});
    label->BringToFront();
    label->Show();
}

void TSizeForm::Notification(TComponent* AComponent, TOperation Operation) {
    TVOForm::Notification(AComponent, Operation);
    // Clearing the pointer keeps the destructor and addClassNameLabel from deleting a label
    // already freed.
    if (Operation == opRemove && AComponent == class_name_label_) class_name_label_ = nullptr;
}

void TSizeForm::DoShow() {
    // This returns at once when AfterConstruction already ran; otherwise the label and insert mode
    // are set up here, before the hook sees the form.
    finish_construction();  // a dialog made without NewComponent
    doShowHook();
    TVOForm::DoShow();
    if (!shown_) {
        // Edits placed since construction (by the creator, the show hook or OnShow) follow too.
        shown_ = true;
        setInsertMode(insert_mode_);
    }
}

void TSizeForm::doShowHook() { callShowHook(this); }

void TSizeForm::callShowHook(TForm* form) {
    if (showHook) showHook(form, true, hookFonts, hookSettings, hookArg1, hookArg2);
}

void TSizeForm::setInsertMode(bool insert) { applyInsertMode(this, insert); }

// The label waits for the end of construction: a dialog's Name is set by its own constructor.
void TSizeForm::AfterConstruction() {
    finish_construction();
    TVOForm::AfterConstruction();
}

void TSizeForm::finish_construction() {
    if (constructed_) return;
    constructed_ = true;
    if (wants_class_name_) addClassNameLabel();
    insert_mode_ = query_insert_mode();
    setInsertMode(insert_mode_);
}

void TSizeForm::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_ENTERSIZEMOVE: inSizeMove = true; break;
    case WM_EXITSIZEMOVE: inSizeMove = false; break;
    // WM_ERASEBKGND never reaches TVOForm, so the form itself never clears its background.
    case WM_ERASEBKGND: return;
    case WM_SIZING: WMSizing(Message); return;
    default: break;
    }
    TVOForm::WndProc(Message);
}

void TSizeForm::WMSizing(TMessage& Message) {
    auto* r = reinterpret_cast<TRect*>(Message.LParam);
    // LParam points to the proposed frame rectangle, which is corrected in place for the window
    // system to use.
    if (!r) return;
    HWND h = Handle();
    correct_sizing_rect(*r, Message.WParam, minClientWidth, minClientHeight,
                        static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)), static_cast<DWORD>(GetWindowLong(h, GWL_EXSTYLE)));
}

void TSizeForm::UpdateShowing() {
    TVOForm::UpdateShowing();
    if (GetVisible() && !GetParent()) SetWindowMinClientSize(Handle(), minClientWidth, minClientHeight);
}

void correct_sizing_rect(TRect& r, WPARAM edge, int minClientWidth, int minClientHeight, DWORD style, DWORD exStyle) {
    // AdjustWindowRectEx turns the minimum client size into a window size. For example, a 300x200
    // client under a frame adding 16 by 39 pixels needs a 316x239 window.
    TRect least(0, 0, minClientWidth, minClientHeight);
    AdjustWindowRectEx(&least, style, FALSE, exStyle);
    if (r.Width() < least.Width()) {
        if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT) r.Left = r.Right - least.Width();
        else r.Right = r.Left + least.Width();
    }
    if (r.Height() < least.Height()) {
        if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) r.Top = r.Bottom - least.Height();
        else r.Bottom = r.Top + least.Height();
    }
}

void setActiveControlSafe(TControl* control, TWinControl* target) {
    if (!control || !target) return;
    TCustomForm* targetForm = GetParentForm(target, false);
    // The walk stops at target's form; a hidden or disabled control on the way returns without
    // moving focus. Without a form the walk runs to the top.
    for (TControl* c = target; c; c = c->GetParent()) {
        if (!c->GetVisible() || !c->GetEnabled()) return;
        if (c == targetForm) break;
    }
    TCustomForm* form = GetParentForm(control, false);
    if (!form) return;
    try {
        form->SetActiveControl(target);
    } catch (const EInvalidOperation&) {
    }
}
