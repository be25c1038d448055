/*
 * Memo edit on the shared edit core. While flushReturns_ is on, getText and setText both pass the
 * text through flush_return, so reading and writing both see line breaks as spaces. The key
 * handlers decide whether Enter and the arrows stay in the text or go to the grid capability. The
 * exit path sets Modified by comparing the text with the one saved at entry, then lets OnExit
 * refuse the exit.
 */
#include "components/cmpt/controls/vo_multi_edit.h"

#include "components/cmpt/controls/cmpt_keyboard.h"
#include "components/cmpt/controls/sizeform.h"
#include "platform/win/virtual_keys.h"

VO_multi_edit::VO_multi_edit(TComponent* AOwner) : vo_edit_core<TCustomMemo>(AOwner) {
    AutoSelect = true;  // as every edit of the library: the entry selects the text
}

void VO_multi_edit::flush_return(UnicodeString& text) {
    UnicodeString out;
    out.reserve(text.size());
    bool inBreak = false;
    // Example: "a\r\n\r\nb" gives "a b": the first break character adds the space and the three
    // after it add nothing.
    for (char16_t c : text) {
        const bool lineBreak = c == u'\r' || c == u'\n';
        if (!lineBreak) out += c;
        else if (!inBreak) out += u' ';
        inBreak = lineBreak;
    }
    // Only leading spaces and tabs are cut: "\r\n x" becomes "  x" and then "x". Trailing ones
    // stay, and a text of nothing but blanks and breaks becomes empty.
    const size_t first = out.find_first_not_of(u" \t");
    text = first == UnicodeString::npos ? UnicodeString() : out.substr(first);
}

UnicodeString VO_multi_edit::getText() const {
    UnicodeString text = GetText();
    if (flushReturns_) flush_return(text);
    return text;
}

void VO_multi_edit::setText(UnicodeString text) {
    if (flushReturns_) flush_return(text);
    SetText(std::move(text));
}

void VO_multi_edit::set_flush_ret(bool value) {
    flushReturns_ = value;
    // Switching on rewrites the memo at once without its breaks; switching off does not bring them
    // back.
    if (value) setText(GetText());
}

void VO_multi_edit::Update() {
    show_edit_colors(*this, text_color(Focused()), back_color(Focused()));
    TCustomMemo::Update();
    Perform(WM_NCPAINT, 0, 0);
}

void VO_multi_edit::Change() {
    TCustomMemo::Change();
    // The grid re-measures the row only while the editor shows, so typing grows or shrinks the
    // row.
    if (grid_editor_host* grid = capability_.get_grid(); grid && GetVisible()) grid->update_editor_row_height();
}

void VO_multi_edit::DoEnter() {
    entered_ = true;
    grid_editor_host* grid = capability_.get_grid();
    if (!GetVisible() && grid) {
        // A hidden cell editor hands the focus back to its grid, without an exit event.
        TVOExitEvent exit = std::move(OnExit);
        OnExit = nullptr;
        setActiveControlSafe(grid->editor_grid_control(), grid->editor_grid_control());
        OnExit = std::move(exit);
    }
    Update();
    aborted_ = false;
    Change();  // a grid measures the row for the editor
    if (AutoSelect) SelectAll();
    TCustomMemo::DoEnter();
    // saveOnEnter_ is cleared after the first save and set again only by an allowed exit, so
    // re-entering after a refused exit keeps savedText_.
    if (saveOnEnter_) save_contents();
    saveOnEnter_ = false;
    if (!AutoSelect && grid) SetSelStart(static_cast<int>(TextRef().size()));
}

void VO_multi_edit::DoExit() {
    Update();
    bool allow = true;
    // Modified compares the flushed text with the text saved on entry, and is set before OnExit
    // sees the edit.
    SetModified(getText() != savedText_);
    TCustomMemo::DoExit();
    if (entered_ && OnExit) OnExit(this, allow);
    finish_exit(allow);
}

