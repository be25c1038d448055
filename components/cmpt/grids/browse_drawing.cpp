// VO_browse: painting a report line (its text, then its box drawing) once per row and paint.
#include <array>
#include <cstdlib>

#include "components/cmpt/grids/vo_browse.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/pen.h"

namespace {

// What one box-drawing character draws: the kinds of its half-lines (-1: none) or a block part.
struct box_glyph {
    char16_t code;  // after the byte's conversion from Windows-1250
    // left, right, top and bottom are the kinds handed to draw_line_left/right/top/bottom, block
    // the part handed to draw_rect; -1 means nothing.
    signed char left, right, top, bottom, block;
};

// clang-format off
constexpr box_glyph kGlyphs[] = {
    {u'\u0142', -1, -1,  4,  4, -1}, {u'\u00EE', -1, -1,  4,  4, -1},  // 0xB3, 0xEE
    {u'\u00B4',  1, -1,  4,  4, -1}, {u'\u00B5',  6, -1,  4,  4, -1},
    {u'\u00B6',  0, -1, 16, 16, -1}, {u'\u00B7',  2, -1, -1, 16, -1},
    {u'\u00B8', 10, -1, -1,  3, -1}, {u'\u0105',  6, -1, 15, 17, -1},
    {u'\u015F', -1, -1, 16, 16, -1}, {u'\u00BB', 11, -1, -1, 17, -1},
    {u'\u013D',  9, -1, 15, -1, -1}, {u'\u02DD',  2, -1, 16, -1, -1},
    {u'\u013E', 10, -1,  5, -1, -1}, {u'\u017C',  1, -1, -1,  4, -1}, {u'\u00E9',  1, -1, -1,  4, -1},  // 0xBF, 0xE9
    {u'\u0154', -1,  1,  4, -1, -1}, {u'\u00C1',  1,  1,  4, -1, -1},
    {u'\u00C2',  1,  1, -1,  4, -1}, {u'\u0102', -1,  1,  4,  4, -1},
    {u'\u00C4',  1,  1, -1, -1, -1}, {u'\u0139',  1,  1,  4,  4, -1},
    {u'\u0106', -1,  8,  4,  4, -1}, {u'\u00C7', -1,  2, 16, 16, -1},
    {u'\u010C', -1, 11, 17, -1, -1}, {u'\u00C9', -1,  9, -1, 15, -1},
    {u'\u0118',  9, 11, 12, -1, -1}, {u'\u00CB', 11,  9, -1, 14, -1},
    {u'\u011A', -1,  8, 17, 15, -1}, {u'\u00CD', 10, 10, -1, -1, -1},
    {u'\u00CE',  6,  8, 12, 14, -1}, {u'\u010E', 10, 10,  3, -1, -1},
    {u'\u0110',  1,  1, 16, -1, -1}, {u'\u0143', 10, 10, -1,  5, -1},
    {u'\u0147',  1,  1, -1, 16, -1}, {u'\u00D3', -1,  0, 16, -1, -1},
    {u'\u00D4', -1, 10,  5, -1, -1}, {u'\u0150', -1, 10, -1,  3, -1},
    {u'\u00D6', -1,  0, -1, 16, -1}, {u'\u00D7',  0,  2, 16, 16, -1},
    {u'\u0158', 10, 10,  3,  5, -1}, {u'\u016E',  1, -1,  4, -1, -1},
    {u'\u00DA', -1,  1, -1,  4, -1},
    {u'\u0170', -1, -1, -1, -1,  4}, {u'\u00DD', -1, -1, -1, -1,  0},  // full block, left half
};
// clang-format on

const box_glyph* find_glyph(char16_t c) {
    // A space ends the lookup at once; characters outside the table also give null and are
    // skipped.
    if (c == u' ') return nullptr;
    for (const box_glyph& g : kGlyphs)
        if (g.code == c) return &g;
    return nullptr;
}

}  // namespace

void VO_browse::Paint() {
    // Each paint starts with no remembered row, so its first cell always draws its line.
    lastRow = -1;
    nextCol = -1;
    TStringGrid::Paint();
}

