/*
 * Single-line edit on the shared edit core. KeyPress runs each key through check_char_range, then
 * overwrite typing, then the framework, then the grid capability. DoExit lets OnExit refuse the
 * exit before finish_exit either tells the grid or keeps the focus.
 */
#include "components/cmpt/controls/vo_standard_edit.h"

#include "platform/win/virtual_keys.h"

VO_standard_edit::VO_standard_edit(TComponent* AOwner) : vo_edit_core<TCustomEdit>(AOwner) {}

void VO_standard_edit::Update() {
    // With ParentColor on, only the text colour is set, so the background stays the parent's.
    if (GetParentColor())
        show_edit_text_color(*this, get_color(EC_NORM_FRGR));
    else
        show_edit_colors(*this, text_color(Focused()), back_color(Focused()));
    TCustomEdit::Update();
    Perform(WM_NCPAINT, 0, 0);
}

void VO_standard_edit::check_char_range(char16_t& key) {
    if (CharRange.empty()) return;
    // Example: with CharRange "0123456789", Backspace (8) passes and 'a' becomes 0; characters
    // from 128 up are always checked.
    if (key < 128 && (key < 32 || key == 127)) return;  // Backspace and the other control keys
    if (CharRange.find(key) == UnicodeString::npos) key = 0;
}

void VO_standard_edit::DoEnter() {
    Update();
    aborted_ = false;
    if (AutoSelect) SelectAll();
    TCustomEdit::DoEnter();
    // The contents are saved only on the first entry after an allowed exit.
    if (saveOnEnter_) save_contents();
    saveOnEnter_ = false;
}

void VO_standard_edit::DoExit() {
    Update();
    bool allow = true;
    if (OnExit) OnExit(this, allow);
    finish_exit(allow);
}

void VO_standard_edit::finish_exit(bool allow) {
    if (allow) {
        TCustomEdit::DoExit();  // repaints (the framework's exit event stays unassigned)
        capability_.do_exit();
        saveOnEnter_ = true;
        return;
    }
    // Number edits give their entry contents back here; other edits keep the typed text.
    if (returns_on_refused_exit()) return_contents();
    keep_focus();
}

void VO_standard_edit::KeyDown(WORD& Key, TShiftState Shift) {
    if (start_key_down(Key, Shift)) return;
    TCustomEdit::KeyDown(Key, Shift);
    if (Key == VK_ESCAPE) abort_edit();
    const bool handled = capability_.key_down(Key, Shift);
    // Enter moves on only when the capability left it unhandled.
    if (Key == VK_RETURN && !handled) select_next();
    end_key_down(Key, Shift);
}

void VO_standard_edit::KeyPress(char16_t& Key) {
    check_char_range(Key);
    overwrite_key(Key);
    TCustomEdit::KeyPress(Key);
    capability_.key_press(Key);
}

void VO_standard_edit::SetEditRect() {
    const int w = Button->GetWidth();
    const bool shown = Button->GetVisible();
    // A right margin as wide as the button keeps the text from running under the button.
    if (shown && HandleAllocated()) Perform(EM_SETMARGINS, EC_RIGHTMARGIN, MAKELONG(0, w));
    if (ComponentState.Contains(csDesigning)) {
        Button->SetBounds(-w, -Button->GetHeight(), w, Button->GetHeight());
        return;
    }
    if (!shown) return;
    const TRect cr = GetClientRect();
    const int h = GetHeight();
    const bool styles = Button->get_visual_styles_enabled();
    if (GetCtl3D())
        Button->SetBounds(cr.Right - w - (styles ? 1 : 0), 0, w, GetBorderStyle() == bsNone ? h : h - 4);
    else if (styles)
        Button->SetBounds(cr.Right - w, 0, w, h);
    else
        Button->SetBounds(cr.Right - w + 1, 1, w, h - 2);
}