void VO_multi_edit::finish_exit(bool allow) {
    if (!allow) {
        keep_focus();
        return;
    }
    // OnExit is empty while the grid capability runs its exit, so a DoExit reached during it calls
    // no handler.
    TVOExitEvent exit = std::move(OnExit);
    OnExit = nullptr;
    capability_.do_exit();
    OnExit = std::move(exit);
    saveOnEnter_ = true;
    entered_ = false;
}

void VO_multi_edit::KeyDown(WORD& Key, TShiftState Shift) {
    if (start_key_down(Key, Shift)) return;
    TCustomMemo::KeyDown(Key, Shift);
    if (Key == VK_ESCAPE) abort_edit();
    const bool ctrl = Shift.Contains(ssCtrl);
    bool handled = false;
    // Up and Down go to the capability, with Ctrl taken out of Shift, only when Ctrl differs from
    // ArrowGoToNextCtrl. With it false, Ctrl+Down goes to the capability and plain Down stays in
    // the memo.
    if (Key == VK_UP || Key == VK_DOWN) {
        // Otherwise the arrow moves the caret within the text.
        if (ArrowGoToNextCtrl != ctrl) handled = capability_.key_down(Key, Shift >> ssCtrl);
    } else if (!(Key == VK_RETURN && (WantReturns || ctrl))) {
        handled = capability_.key_down(Key, Shift);
        // With WantReturns off, Enter also reaches the capability as a typed carriage return, and
        // if it is unhandled the focus moves to the next control.
        if (!WantReturns && Key == VK_RETURN) {
            char16_t typed = u'\r';
            capability_.key_press(typed);
        }
        if (Key == VK_RETURN && !WantReturns && !handled) select_next();
    }
    end_key_down(Key, Shift);
}

void VO_multi_edit::KeyPress(char16_t& Key) {
    // Ctrl+Enter types a line feed; it stays out while line breaks are not wanted.
    if (Key == u'\n' && !is_ctrl_down() && !WantReturns) {
        Key = 0;
        return;
    }
    overwrite_key(Key);
    TCustomMemo::KeyPress(Key);
    if (!WantReturns) capability_.key_press(Key);
    // Character 27 is Esc: the saved contents come back, all selected.
    if (Key == 27) {
        return_contents();
        SelectAll();
    }
}

void VO_multi_edit::WMGetDlgCode(TMessage& Message) {
    vo_edit_core<TCustomMemo>::WMGetDlgCode(Message);
    // Asking for all keys keeps Enter, Tab and the arrows from the dialog, so KeyDown above
    // decides them.
    if (capability_.get_grid() || !WantReturns) Message.Result |= DLGC_WANTALLKEYS;
}

void VO_multi_edit::SetEditRect() {
    if (!HandleAllocated()) return;
    const TRect cr = GetClientRect();
    const int w = Button->GetWidth();
    const int h = GetHeight();
    const int m = GetBorderStyle() == bsNone ? 2 : 0;
    // Example: client 100 by 40, no border, Ctl3D, button 16 wide and shown: fr is (4, 2, 82, 41).
    TRect fr(2 * m, m, cr.Right - cr.Left - 2, cr.Bottom - cr.Top + 1);
    if (Button->GetVisible()) fr.Right -= w;
    if (!GetCtl3D()) {
        fr.Left += 2;
        fr.Right -= 2;
    }
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&fr));
    if (ComponentState.Contains(csDesigning)) {
        // At design time the button is parked above and to the left of the control, out of sight.
        Button->SetBounds(-w, -Button->GetHeight(), w, Button->GetHeight());
        return;
    }
    if (!Button->GetVisible()) return;
    if (GetCtl3D())
        Button->SetBounds(cr.Right - w, 0, w, GetBorderStyle() == bsNone ? h : h - 4);
    else
        Button->SetBounds(cr.Right - w + 1, 1, w, h - 2);
}
