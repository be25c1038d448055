#pragma once
// Calendar arithmetic of the day axis on serial day numbers (days since 1899-12-30, the integral
// part of a TDateTime), valid on both sides of that day: floor division and modulo, the civil
// date of a day and back, the ISO weekday, and the date patterns of the axis labels.
#include <cstdint>

#include "platform/rtl/unicode_string.h"

namespace VO {

// Rounded toward minus infinity; b > 0.
constexpr int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && (a < 0)); }
// In [0, b); b > 0.
constexpr int64_t floor_mod(int64_t a, int64_t b) { return a - floor_div(a, b) * b; }

struct civil_date {
    int year;
    int month;  // 1 .. 12
    int day;    // 1 .. 31
    friend bool operator==(const civil_date&, const civil_date&) = default;
};

civil_date civil_from_serial(int64_t serial);
int64_t serial_from_civil(int year, int month, int day);
// 1 = Monday .. 7 = Sunday.
int iso_weekday(int64_t serial);
// The day number of a date-time value: its floor (a time part never moves a date forward).
int64_t serial_of(double dateTime);

// Formats a day with a pattern of D (day), DD, MM (month, two digits), M, MMM (short month name),
// MMMM (long month name), YY and YYYY; other characters are copied. Month names are the English
// ones of the system's date formatting.
UnicodeString format_serial_date(int64_t serial, const char* pattern);

}  // namespace VO