// Only one call per row draws, since a report line covers the whole row: later columns of the same
// row that follow in order are skipped, and the left column starts the row afresh.
bool VO_browse::check_draw(int col, int row) {
    if (col == GetLeftCol()) nextCol = -1;
    const bool draw = !(row == lastRow && col == nextCol);
    lastRow = row;
    nextCol = col + 1;
    // Past the last visible column, counted as ceil(client width / colWidth), the chain breaks:
    // with LeftCol 0, width 250 and colWidth 100, columns 0 to 2 are visible, so nextCol 3 is
    // reset to -1.
    if (colWidth > 0 && nextCol == GetLeftCol() + (GetClientWidth() + colWidth - 1) / colWidth) nextCol = -1;
    return draw;
}

void VO_browse::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    if (ComponentState.Contains(csDesigning)) {
        TStringGrid::DrawCell(ACol, ARow, ARect, AState);
        return;
    }
    // The row's data is read before check_draw, so every visited cell loads its row even when it
    // draws nothing.
    if (!isLoaded(ARow)) read_line_data(ARow);
    if (!check_draw(ACol, ARow)) return;
    // The framework chose the selection's colours for the cell; a report row has only its own.
    TCanvas* canvas = Canvas;
    canvas->Font->Assign(Font);
    canvas->Brush->SetColor(GetColor());
    canvas->Pen->SetColor(canvas->Font->GetColor());
    canvas->Pen->SetWidth(penWidth);
    TRect r;
    prepare_row_rect(r, ARect);
    // Column 0 holds the line's text and column 1 its box-drawing characters, one per letter
    // position.
    const UnicodeString text = GetCell(0, ARow);
    prepare_draw(text, r, ACol, ARow);
    draw_text(text, r, ACol, ARow);
    if (DrawFrames) {
        const UnicodeString graph = GetCell(1, ARow);
        draw_graphics(graph.data(), static_cast<int>(graph.size()), r, ACol);
    }
}

void VO_browse::prepare_draw(const UnicodeString&, const TRect& rect, int, int) { Canvas->FillRect(rect); }

void VO_browse::draw_text(const UnicodeString& text, const TRect& rect, int col, int) {
    TCanvas* dc = Canvas;
    // Transparent mode keeps the background that prepare_draw filled; the old mode is restored
    // afterwards.
    const int old = SetBkMode(dc, TRANSPARENT);
    const RECT clip = rect;
    // The x position is taken back by left_move(col), and ETO_CLIPPED cuts the text at the row
    // rectangle.
    ExtTextOutW(dc, rect.Left - left_move(col) + 2, rect.Top + 2, ETO_CLIPPED, &clip, text.c_str(),
                static_cast<unsigned>(text.size()), nullptr);
    SetBkMode(dc, old);
}

void VO_browse::draw_graphics(const char16_t* chars, int count, const TRect& r, int col) {
    for (int i = 0; i < count; ++i) {
        const box_glyph* g = find_glyph(chars[i]);
        if (!g) continue;
        // Character i sits i letter widths from the row's left edge, shifted by the same left_move
        // as the text so both line up; characters wholly outside the rectangle are skipped.
        const int x = r.Left + i * letterWidth - left_move(col);
        if (x >= r.Right || x + letterWidth <= r.Left) continue;
        // For example, letterWidth 8 and letterHeight 14 at x 40 give a cell from 40 to 47, r.Top
        // to r.Top + 17.
        TRect cell(x, r.Top, x + letterWidth - 1, r.Top + letterHeight + 3);
        if (g->block >= 0) {
            draw_rect(cell, g->block);
            continue;
        }
        if (g->top >= 0) draw_line_top(cell, g->top);
        if (g->bottom >= 0) draw_line_bottom(cell, g->bottom);
        if (g->left >= 0) draw_line_left(cell, g->left);
        if (g->right >= 0) draw_line_right(cell, g->right);
    }
}

