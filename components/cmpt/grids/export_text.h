#pragma once
// Cell texts as an exported file holds them: as the user sees them (a mark-up text without its
// marker and tags), and as one field of a CSV line (quoted, quotes doubled, and a text that a
// spreadsheet would take for a formula led by an apostrophe).
#include <string>
#include <string_view>

#include "platform/rtl/unicode_string.h"

// Whether a text is mark-up (its first character is the mark-up marker).
bool is_markup_text(const UnicodeString& text);

// The words of a mark-up text (marker first) without the tags, one space between words and a line
// break for <br> and <p>; any other text unchanged.
UnicodeString export_plain_text(const UnicodeString& text);

// Appends one CSV field with its closing semicolon: "text"; a text beginning with '=', '+', '-' or
// '@' (after any tabs and carriage returns) that is not a number (read_export_number) gets a
// leading apostrophe.
void append_csv_field(UnicodeString& line, const UnicodeString& text);

// Writes text in UTF-8 from out on, which must have room for utf8_max_per_unit bytes a unit (a
// surrogate pair makes four bytes of two units); returns the end. A lone surrogate becomes U+FFFD
// and U+0000 becomes U+2400 SYMBOL FOR NULL, so an exported file holds no NUL and no text of it ends
// early.
constexpr size_t utf8_max_per_unit = 3;
char* put_utf8(char* out, std::u16string_view text);

// Appends text in UTF-8, as put_utf8 writes it.
void append_utf8(std::string& out, std::u16string_view text);

// Appends the UTF-8 string a workbook cell gets for text, as put_utf8 writes it but for two
// escapes of the format, which a spreadsheet decodes: U+FFFE and U+FFFF, which XML cannot carry,
// become _xFFFE_ and _xFFFF_, and the underscore of a literal _xHHHH_ in the text becomes _x005F_
// so that it reads back as written. The text is cut before a whole character where either its own
// UTF-16 units or the characters written (an escape counts all of its seven, as the workbook
// writer counts them) would pass max_chars.
void append_xlsx_text(std::string& out, std::u16string_view text, size_t max_chars);
