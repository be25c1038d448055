// Pixel sizes in the sheet's units, with the sheet's maximums.
#include <gtest/gtest.h>

#include "components/cmpt/grids/xls_sheet_units.h"

namespace {

// Widths up to 12 pixels count 12 pixels a character and wider ones (px - 5) / 7, so 64 gives
// 59/7; heights are three quarters of a point a pixel (17 gives 12.75); 5000 and 1000 stop at 255
// and 409.
TEST(XlsSheetUnits, PixelsBecomeCharactersAndPoints) {
    const std::pair<int, double> widths[] = {{0, 0}, {6, 0.5}, {12, 1}, {19, 2}, {40, 5}, {75, 10}, {64, 59.0 / 7}, {5000, 255}};
    for (auto [px, chars] : widths) EXPECT_DOUBLE_EQ(xls_col_width(px), chars) << px;
    const std::pair<int, double> heights[] = {{0, 0}, {20, 15}, {40, 30}, {17, 12.75}, {1000, 409}};
    for (auto [px, points] : heights) EXPECT_DOUBLE_EQ(xls_row_height(px), points) << px;
}

}  // namespace
