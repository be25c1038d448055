#pragma once
// VO_browse: a grid that shows a fixed-pitch text report, one report line a row, scrolled by lines
// and horizontally in steps. Lines come from the application (GetTextLine) all at once (fill) or
// as rows are first painted (prepare). Box-drawing characters of old character-mode reports (the
// code-page-437 bytes) are taken out of a line's text and drawn as real lines and blocks: column 0
// of a row holds the text part, column 1 the graphics part. The grid's columns carry no text: all
// are colWidth wide and exist only to scroll; each row's whole line is drawn from the first cell
// painted in it.
//
// vo_browse.cpp: construction, loading, geometry, keys and focus colours; browse_drawing.cpp: the
// painting of a line and its box drawing.
#include <functional>
#include <memory>
#include <string>

#include "platform/vcl/grids/string_grid.h"

class TBrush;

// Report lines are 8-bit text in the Windows-1250 code page.
using AnsiString = std::string;

using TGetTextLineEvent = std::function<bool(TObject* Sender, int row, AnsiString& string, void* param)>;
using TChangeTextEvent = std::function<void(TObject* Sender, int row, AnsiString& string, AnsiString& graph)>;

// A half-line's kind: group * 3 + shift (see draw_line).
using COOPERANT_type = int;
// A block's part: 0 left half, 1 right half, 2 top half, 3 bottom half, 4 whole cell.
using DRAW_RECT_type = int;

class VO_browse : public TStringGrid {
public:
    explicit VO_browse(TComponent* AOwner);
    ~VO_browse() override;

    // The box-drawing byte sets: FullGrahics on (all of code page 437's) and off (without the
    // bytes that are Polish letters in Windows-1250).
    static const unsigned char f_graphics[42];
    static const unsigned char s_graphics[38];

    // ---- loading ----
    void prepare(void* param, int maxChars, int rows);
    void fill(void* param, int rows);
    void clear();
    void add_line(AnsiString line, int row);
    virtual void read_line_data(int row);

    // ---- properties ----
    TFont* get_font() const { return Font; }
    void set_font(TFont* font);
    void set_color(int index, TColor color);
    template <int I>
    TColor get_colour() const { return colours[I]; }
    template <int I>
    void set_colour(TColor c) { set_color(I, c); }
    TProperty<VO_browse, TColor, &VO_browse::get_colour<0>, &VO_browse::set_colour<0>> ColorNormFrgr{this};
    TProperty<VO_browse, TColor, &VO_browse::get_colour<1>, &VO_browse::set_colour<1>> ColorNormBkgr{this};
    TProperty<VO_browse, TColor, &VO_browse::get_colour<2>, &VO_browse::set_colour<2>> ColorActvFrgr{this};
    TProperty<VO_browse, TColor, &VO_browse::get_colour<3>, &VO_browse::set_colour<3>> ColorActvBkgr{this};
    TGetTextLineEvent GetTextLine;
    TChangeTextEvent ChangeText;
    bool DrawFrames = true;
    bool FullGrahics = true;

    // ---- geometry ----
    int getColWidth() const { return colWidth; }
    int getWidestRow() const { return widestRow; }
    int getLetterWidth() const { return letterWidth; }
    int getLetterHeight() const { return letterHeight; }
    int getPenWidth() const { return penWidth; }
    bool isLoaded(int row) const { return GetObject(0, row) == nullptr; }
    void set_default_dimentions();
    void set_letters_dimentions();
    void reset_cols_width(const AnsiString& line, int row);
    void reset_rows_height();
    int left_move(int col) const { return col * colWidth; }
    void prepare_row_rect(TRect& out, const TRect& cell) const;
    int get_some_cols_width(int from, int to) const;
    int left_col_shift() const { return get_some_cols_width(GetFixedCols(), GetLeftCol()); }

    // ---- drawing ----
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    virtual void prepare_draw(const UnicodeString& line, const TRect& rect, int col, int row);
    virtual void draw_text(const UnicodeString& text, const TRect& rect, int col, int row);
    void draw_graphics(const char16_t* chars, int count, const TRect& rect, int col);
    void draw_line(TRect& cell, int from, int to, COOPERANT_type kind);
    void draw_line_top(TRect& cell, COOPERANT_type kind) { draw_line(cell, 0x12, 0x22, kind); }
    void draw_line_bottom(TRect& cell, COOPERANT_type kind) { draw_line(cell, 0x42, 0x22, kind); }
    void draw_line_left(TRect& cell, COOPERANT_type kind) { draw_line(cell, 0x21, 0x22, kind); }
    void draw_line_right(TRect& cell, COOPERANT_type kind) { draw_line(cell, 0x24, 0x22, kind); }
    void draw_rect(TRect& cell, DRAW_RECT_type part);
    static void set_point_data(int code, int& x, int& y, const TRect& cell);
    static int get_dx(COOPERANT_type kind, COOPERANT_type base, int w, int from, int to);
    static int get_dy(COOPERANT_type kind, COOPERANT_type base, int w, int from, int to) {
        return get_dx(kind, base, w, from, to);
    }
    bool check_draw(int col, int row);

    // ---- focus colours ----
    void Update() override;

    void KeyDown(WORD& Key, TShiftState Shift) override;

protected:
    void Paint() override;
    void DoEnter() override;
    void DoExit() override;
    void CreateWnd() override;

private:
    // Whether a byte is taken out of the text as box drawing (by FullGrahics).
    bool is_graphics(unsigned char byte) const;

    void* param = nullptr;
    int maxLineChars = 0;
    int colWidth = 0;
    int widestRow = 0;
    int letterWidth = 0;
    int letterHeight = 0;
    int penWidth = 1;
    std::unique_ptr<TBrush> blockBrush;
    TColor colours[4];
    // The painting pass's place (check_draw): kept per grid and reset at every paint.
    int lastRow = -1;
    int nextCol = -1;
    // While entering (1) or leaving (0) the focus; -1: the window's focus decides.
    int focusState = -1;
};
