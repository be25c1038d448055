#pragma once
// VO_common_grid: the column grid ready for use without configuration. Every instance starts with
// the library's shared default text elements (DefElems) and twelve shared default fonts, which
// the first instance creates and the last one frees. It keeps one item pointer per grid row
// (rowItems; the tree grid stores its nodes there), rebuilds its rows with ForceRedraw after every
// data change, sorts on a click on a header cell through two hooks the derived class fills, and
// shows the full text of a clipped cell in a hint.
//
// The implementation: vo_common_grid.cpp (statics, rows, sorting, mouse), common_grid_defaults.cpp
// (the default tables), common_grid_hint.cpp (the clipped-text hint).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "components/cmpt/grids/vo_column_grid.h"

class VO_HintWindow;

using TSortColEvent = std::function<int(TObject* Sender, int sort_col_id, void* a, void* b)>;
using TCanSortColEvent = std::function<bool(TObject* sender, int sort_col_id)>;

// Description of one default font.
struct FONTS_ELEM {
    const char* name;
    std::int32_t size;
    std::uint8_t charset;
    std::uint8_t pitch;  // 0 default, 2 fixed
    std::int32_t style;  // 1 bold, 2 italic, 4 underline, 8 strike-out
};

constexpr int common_grid_font_count = 12;
constexpr int common_grid_elem_count = 20;
extern const FONTS_ELEM common_grid_fonts[common_grid_font_count];

class VO_common_grid : public VO_column_grid {
public:
    explicit VO_common_grid(TComponent* AOwner);
    ~VO_common_grid() override;

    // ---- statics shared by all common grids ----
    static int m_ref_count;
    static VO_HintWindow* m_hint;
    static VO_common_grid* m_sort_grid;
    static int m_sort_col_id;
    static TEXT_ELEM* DefElems;
    static VO_FONT* DefFonts;

    // ---- state, properties and events ----
    std::vector<void*> rowItems;
    int AdditionalsRows = 0;
    TSortColEvent OnSortCol;
    TCanSortColEvent OnCanSortCol;

    // ---- rows ----
    virtual int countGridRows();
    // Sets the row count from countGridRows (one empty data row always stays) and keeps the
    // current row inside; with update, the view is brought up to date.
    void ForceRedraw(bool update);
    static void* getItem(const VO_common_grid* grid, int row);
    // Room for `count` rows, brought in at once (see large_pages.h): the rows of a tree whose
    // nodes may all be shown later, so that the first expand finds its memory mapped.
    void reserve_rows(std::size_t count);

    // ---- sorting ----
    virtual void sort(int colId);
    virtual void sort();
    static int sort_col_proc(const void* a, const void* b);

    // ---- shared fonts ----
    static void SetDcFont(VO_FONT* table, const FONTS_ELEM& elem, int index);
    static void initialize_static_variables(VO_common_grid* grid);
    static void deinitialize_static_variables(VO_common_grid* grid);

    bool initCellDrawing(int col, int row, const TRect& rect, TGridDrawState state) override;
    bool initCellSelecting(int col, int row) override;

protected:
    void WndProc(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;

private:
    void update_hint(int X, int Y);
};
