#pragma once
// TEditorValue: a value of an in-cell editor (its type and the field that type uses). TCell: what
// one grid cell of the chart shows, filled by OnCellSetData before the cell is painted, its hint
// measured or its editor opened.
#include <cstdint>

#include "components/cmpt/plan/plan_types.h"
#include "platform/graphics/font.h"

namespace VO {

class TColumn;

class TEditorValue {
public:
    explicit TEditorValue(TEditorType valueType = etNone) : type(valueType) {}

    // True when the types differ, or the field of the type differs; always true for etNone.
    static bool differs(const TEditorValue& a, const TEditorValue& b);

    TEditorType type;
    UnicodeString text;
    int intValue = 0;
    double dateValue = 0;
    bool boolValue = false;
};

class TCell : public TEditorValue {
public:
    // A cell of the row (top and bottom from the row's place, not clamped), then reset(column, white).
    TCell(TRow* row, TColumn* column);
    // Back to the defaults for a column: colours, no format, no text, text + fill + border, no
    // style; the rectangle takes the column's left and width.
    void reset(TColumn* column, TColor back);

    TColumn* column = nullptr;
    TRow* row = nullptr;
    TRect rect;
    TColor fontColor = 0;
    TColor backColor = clWhite;
    unsigned format = 0;
    TFontStyles fontStyle;
    uint16_t options = 0;
};

}  // namespace VO
