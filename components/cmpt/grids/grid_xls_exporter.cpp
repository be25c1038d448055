#include "components/cmpt/grids/grid_xls_exporter.h"

#include <xlsxwriter.h>

#include "components/cmpt/grids/export_number.h"
#include "components/cmpt/grids/export_text.h"
#include "components/cmpt/grids/vo_column_grid.h"
#include "components/cmpt/grids/xls_sheet_units.h"
#include "platform/graphics/draw_text.h"

namespace {

// True when area a covers all of area b.
bool holds(const MergedCell& a, const MergedCell& b) {
    return a.firstCol <= b.firstCol && a.firstRow <= b.firstRow && a.lastCol >= b.lastCol && a.lastRow >= b.lastRow;
}

bool inside(std::int32_t v, std::int32_t from, std::int32_t to) { return v >= from && v <= to; }

// Areas are joined only when they have the same row span and overlap or meet in columns, or the
// same column span and overlap or meet in rows.
bool touches(const MergedCell& e, const MergedCell& n) {
    if (e.firstRow == n.firstRow && e.lastRow == n.lastRow)
        return inside(e.firstCol, n.firstCol, n.lastCol) || inside(e.lastCol, n.firstCol, n.lastCol);
    if (e.firstCol == n.firstCol && e.lastCol == n.lastCol)
        return inside(e.firstRow, n.firstRow, n.lastRow) || inside(e.lastRow, n.firstRow, n.lastRow);
    return false;
}

// A colour as the sheet takes it: system colours resolved, then 0xRRGGBB.
std::uint32_t sheet_rgb(TColor color) {
    // ColorToRGB gives the red byte lowest, so the outer bytes are swapped: red 0x0000FF becomes
    // 0xFF0000.
    const auto c = static_cast<std::uint32_t>(ColorToRGB(color));
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

}  // namespace

// Two-column spans from neighbouring cells join into one area. {0,y,1,y} with n = {1,y,2,y} shares
// the rows and n's range holds column 1, so the area grows to {0,y,2,y}.
void add_merged_cell(std::vector<MergedCell>& areas, const MergedCell& n) {
    for (MergedCell& e : areas) {
        if (holds(e, n)) return;
        if (holds(n, e)) {
            e = n;
            return;
        }
        if (touches(e, n)) {
            e = MergedCell{std::min(e.firstCol, n.firstCol), std::min(e.firstRow, n.firstRow),
                           std::max(e.lastCol, n.lastCol), std::max(e.lastRow, n.lastRow)};
            return;
        }
    }
    areas.push_back(n);
}

GridToXlsExporter::GridToXlsExporter(VO_column_grid* g, lxw_workbook* wb, lxw_worksheet* ws)
    : grid(g), workbook(wb), sheet(ws), cellData(&g->cellData), formats(wb) {}

// y counts written sheet rows, not grid rows, so rows hidden with height -1 leave no gap; export
// stops at the sheet's row limit.
void GridToXlsExporter::Export() {
    set_col_widths();
    y = 0;
    for (int row = 0; row < grid->GetRowCount() && y < xls_max_rows; ++row) {
        if (grid->GetRowHeights(row) == -1) continue;
        export_row(row);
        ++y;
    }
}

// Only columns with a width other than -1 get a sheet column; colCount, their number up to the
// sheet limit, bounds x in every row.
void GridToXlsExporter::set_col_widths() {
    colCount = 0;
    for (int c = 0; c < grid->GetColCount() && colCount < xls_max_cols; ++c) {
        if (grid->GetColWidths(c) == -1) continue;
        worksheet_set_column(sheet, static_cast<lxw_col_t>(colCount), static_cast<lxw_col_t>(colCount),
                             xls_col_width(grid->GetColWidths(c)), nullptr);
        ++colCount;
    }
}

void GridToXlsExporter::export_row(int row) {
    worksheet_set_row(sheet, static_cast<lxw_row_t>(y), xls_row_height(grid->GetRowHeights(row)), nullptr);
    mergedCells.clear();
    if (rowCells.size() < static_cast<size_t>(colCount)) rowCells.resize(static_cast<size_t>(colCount));
    x = 0;
    for (int col = 0; col < grid->GetColCount() && x < colCount; ++col) {
        TGridDrawState state = grid->getGridDrawState(col, row);
        // The selection look is removed before the record is filled. The flags are cleared again
        // after the OnCellData handler, because it may set them itself, for example through
        // setSpanning.
        state = state - TGridDrawState{gdSelected, gdFocused};
        const TRect rect(0, 0, grid->GetColWidths(col), grid->GetRowHeights(row));
        // A column that initCellDrawing turns down takes no sheet column, so x does not advance.
        if (!grid->initCellDrawing(col, row, rect, state)) continue;
        grid->invokeCellDataEvent();
        cellData->clearStateFlags(gcsSelected | gcsFocused);
        cellData->resolveColors();
        write_cell(rowCells[static_cast<size_t>(x)]);
        ++x;
    }
    flush_row();
}

// The key holds what applyCellFont reads from the record besides the grid's font table, so equal
// keys give the same font. The grid's bitmap canvas only serves to build the font once per key.
int GridToXlsExporter::cell_font() {
    const GridCellData& cd = *cellData;
    const auto key = std::make_tuple(cd.textElem.fontIndex, cd.state & (gcsBold | gcsItalic | gcsStrikeOut | gcsLink),
                                     cd.fontSize);
    auto it = fontIds.find(key);
    if (it != fontIds.end()) return it->second;
    TCanvas* canvas = grid->bitmapCanvas;
    cd.applyCellFont(canvas);
    const TFont* font = canvas->Font;
    xls_font f;
    f.name = Utf16ToUtf8(font->GetName());
    f.size = font->GetSize();
    const TFontStyles fs = font->GetStyle();
    f.bold = fs.Contains(fsBold);
    f.italic = fs.Contains(fsItalic);
    f.underline = fs.Contains(fsUnderline);
    f.strikeOut = fs.Contains(fsStrikeOut);
    f.charset = font->GetCharset();
    const int id = formats.font_id(f);
    fontIds.emplace(key, id);
    return id;
}

void GridToXlsExporter::write_cell(row_cell& cell) {
    GridCellData& cd = *cellData;
    // Markup text is written as its plain text.
    const bool markup = is_markup_text(cd.text);
    const UnicodeString plain = markup ? export_plain_text(cd.text) : UnicodeString();
    const UnicodeString& text = markup ? plain : cd.text;
    // Only right-aligned text that reads as a number becomes a numeric cell; everything else is
    // written as text limited to xls_max_text.
    cell.number = cd.hasTextFlags(DT_RIGHT) && read_export_number(text, cell.value);
    cell.text.clear();
    if (!cell.number) append_xlsx_text(cell.text, text, xls_max_text);

    xls_cell_style style;
    style.font = cell_font();
    style.fontColor = sheet_rgb(cd.effectiveFontColor());
    style.fillColor = sheet_rgb(cd.textElem.backColor);
    style.vertAlign = cd.hasTextFlags(DT_BOTTOM)    ? LXW_ALIGN_VERTICAL_BOTTOM
                      : cd.hasTextFlags(DT_VCENTER) ? LXW_ALIGN_VERTICAL_CENTER
                                                    : LXW_ALIGN_VERTICAL_TOP;
    style.horzAlign = cd.hasTextFlags(DT_RIGHT) ? LXW_ALIGN_RIGHT : cd.hasTextFlags(DT_CENTER) ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT;
    style.wrap = cd.hasTextFlags(DT_WORDBREAK);
    cell.format = formats.get(style);

    // A span on the last sheet column is dropped because there is no next column to merge with.
    if (cd.hasStateFlags(gcsSpan) && x < colCount - 1) add_merged_cell(mergedCells, MergedCell{x, y, x + 1, y});
}

void GridToXlsExporter::flush_row() {
    const auto r = static_cast<lxw_row_t>(y);
    // A merged area first (it fills its cells with blanks), then its first cell's own value.
    for (const MergedCell& m : mergedCells)
        worksheet_merge_range(sheet, r, static_cast<lxw_col_t>(m.firstCol), r, static_cast<lxw_col_t>(m.lastCol), "",
                              rowCells[static_cast<size_t>(m.firstCol)].format);
    // mergedCells come in x order with disjoint column ranges, so one forward index finds the area
    // that can hold column c.
    size_t area = 0;
    for (int c = 0; c < x; ++c) {
        // The areas of a row come in column order; a cell inside one after its first is blank.
        while (area < mergedCells.size() && mergedCells[area].lastCol < c) ++area;
        if (area < mergedCells.size() && c > mergedCells[area].firstCol) continue;
        const row_cell& cell = rowCells[static_cast<size_t>(c)];
        const auto col = static_cast<lxw_col_t>(c);
        if (cell.number)
            worksheet_write_number(sheet, r, col, cell.value, cell.format);
        else if (cell.text.empty())
            worksheet_write_blank(sheet, r, col, cell.format);
        else
            worksheet_write_string(sheet, r, col, cell.text.c_str(), cell.format);
    }
}
