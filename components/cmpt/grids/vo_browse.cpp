/*
 * Loads report lines into rows and sizes the grid for them. Each line is split into a text part in
 * column 0 and a box-drawing part in column 1, both the same length so their characters line up.
 * fill reads every line at once. prepare only marks rows with not_loaded, and read_line_data reads
 * a row later and clears its mark, which is what isLoaded checks. Column geometry comes from the
 * font: reset_cols_width only ever raises the column count to cover the widest line. Update picks
 * the normal or active colours by focus, and DoEnter and DoExit force that choice through
 * focusState while it runs.
 */
#include "components/cmpt/grids/vo_browse.h"

#include <algorithm>
#include <cmath>

#include "components/cmpt/controls/cp1250.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/pen.h"
#include "platform/win/virtual_keys.h"

const unsigned char VO_browse::f_graphics[42] = {0xDA, 0xC2, 0xBF, 0xC3, 0xC5, 0xB4, 0xC0, 0xC1, 0xD9, 0xB3, 0xC4,
                                                 0xC9, 0xCB, 0xBB, 0xCC, 0xCE, 0xB9, 0xC8, 0xCA, 0xBC, 0xBA, 0xCD,
                                                 0xD5, 0xD1, 0xB8, 0xC6, 0xD8, 0xB5, 0xD3, 0xD0, 0xBD, 0xC7, 0xD7,
                                                 0xB6, 0xD6, 0xD2, 0xB7, 0xD4, 0xCF, 0xBE, 0xDB, 0xDD};
const unsigned char VO_browse::s_graphics[38] = {0xEE, 0xE9, 0xDA, 0xC2, 0xC3, 0xC5, 0xB4, 0xC0, 0xC1, 0xD9,
                                                 0xC4, 0xC9, 0xCB, 0xBB, 0xCC, 0xCE, 0xC8, 0xBC, 0xBA, 0xCD,
                                                 0xD5, 0xB8, 0xD8, 0xB5, 0xD0, 0xBD, 0xC7, 0xD7, 0xB6, 0xD6,
                                                 0xD2, 0xB7, 0xD4, 0xCF, 0xBE, 0xDB, 0xDD, 0xB2};

namespace {

// Marks a row whose line is not read yet (never dereferenced).
TObject not_loaded;

// This text becomes the only line when no GetTextLine handler is set.
const char16_t* const kNoDataLine = u"Brak funkcji danych !";

// Every byte on its own (a graphics part must not pair bytes into UTF-8 sequences).
UnicodeString bytes_to_text(const AnsiString& line) {
    // The table is built once. Each byte is converted on its own from Windows-1250 through UTF-8
    // to one UTF-16 unit, and '?' is used when nothing comes back.
    static const auto table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            const UnicodeString u = Utf8ToUtf16(cp1250ToUtf8(std::string_view(&c, 1)));
            t[static_cast<size_t>(b)] = u.empty() ? u'?' : u[0];
        }
        return t;
    }();
    // The result has one character per byte, so character positions in the text match those in the
    // graphics part.
    UnicodeString out(line.size(), u' ');
    for (size_t i = 0; i < line.size(); ++i) out[i] = table[static_cast<unsigned char>(line[i])];
    return out;
}

// Rounds up, for example ceil_div(10, 4) is 13 / 4 = 3. A divisor of zero or less gives 0.
int ceil_div(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

}  // namespace

VO_browse::VO_browse(TComponent* AOwner)
    : TStringGrid(AOwner), blockBrush(std::make_unique<TBrush>()),
      colours{clWindowText, clWindow, clWindowText, clWindow} {
    // The brush for blocks starts in the normal foreground colour. The colours run normal
    // foreground, normal background, active foreground, active background.
    blockBrush->SetColor(colours[0]);
    SetFixedRows(0);
    SetFixedCols(0);
    SetGridLineWidth(0);
    SetColCount(2);
    SetRowCount(1);
    // Cells are painted by the DrawCell override, not by the string grid.
    SetDefaultDrawing(false);
    SetOptions(TGridOptions{goThumbTracking});
}

VO_browse::~VO_browse() = default;

bool VO_browse::is_graphics(unsigned char byte) const {
    const unsigned char* set = FullGrahics ? f_graphics : s_graphics;
    const size_t n = FullGrahics ? sizeof f_graphics : sizeof s_graphics;
    return std::find(set, set + n, byte) != set + n;
}

// ---------------------------------------------------------------- loading

void VO_browse::clear() {
    // Leaves a single empty row with no not_loaded mark, so that row counts as loaded.
    SetRowCount(1);
    SetColCount(2);
    SetCell(0, 0, UnicodeString());
    SetCell(1, 0, UnicodeString());
    SetObject(0, 0, nullptr);
    widestRow = 0;
}

