#pragma once
// GridToXlsExporter: writes what a column grid shows into the first sheet of a workbook, for one
// export. Every cell is filled through the grid's cell record exactly as for drawing (without the
// selection look) and written with its text or number, font, colours, alignment, wrap and thin
// borders; hidden rows and columns are left out, column widths and row heights follow the grid,
// and runs of spanning cells become merged areas. Rows are written in order and each one is
// finished before the next starts, so the workbook can stream them (constant memory).
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "components/cmpt/grids/xls_format_cache.h"

class GridCellData;
class VO_column_grid;
struct lxw_worksheet;

// A merged area in sheet coordinates (inclusive).
struct MergedCell {
    std::int32_t firstCol = 0, firstRow = 0, lastCol = 0, lastRow = 0;
    bool operator==(const MergedCell&) const = default;
};

// Adds area n: nothing when an area holds it already, else the first area that n holds, or that
// n touches on the same rows or the same columns, grows to take it in; otherwise n is appended.
void add_merged_cell(std::vector<MergedCell>& areas, const MergedCell& n);

class GridToXlsExporter {
public:
    GridToXlsExporter(VO_column_grid* grid, lxw_workbook* workbook, lxw_worksheet* sheet);
    void Export();

private:
    // One cell of the current sheet row, kept until the row's merged areas are known.
    struct row_cell {
        bool number = false;
        double value = 0;
        std::string text;
        lxw_format* format = nullptr;
    };
    void set_col_widths();
    void export_row(int row);
    void write_cell(row_cell& out);
    void flush_row();
    // The font the cell record gets (applyCellFont), as a font id of the format cache.
    int cell_font();

    VO_column_grid* grid;
    lxw_workbook* workbook;
    lxw_worksheet* sheet;
    GridCellData* cellData;
    int colCount = 0;
    int x = 0;
    int y = 0;
    std::vector<MergedCell> mergedCells;  // of the current sheet row
    xls_format_cache formats;
    std::vector<row_cell> rowCells;  // reused from row to row; the first x are the current row's
    // (font table index, style bits, size override) -> font id
    std::map<std::tuple<int, int, int>, int> fontIds;
};
