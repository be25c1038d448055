#pragma once
// The number edit's text work that needs no control: cleaning a typed text to what the edit
// allows, reading a number from it, the range check's verdict, and the range message.
#include "platform/rtl/unicode_string.h"

// The text cut and filtered as the number edit keeps it: when charRange lacks the locale's decimal
// separator (whole numbers) the text ends before its first ',' (else its first '.', else the first
// locale separator); then every character outside charRange goes.
UnicodeString clean_number_text(const UnicodeString& text, const UnicodeString& charRange);

// Reads a cleaned text: spaces and no-break spaces are ignored, the first locale separator is the
// decimal point, and the number ends at the first character that does not fit (no number: 0).
// decimals: the digits after the separator, at most 6.
double read_number_text(UnicodeString text, int& decimals);

// Where a value stands against the limits: inside them (or no limits, min = max = 0), a hair
// outside a limit (within |limit| * 1e-13: the value becomes the limit without a word), or outside.
enum class range_verdict { inside, clamp_to_max, clamp_to_min, too_high, too_low };
range_verdict check_number_range(double value, double min, double max);

// The range message: the limit in full as "%lf" writes it (six decimals, no exponent) in place of
// the template's first "%lf"; every other '%' of the template stays as it is.
UnicodeString range_message(const UnicodeString& templateText, double limit);