void VO_browse::prepare(void* p, int maxChars, int rows) {
    clear();
    maxLineChars = maxChars;
    param = p;
    // Always at least one row, even for rows of zero or less.
    SetRowCount(std::max(1, rows));
    if (!GetTextLine) {
        add_line(Utf16ToUtf8(kNoDataLine), 0);
        return;
    }
    // Every row starts unread. read_line_data fills each one and clears its mark.
    for (int row = 0; row < GetRowCount(); ++row) SetObject(0, row, &not_loaded);
    // The first line sets the geometry (set_default_dimentions and the width of maxChars letters).
    if (maxLineChars) reset_cols_width(AnsiString(), 0);
}

void VO_browse::fill(void* p, int rows) {
    clear();
    maxLineChars = 0;
    param = p;
    if (rows > 0) SetRowCount(rows);
    if (!GetTextLine) {
        add_line(Utf16ToUtf8(kNoDataLine), 0);
        SetRowCount(1);
        return;
    }
    int n = 0;
    // With rows of zero or less, lines are read until GetTextLine returns false, and the row count
    // grows as they come. Otherwise at most rows lines are read. For example, with rows 0 and a
    // handler that succeeds for rows 0 to 4, the grid ends with 5 rows.
    for (; rows <= 0 || n < GetRowCount(); ++n) {
        AnsiString line;
        if (!GetTextLine(this, n, line, param)) break;
        if (n >= GetRowCount()) SetRowCount(n + 1);
        add_line(line, n);
    }
    SetRowCount(std::max(1, n));
}

void VO_browse::read_line_data(int row) {
    AnsiString line;
    // A failed read stores an empty line but still clears the mark, so the row is not asked for
    // again.
    if (!GetTextLine || !GetTextLine(this, row, line, param)) line.clear();
    add_line(line, row);
    SetObject(0, row, nullptr);
}

void VO_browse::add_line(AnsiString line, int row) {
    // Row 0 restarts the geometry, so loading it shrinks the grid back to two columns before the
    // widths are measured again.
    if (row == 0) {
        set_default_dimentions();
        SetColCount(2);
        widestRow = 0;
    }
    if (row >= GetRowCount()) SetRowCount(row + 1);
    // Measures the whole line before the split. With a fixed maxLineChars, only row 0 changes the
    // width.
    if (maxLineChars == 0 || row == 0) reset_cols_width(line, row);
    AnsiString graph;
    // Each byte goes to exactly one part, with a space left in the other. A graphics byte at index
    // 3 becomes a space at index 3 of the text and stays at index 3 of graph.
    if (DrawFrames) {
        graph = line;
        for (size_t i = 0; i < line.size(); ++i) {
            if (is_graphics(static_cast<unsigned char>(line[i])))
                line[i] = ' ';
            else
                graph[i] = ' ';
        }
    }
    // The handler may change either part after the split and before the parts are stored.
    if (ChangeText) ChangeText(this, row, line, graph);
    if (DrawFrames) SetCell(1, row, bytes_to_text(graph));
    SetCell(0, row, bytes_to_text(line));
    // Both parts are measured again because ChangeText may have made them longer than the original
    // line.
    if (maxLineChars == 0) {
        reset_cols_width(line, row);
        reset_cols_width(graph, row);
    }
}

// ---------------------------------------------------------------- geometry

void VO_browse::set_default_dimentions() {
    // Rows and columns are both the text height plus 4, so each grid cell is square.
    const int h = Canvas->TextHeight(u"Wy");
    colWidth = h + 4;
    SetDefaultRowHeight(h + 4);
    SetDefaultColWidth(colWidth);
}

void VO_browse::set_letters_dimentions() {
    letterWidth = Canvas->TextWidth(u"W");
    letterHeight = Canvas->TextHeight(u"W");
    // The line pen is about a fifteenth of the letter height, at least 1. For example, height 30
    // gives 2, or 4 in bold.
    penWidth = std::max(1, static_cast<int>(std::lround(letterHeight / 15.0)));
    if (Canvas->Font->GetStyle().Contains(fsBold)) penWidth *= 2;
    Canvas->Pen->SetMode(pmCopy);
    Canvas->Pen->SetStyle(psSolid);
    Canvas->Pen->SetWidth(penWidth);
}

void VO_browse::reset_cols_width(const AnsiString& line, int row) {
    if (colWidth <= 0) set_default_dimentions();
    int w = 0;
    if (maxLineChars) {
        if (row != 0) return;
        w = Canvas->TextWidth(UnicodeString(static_cast<size_t>(maxLineChars), u'W'));
    } else {
        w = Canvas->TextWidth(bytes_to_text(line));
    }
    w += 4;
    // The column count is the padded width divided by colWidth, rounded up. When the grid already
    // has that many columns, nothing changes, including widestRow.
    int n = ceil_div(w, colWidth);
    if (GetColCount() >= n) return;
    widestRow = row;
    // Past 20 columns the columns get wider instead. For example, w 500 and colWidth 20 give n 25,
    // so colWidth becomes 25 and n becomes 20.
    if (n > 20) {
        colWidth = ceil_div(w, 20);
        n = ceil_div(w, colWidth);
    }
    SetColCount(n);
    SetDefaultColWidth(colWidth);
    for (int c = 0; c < n; ++c) SetColWidths(c, colWidth);
}

