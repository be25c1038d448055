#pragma once
// FormatFloat: a number written by a format mask, as the framework's format-mask float formatting
// does for one section: '0' a digit always shown, '#' a digit shown only when significant, the
// first '.' the place of FormatSettings().DecimalSeparator, ',' in the integer part groups the
// thousands with FormatSettings().ThousandSeparator; text in quotes and any other character is
// kept as written, before the number when it stands before the first digit place, else after it.
// The value is rounded to the decimals the mask holds. It never writes an exponent: every digit of
// the integer part is written, however large, so what it writes reads back as the value rounded to
// the mask. NaN and infinities give "NAN", "INF" and "-INF". An empty mask is "0.###############".
#include "platform/rtl/unicode_string.h"

UnicodeString FormatFloat(const UnicodeString& Format, double Value);
