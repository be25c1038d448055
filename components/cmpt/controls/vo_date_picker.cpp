/*
 * A date picker with colours for the normal and focused state, restoring its text of entry on Esc,
 * and serving as an in-cell grid editor. DoEnter saves the text once the focused colours are set;
 * DoExit tells the grid capability after the base exit. With the calendar closed, each key goes to
 * the base first. Esc then restores, and Up and Down stop there. Other keys go to the capability;
 * an Enter it leaves moves to the next control.
 */
#include "components/cmpt/controls/vo_date_picker.h"

#include "components/cmpt/controls/tab_walk.h"
#include "platform/win/virtual_keys.h"

VO_date_picker::VO_date_picker(TComponent* AOwner) : TDateTimePicker(AOwner) {}

VO_date_picker::~VO_date_picker() {
    // Leaves the grid's editor list so it keeps no pointer to a destroyed picker.
    if (grid_editor_host* grid = capability_.get_grid()) grid->RemoveEditor(this);
}

void VO_date_picker::set_color(int index, TColor color) {
    // Index must be 0 to 3, as the header lists.
    colors_[static_cast<size_t>(index)] = color;
    Update();
}

void VO_date_picker::set_combo_height(int height) {
    comboHeight_ = height;
    // A WPARAM of -1 sets the selection field's height rather than a list item's.
    Perform(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height);
}

void VO_date_picker::select_next() { select_next_control(this); }

void VO_date_picker::save_contents() { savedText_ = GetText(); }

void VO_date_picker::return_contents() { SetText(savedText_); }

void VO_date_picker::CreateHandle() {
    TDateTimePicker::CreateHandle();
    // Re-applies the stored height to each new window handle.
    set_combo_height(comboHeight_);
}

void VO_date_picker::show_colors(bool active) {
    SetColor(colors_[active ? 3 : 1]);
    Font->Color = colors_[active ? 2 : 0];
}

void VO_date_picker::DoEnter() {
    Update();
    aborted_ = false;
    show_colors(true);
    save_contents();
    TDateTimePicker::DoEnter();
}

void VO_date_picker::DoExit() {
    Update();
    show_colors(false);
    TDateTimePicker::DoExit();
    capability_.do_exit();
}

void VO_date_picker::KeyDown(WORD& Key, TShiftState Shift) {
    // The open calendar has the keys: Enter chooses, Esc closes it, neither ends the edit.
    if (GetDroppedDown()) {
        TDateTimePicker::KeyDown(Key, Shift);
        return;
    }
    TDateTimePicker::KeyDown(Key, Shift);
    if (Key == VK_ESCAPE) {
        return_contents();
        aborted_ = true;
    }
    if (Key == VK_UP || Key == VK_DOWN) return;  // they change the date part
    // Returns whether the grid handled the key.
    bool taken = capability_.key_down(Key, Shift);
    if (Key == VK_RETURN && !taken) select_next();
}

void VO_date_picker::KeyPress(char16_t& Key) {
    TDateTimePicker::KeyPress(Key);
    capability_.key_press(Key);
}

void VO_date_picker::WMGetDlgCode(TMessage& Message) {
    TDateTimePicker::WMGetDlgCode(Message);
    // In a cell the keys that end the edit come to the control, not to the form.
    if (capability_.get_grid()) Message.Result |= DLGC_WANTTAB | DLGC_WANTALLKEYS;
}

// ---------------------------------------------------------------- as an in-cell editor

void VO_date_picker::set_editor_font(TFont* font) { Font->Assign(font); }

void VO_date_picker::place_editor(const TRect& r) {
    SetBounds(r.Left, r.Top, r.Width(), r.Height());
    // A 24-pixel cell gives an 18-pixel field.
    set_combo_height(r.Height() - 6);
}
