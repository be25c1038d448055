#pragma once
// Cell texts as an exported file holds them: as the user sees them (a mark-up text without its
// marker and tags), and as one field of a CSV line (quoted, quotes doubled, and a text that a
// spreadsheet would take for a formula led by an apostrophe).
#include "platform/rtl/unicode_string.h"

// The words of a mark-up text (marker first) without the tags, one space between words and a line
// break for <br> and <p>; any other text unchanged.
UnicodeString export_plain_text(const UnicodeString& text);

// One CSV field with its closing semicolon: "text"; a text beginning with '=', '+', '-' or '@' that
// is not a number (read_export_number) gets a leading apostrophe.
UnicodeString csv_field(const UnicodeString& text);
