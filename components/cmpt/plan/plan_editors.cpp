// In-cell editors (a text edit, a digits-only edit, a date picker; a check-box cell toggles without
// one) and the hint that shows a cell's whole text when it does not fit.
//
// The edited cell is recorded when the editor opens (the row's place and its node's identifier,
// the column's ID) together with the editor type, and endEdit reports the value for that cell
// whatever became current meanwhile. A rebuild closes an open editor without offering its value.
#include <cmath>

#include "components/cmpt/controls/cmpt_tree_draw.h"
#include "components/cmpt/plan/plan_hint.h"
#include "components/cmpt/plan/vo_plan.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/stdctrls/date_picker.h"
#include "platform/vcl/stdctrls/edit.h"

namespace VO {

TWinControl* TPlan::editorFor(TEditorType type) {
    switch (type) {
    case etText:
        if (!textEditor) textEditor = new TEdit(this);
        return textEditor;
    case etNumber:
        if (!numberEditor) {
            numberEditor = new TEdit(this);
            numberEditor->NumbersOnly = true;
            numberEditor->Alignment = taRightJustify;
        }
        return numberEditor;
    case etDateTime:
        if (!dateEditor) {
            dateEditor = new TDateTimePicker(this);
            dateEditor->OnCloseUp = [this](TObject*) { endEdit(true); };
        }
        return dateEditor;
    default: return nullptr;
    }
}

void TPlan::beginEdit(TRow* row, TColumn* column, WORD key) {
    endEdit(false);
    if (!row || !column || column->Editor == etNone || readOnly) return;
    TCell cell(row, column);
    const unsigned built = rebuildCount;
    if (OnCellSetData) OnCellSetData(this, cell);
    if (rebuildCount != built || (cell.options & coReadOnly)) return;
    editValue = TEditorValue(column->Editor);
    TWinControl* editor = editorFor(column->Editor);
    switch (column->Editor) {
    case etText:
        textEditor->SetText(cell.text);
        editValue.text = cell.text;
        break;
    case etNumber:
        numberEditor->SetText(cell.text);
        editValue.intValue = StrToIntDef(cell.text, 0);
        break;
    case etDateTime: {
        TDateTime d = 0;
        if (!TryStrToDate(cell.text, d)) d = Date();
        editValue.dateValue = d;
        dateEditor->Date = d;
        break;
    }
    case etBool:
        editValue.boolValue = !cell.boolValue;
        if (OnEditorExit && (key == 0 || key == VK_RETURN || key == VK_SPACE))
            OnEditorExit(this, row, column, editValue);
        return;
    default: return;  // a multi-line cell opens no editor
    }
    editRowIndex = row->index;
    editNodeId = row->nodeId;
    editColumnId = column->ID();
    activeEditor = editor;
    editor->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { editorKeyDown(Sender, Key, Shift); };
    editor->OnKeyPress = [this](TObject* Sender, char16_t& Key) { editorKeyPress(Sender, Key); };
    editor->Parent = this;
    editor->TabStop = false;
    editor->SetBounds(column->left, yOfRow(row), column->GetWidth() - 1, rows.usedRowHeight() - 1);
    if (!editor->GetVisible()) editor->Show();
    if (editor->CanFocus()) editor->SetFocus();
    // Entered by a press on the chart, not on the edit: the edit's own entry would leave the text
    // unselected while the button is down, where a press elsewhere selects it all.
    if (auto* edit = dynamic_cast<TCustomEdit*>(editor); edit && edit->AutoSelect) edit->SelectAll();
}

TRow* TPlan::editedRow() const {
    if (editRowIndex < 0 || editRowIndex >= rows.count()) return nullptr;
    TRow* row = rows[static_cast<size_t>(editRowIndex)];
    return row->nodeId == editNodeId ? row : nullptr;
}

bool TPlan::endEdit(bool accept) {
    TWinControl* editor = activeEditor;
    if (!editor || !editor->GetVisible()) return true;
    if (accept && OnEditorExit) {
        TEditorValue v(editValue.type);
        switch (v.type) {
        case etText: v.text = textEditor->GetText(); break;
        case etNumber: v.intValue = StrToIntDef(numberEditor->GetText(), editValue.intValue); break;
        case etDateTime: v.dateValue = std::trunc(dateEditor->GetDate()); break;
        default: break;
        }
        TRow* row = editedRow();
        TColumn* col = columns_->FindItemID(editColumnId);
        if (row && col && TEditorValue::differs(editValue, v)) {
            const bool ok = OnEditorExit(this, row, col, v);
            // The handler may have closed the editor itself (a rebuild does): nothing is left to do.
            if (activeEditor != editor || !editor->GetVisible()) return true;
            if (!ok) {
                // The editor stays open with the user's text and keeps (or gets back) the focus.
                if (!editor->Focused() && editor->CanFocus()) editor->SetFocus();
                return false;
            }
        }
    }
    // Closed before the focus moves: a picker that loses the focus closes its calendar, and its
    // close-up must find no edit open any more.
    activeEditor = nullptr;
    if (CanFocus()) SetFocus();
    if (editor == dateEditor && dateEditor->GetDroppedDown()) dateEditor->SetDroppedDown(false);
    editor->Hide();
    return true;
}

// Enter, Esc and Tab reach the chart from its editor before the form could take them for its
// buttons or the focus.
void TPlan::CMChildKey(TMessage& Message) {
    WORD key = static_cast<WORD>(Message.WParam);
    auto* sender = reinterpret_cast<TWinControl*>(Message.LParam);
    if (activeEditor && sender == activeEditor) {
        editorKeyDown(sender, key, TShiftState());
        if (key == 0) {
            Message.Result = 1;
            return;
        }
    }
    TFramedControl::CMChildKey(Message);
}

void TPlan::editorKeyDown(TObject* Sender, WORD& Key, TShiftState) {
    if (Key != VK_ESCAPE && Key != VK_RETURN && Key != VK_TAB) return;
    // An open calendar takes these keys itself; its close-up ends the edit.
    if (Sender == dateEditor && dateEditor->GetDroppedDown()) return;
    const bool accept = Key != VK_ESCAPE;
    Key = 0;
    endEdit(accept);
}

void TPlan::editorKeyPress(TObject*, char16_t& Key) {
    if (Key == 13) Key = 0;  // no beep for Enter
}

void TPlan::hoverCell(TColumn* column, TRow* row) {
    if (hintShown && hintRow == row && hintColumn == column) return;
    TCell cell(row, column);
    if (OnCellSetData) OnCellSetData(this, cell);
    if (!(cell.options & coText)) return;
    TRect rect = cell.rect;
    if (column->GetDrawTree() && row->node) rect.Left += getTreeIndent(row->node, root ? root->level : 0, true);
    TCanvas* c = offscreen->Canvas;
    c->Font->Assign(Font);
    c->Font->Style = cell.fontStyle;
    const int w = c->TextWidth(cell.text);
    if (rect.Right - rect.Left < w + 8) {
        rect.Right = rect.Left + w + 8;
        const TPoint lt = ClientToScreen(TPoint(rect.Left, rect.Top));
        const TPoint rb = ClientToScreen(TPoint(rect.Right, rect.Bottom));
        hint->Font->Assign(c->Font);
        hint->ActivateHint(TRect(lt.X - 1, lt.Y - 1, rb.X, rb.Y - 4), cell.text);
        hintRow = row;
        hintColumn = column;
        hintShown = true;
    } else {
        hideCellHint();
    }
    c->Font->Style = TFontStyles();
}

void TPlan::hideCellHint() {
    hintRow = nullptr;
    hintColumn = nullptr;
    hintShown = false;
    if (hint) hint->ReleaseHandle();
}

}  // namespace VO