void VO_browse::set_point_data(int code, int& x, int& y, const TRect& cell) {
    // Bits 0-2 pick x (1 left, 2 middle, 4 right) and bits 4-6 pick y (0x10 top, 0x20 middle, 0x40
    // bottom); other values leave that coordinate unchanged. With Left 10 and Right 17, code 0x21
    // gives x 10, and the middle x would be (10 + 17 + 1) / 2 = 14.
    switch (code & 0x07) {
    case 1: x = cell.Left; break;
    case 2: x = (cell.Left + cell.Right + 1) / 2; break;
    case 4: x = cell.Right; break;
    default: break;
    }
    switch (code & 0x70) {
    case 0x10: y = cell.Top; break;
    case 0x20: y = (cell.Top + cell.Bottom + 1) / 2; break;
    case 0x40: y = cell.Bottom; break;
    default: break;
    }
}

int VO_browse::get_dx(COOPERANT_type kind, COOPERANT_type base, int w, int from, int to) {
    // The end moves by the kind's distance from base in pen widths: with base 1 and w 2, kind 0
    // moves -2 and kind 2 moves +2. A one-pixel pen also adds one pixel in the line's direction.
    int d = (kind - base) * w;
    if (std::abs(w) == 1) d += from < to ? 1 : -1;
    return d;
}

void VO_browse::draw_line(TRect& cell, int from, int to, COOPERANT_type kind) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    set_point_data(from, x1, y1, cell);
    set_point_data(to, x2, y2, cell);
    const int w = penWidth;
    TCanvas* c = Canvas;
    auto line = [c](int ax, int ay, int bx, int by) {
        c->MoveTo(ax, ay);
        c->LineTo(bx, by);
    };
    // Single lines for 0-2 and 3-5, a pair at plus and minus w for 6, 8, 12 and 14, and a pair
    // whose ends move in opposite directions for 9-11 and 15-17; any other kind draws nothing.
    switch (kind) {
    case 0: case 1: case 2: line(x1, y1, x2 + get_dx(kind, 1, w, x1, x2), y2); break;
    case 3: case 4: case 5: line(x1, y1, x2, y2 + get_dy(kind, 4, w, y1, y2)); break;
    case 6: case 8:
        for (int s : {-w, w}) line(x1, y1 + s, x2 + get_dx(kind, 7, w, x1, x2), y2 + s);
        break;
    case 9: case 10: case 11:
        line(x1, y1 - w, x2 + get_dx(kind, 10, w, x1, x2), y2 - w);
        line(x1, y1 + w, x2 + get_dx(kind, 10, -w, x1, x2), y2 + w);
        break;
    case 12: case 14:
        for (int s : {-w, w}) line(x1 + s, y1, x2 + s, y2 + get_dy(kind, 13, w, y1, y2));
        break;
    case 15: case 16: case 17:
        line(x1 - w, y1, x2 - w, y2 + get_dy(kind, 16, w, y1, y2));
        line(x1 + w, y1, x2 + w, y2 + get_dy(kind, 16, -w, y1, y2));
        break;
    default: break;
    }
}

void VO_browse::draw_rect(TRect& cell, DRAW_RECT_type part) {
    const int width = cell.Right - cell.Left, height = cell.Bottom - cell.Top;
    switch (part) {
    // Parts 0-3 keep the left, right, top or bottom half: width 7 gives Right - 3, so the left
    // part is 4 pixels wide. Other parts fill the whole cell.
    case 0: cell.Right -= width / 2; break;
    case 1: cell.Left += width / 2; break;
    case 2: cell.Bottom -= height / 2; break;
    case 3: cell.Top += height / 2; break;
    default: break;
    }
    TCanvas* dc = Canvas;
    // An opaque ExtTextOutW with no text fills the rectangle in the background colour, here the
    // block brush's, which is restored afterwards.
    const COLORREF old = SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(blockBrush->GetColor())));
    const RECT r = cell;
    ExtTextOutW(dc, cell.Left, cell.Top, ETO_OPAQUE, &r, u"", 0, nullptr);
    SetBkColor(dc, old);
}
