#pragma once
// vo_edit_core: what the library's single-line edits (VO_standard_edit over the framework's edit)
// and its multi-line edit (VO_multi_edit over the memo) have in common: the six state colours, the
// flat frame in the colour of the state, the embedded button fired by F4, insert or overwrite
// typing, Ctrl+A, the exit event that may refuse the exit, the Aborted flag of Esc, the walk to
// the next control of the tab order, the system edit menu on request, and the grid-editor
// capability with which the editors grid uses the edit in a cell. Each edit decides the order of
// its own entry, exit and key steps from these pieces.
#include <functional>

#include "components/cmpt/controls/grid_editor.h"
#include "components/cmpt/controls/vo_edit_button.h"
#include "components/cmpt/controls/vo_edit_look.h"
#include "components/cmpt/controls/vo_grid_capability.h"
#include "components/cmpt/controls/winlibvo.h"
#include "platform/vcl/form.h"

// The edits' exit event: Allow false keeps the focus in the edit.
using TVOExitEvent = std::function<void(TObject* Sender, bool& Allow)>;

template <class Base>
class vo_edit_core : public Base, public vo_edit_colors, public grid_editor, public insert_mode_control {
public:
    explicit vo_edit_core(TComponent* AOwner);
    ~vo_edit_core() override;

    // Takes the place of the framework's exit event, which never fires for these edits.
    TVOExitEvent OnExit;
    // Right click shows the system edit menu even when a popup menu is assigned.
    bool DefaultPopup = false;
    // The embedded button: owned, 18 wide, hidden until ShowButton.
    VO_edit_button* const Button;

    bool get_insert_mode() const { return insertMode_; }
    void set_insert_mode(bool value) override { insertMode_ = value; }
    TProperty<vo_edit_core, bool, &vo_edit_core::get_insert_mode, &vo_edit_core::set_insert_mode> InsertMode{this};
    bool get_show_button() const { return Button->GetVisible(); }
    void set_show_button(bool value);
    TProperty<vo_edit_core, bool, &vo_edit_core::get_show_button, &vo_edit_core::set_show_button> ShowButton{this};
    // Set by Esc, cleared on every entry.
    bool Aborted() const { return aborted_; }

    // The contents kept on entry and given back by Esc (nothing here; the line edits keep them).
    virtual void save_contents() {}
    virtual void return_contents() {}
    // The focus goes to the next control of the form's tab order that can take it.
    void select_next();
    // The one-pixel frame in the border colour of the state; rect shrinks by one pixel.
    void draw_border(TCanvas* canvas, TRect& rect);
    // Margins of the text and the place of the button.
    virtual void SetEditRect() = 0;
    // Asks the form to focus the edit; nothing when it has no form or cannot take the focus.
    void SetFocus() override;

    // ---- as an in-cell editor ----
    VO_grid_capability& grid_capability() override { return capability_; }
    UnicodeString editor_text() const override { return this->GetText(); }
    void set_editor_text(const UnicodeString& text) override;
    void set_editor_font(TFont* font) override;
    void place_editor(const TRect& r) override;

protected:
    void colors_changed() override { this->Update(); }
    void CreateWnd() override;
    void WndProc(TMessage& Message) override;
    void WMNCPaint(TMessage& Message) override;
    void WMGetDlgCode(TMessage& Message) override;

    // The first key steps: the Insert key offered to the application (true: taken, nothing more
    // happens), then Ctrl+A selecting everything.
    bool start_key_down(WORD& key, TShiftState shift);
    // The last key step: F4 fires the button; a plain Insert that the application left stays here
    // (the edits know insert and overwrite by InsertMode alone).
    void end_key_down(WORD& key, TShiftState shift);
    // Esc: the saved contents back, all selected, Aborted set.
    void abort_edit();
    // Overwrite typing with InsertMode off: the key takes the place of the selection or of the
    // character after the caret, in place, and becomes 0.
    void overwrite_key(char16_t& key);
    // An exit that was refused: the edit shows again and keeps the focus.
    void keep_focus();
    // Whether the frame is this edit's own (flat single border).
    bool own_frame() const { return !this->GetCtl3D() && this->GetBorderStyle() == bsSingle; }
    // The embedded button's width.
    static constexpr int kButtonWidth = 18;

    bool saveOnEnter_ = true;
    bool aborted_ = false;
    VO_grid_capability capability_{this};

private:
    bool insertMode_ = true;
};