void VO_browse::reset_rows_height() {
    set_default_dimentions();
    for (int r = 0; r < GetRowCount(); ++r) SetRowHeights(r, GetDefaultRowHeight());
}

void VO_browse::prepare_row_rect(TRect& out, const TRect& cell) const {
    out = cell;
    // The row's rectangle runs from the cell's left edge across the whole client width, because
    // one cell paints the entire line.
    out.Right = cell.Left + GetClientWidth();
}

int VO_browse::get_some_cols_width(int from, int to) const {
    int w = 0;
    // Adds the grid line width for each column in the half-open range [from, to).
    for (int i = from; i < to; ++i) w += GetColWidths(i) + GetGridLineWidth();
    return w;
}

void VO_browse::set_font(TFont* font) {
    if (font != Font) Font->Assign(font);
    Canvas->Font->Assign(Font);
    set_letters_dimentions();
    // Re-measures only the widest row's column-0 text, where the graphics bytes are already
    // spaces.
    const AnsiString line = Utf16ToUtf8(GetCell(0, widestRow));
    reset_rows_height();
    reset_cols_width(line, widestRow);
}

void VO_browse::CreateWnd() {
    TStringGrid::CreateWnd();
    set_font(Font);
}

// ---------------------------------------------------------------- colours and focus

void VO_browse::set_color(int index, TColor color) {
    colours[index] = color;
    Update();
}

void VO_browse::Update() {
    // focusState 1 or 0 decides the colours directly, and -1 asks the window whether it has focus.
    const bool focused = focusState >= 0 ? focusState == 1 : HandleAllocated() && Focused();
    const TColor fg = focused ? colours[2] : colours[0];
    const TColor bg = focused ? colours[3] : colours[1];
    TCanvas* canvas = Canvas;
    const bool same = bg == GetColor() && bg == canvas->Brush->GetColor() && fg == Font->GetColor() &&
                      fg == canvas->Font->GetColor();
    if (!same) {
        if (bg != GetColor() || bg != canvas->Brush->GetColor()) {
            SetColor(bg);
            canvas->Brush->SetColor(GetColor());
        }
        if (fg != Font->GetColor() && fg != canvas->Font->GetColor()) {
            Font->SetColor(fg);
            canvas->Font->Assign(Font);
            canvas->Pen->SetColor(canvas->Font->GetColor());
            // Blocks are filled in the current text colour.
            blockBrush->SetStyle(bsSolid);
            blockBrush->SetColor(fg);
        }
        Invalidate();
    }
    TStringGrid::Update();
}

void VO_browse::DoEnter() {
    focusState = 1;
    Update();
    focusState = -1;
    TStringGrid::DoEnter();
}

void VO_browse::DoExit() {
    focusState = 0;
    Update();
    focusState = -1;
    TStringGrid::DoExit();
}

// ---------------------------------------------------------------- keys

void VO_browse::KeyDown(WORD& Key, TShiftState Shift) {
    // The current row is moved to the top line before any key is handled.
    SetRow(GetTopRow());
    if (Key == VK_UP || Key == VK_DOWN) {
        // The view scrolls by one line and the current row follows the top line.
        const int top = std::clamp(GetTopRow() + (Key == VK_UP ? -1 : 1), 0, std::max(0, MaxTopRow()));
        SetTopRow(top);
        SetRow(top);
        Key = 0;
        return;
    }
    // Ctrl is removed from Page Up and Page Down so that the base grid treats them as plain page
    // keys.
    if ((Key == VK_PRIOR || Key == VK_NEXT) && Shift.Contains(ssCtrl)) Shift = Shift - TShiftState{ssCtrl};
    if (Key == VK_RIGHT) {
        Key = 0;
        // Scrolls right only while the columns from LeftCol onward are wider than the client area.
        if (GetClientWidth() < (GetColCount() - GetLeftCol()) * colWidth) {
            SetLeftCol(GetLeftCol() + 1);
            SetCol(GetLeftCol());
        }
    } else if (Key == VK_LEFT) {
        Key = 0;
        if (GetLeftCol() > 0) {
            SetLeftCol(GetLeftCol() - 1);
            SetCol(GetLeftCol());
        }
    }
    // Keys cleared to 0 above still reach the base handler.
    TStringGrid::KeyDown(Key, Shift);
}
