/*
 * Holds one optional editor control per display column, binding each through its grid capability
 * and letting it go when replaced, removed or the grid is destroyed. Cells are marked editable
 * exactly when getEditorForCell returns a control. While that control is shown over the current
 * cell, the cell record takes its text. Invalidating the data first commits an open edit.
 */
#include "components/cmpt/grids/vo_editors_grid.h"

#include "components/cmpt/controls/vo_grid_capability.h"
#include "platform/graphics/draw_text.h"
#include "platform/rtl/exceptions.h"
#include "platform/win/virtual_keys.h"

const char16_t* const editors_grid_bad_editor = u"Niedozwolony typ edytora w VO_editors_grid!";

VO_editors_grid::VO_editors_grid(TComponent* AOwner) : VO_standard_grid(AOwner) {}

// Every listed editor is released from the grid before the list goes away.
VO_editors_grid::~VO_editors_grid() {
    Destroying();
    clearEditorList();
}

// ---------------------------------------------------------------- the editor list

grid_editor& VO_editors_grid::supported_editor(TWinControl* editor) {
    // The message thrown for a control that is not a grid editor.
    grid_editor* e = as_grid_editor(editor);
    if (!e) throw Exception(editors_grid_bad_editor);
    return *e;
}

VO_grid_capability* VO_editors_grid::getGridCapability(TWinControl* editor) {
    return editor ? &supported_editor(editor).grid_capability() : nullptr;
}

void VO_editors_grid::unbind(TWinControl* editor) {
    // Controls that as_grid_editor does not recognise are skipped, so unbinding never throws.
    if (grid_editor* e = as_grid_editor(editor)) e->grid_capability().set_grid(nullptr);
}

TWinControl* VO_editors_grid::getColEditors(int pos) const {
    // The list grows only in setColEditors, so it can be shorter than the column count; positions
    // past its end read as null.
    return pos >= 0 && pos < static_cast<int>(columnEditors.size()) ? columnEditors[static_cast<size_t>(pos)] : nullptr;
}

void VO_editors_grid::setColEditors(int pos, TWinControl* editor) {
    if (pos < 0 || pos >= GetColCount()) return;
    // Asking for the capability first makes an unsupported control throw before the list or the
    // old binding changes.
    VO_grid_capability* capability = getGridCapability(editor);
    if (static_cast<int>(columnEditors.size()) <= pos) columnEditors.resize(static_cast<size_t>(pos) + 1, nullptr);
    TWinControl*& slot = columnEditors[static_cast<size_t>(pos)];
    if (slot) unbind(slot);
    if (capability) {
        capability->set_grid(this);
        // A bound editor stays hidden until the grid opens it over a cell.
        editor->Hide();
    }
    slot = editor;
}

void VO_editors_grid::RemoveEditor(TWinControl* editor) {
    // Every slot holding the control is cleared, since one editor may serve several columns.
    for (TWinControl*& e : columnEditors)
        if (e && e == editor) {
            unbind(e);
            e = nullptr;
        }
}

void VO_editors_grid::clearEditorList() {
    for (TWinControl* e : columnEditors) unbind(e);
    columnEditors.clear();
}

TWinControl* VO_editors_grid::getEditorForCell(int col, int) { return getColEditors(col); }

TWinControl* VO_editors_grid::getActiveEditor() {
    TWinControl* editor = getEditorForCell(GetCol(), GetRow());
    return editor && editor->GetVisible() ? editor : nullptr;
}

void VO_editors_grid::update_text_format(TWinControl* editor, long& format) {
    // Number edits right-align their text, e.g. to line up digits.
    if (const grid_editor* e = as_grid_editor(editor); e && e->editor_kind() == grid_editor_kind::number_edit)
        format |= DT_RIGHT;
}

// ---------------------------------------------------------------- the cell record

bool VO_editors_grid::initCellDrawing(int col, int row, const TRect& rect, TGridDrawState state) {
    if (!VO_standard_grid::initCellDrawing(col, row, rect, state)) return false;
    // This is the default before the cell record's own handler runs.
    if (getEditorForCell(col, row))
        cellData.setEditable();
    else
        cellData.setReadOnly();
    return true;
}

void VO_editors_grid::invokeCellDataEvent() {
    VO_standard_grid::invokeCellDataEvent();
    // The current cell shows what is being typed.
    if (cellData.col != GetCol() || cellData.row != GetRow()) return;
    // Only the current cell, and only while its editor is visible, shows the text being typed.
    if (const grid_editor* e = as_grid_editor(getActiveEditor())) cellData.text = e->editor_text();
}

void VO_editors_grid::setValidData(bool value) {
    // An open edit is committed before the data goes out of date.
    if (!value && GetEditorMode())
        if (TWinControl* editor = getEditorForCell(GetCol(), GetRow())) editor->Perform(WM_KEYDOWN, VK_RETURN, 0);
    VO_standard_grid::setValidData(value);
}
