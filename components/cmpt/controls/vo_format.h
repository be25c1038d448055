#pragma once
// Number formatting into a ring of static buffers: the 20 most recent results stay valid at the
// same time, so a caller can format several numbers for one line of output without copying.
// Texts are 8-bit: the thousands separator is the byte 0xA0 (no-break space) and the decimal
// separator is the low byte of FormatSettings().DecimalSeparator. widen_format_text turns such a
// text into UTF-16 byte by byte.
#include "platform/rtl/unicode_string.h"

constexpr int FORMAT_RING_SIZE = 20;
constexpr int FORMAT_BUFFER_SIZE = 101;
constexpr int FORMAT_MAX_DECIMALS = 6;

// The next buffer of the ring (index 19, 18, ... 0, 19, ...).
char* next_format_buffer();

// `value` with `decimals` (0..6) decimals, trailing zeros dropped down to `min_decimals`, the
// integer part grouped by thousands with 0xA0 and the locale's decimal separator. Out-of-range
// arguments are clamped. A value whose plain form does not fit the buffer is written in exponent
// form (1.5e+120); NaN and infinities give "NaN", "INF" and "-INF"; a result that rounds to zero
// carries no minus sign.
char* format_double(double value, int decimals, int min_decimals);

// "%d" of value, no grouping.
char* format_int(int value);

// Every '.' of text becomes the locale's decimal separator (when that is not '.'). Returns text.
char* to_locale_decimal(char* text);

// Number of decimal digits (at most 6) after the first locale separator, else after the first '.'.
int count_decimals(const char16_t* text);

// Groups the integer part of a number text by thousands in place (see vo_format.cpp). The buffer
// must hold the grown text; with limit > 0 the text is left ungrouped when it would grow past limit.
void group_thousands(char* text, int limit);

// An 8-bit formatting result as UTF-16, each byte widened to one code unit (0xA0 -> U+00A0).
UnicodeString widen_format_text(const char* text);
