/*
 * Turns serial day numbers into days since 1970-01-01 with kSerialEpoch, then converts them to
 * civil dates with 400-year eras. The weekday and pattern formatting build on that conversion.
 */
#include "components/cmpt/plan/plan_dates.h"

#include <cmath>
#include <string>

namespace VO {

namespace {

// Day 0 of the serial count, 1899-12-30, counted from 1970-01-01.
constexpr int64_t kSerialEpoch = -25569;

const char16_t* const kShortMonths[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                          u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
const char16_t* const kLongMonths[12] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                         u"July",    u"August",   u"September", u"October", u"November", u"December"};

// Pads the magnitude first and adds the sign after, so -5 with two digits gives "-05".
UnicodeString number_text(int64_t value, int minDigits) {
    std::string s = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(s.size()) < minDigits) s.insert(0, static_cast<size_t>(minDigits) - s.size(), '0');
    if (value < 0) s.insert(0, 1, '-');
    return UnicodeString(s.begin(), s.end());
}

}  // namespace

// Days from civil and back on the proleptic Gregorian calendar, in eras of 400 years.
civil_date civil_from_serial(int64_t serial) {
    // Here z counts days from 0000-03-01. For serial 0: z = 693899, era 4, doe 109511, yoe 299,
    // doy 304 and mp 9 give 1899-12-30.
    const int64_t z = serial + kSerialEpoch + 719468;
    const int64_t era = floor_div(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes out the leap days inside the era so that yoe falls in 0 .. 399.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months here run from March = 0 to February = 11, which puts the leap day last in the year.
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next civil year, hence the extra 1.
    return civil_date{static_cast<int>(yoe + era * 400 + (month <= 2)), month, day};
}

int64_t serial_from_civil(int year, int month, int day) {
    // January and February count as the end of the previous year, matching civil_from_serial.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2);
    const int64_t era = floor_div(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 - kSerialEpoch;
}

int iso_weekday(int64_t serial) {
    // 1899-12-30 was a Saturday.
    return static_cast<int>(floor_mod(serial + 5, 7)) + 1;
}

// Floor rather than truncation, so -0.5 gives day -1 and not 0.
int64_t serial_of(double dateTime) { return static_cast<int64_t>(std::floor(dateTime)); }

UnicodeString format_serial_date(int64_t serial, const char* pattern) {
    const civil_date d = civil_from_serial(serial);
    UnicodeString out;
    for (const char* p = pattern; *p;) {
        const char c = *p;
        int n = 0;
        while (p[n] == c) ++n;
        if (c == 'D') {
            // D gives at least one digit, and DD or longer gives two.
            out += number_text(d.day, n >= 2 ? 2 : 1);
        } else if (c == 'M') {
            if (n >= 4) out += kLongMonths[d.month - 1];
            else if (n == 3) out += kShortMonths[d.month - 1];
            else out += number_text(d.month, n);
        } else if (c == 'Y') {
            // Three or more Y give four digits. Y and YY give the last two digits, and floor_mod
            // keeps negative years in 0 .. 99.
            out += n >= 3 ? number_text(d.year, 4) : number_text(floor_mod(d.year, 100), 2);
        } else {
            // Any other character is copied as many times as it repeats.
            out.append(static_cast<size_t>(n), static_cast<char16_t>(c));
        }
        p += n;
    }
    return out;
}

}  // namespace VO
