#pragma once
// GridCellData: the one record through which a grid describes a cell before it draws, measures,
// edits, copies or exports it. The grid refills it for every cell (initCellData), its OnCellData
// handler completes it, and resolveColors / applyCellFont turn its cell type, state bits and
// overrides into the final colours and font through the grid's table of text elements.
#include <cstdint>

#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/types.h"
#include "platform/rtl/unicode_string.h"
#include "platform/vcl/grids/grid_types.h"

class Smp_Node;
class TFont;
class VO_standard_grid;

// "No override" for the colours of a cell record; never a colour of its own.
constexpr TColor GRID_NO_COLOR = 0x1FFFFFFF;

// Cell kind: 0 normal, 1 header; 1, 2 and 3 have the fixed-cell look; 4 to 10 choose other text
// elements (textElemIndex).
using GRID_CELL_TYPE = std::int8_t;

// What operated a check box.
enum GridCheckboxButton : std::uint8_t { gcbOther = 0, gcbSpace = 1, gcbLeft = 2, gcbRight = 3, gcbMiddle = 4 };

// State bits of GridCellData::state.
enum : int {
    gcsSelected = 0x1,
    gcsFocused = 0x2,
    gcsFixed = 0x4,
    gcsReadOnly = 0x8,
    gcsEditable = 0x10,
    gcsSpan = 0x20,
    gcsBold = 0x40,
    gcsError = 0x80,
    gcsHighlighted = 0x100,
    gcsTreeColumn = 0x200,
    gcsStrikeOut = 0x800,
    gcsCheckbox = 0x1000,
    gcsEditorRect = 0x2000,
    gcsItalic = 0x4000,
    gcsLink = 0x8000,
};

// Parts of a cell to draw (GridCellData::drawParts); 4 and 16 are set by default and draw nothing.
enum : int { cell_part_text = 1, cell_part_background = 2, cell_part_bottom_line = 8, cell_part_right_line = 32, cell_parts_all = 63 };

// One style of the grid's text-element table: a font of the font table and two colours.
struct TEXT_ELEM {
    const char* name = "";  // Windows-1250 label
    int reserved = 0;
    int fontIndex = 0;
    TColor fontColor = clBlack;
    TColor backColor = clWhite;
};

// Fixed indexes of the text-element table.
enum : int {
    elem_header = 1,
    elem_focused = 3,
    elem_selected = 4,
    elem_read_only = 8,
    elem_normal = 9,
    elem_sub_text = 18,
};

// One entry of a grid's font table: a created font with its text height and average character width.
struct VO_FONT {
    TFont* font = nullptr;
    int textHeight = 0;
    int charWidth = 0;
};

// The text-element index of a cell type (header 1, normal 9, ...).
int textElemIndexOf(GRID_CELL_TYPE cellType);

class GridCellData {
public:
    int col = 0;
    int colId = 0;
    int row = 0;
    UnicodeString text;
    UnicodeString subText;
    TRect rect;
    GRID_CELL_TYPE cellType = 0;
    int state = 0;
    unsigned textFlags = 0;
    int drawParts = 0;
    bool forEditor = false;
    TColor fontColor = GRID_NO_COLOR;
    TColor backColor = GRID_NO_COLOR;
    TColor lineColor = GRID_NO_COLOR;
    int fontSize = 0;
    std::uint8_t checkState = 0;
    bool checkEnabled = true;
    GridCheckboxButton checkButton = gcbOther;
    Smp_Node* node = nullptr;
    TEXT_ELEM textElem;
    TGridDrawState drawState;
    VO_standard_grid* grid = nullptr;

    void setStateFlags(int mask) { state |= mask; }
    void clearStateFlags(int mask) { state &= ~mask; }
    bool hasStateFlags(int mask) const { return (state & mask) == mask; }
    void setEditable() { state = (state | gcsEditable) & ~gcsReadOnly; }
    void setReadOnly() { state = (state | gcsReadOnly) & ~gcsEditable; }
    void setTextFlags(unsigned mask) { textFlags |= mask; }
    void clearTextFlags(unsigned mask) { textFlags &= ~mask; }
    bool hasTextFlags(unsigned mask) const { return (textFlags & mask) == mask; }
    bool hasDrawParts(int mask) const { return (drawParts & mask) == mask; }
    // Marks the text as spanning the following columns; with markCurrent, a cell of the grid's
    // current row is also shown selected (and focused when the grid has the focus).
    void setSpanning(bool markCurrent);

    // The grid's error colour for gcsError, else the resolved font colour.
    TColor effectiveFontColor() const;
    TColor lineColorOr(TColor dflt) const { return lineColor != GRID_NO_COLOR ? lineColor : dflt; }
    int textElemIndex() const { return textElemIndexOf(cellType); }
    // textElem := the cell type's element, adjusted by state and overrides (later rules win).
    void resolveColors();
    // The canvas font becomes the element's font with the record's style bits and size.
    void applyCellFont(TCanvas* canvas) const;
    void initCellData(VO_standard_grid* owner, int c, int r, const TRect& cellRect, TGridDrawState ds);
};
