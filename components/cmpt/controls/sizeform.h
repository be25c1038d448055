#pragma once
// The library's dialog bases: TVOForm (a plain form) and TSizeForm, a sizeable dialog that keeps a
// minimum client size while the user drags its frame, runs an application-wide hook on every show,
// pushes the keyboard's insert mode to its edit controls, and may show its class name in a label.
// A TSizeForm never has an owner: whoever creates it deletes it.
#include <cstdint>
#include <functional>

#include "platform/vcl/form.h"

class VO_Panel;

class TVOForm : public TForm {
public:
    explicit TVOForm(TComponent* AOwner);
    TVOForm(TComponent* AOwner, int Dummy);
};

// An entry of the application's font table: the first member is the font.
struct size_form_font {
    TFont* font = nullptr;
};
// The application's settings: which font of the table the dialogs take.
struct size_form_settings {
    int dialog_font_index = 0;
};
using size_form_show_hook = void (*)(TForm* form, bool showing, size_form_font* fonts, size_form_settings* settings,
                                     std::uint32_t arg1, std::uint32_t arg2);

// True between WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE of any sized dialog: panels, buttons and edits
// skip or simplify their background painting meanwhile.
extern bool inSizeMove;

// Answers WM_ERASEBKGND of a control that paints itself where its background would be erased:
// paint (the control's own WM_PAINT handling) runs unless a dialog is being sized or moved.
void paint_on_erase(TMessage& Message, const std::function<void(TMessage&)>& paint);

class TSizeForm : public TVOForm {
public:
    explicit TSizeForm(TComponent* AOwner);
    TSizeForm(TComponent* AOwner, int Dummy);
    ~TSizeForm() override;

    int minClientWidth = 0;
    int minClientHeight = 0;
    std::uint32_t hookArg1 = 0;
    std::uint32_t hookArg2 = 0;
    size_form_font* hookFonts = nullptr;
    size_form_settings* hookSettings = nullptr;

    // Set by an application (the library never does): the hook, its four defaults for new dialogs
    // and whether every new dialog shows its class name.
    static size_form_show_hook showHook;
    static size_form_font* defaultHookFonts;
    static size_form_settings* defaultHookSettings;
    static std::uint32_t defaultHookArg1;
    static std::uint32_t defaultHookArg2;
    static bool showClassName;

    // A label "T" + Name at the bottom-left corner (a previous one is replaced).
    void addClassNameLabel();
    VO_Panel* class_name_label() const { return class_name_label_; }

    virtual void doShowHook();
    virtual void callShowHook(TForm* form);
    virtual void setInsertMode(bool insert);

    void WndProc(TMessage& Message) override;
    // Adds the class-name label when showClassName was set at construction, then asks the
    // application for the insert mode and hands it to the edit controls. A dialog made by plain
    // construction does the same when it is first shown; the first show hands the mode to the
    // edit controls again, reaching those placed after construction.
    void AfterConstruction() override;

protected:
    void DoShow() override;
    // The class-name label may go before the form does (a dialog that frees its parts first).
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Keeps the frame rectangle of WM_SIZING at least as large as the minimum client size.
    void WMSizing(TMessage& Message);
    // Tells the window system the minimum client size (for its own sizing of the window).
    void UpdateShowing() override;

private:
    void init();
    // What construction adds once, whichever way the dialog was made.
    void finish_construction();
    VO_Panel* class_name_label_ = nullptr;
    bool wants_class_name_ = false;
    bool constructed_ = false;
    bool shown_ = false;
    bool insert_mode_ = true;
};

// The sizing correction: r (a proposed window rectangle, dragged by edge WMSZ_*) keeps at least the
// window size of the minimum client size under the given window bits; the dragged side moves back.
void correct_sizing_rect(TRect& r, WPARAM edge, int minClientWidth, int minClientHeight, DWORD style, DWORD exStyle);

// Makes target the active control of control's form, unless target or one of its parents up to
// its form is hidden or disabled. A refusal of the form (EInvalidOperation) is swallowed.
void setActiveControlSafe(TControl* control, TWinControl* target);
