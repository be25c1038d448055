/*
 * Implements the edit core once for the framework's edit and its memo, which are instantiated
 * explicitly at the end. The constructor creates the embedded button hidden. Changes of size,
 * focus, window, button visibility and cell placement call SetEditRect, which each edit implements
 * to place its text margins and the button. WndProc special-cases erasing while a dialog is sized
 * and the context menu, and the flat frame is painted over the non-client area when own_frame
 * holds. The key helpers are called by the edits in their own order around their key handling.
 */
#include "components/cmpt/controls/vo_edit_core.h"

#include "components/cmpt/controls/overwrite_typing.h"
#include "components/cmpt/controls/sizeform.h"
#include "components/cmpt/controls/tab_walk.h"
#include "platform/vcl/form.h"
#include "platform/vcl/menus/popup_menu.h"
#include "platform/vcl/stdctrls/memo.h"
#include "platform/win/virtual_keys.h"

template <class Base>
vo_edit_core<Base>::vo_edit_core(TComponent* AOwner) : Base(AOwner), Button(new VO_edit_button(this)) {
    Button->SetWidth(kButtonWidth);
    Button->Hide();
}

template <class Base>
vo_edit_core<Base>::~vo_edit_core() {
    // The grid lets go of the editor here, before the members, the capability among them, are
    // destroyed.
    if (grid_editor_host* grid = capability_.get_grid()) grid->RemoveEditor(this);
    delete Button;
}

template <class Base>
void vo_edit_core<Base>::set_show_button(bool value) {
    Button->SetVisible(value);
    // Showing or hiding the button changes the room left for the text, so the margins are fitted
    // again.
    SetEditRect();
}

template <class Base>
void vo_edit_core<Base>::select_next() {
    select_next_control(this);
}

template <class Base>
void vo_edit_core<Base>::draw_border(TCanvas* canvas, TRect& rect) {
    draw_edit_frame(canvas, rect, border_color(this->Focused()));
}

template <class Base>
void vo_edit_core<Base>::SetFocus() {
    TCustomForm* form = GetParentForm(this);
    if (form && this->CanFocus()) form->FocusControl(this);
}

template <class Base>
void vo_edit_core<Base>::set_editor_text(const UnicodeString& text) {
    this->SetText(text);
    // Without AutoSelect the caret goes after the last character, e.g. "abc" gives SelStart 3;
    // with AutoSelect the selection is left to the edit.
    if (!this->AutoSelect) this->SetSelStart(static_cast<int>(this->TextRef().size()));
}

template <class Base>
void vo_edit_core<Base>::set_editor_font(TFont* font) {
    this->Font->Assign(font);
}

template <class Base>
void vo_edit_core<Base>::place_editor(const TRect& r) {
    this->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    // The text margins and the button are fitted to the cell's new size.
    SetEditRect();
}

template <class Base>
void vo_edit_core<Base>::CreateWnd() {
    // The margins are applied to each new window once its handle exists.
    Base::CreateWnd();
    SetEditRect();
}

template <class Base>
void vo_edit_core<Base>::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        // Returning 1 reports the background as erased, so the inherited erase does not paint over
        // the text area while the dialog is sized.
        if (inSizeMove && this->HandleAllocated()) {
            // While a dialog is sized only the margins around the text are painted.
            TRect fr;
            // EM_GETRECT gives the formatting rectangle; only the bands between it and the client
            // edge are filled, in the edit's colour.
            this->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&fr));
            fill_edit_bands(this->ClientCanvas(), this->GetClientRect(), fr, this->GetColor());
            Message.Result = 1;
            return;
        }
        break;
    case WM_CONTEXTMENU:
        if (DefaultPopup) {
            // The edit's own menu, whatever popup menu is assigned.
            TPopupMenu* menu = this->GetPopupMenu();
            // The assigned menu is removed only for the inherited handling and put back
            // afterwards, so the control's setting is unchanged.
            this->SetPopupMenu(nullptr);
            Base::WndProc(Message);
            this->SetPopupMenu(menu);
            return;
        }
        break;
    default: break;
    }
    Base::WndProc(Message);
    // These run after the inherited handling, so the margins are fitted once the window has taken
    // its new size or the focus.
    switch (Message.Msg) {
    case WM_SIZE:
    case WM_SETFOCUS: SetEditRect(); break;
    default: break;
    }
}

template <class Base>
void vo_edit_core<Base>::WMNCPaint(TMessage& Message) {
    Base::WMNCPaint(Message);
    // The inherited frame is drawn first; the flat frame in the state's border colour is painted
    // over its outer pixels only for a single, non-3-D border.
    if (!own_frame()) return;
    TRect r(0, 0, this->GetWidth(), this->GetHeight());
    // The rectangle covers the whole window, so the frame lands on the non-client border.
    draw_border(this->WindowCanvas(), r);
}

template <class Base>
void vo_edit_core<Base>::WMGetDlgCode(TMessage& Message) {
    Base::WMGetDlgCode(Message);
    // In a cell the keys that end the edit come to the edit, not to the form.
    if (capability_.get_grid()) Message.Result |= DLGC_WANTTAB | DLGC_WANTALLKEYS;
}

template <class Base>
bool vo_edit_core<Base>::start_key_down(WORD& key, TShiftState shift) {
    // A true return from handleInsertKey ends the key handling here, before Ctrl+A is checked.
    if (handleInsertKey(insertMode_, key, shift)) return true;
    // Ctrl+A with no other modifier; EM_SETSEL 0, -1 selects the whole text, and the key still
    // goes on (false).
    if (key == 'A' && shift.Contains(ssCtrl) && !shift.Contains(ssAlt) && !shift.Contains(ssShift))
        this->Perform(EM_SETSEL, 0, -1);
    return false;
}

template <class Base>
void vo_edit_core<Base>::end_key_down(WORD& key, TShiftState shift) {
    // F4 calls the button's OnClick directly, only while the button shows and has a handler; the
    // key itself is not cleared.
    if (key == VK_F4 && Button->GetVisible() && Button->OnClick) Button->OnClick(Button);
    // A plain Insert becomes 0, so the window's default handling never sees it.
    if (key == VK_INSERT && !shift.Contains(ssShift) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) key = 0;
}

template <class Base>
void vo_edit_core<Base>::abort_edit() {
    // The restore comes first, so SelectAll covers the restored text.
    return_contents();
    this->SelectAll();
    aborted_ = true;
}

template <class Base>
void vo_edit_core<Base>::overwrite_key(char16_t& key) {
    // In insert mode or a read-only edit the key is left to normal typing.
    if (insertMode_ || this->GetReadOnly()) return;
    int start = 0, length = 0;
    // overwrite_range chooses the range to replace from the text, the selection and the key; false
    // leaves the key to normal typing.
    if (!overwrite_range(this->TextRef(), this->GetSelStart(), this->GetSelLength(), key, start, length)) return;
    this->SetSelStart(start);
    this->SetSelLength(length);
    // The key becomes 0 only when the replacement succeeded; otherwise the window still types it.
    if (this->ReplaceSelection(UnicodeString(1, key), true)) key = 0;
}

template <class Base>
void vo_edit_core<Base>::keep_focus() {
    // An in-cell exit hides the edit (do_exit), so it is shown before it takes the focus again.
    if (!this->GetVisible()) this->Show();
    SetFocus();
}

// Only these two bases are compiled; any other Base needs its own instantiation line.
template class vo_edit_core<TCustomEdit>;
template class vo_edit_core<TCustomMemo>;
