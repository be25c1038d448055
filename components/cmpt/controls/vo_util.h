#pragma once
// Number parsing and the library's shared string constants.

// Converts a number text that uses the locale's decimal separator (FormatSettings()) into a
// double. Accepted: blanks (space, tab) around, an optional sign, digits with at most one
// separator, an optional exponent (e/E, optional sign, digits). Rejected: anything else, among it
// "inf", "nan", hex numbers, thousands separators and magnitudes above the largest double.
// On failure returns false and leaves *out untouched. The C locale plays no part.
bool parse_double(const char* text, double* out);

// Like parse_double, but both '.' and the locale's separator are taken as the decimal separator.
// *out is set to 0.0 first, so it holds 0.0 after a failure.
bool text_to_double(const char* text, double* out);

// Shared constants, in the library's order.
inline constexpr char16_t STR_SPACE[] = u" ";
inline constexpr char16_t STR_COLON[] = u":";
inline constexpr char16_t STR_COLON_SPACE[] = u": ";
inline constexpr char16_t STR_SEMICOLON_SPACE[] = u"; ";
inline constexpr char16_t STR_LEFT_PAREN[] = u"(";
inline constexpr char16_t STR_RIGHT_PAREN[] = u")";
inline constexpr char16_t STR_CRLF[] = u"\r\n";
inline constexpr char16_t STR_PERCENT[] = u"%";
inline constexpr char16_t STR_TAB[] = u"\t";
inline constexpr char16_t STR_PIPE[] = u"|";
inline constexpr char16_t STR_DASH[] = u" - ";
inline constexpr char16_t STR_QUOTE[] = u"\"";
inline constexpr char16_t STR_EQUALS[] = u"=";
inline constexpr char16_t STR_COMMA[] = u",";
inline constexpr char STR_EMPTY_A[] = "";
