// VO_editors_grid: characters typed on the grid, its window messages, the mouse, and keeping an
// open editor over its cell when the cells move.
#include "components/cmpt/controls/overwrite_typing.h"
#include "components/cmpt/grids/vo_editors_grid.h"
#include "platform/vcl/form.h"
#include "platform/vcl/stdctrls/std_types.h"
#include "platform/win/window_api.h"

bool VO_editors_grid::isKeyThatActivateEditor(char16_t key) { return key == u'\b' || !is_control_char(key); }

bool VO_editors_grid::isVisible() const {
    for (const TControl* c = this; c; c = c->GetParent()) {
        if (!c->GetVisible()) return false;
        if (dynamic_cast<const TCustomForm*>(c)) break;
    }
    return true;
}

void VO_editors_grid::postEnterEditorMessage() {
    if (HandleAllocated()) PostMessage(GetHandle(), WM_CHAR, u'\r', 0);
}

void VO_editors_grid::typed_char(TMessage& Message) {
    const auto ch = static_cast<char16_t>(Message.WParam);
    if (ch == u'+') return;
    lastKey = ch;
    if (!UseKeyPress) {
        VO_standard_grid::WndProc(Message);
        return;
    }
    const bool activating = GetOptions().Contains(goEditing) && isKeyThatActivateEditor(ch);
    const bool refused = activating && OnCanActivateEditor && !OnCanActivateEditor(this, ch);
    if (activating && !refused) ShowEditor();  // opens the cell's editor (CanEditShow -> showEditor), which takes lastKey
    if (!GetEditorMode() && lastKey == ch) {
        // Nothing took the key: the grid's own handling (links, check boxes, Enter opening the editor).
        struct flag_scope {
            bool& flag;
            ~flag_scope() { flag = false; }
        } scope{keepEditorClosed_ = refused};
        char16_t key = ch;
        KeyPress(key);
    }
}

void VO_editors_grid::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_CHAR: typed_char(Message); return;
    case WM_COMMAND:
        if (HIWORD(Message.WParam) == EN_CHANGE && Message.LParam != 0)
            PostMessage(reinterpret_cast<HWND>(Message.LParam), CM_TEXTCHANGED, 0, 0);
        break;
    case CM_INVALIDATE:
        // While the grid measures a row for an open editor, painting still goes on.
        if (metering > 0 && getActiveEditor()) {
            TStringGrid::WndProc(Message);
            return;
        }
        break;
    case CM_MOUSEWHEEL:
        // A wheel that an editor left to its parent neither scrolls nor closes the open edit.
        if (!getActiveEditor()) activate();
        Message.Result = 1;
        return;
    default:
        if (Message.Msg == grid_editor_exit_message) {
            activate();
            return;
        }
        break;
    }
    VO_standard_grid::WndProc(Message);
}

// ---------------------------------------------------------------- mouse

void VO_editors_grid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    mouseDown = true;
    if (!CheckFinishEditing(getEditorForCell(GetCol(), GetRow()))) return;
    // A double press is a press here: the editor opens on a double click only through DblClick.
    VO_standard_grid::MouseDown(Button, Shift >> ssDouble, X, Y);
}

void VO_editors_grid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    mouseDown = false;
    VO_standard_grid::MouseUp(Button, Shift, X, Y);
}

void VO_editors_grid::DblClick() {
    if (OnBeforeDblClick) OnBeforeDblClick(this);
    if (DblClickActivateEditor) {
        int col = -1, row = -1;
        GetCellFromCursor(col, row);
        if (row >= GetFixedRows() && col >= GetFixedCols() && !(GetCellState(col, row) & gcsCheckbox)) {
            postEnterEditorMessage();
            return;
        }
    }
    VO_standard_grid::DblClick();
}

// ---------------------------------------------------------------- cells that move

void VO_editors_grid::TopLeftChanged() {
    VO_standard_grid::TopLeftChanged();
    if (getActiveEditor()) Invalidate();
}

void VO_editors_grid::ColWidthsChanged() {
    VO_standard_grid::ColWidthsChanged();
    updateEditorRect();
}

void VO_editors_grid::RowHeightsChanged() {
    VO_standard_grid::RowHeightsChanged();
    updateEditorRect();
}
