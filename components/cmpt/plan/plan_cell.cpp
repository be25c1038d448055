/*
 * Compares two editor values by the one field their type uses. Builds cells whose top and bottom
 * come from the row and whose left and right come from the column.
 */
#include "components/cmpt/plan/plan_cell.h"

#include "components/cmpt/plan/vo_plan.h"

namespace VO {

bool TEditorValue::differs(const TEditorValue& a, const TEditorValue& b) {
    if (a.type != b.type) return true;
    switch (a.type) {
    case etText:
    case etMultiLine: return a.text != b.text;
    case etNumber: return a.intValue != b.intValue;
    case etDateTime: return a.dateValue != b.dateValue;
    case etBool: return a.boolValue != b.boolValue;
    // etNone and any type not listed count as changed, so their values never compare equal.
    default: return true;
    }
}

TCell::TCell(TRow* cellRow, TColumn* cellColumn) : row(cellRow) {
    // With a null row, top and bottom keep TRect's defaults. reset still sets the colours, text
    // and options.
    if (row) {
        const TPlan* plan = row->rows->plan;
        rect.Top = plan->yOfRow(row);
        rect.Bottom = rect.Top + plan->rows.usedRowHeight();
    }
    reset(cellColumn, clWhite);
}

void TCell::reset(TColumn* cellColumn, TColor back) {
    fontColor = 0;
    backColor = back;
    format = 0;
    column = cellColumn;
    text.clear();
    // These options take effect before OnCellSetData runs for the cell.
    options = coText | coFill | coBorder;
    fontStyle = TFontStyles();
    if (column) {
        rect.Left = column->left;
        rect.Right = column->left + column->GetWidth();
    }
}

}  // namespace VO
