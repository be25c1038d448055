// The cell record: its state from the draw state, the resolve order of colours and fonts, and the
// small operations handlers call.
#include "components/cmpt/grids/grid_cell_data.h"

#include "tests/components/cmpt/grids/grid_fixture.h"

namespace {

// Each pair holds a cell type and the element index textElemIndexOf must give it. The last pair
// checks that -1, a type outside the list, takes element 9, the same as type 0.
TEST(GridCellData, TextElementOfEachCellType) {
    const int expected[][2] = {{0, 9}, {1, 1}, {2, 9}, {3, 9}, {4, 17}, {5, 15}, {6, 14},
                               {7, 5}, {8, 2}, {9, 11}, {10, 19}, {11, 9}, {-1, 9}};
    for (const auto& [type, index] : expected) EXPECT_EQ(textElemIndexOf(static_cast<GRID_CELL_TYPE>(type)), index) << type;
}

// One row of the colour table. The expectations name elements of the shared table rather than
// literal colours, so they follow whatever colours the tables hold.
struct resolve_case {
    const char* name;
    int cellType;
    int state;
    TColor fontOverride;
    TColor backOverride;
    int fontFrom;  // element whose font colour is expected (-1: the override, -2: blue)
    int backFrom;  // element whose background is expected (-1: the override)
};

TEST(GridCellData, ColoursResolveInOrderAndOverridesWin) {
    GridTablesScope scope;
    // t is indexed by the same element numbers the cases' fontFrom and backFrom use.
    const TEXT_ELEM* t = scope.tables->elems.data();
    // Worked cases: read-only type 4 takes its font from element 17 but its background from 8.
    // Focus gives element 3 over selection's 4. A link turns the font blue unless a font override
    // is set, which then wins.
    const resolve_case cases[] = {
        {"normal", 0, 0, GRID_NO_COLOR, GRID_NO_COLOR, 9, 9},
        {"read-only normal", 0, gcsReadOnly, GRID_NO_COLOR, GRID_NO_COLOR, 8, 8},
        {"read-only type 4 keeps its font colour", 4, gcsReadOnly, GRID_NO_COLOR, GRID_NO_COLOR, 17, 8},
        {"fixed", 0, gcsFixed, GRID_NO_COLOR, GRID_NO_COLOR, 1, 1},
        {"fixed and read-only", 0, gcsFixed | gcsReadOnly, GRID_NO_COLOR, GRID_NO_COLOR, 1, 1},
        {"selected", 0, gcsSelected, GRID_NO_COLOR, GRID_NO_COLOR, 4, 4},
        {"focus wins over selection", 0, gcsSelected | gcsFocused, GRID_NO_COLOR, GRID_NO_COLOR, 3, 3},
        {"link", 0, gcsLink, GRID_NO_COLOR, GRID_NO_COLOR, -2, 9},
        {"link with a font colour", 0, gcsLink, 0x123456, GRID_NO_COLOR, -1, 9},
        {"override over focus", 0, gcsFocused, GRID_NO_COLOR, 0x654321, 3, -1},
        {"type 2 takes element 9", 2, 0, GRID_NO_COLOR, GRID_NO_COLOR, 9, 9},
    };
    for (const resolve_case& c : cases) {
        GridCellData cell;
        cell.cellType = static_cast<GRID_CELL_TYPE>(c.cellType);
        cell.state = c.state;
        cell.fontColor = c.fontOverride;
        cell.backColor = c.backOverride;
        cell.resolveColors();
        // -1 takes the case's own override, -2 takes clBlue, and any other value indexes the
        // element table.
        const TColor font = c.fontFrom == -1 ? c.fontOverride : c.fontFrom == -2 ? clBlue : t[c.fontFrom].fontColor;
        const TColor back = c.backFrom == -1 ? c.backOverride : t[c.backFrom].backColor;
        EXPECT_EQ(cell.textElem.fontColor, font) << c.name;
        EXPECT_EQ(cell.textElem.backColor, back) << c.name;
        // The font index is checked against the element the cell itself reports, so this holds in
        // every case without a column of its own.
        EXPECT_EQ(cell.textElem.fontIndex, t[cell.textElemIndex()].fontIndex) << c.name;
    }
}

// Setting read-only drops editable, and setting editable drops read-only. hasStateFlags needs
// every bit asked for, so clearing bold alone makes the pair test false.
TEST(GridCellData, ReadOnlyAndEditableExcludeEachOther) {
    GridCellData cell;
    cell.setEditable();
    cell.setReadOnly();
    EXPECT_EQ(cell.state, gcsReadOnly);
    cell.setEditable();
    EXPECT_EQ(cell.state, gcsEditable);
    cell.setStateFlags(gcsBold | gcsItalic);
    EXPECT_TRUE(cell.hasStateFlags(gcsBold | gcsItalic));
    cell.clearStateFlags(gcsBold);
    EXPECT_FALSE(cell.hasStateFlags(gcsBold | gcsItalic));
}

using GridCellDataTest = StandardGridTest;

TEST_F(GridCellDataTest, StateAndCellTypeFromTheDrawState) {
    TTestGrid* g = NewGrid(4, 5);
    // gdFocused alone gives selected and focused even with the grid unfocused. gdSelected gains
    // gcsFocused only with row select on and the grid focused. An empty draw state gives no flags
    // at all.
    struct state_case {
        TGridDrawState drawState;
        bool rowSelect;
        bool focused;
        int row;
        int state;
        int cellType;
    } cases[] = {
        {{gdFixed}, false, false, 0, gcsFixed, 1},
        {{gdFixed}, false, false, 1, gcsFixed, 0},
        {{gdFocused}, false, false, 2, gcsSelected | gcsFocused, 0},
        {{gdSelected}, false, true, 2, gcsSelected, 0},
        {{gdSelected}, true, false, 2, gcsSelected, 0},
        {{gdSelected}, true, true, 2, gcsSelected | gcsFocused, 0},
        {{}, true, true, 2, 0, 0},
    };
    for (const state_case& c : cases) {
        // The options are carried over from the previous case, so only the row-select bit is set
        // or cleared here.
        g->Options = c.rowSelect ? g->GetOptions() << goRowSelect : g->GetOptions() >> goRowSelect;
        if (c.focused)
            g->SetFocus();
        else
            form->ActiveControl = nullptr;
        GridCellData cell;
        cell.initCellData(g, 1, c.row, TRect(0, 0, 10, 10), c.drawState);
        EXPECT_EQ(cell.state, c.state) << c.row << " " << c.rowSelect << c.focused;
        EXPECT_EQ(cell.cellType, c.cellType);
        // Every case also expects word-break text and all parts drawn, whatever its state.
        EXPECT_EQ(cell.textFlags, DT_WORDBREAK);
        EXPECT_EQ(cell.drawParts, cell_parts_all);
    }
}

TEST_F(GridCellDataTest, FontTakesTheStyleBitsAndSize) {
    TTestGrid* g = NewGrid(3, 3);
    TCanvas* canvas = g->bitmapCanvas;
    GridCellData cell;
    cell.initCellData(g, 1, 1, TRect(), TGridDrawState());
    // gcsLink shows in the font as fsUnderline, beside italic and strike-out.
    cell.state = gcsItalic | gcsLink | gcsStrikeOut;
    cell.fontSize = 14;
    cell.resolveColors();
    cell.applyCellFont(canvas);
    const TFontStyles s = canvas->Font->GetStyle();
    EXPECT_TRUE(s.Contains(fsItalic) && s.Contains(fsUnderline) && s.Contains(fsStrikeOut));
    EXPECT_FALSE(s.Contains(fsBold));
    EXPECT_EQ(canvas->Font->GetSize(), 14);
    // The header element's font is bold already; the bit adds nothing.
    cell.cellType = 1;
    cell.state = gcsBold;
    cell.fontSize = 0;
    cell.resolveColors();
    cell.applyCellFont(canvas);
    EXPECT_EQ(canvas->Font->GetStyle(), TFontStyles(fsBold));
}

// Row 2 is the grid's current row. setSpanning(false) leaves gcsSpan alone. setSpanning(true) adds
// gcsSelected for the current row, and adds gcsFocused only once the grid holds the focus. Row 3,
// which is not current, stays gcsSpan alone.
TEST_F(GridCellDataTest, SpanningMarksTheCurrentRow) {
    TTestGrid* g = NewGrid(3, 4);
    g->Row = 2;
    form->ActiveControl = nullptr;
    GridCellData cell;
    cell.initCellData(g, 1, 2, TRect(), TGridDrawState());
    cell.setSpanning(false);
    EXPECT_EQ(cell.state, gcsSpan);
    cell.setSpanning(true);
    EXPECT_EQ(cell.state, gcsSpan | gcsSelected);
    g->SetFocus();
    cell.setSpanning(true);
    EXPECT_EQ(cell.state, gcsSpan | gcsSelected | gcsFocused);
    // Initialising again replaces the state left by the calls above, so the earlier selected and
    // focused bits are gone.
    cell.initCellData(g, 1, 3, TRect(), TGridDrawState());
    cell.setSpanning(true);
    EXPECT_EQ(cell.state, gcsSpan);
}

TEST_F(GridCellDataTest, ErrorCellsTakeTheGridsErrorColour) {
    TTestGrid* g = NewGrid(3, 3);
    g->Colors->ErrorColor = 0x0000AA;
    GridCellData cell;
    cell.initCellData(g, 1, 1, TRect(), TGridDrawState());
    cell.resolveColors();
    // Until gcsError is set, effectiveFontColor is the resolved font colour. After that it is the
    // grid's ErrorColor.
    EXPECT_EQ(cell.effectiveFontColor(), cell.textElem.fontColor);
    cell.setStateFlags(gcsError);
    EXPECT_EQ(cell.effectiveFontColor(), 0x0000AA);
    // lineColorOr gives its fallback while no line colour is set, and the cell's lineColor once
    // one is.
    EXPECT_EQ(cell.lineColorOr(clRed), clRed);
    cell.lineColor = clGreen;
    EXPECT_EQ(cell.lineColorOr(clRed), clGreen);
}

}  // namespace
