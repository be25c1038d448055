// VO_editors_grid: opening an editor over a cell (filled from the cell record, placed, focused, with
// the typed key handed on), the end of an edit and the cell the edit goes on in.
#include "components/cmpt/controls/overwrite_typing.h"
#include "components/cmpt/controls/vo_grid_capability.h"
#include "components/cmpt/grids/vo_editors_grid.h"
#include "platform/rtl/exceptions.h"
#include "platform/vcl/form.h"
#include "platform/vcl/stdctrls/combo_box.h"
#include "platform/vcl/stdctrls/std_types.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_api.h"

// ---------------------------------------------------------------- opening

bool VO_editors_grid::CanEditShow() {
    // The framework's in-place edit never shows: an editor control serves the cell, and the
    // framework's editor mode only tells whether one is open.
    if (keepEditorClosed_) {
        SetEditorMode(false);
    } else if (TStringGrid::CanEditShow()) {
        showEditor(GetCol(), GetRow());
        if (!getActiveEditor()) SetEditorMode(false);
    } else if (GetEditorMode() && !getActiveEditor()) {
        SetEditorMode(false);
    }
    return false;
}

bool VO_editors_grid::showEditor(int col, int row) {
    TWinControl* editor = getEditorForCell(col, row);
    if (GetEditorMode() && editor && editor->GetVisible()) return false;
    if (!getCellData(col, row, CellRect(col, row), nullptr, true)) return true;
    CancelMouseDown();
    if (cellData.hasStateFlags(gcsReadOnly) || !cellData.hasStateFlags(gcsEditable)) {
        SetEditorMode(false);
        return false;
    }
    if (!editor) return false;
    editorCellState = cellData.state;
    setEditorValues();
    if (OnCellTextRect) OnCellTextRect(this, cellData.rect, cellData);
    setEditorRect(cellData.rect);
    setEditorMargins();
    showAndFocusEditor();
    TControl::SetPopupMenu(nullptr);
    if (lastKey != 0) sendLastPressedKey();
    UpdateRowHeight(row, true);
    return true;
}

TRect VO_editors_grid::getEditorRect() {
    getCellData(GetCol(), GetRow(), CellRect(GetCol(), GetRow()), nullptr, true);
    cellData.setStateFlags(gcsEditorRect);
    if (OnCellTextRect) OnCellTextRect(this, cellData.rect, cellData);
    cellData.clearStateFlags(gcsEditorRect);
    return cellData.rect;
}

void VO_editors_grid::setEditorRect(TRect r) {
    TWinControl* editor = getEditorForCell(GetCol(), GetRow());
    if (!editor) return;
    // One pixel outside the cell on every side, in the coordinates of the editor's parent (a combo
    // box lives on the grid's parent).
    r.Inflate(1, 1);
    if (editor->GetParent() && editor->GetParent() != this) {
        const TPoint origin = ClientToParent(TPoint(0, 0), editor->GetParent());
        r.Offset(origin.X, origin.Y);
    }
    supported_editor(editor).place_editor(r);
}

void VO_editors_grid::updateEditorRect() {
    if (getActiveEditor()) setEditorRect(getEditorRect());
}

void VO_editors_grid::setEditorValues() {
    TWinControl* editor = getEditorForCell(cellData.col, cellData.row);
    if (!editor) return;
    grid_editor& e = supported_editor(editor);
    e.set_editor_text(cellData.text);
    e.set_editor_font(bitmapCanvas->Font);
}

void VO_editors_grid::setEditorMargins() {
    TWinControl* editor = getEditorForCell(GetCol(), GetRow());
    if (!editor) return;
    const auto margin = static_cast<WORD>(getVoFont(cellData.textElem.fontIndex)->charWidth / 2);
    editor->Perform(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(margin, margin));
}

void VO_editors_grid::showAndFocusEditor() {
    TWinControl* editor = getEditorForCell(cellData.col, cellData.row);
    if (!editor) return;
    editor->Show();
    if (!editor->GetVisible() || !editor->CanFocus()) return;
    if (TCustomForm* form = GetParentForm(editor)) form->FocusControl(editor);
}

void VO_editors_grid::sendLastPressedKey() {
    const char16_t key = lastKey;
    if (!is_control_char(key))
        if (TWinControl* editor = getEditorForCell(GetCol(), GetRow())) editor->Perform(WM_CHAR, key, 0);
    lastKey = 0;
}

// ---------------------------------------------------------------- the end of an edit

void VO_editors_grid::activate() {
    TCustomForm* form = GetParentForm(this);
    if (!form) return;
    try {
        form->ActiveControl = this;
    } catch (const EInvalidOperation&) {
        // A grid that cannot take the focus now stays without it.
    }
}

bool VO_editors_grid::CheckFinishEditing(TWinControl* editor) {
    const bool editing = GetEditorMode() || dynamic_cast<TCustomComboBox*>(editor);
    if (!editing || !editor || !editor->GetEnabled() || !editor->GetVisible()) return true;
    // The editor's exit runs when the focus leaves it: it hides the editor, or refuses and keeps
    // the focus (and stays shown).
    if (TWinControl* focus = FindControl(GetFocus()); focus && editor->ContainsControl(focus)) activate();
    if (editor->GetVisible() && !editor->Focused()) editor->Hide();
    if (editor->GetVisible()) return false;
    if (GetEnabled() && CanFocus()) activate();
    return true;
}

void VO_editors_grid::editor_exit() {
    SetEditorMode(false);
    TControl::SetPopupMenu(get_popup_menu());
    Invalidate();
    select_next_cell(static_cast<char>(lastKey & 0xFF));
    lastKey = 0;
}

bool VO_editors_grid::SelectCell(int ACol, int ARow) {
    return CheckFinishEditing(getEditorForCell(GetCol(), GetRow())) && VO_standard_grid::SelectCell(ACol, ARow);
}

bool VO_editors_grid::can_select_next_cell(int col, int row) {
    if (GetColWidths(col) < 0 || GetRowHeights(row) < 0) return false;
    if (GetCellState(col, row) & (gcsFixed | gcsReadOnly)) return false;
    if (!CheckFinishEditing(getEditorForCell(GetCol(), GetRow()))) return false;
    return invokeOnSelectCellEvents(col, row);
}

void VO_editors_grid::select_next_cell(char exitKey) {
    if (!isVisible() || exitKey == 0) return;
    // The framework's OnSelectCell hears only of the cell the edit goes on in, once.
    struct detached_handler {
        TSelectCellEvent& slot;
        TSelectCellEvent handler = std::move(slot);
        ~detached_handler() { slot = std::move(handler); }
    } detached{OnSelectCell};
    OnSelectCell = nullptr;
    int col = GetCol(), row = GetRow();
    if (exitKey != static_cast<char>(VK_DOWN) && exitKey != static_cast<char>(VK_UP)) {
        bool found = false;
        while (!found && row < GetRowCount()) {
            if (col < GetColCount() - 1) {
                ++col;
                found = can_select_next_cell(col, row);
            } else {
                col = GetFixedCols() - 1;
                ++row;
            }
        }
        if (!found) {
            col = GetCol();
            row = GetRow();
        }
    }
    if (OnSelectNextCell && viewValid) OnSelectNextCell(this, GetCol(), GetRow(), col, row, exitKey);
    if (col == GetCol() && row == GetRow())
        SelectCell(col, row);
    else if (row < GetRowCount() && col < GetColCount())
        FocusCell(col, row, true);
    if (TSelectCellEvent handler = detached.handler) {
        bool canSelect = true;
        handler(this, GetCol(), GetRow(), canSelect);
    }
}
