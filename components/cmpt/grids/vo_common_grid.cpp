/*
 * Keeps the shared resources of all common grids: the first instance builds the default font table
 * and the hint window, and the last one frees them. A header click goes through MouseDown to
 * sort(id), which picks the sort column or flips its direction and records the grid and column id
 * in statics. sort_col_proc reads those statics, because a comparator receives only the two
 * elements. ForceRedraw then rebuilds the rows, and rowItems gives each drawn or selected row its
 * node.
 */
#include "components/cmpt/grids/vo_common_grid.h"

#include "components/cmpt/grids/vo_hint_window.h"
#include "platform/graphics/text_engine.h"
#include "platform/rtl/large_pages.h"

int VO_common_grid::m_ref_count = 0;
VO_HintWindow* VO_common_grid::m_hint = nullptr;
VO_common_grid* VO_common_grid::m_sort_grid = nullptr;
int VO_common_grid::m_sort_col_id = -1;
VO_FONT* VO_common_grid::DefFonts = nullptr;

// Tables the grid already has are kept; only empty ones get the shared defaults.
VO_common_grid::VO_common_grid(TComponent* AOwner) : VO_column_grid(AOwner) {
    if (m_ref_count == 0) initialize_static_variables(this);
    ++m_ref_count;
    if (!fontTable) fontTable = DefFonts;
    if (!textElemTable) textElemTable = DefElems;
}

// Clearing m_sort_grid keeps sort_col_proc from calling into a destroyed grid.
VO_common_grid::~VO_common_grid() {
    if (--m_ref_count == 0) deinitialize_static_variables(this);
    if (m_sort_grid == this) m_sort_grid = nullptr;
}

// The new font belongs to the table and is deleted in deinitialize_static_variables. Its text
// metrics are measured once, so the table entry holds the line height and average character width
// next to the font.
void VO_common_grid::SetDcFont(VO_FONT* table, const FONTS_ELEM& elem, int index) {
    auto* font = new TFont();
    font->SetName(Utf8ToUtf16(elem.name));
    font->SetSize(elem.size);
    font->SetPitch(elem.pitch == 2 ? fpFixed : fpDefault);
    font->SetCharset(elem.charset);
    // Bits 1, 2, 4 and 8: bold, italic, underline, strike-out, as the font's style set holds them.
    font->SetStyle(TFontStyles::FromBits(static_cast<unsigned>(elem.style)));
    const TTextMetric m = DefaultTextEngine()->GetTextMetrics(font->Data());
    table[index] = VO_FONT{font, m.tmHeight, m.tmAveCharWidth};
}

// Runs only for the first instance, from the constructor, so each grid shares one set of
// common_grid_font_count fonts.
void VO_common_grid::initialize_static_variables(VO_common_grid*) {
    DefFonts = new VO_FONT[common_grid_font_count];
    for (int i = 0; i < common_grid_font_count; ++i) SetDcFont(DefFonts, common_grid_fonts[i], i);
    m_hint = new VO_HintWindow(nullptr);
    m_hint->DoubleBuffered = true;
}

// The pointers are reset to null, so a grid created after the last one was destroyed builds the
// tables again.
void VO_common_grid::deinitialize_static_variables(VO_common_grid*) {
    if (DefFonts)
        for (int i = 0; i < common_grid_font_count; ++i) delete DefFonts[i].font;
    delete[] DefFonts;
    DefFonts = nullptr;
    delete m_hint;
    m_hint = nullptr;
}

// ---------------------------------------------------------------- rows

int VO_common_grid::countGridRows() { return GetRowCount(); }

// Repaint is allowed again at the end only if it was allowed on entry, so a caller that denied it
// keeps it denied. Worked case: one fixed row and countGridRows 1 (no data) gives a row count of
// 2, with one empty row; the current row, if past the end, goes to row 1. With 5 rows it goes to
// row 4, the last one.
void VO_common_grid::ForceRedraw(bool update) {
    const bool couldRepaint = CanRepaint();
    DenyRepaint();
    DontUpdateView();
    const int n = countGridRows();
    const int fixed = GetFixedRows();
    noWinEvents = true;
    rebuilding = true;
    SetRowCount(n == fixed ? n + 1 : n);
    noWinEvents = false;
    rebuilding = false;
    if (GetRow() >= GetRowCount()) setRow(n == fixed ? n : n - 1);
    if (update) UpdateView();
    if (couldRepaint) AllowRepaint();
}

