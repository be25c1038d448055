/*
 * Converts pixel sizes to worksheet units, giving 0 for none and clamping to the sheet's limits.
 * For example, 61 px gives 8 characters and 20 px gives 15 points.
 */
#include "components/cmpt/grids/xls_sheet_units.h"

#include <algorithm>

double xls_col_width(int pixels) {
    if (pixels <= 0) return 0;
    const double chars = pixels <= 12 ? pixels / 12.0 : (pixels - 5) / 7.0;
    return std::min(chars, xls_max_col_width);
}

double xls_row_height(int pixels) {
    if (pixels <= 0) return 0;
    return std::min(pixels * 0.75, xls_max_row_height);
}
