/*
 * Keeps its own caret and modified flag over the text of the current grid cell. UpdateContents
 * loads the text from the grid. KeyDown handles caret movement and Delete, and KeyPress handles
 * characters, Backspace and Enter. Cell navigation keys go to the grid's KeyDown. Esc asks the
 * grid to cancel, and Enter hides the editor, as does losing focus to any window other than the
 * grid. Every call into the grid checks that the parent is a TCustomGrid.
 */
#include "platform/vcl/grids/inplace_edit.h"

#include <algorithm>

#include "platform/vcl/grids/custom_grid.h"

TInplaceEdit::TInplaceEdit(TComponent* AOwner) : TCustomControl(AOwner) {
    SetVisible(false);
    SetTabStop(false);
    SetColor(clWindow);
    ControlStyle = TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks, csClickEvents};
}

void TInplaceEdit::SetParent(TWinControl* AParent) {
    TCustomControl::SetParent(AParent);
    // grid_ is null when the parent is not a TCustomGrid; each later grid call is skipped in that
    // case.
    grid_ = dynamic_cast<TCustomGrid*>(AParent);
}

void TInplaceEdit::Move(const TRect& Loc) {
    SetBounds(Loc.Left, Loc.Top, Loc.Width(), Loc.Height());
    SetVisible(true);
    Invalidate();
}

void TInplaceEdit::SetSelStart(int Value) {
    // The caret is kept within [0, text length], so Left at 0 and Right at the end do nothing.
    caret_ = std::clamp(Value, 0, static_cast<int>(GetText().size()));
    Invalidate();
}

void TInplaceEdit::UpdateContents() {
    if (!grid_) return;
    SetText(grid_->GetEditText(grid_->GetCol(), grid_->GetRow()));
    // The caret goes to the end, and the modified flag is cleared so that loading the text does
    // not count as an edit.
    caret_ = static_cast<int>(GetText().size());
    modified_ = false;
}

void TInplaceEdit::Paint() {
    TCanvas* canvas = Canvas;
    canvas->Brush->Color = GetColor();
    canvas->FillRect(GetClientRect());
    canvas->Font->Assign(Font);
    const UnicodeString& text = TextRef();
    const int th = canvas->TextHeight(u"Wg");
    // The text is centred vertically, but its top is never above 0.
    const int y = std::max(0, (GetClientHeight() - th) / 2);
    canvas->Brush->Style = bsClear;
    canvas->TextOut(2, y, text);
    // The caret shows only within the visible part of the text (which alone is measured).
    const size_t shown = canvas->TextEngine().VisiblePrefix(canvas->State().Font, text, GetClientWidth()).size();
    // The caret is drawn only while focused and only when it lies within the measured visible
    // prefix.
    if (Focused() && static_cast<size_t>(caret_) <= shown) {
        const int x = 2 + canvas->TextWidth(text.substr(0, static_cast<size_t>(caret_)));
        canvas->Brush->Style = bsSolid;
        canvas->Brush->Color = Font->Color;
        canvas->FillRect(TRect(x, y, x + 1, y + th));
    }
}

void TInplaceEdit::SendToGrid(WORD Key, TShiftState Shift) {
    if (!grid_) return;
    WORD k = Key;
    // A copy, because the grid's KeyDown takes the key by reference; whatever it does to it stays
    // out of the editor's Key.
    grid_->KeyDown(k, Shift);
}

void TInplaceEdit::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // A base handler that zeroed Key stops the editor's own handling.
    if (Key == 0) return;
    UnicodeString text = GetText();
    const int len = static_cast<int>(text.size());
    // Handled keys reach Key = 0 at the end; Enter and unlisted keys return with Key unchanged.
    switch (Key) {
    case VK_LEFT: SetSelStart(caret_ - 1); break;
    case VK_RIGHT: SetSelStart(caret_ + 1); break;
    case VK_HOME: SetSelStart(0); break;
    case VK_END: SetSelStart(len); break;
    case VK_DELETE:
        // Delete removes the character after the caret; the caret stays where it is.
        if (caret_ < len) {
            text.erase(static_cast<size_t>(caret_), 1);
            SetText(text);
            modified_ = true;
        }
        break;
    case VK_ESCAPE:
        if (grid_) grid_->CancelEdit();
        break;
    case VK_RETURN:
        // Enter arrives as a character too; the character ends the edit (KeyPress).
        return;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_TAB:
        // These navigation keys go to the grid's own KeyDown with the same shift state.
        SendToGrid(Key, Shift);
        break;
    default: return;
    }
    Key = 0;
}

void TInplaceEdit::KeyPress(char16_t& Key) {
    TCustomControl::KeyPress(Key);
    if (Key == 0) return;
    UnicodeString text = GetText();
    if (Key == u'\r') {
        if (grid_) {
            // Enter hides the editor and gives focus back to the grid when the grid can take it.
            grid_->HideEditor();
            if (grid_->CanFocus()) grid_->SetFocus();
        }
    } else if (Key == u'\b') {
        // Backspace removes the character before the caret and moves the caret back one place; at
        // 0 it does nothing.
        if (caret_ > 0) {
            text.erase(static_cast<size_t>(caret_ - 1), 1);
            --caret_;
            SetText(text);
            modified_ = true;
        }
    } else if (Key >= 32 && (MaxLength <= 0 || static_cast<int>(text.size()) < MaxLength)) {
        // When the grid refuses modification, the key is consumed and the text is left alone.
        if (grid_ && !grid_->CanEditModify()) {
            Key = 0;
            return;
        }
        text.insert(static_cast<size_t>(caret_), 1, Key);
        ++caret_;
        SetText(text);
        modified_ = true;
    }
    // Every character that reaches here is consumed, including control characters that changed
    // nothing.
    Key = 0;
}

void TInplaceEdit::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // Asks for arrows, Tab, characters and all other keys to be delivered to the editor.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTTAB;
        return;
    case WM_KILLFOCUS:
        TCustomControl::WndProc(Message);
        // WParam is the window gaining focus: focus moving to the grid keeps the editor, focus
        // anywhere else hides it.
        if (grid_ && GetVisible() && reinterpret_cast<HWND>(Message.WParam) != grid_->GetHandle()) grid_->HideEditor();
        // Repaints so the caret appears or disappears with focus.
        Invalidate();
        return;
    case WM_SETFOCUS:
        TCustomControl::WndProc(Message);
        Invalidate();
        return;
    default: TCustomControl::WndProc(Message); return;
    }
}
