#pragma once
// The steps that paint one cell of a grid from its resolved cell record, as plain functions on a
// canvas (the grid runs them on its off-screen cell bitmap, in this order: background, sort arrow
// and texts, frame, check box, check symbol). rect is the cell in bitmap coordinates, (0, 0,
// width, height), whose right column and bottom row of pixels are the cell's own grid lines.
#include "components/cmpt/grids/grid_cell_data.h"
#include "components/cmpt/grids/standard_grid_types.h"
#include "platform/graphics/canvas.h"

class VO_Colors;

// What the steps read of the grid besides the record.
struct cell_paint_context {
    const VO_Colors* colors = nullptr;
    TColor gradientHi = clBtnFace;  // the header gradient
    TColor gradientLo = clBtnFace;
    const VO_FONT* fontTable = nullptr;
    const TEXT_ELEM* textElemTable = nullptr;
};

// Background by state: the focus or the selection gradient, the glass of the highlighted row,
// the header gradient (reversed for cell type 2), or the element's solid colour.
void paint_cell_background(TCanvas* canvas, const TRect& rect, const GridCellData& cell, const cell_paint_context& ctx);
// The highlighted row's background: the focus gradient's colours mixed with the cell's background.
void paint_glass_background(TCanvas* canvas, const TRect& rect, TColor back, const VO_Colors* colors);
// The header's sort arrow beside the text (the canvas holds the cell's font).
void paint_sort_arrow(TCanvas* canvas, const TRect& rect, const GridCellData& cell, SORT_COL_TYPE type,
                      const GridSortArrows& arrows);
// The text in the cell's font and colour, then the sub-text below it in the sub-text element's
// font and colour; textRect is moved down by the text's height.
void paint_cell_texts(TCanvas* canvas, TRect& textRect, const GridCellData& cell, const cell_paint_context& ctx);
// A text in a text element's font and colour; nothing for an empty text.
void paint_element_text(TCanvas* canvas, const UnicodeString& text, const TRect& rect, const TEXT_ELEM& element,
                        const VO_FONT* fontTable, unsigned format);
// The 3D frame of header-looking cells, else the bottom and right grid lines the record asks for.
void paint_cell_frame(TCanvas* canvas, const TRect& rect, const GridCellData& cell, const VO_Colors* colors);
// Where a check box of the list's image size (16 x 16 without a list) is centred in the cell.
TPoint checkbox_origin(const TRect& rect, const TCustomImageList* list);
// The image of the record's check state (3 draws none; nothing without a list).
void paint_cell_checkbox(TCanvas* canvas, TPoint at, const GridCellData& cell, const GridCheckboxImages& images);
// A frame in the focused-border colour around the cell (no step of the pipeline draws it).
void paint_selected_cell_frame(TCanvas* canvas, const TRect& rect, const GridCellData& cell, TColor color);
// The grid's own one-pixel border in the non-client area of a window of the given size.
void paint_grid_border(TCanvas* windowCanvas, int width, int height, const VO_Colors* colors);