// The reserve and page preparation happen only when capacity grows. The byte count is count
// pointers, e.g. 1000 rows are 8000 bytes with 8-byte pointers.
void VO_common_grid::reserve_rows(std::size_t count) {
    reserve_cell_rows(count);
    if (rowItems.capacity() >= count) return;
    rowItems.reserve(count);
    prepare_pages(rowItems.data(), count * sizeof(void*));
}

// A row outside rowItems, including a negative one, yields null rather than an index error.
void* VO_common_grid::getItem(const VO_common_grid* grid, int row) {
    return row >= 0 && row < static_cast<int>(grid->rowItems.size()) ? grid->rowItems[static_cast<size_t>(row)] : nullptr;
}

// The node is set only after the base accepted the cell, and only for rows that have an item.
bool VO_common_grid::initCellDrawing(int col, int row, const TRect& rect, TGridDrawState state) {
    if (!VO_column_grid::initCellDrawing(col, row, rect, state)) return false;
    if (row >= 0 && row < static_cast<int>(rowItems.size()))
        cellData.node = static_cast<Smp_Node*>(rowItems[static_cast<size_t>(row)]);
    return true;
}

// Rows with no item get a null node, through getItem.
bool VO_common_grid::initCellSelecting(int col, int row) {
    if (!VO_column_grid::initCellSelecting(col, row)) return false;
    selectCell.node = static_cast<Smp_Node*>(getItem(this, row));
    return true;
}

// ---------------------------------------------------------------- sorting

void VO_common_grid::sort(int colId) {
    // Clicking the column that is already sorted flips the direction. Another column becomes the
    // sort column and keeps the current direction.
    const int pos = get_col_nr(colId);
    if (pos == getSortColNumber())
        setSortColType(getSortColType() == sctDown ? sctUp : sctDown);
    else
        setSortColNumber(pos);
    sort();
}

// Only records the grid and the column id for sort_col_proc; the ordering itself does not happen
// here.
void VO_common_grid::sort() {
    m_sort_grid = this;
    m_sort_col_id = get_col_id(getSortColNumber());
}

// The comparator form takes pointers to the elements, each element being a row item pointer. For
// sctUp the handler's result is negated: a handler answer of 1 becomes -1, so a comes before b.
int VO_common_grid::sort_col_proc(const void* a, const void* b) {
    VO_common_grid* g = m_sort_grid;
    // Without a handler there is no order to apply: the rows keep theirs.
    if (!g || !g->OnSortCol) return 0;
    const int r = g->OnSortCol(g, m_sort_col_id, *static_cast<void* const*>(a), *static_cast<void* const*>(b));
    return g->getSortColType() == sctUp ? -r : r;
}

// ---------------------------------------------------------------- mouse and focus

void VO_common_grid::WndProc(TMessage& Message) {
    // Losing focus closes the hint so it does not stay over another window.
    if (Message.Msg == WM_KILLFOCUS && m_hint) m_hint->ReleaseHandle();
    VO_column_grid::WndProc(Message);
}

void VO_common_grid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (m_hint) m_hint->ReleaseHandle();
    // The base runs first because it sets menuButtonDown for a press on the header button.
    VO_column_grid::MouseDown(Button, Shift, X, Y);
    // A press on the header button opens the menu and sorts nothing.
    if (!OnSortCol || Button != mbLeft || menuButtonDown) return;
    const TGridCoord cell = MouseCoord(X, Y);
    // Only presses on the fixed header rows sort.
    if (cell.X < 0 || cell.Y < 0 || cell.Y >= GetFixedRows()) return;
    if (GetOptions().Contains(goColSizing)) {
        const TRect r = CellRect(cell.X, cell.Y);
        // With column sizing on, a press within 4 pixels of either cell edge is a resize. For a
        // cell from 100 to 180, X = 178 leaves 2 pixels and does not sort.
        if (X - r.Left < 4 || r.Right - X < 4) return;
    }
    const int id = get_col_id(cell.X);
    if (OnCanSortCol && !OnCanSortCol(this, id)) return;
    DenyRepaint();
    sort(id);
    AllowRepaint();
    ForceRedraw(true);
}
