#pragma once
// A grid's pixel sizes in a worksheet's own units, and the worksheet's limits. A column is as wide
// as a number of characters of the workbook's default font (seven pixels each, plus five pixels of
// padding; narrower than one character, twelve pixels make one); a row is as high as a number of
// points (at 96 pixels an inch, three quarters of a pixel each).

constexpr int xls_max_rows = 1048576;
constexpr int xls_max_cols = 16384;
constexpr int xls_max_text = 32767;         // characters of one cell
constexpr double xls_max_col_width = 255;   // characters
constexpr double xls_max_row_height = 409;  // points

// Column width in characters for a width in pixels (0 for none), at most the sheet's maximum.
double xls_col_width(int pixels);
// Row height in points for a height in pixels, at most the sheet's maximum.
double xls_row_height(int pixels);
