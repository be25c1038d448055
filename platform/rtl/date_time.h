#pragma once
// TDateTime: days since 1899-12-30 (the integral part) and the time of day (the fraction).
#include "platform/rtl/unicode_string.h"

using TDateTime = double;

// Throws EConvertError for an invalid date or time.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& millisecond);
int DayOfWeek(TDateTime dt);  // 1 = Sunday ... 7 = Saturday
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
TDateTime Date();  // today, local time
TDateTime Now();
// Formats with FormatSettings().ShortDateFormat (d, dd, m, mm, yy, yyyy; other characters are
// copied, '/' becomes the date separator).
UnicodeString DateToStr(TDateTime dt);
// Reads a date in the short date format's field order; throws EConvertError.
TDateTime StrToDate(const UnicodeString& s);
bool TryStrToDate(const UnicodeString& s, TDateTime& result);
