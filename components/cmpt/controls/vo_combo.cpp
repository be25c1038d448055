/*
 * A combo box whose colours switch between a normal and a focused pair, which remembers its text
 * on entry so Esc can restore it, and which can overwrite typed characters when not in insert
 * mode. It draws its items itself (owner-draw variable), and it serves as an in-cell editor
 * through VO_grid_capability: the key handlers pass keys to the capability, and Enter outside a
 * grid moves the focus to the next control.
 */
#include "components/cmpt/controls/vo_combo.h"

#include "components/cmpt/controls/overwrite_typing.h"
#include "components/cmpt/controls/tab_walk.h"
#include "platform/win/virtual_keys.h"

VO_combo::VO_combo(TComponent* AOwner) : TComboBox(AOwner) { itemTextIndent_ = 3; }

VO_combo::~VO_combo() {
    // A combo still registered with a grid is removed from it so the grid keeps no pointer to it.
    if (grid_editor_host* grid = capability_.get_grid()) grid->RemoveEditor(this);
}

void VO_combo::set_color(int index, TColor color) {
    colors_[static_cast<size_t>(index)] = color;
    Update();
}

void VO_combo::set_combo_height(int height) {
    comboHeight_ = height;
    // The item index -1 makes CB_SETITEMHEIGHT set the height of the selection field rather than
    // of the list items.
    Perform(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height);
}

void VO_combo::SetDropdownMinWidth(int width) {
    // Only widens the list; a combo at least this wide keeps its own list width.
    if (GetWidth() < width) Perform(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
}

void VO_combo::save_contents() { savedText_ = GetText(); }

void VO_combo::return_contents() { SetText(savedText_); }

void VO_combo::CreateParams(TCreateParams& Params) {
    TComboBox::CreateParams(Params);
    // Owner-draw variable makes the items come through DrawItem and lets the field height be set.
    Params.Style |= CBS_OWNERDRAWVARIABLE;
}

void VO_combo::CreateHandle() {
    TComboBox::CreateHandle();
    // A new handle starts with its own field height, so the stored one is applied again.
    set_combo_height(comboHeight_);
}

void VO_combo::show_colors(bool active) {
    // Focused uses indexes 3 and 2, normal 1 and 0 (background, then font colour).
    SetColor(colors_[active ? 3 : 1]);
    Font->Color = colors_[active ? 2 : 0];
}

void VO_combo::DoEnter() {
    entered_ = true;
    show_colors(true);
    // The text held here is what Esc brings back.
    save_contents();
    if (AutoSelect) SelectAll();
    TComboBox::DoEnter();
}

void VO_combo::DoExit() {
    entered_ = false;
    show_colors(false);
    TComboBox::DoExit();
    capability_.do_exit();
}

void VO_combo::Change() {
    TComboBox::Change();
    lastKey_ = 0;
}

void VO_combo::KeyDown(WORD& Key, TShiftState Shift) {
    lastKey_ = Key;
    // Up or Down opens a closed list when AutoDropDown is set.
    if ((Key == VK_UP || Key == VK_DOWN) && AutoDropDown && !GetDroppedDown()) DropDownList();
    TComboBox::KeyDown(Key, Shift);
    if (Key == VK_ESCAPE) {
        return_contents();
        if (AutoSelect) SelectAll();
    }
    // Enter in an open list takes its item before the focus moves on.
    if (Key == VK_RETURN && GetDroppedDown()) CloseUp(true);
    // The item index before the capability and the focus move; if either changed it, it is put
    // back.
    const int index = GetItemIndex();
    bool taken = false;
    // Up and Down are kept from the capability.
    if (Key != VK_UP && Key != VK_DOWN) taken = capability_.key_down(Key, Shift);
    // Outside a grid, Enter that the capability did not take moves the focus on.
    if (!capability_.get_grid() && Key == VK_RETURN && !taken) select_next_control(this);
    if (GetItemIndex() != index) SetItemIndex(index);
}

void VO_combo::KeyPress(char16_t& Key) {
    // overwrite_typed_key rewrites the text and caret; Key is cleared so the base handler does not
    // insert the character again.
    if (!insertMode_ && Editable()) {
        UnicodeString text = GetText();
        int caret = GetSelStart();
        if (overwrite_typed_key(text, caret, GetSelLength(), Key)) {
            SetText(text);
            SetSelStart(caret);
            Change();  // typed, so it tells as typing does
            Key = 0;
        }
    }
    TComboBox::KeyPress(Key);
    // The capability sees the key after the base handler, cleared to 0 if it was overwritten.
    capability_.key_press(Key);
}

void VO_combo::WMGetDlgCode(TMessage& Message) {
    TComboBox::WMGetDlgCode(Message);
    // In a cell the keys that end the edit come to the control, not to the form.
    if (capability_.get_grid()) Message.Result |= DLGC_WANTTAB | DLGC_WANTALLKEYS;
}

void VO_combo::DefaultHandler(TMessage& Message) {
    // The drop button keeps its room: margins set from outside (the editors grid) move the text's
    // left edge only.
    if (Message.Msg == EM_SETMARGINS) Message.WParam &= ~EC_RIGHTMARGIN;
    TComboBox::DefaultHandler(Message);
}

void VO_combo::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    if (OnDrawItem)
        OnDrawItem(this, Index, Rect, State);
    else
        TComboBox::DrawItem(Index, Rect, State);  // the framework's own event stays unassigned
}

// ---------------------------------------------------------------- as an in-cell editor

void VO_combo::set_editor_text(const UnicodeString& text) {
    SetText(text);
    // Without AutoSelect the caret goes to the end: text "abc" puts it at 3.
    if (!AutoSelect) SetSelStart(static_cast<int>(TextRef().size()));
}

void VO_combo::set_editor_font(TFont* font) { Font->Assign(font); }

void VO_combo::place_editor(const TRect& r) {
    SetBounds(r.Left, r.Top, r.Width(), r.Height());
    // The field is 6 pixels lower than the cell: a 24-pixel cell gives 18.
    set_combo_height(r.Height() - 6);
}
