#pragma once
// Measuring cell texts as the grids draw them (drawUtfText: plain or mark-up), in the canvas's
// current font. Results are kept in one cache for all grids, keyed by the font, the text, the width
// of the text rectangle, the format flags and whether the text is mark-up, so that measuring the
// rows that scroll into view costs a look-up once their texts were seen. The cache forgets
// everything when the canvas's text engine changes and when it grows past a few thousand entries.
#include "platform/graphics/canvas.h"
#include "platform/rtl/unicode_string.h"

// What drawUtfText gives for text measured in (0, 0, width, 20) with hMargin: the height of the
// (wrapped) text + 4.
int measure_cell_text_height(TCanvas* canvas, int hMargin, int width, unsigned format, const UnicodeString& text);

// The width of text laid out with format in an unbounded rectangle (its widest line).
int measure_cell_text_width(TCanvas* canvas, unsigned format, const UnicodeString& text);

// Entries in the cache now (for tests).
int cell_text_measure_count();
void clear_cell_text_measures();
