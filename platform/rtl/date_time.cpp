/*
 * Converts between calendar dates and TDateTime in the proleptic Gregorian calendar, counting days
 * from 0001-01-01 and shifting by kDeltaDays. DecodeDate inverts TryEncodeDate by walking years
 * and then months. DateToStr and TryStrToDate both read FormatSettings().ShortDateFormat, one to
 * write the fields and one to learn their order.
 */
#include "platform/rtl/date_time.h"

#include <cmath>
#include <ctime>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/format_settings.h"

namespace {

// Days from 0001-01-01 to 1899-12-30 in the proleptic Gregorian calendar.
constexpr long long kDeltaDays = 693593;

// Counts the days of years 1 to y-1 with the Gregorian leap rule. For example, y = 1900 gives
// 1899*365 + 474 - 18 + 4 = 693595.
long long DaysBeforeYear(int y) {
    const long long p = y - 1;
    return p * 365 + p / 4 - p / 100 + p / 400;
}

} // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
    long long days = DaysBeforeYear(year);
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    days += day - 1;
    // Example: 1900-01-01 gives 693595 + 0 - 693593 = 2, two days after 1899-12-30.
    result = static_cast<double>(days - kDeltaDays);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime r = 0;
    if (!TryEncodeDate(year, month, day, r)) throw EConvertError("Invalid argument to date encode");
    return r;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw EConvertError("Invalid argument to time encode");
    // Example: 12:00:00.000 gives 43200000 / 86400000 = 0.5.
    return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) / 86400000.0;
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day) {
    // floor, not truncation, so a negative date with a time still falls on the earlier day.
    long long days = static_cast<long long>(std::floor(dt)) + kDeltaDays;  // days since 0001-01-01
    if (days < 0) {
        year = month = day = 0;
        return;
    }
    // A year has at most 366 days, so this guess is never above the true year and the loop only
    // walks up. Example: dt = 0 gives 693593, a guess of 1896, a walk up to 1899 and 363 days
    // left, which is December 30.
    int y = static_cast<int>(days / 366) + 1;
    while (DaysBeforeYear(y + 1) <= days) ++y;
    days -= DaysBeforeYear(y);
    int m = 1;
    while (days >= DaysInMonth(y, m)) {
        days -= DaysInMonth(y, m);
        ++m;
    }
    year = y;
    month = m;
    day = static_cast<int>(days) + 1;
}

void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& millisecond) {
    // The time is taken from the fraction's magnitude, so it does not depend on the sign of dt.
    const double frac = std::fabs(dt - std::trunc(dt));
    long long ms = std::llround(frac * 86400000.0);
    // Rounding can reach a full day just before midnight; this clamp keeps the hour at 23 instead
    // of giving 24.
    if (ms >= 86400000) ms = 86399999;
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    millisecond = static_cast<int>(ms % 1000);
}

int DayOfWeek(TDateTime dt) {
    // 1899-12-30 was a Saturday (7).
    const long long d = static_cast<long long>(std::floor(dt));
    // The inner + 7 and % 7 undo C++'s negative remainder. Day 0 gives 7 (Saturday), day 1 gives 1
    // (Sunday), and day -1 gives 6.
    return static_cast<int>(((d + 6) % 7 + 7) % 7) + 1;
}

TDateTime Now() {
    const std::time_t t = std::time(nullptr);
    std::tm lt {};
    localtime_r(&t, &lt);
    // Seconds resolution only: the milliseconds are always 0.
    return EncodeDate(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday) + EncodeTime(lt.tm_hour, lt.tm_min, lt.tm_sec, 0);
}

TDateTime Date() { return std::floor(Now()); }

UnicodeString DateToStr(TDateTime dt) {
    int y = 0, m = 0, d = 0;
    DecodeDate(dt, y, m, d);
    const UnicodeString& f = FormatSettings().ShortDateFormat;
    UnicodeString out;
    auto num = [&](int v, int width) {
        std::string s = std::to_string(v);
        while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
        out += Utf8ToUtf16(s);
    };
    size_t i = 0;
    while (i < f.size()) {
        const char16_t c = f[i];
        size_t run = 1;
        while (i + run < f.size() && (f[i + run] | 0x20) == (c | 0x20)) ++run;
        const char16_t lc = static_cast<char16_t>(c | 0x20);
        if (lc == u'y') {
            // Three or more y's write four digits; one or two write the year modulo 100. For
            // example, 2024 with "yy" becomes "24".
            if (run >= 3) num(y, 4);
            else num(y % 100, 2);
        } else if (lc == u'm') {
            num(m, run >= 2 ? 2 : 1);
        } else if (lc == u'd') {
            num(d, run >= 2 ? 2 : 1);
        } else {
            for (size_t k = 0; k < run; ++k) out.push_back(c == u'/' ? FormatSettings().DateSeparator : c);
        }
        i += run;
    }
    return out;
}

bool TryStrToDate(const UnicodeString& s, TDateTime& result) {
    // Field order from the short date format; fields are separated by any non-digit.
    int order[3] = {0, 0, 0};  // 'y', 'm', 'd' as 0, 1, 2
    int n = 0;
    char16_t last = 0;
    for (char16_t c : FormatSettings().ShortDateFormat) {
        const char16_t lc = static_cast<char16_t>(c | 0x20);
        // `last` makes a repeated letter count once, so "dd.mm.yyyy" gives the order d, m, y.
        if ((lc == u'y' || lc == u'm' || lc == u'd') && lc != last && n < 3) {
            order[n++] = lc == u'y' ? 0 : lc == u'm' ? 1 : 2;
        }
        last = (lc == u'y' || lc == u'm' || lc == u'd') ? lc : 0;
    }
    if (n != 3) return false;
    int values[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int k = 0;
    bool inNumber = false;
    for (char16_t c : s) {
        if (c >= u'0' && c <= u'9') {
            if (!inNumber) {
                if (k == 3) return false;
                inNumber = true;
            }
            // More than four digits in any field rejects the text.
            if (++digits[k] > 4) return false;
            values[k] = values[k] * 10 + (c - u'0');
        } else if (inNumber) {
            inNumber = false;
            ++k;
        } else if (c != u' ' || k != 0) {
            if (k == 0) return false;
        }
    }
    if (inNumber) ++k;
    if (k != 3) return false;
    int ymd[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) ymd[order[i]] = values[i];
    for (int i = 0; i < 3; ++i) {
        // Example: "5.3.24" with "dd.mm.yyyy" gives 5, 3 and 24; the year has two digits and
        // becomes 2024.
        if (order[i] == 0 && digits[i] <= 2) ymd[0] += 2000;  // two-digit years are of this century
    }
    return TryEncodeDate(ymd[0], ymd[1], ymd[2], result);
}

TDateTime StrToDate(const UnicodeString& s) {
    TDateTime r = 0;
    if (!TryStrToDate(s, r)) throw EConvertError(u"'" + s + u"' is not a valid date");
    return r;
}
