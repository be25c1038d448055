/*
 * TDayAxis turns day indexes, counted from the chart's base date, into weekdays, period ends and
 * header labels. When the axis is not dated it uses a plain calendar: weeks of 7 days, months of
 * 28 and quarters of 84, starting at day 0. Relative labels number periods from the base, and
 * absolute ones use localized names and date patterns. axis_cells walks the shown days and emits
 * cells, and the painting code draws each cell between the x of its first and end day. Label
 * styles are chosen from the day width in pixels.
 */
#include "components/cmpt/plan/plan_day_axis.h"

#include <string>

#include "components/cmpt/controls/vo_localization.h"
#include "components/cmpt/plan/plan_dates.h"

namespace VO {

namespace {

UnicodeString decimal(int64_t value) {
    const std::string s = std::to_string(value);
    return UnicodeString(s.begin(), s.end());
}

// A library text with its printf fields filled: %s takes text, %d takes number.
UnicodeString fill_format(int textIndex, int64_t number, const UnicodeString& text = UnicodeString()) {
    // %d takes the number and %s the text. Any other %x gives x, so %% gives %, and a trailing
    // lone % is copied. For example, "%s/%d" with "Q" and 3 gives "Q/3".
    const UnicodeString format = FromPtr(localizedText(textIndex));
    UnicodeString out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size()) {
            const char16_t f = format[++i];
            if (f == u'd') out += decimal(number);
            else if (f == u's') out += text;
            else out += f;
        } else {
            out += format[i];
        }
    }
    return out;
}

// Label style from the day width: `a` and under 0, up to `b` 1, above 3.
int style_for(int w, int a, int b) { return w <= a ? 0 : w <= b ? 1 : 3; }

}  // namespace

// The base date is floored first, so its time part does not shift any day.
int64_t TDayAxis::serialDay(int64_t day) const { return serial_of(baseDate) + day; }

int TDayAxis::dayOfWeek(int64_t day) const {
    // Day 0 is weekday 0, and negative days wrap, so -1 gives 6.
    if (!dated()) return static_cast<int>(floor_mod(day, 7));
    // Monday = 0 .. Sunday = 6, the same range as the undated case.
    return iso_weekday(serialDay(day)) - 1;
}

bool TDayAxis::isLastDayOfMonth(int64_t day) const {
    // Undated months end on days 27, 55, 83 and so on.
    if (!dated()) return floor_mod(day + 1, 28) == 0;
    return civil_from_serial(serialDay(day) + 1).day == 1;
}

bool TDayAxis::isLastDayOfQuarter(int64_t day) const {
    if (!dated()) return floor_mod(day + 1, 84) == 0;
    const civil_date next = civil_from_serial(serialDay(day) + 1);
    // A quarter ends when the next day is the 1st of January, April, July or October (month % 3 ==
    // 1).
    return next.day == 1 && next.month % 3 == 1;
}

int64_t TDayAxis::monthsFromBase(int64_t day) const {
    const civil_date base = civil_from_serial(serialDay(0));
    const civil_date d = civil_from_serial(serialDay(day));
    // Counts whole calendar months. A base in November and a day in the following February give 3.
    return (int64_t{12} * d.year + d.month) - (int64_t{12} * base.year + base.month);
}

bool TDayAxis::isDefaultWorkingDay(int64_t day) const { return dayOfWeek(day) < 5; }

UnicodeString TDayAxis::dayName(int64_t day, int style) const {
    const UnicodeString name = FromPtr(localizedText(LT_DAY_MO + dayOfWeek(day)));
    // Styles 0 and 1 give the first letter and style 3 the full name. Style 2 and any other value
    // give an empty text.
    if (style == 0 || style == 1) return name.substr(0, 1);
    if (style == 3) return name;
    return UnicodeString();
}

UnicodeString TDayAxis::weekNumber(int64_t day) const {
    if (!dated()) return decimal(floor_div(day, 7) + 1);
    const int64_t serial = serialDay(day);
    // Weeks are counted from January 1 of the day's own year, so January 1 .. 7 is always week 1.
    return decimal((serial - serial_from_civil(civil_from_serial(serial).year, 1, 1)) / 7 + 1);
}

UnicodeString TDayAxis::weekLabel(int64_t day, int style, bool relative) const {
    if (relative) {
        // Shifting by day 0's weekday makes weeks break at Monday. With day 0 a Wednesday (2), day
        // 5 gives floor_div(7, 7) + 1 = 2.
        const int64_t n = floor_div(day + dayOfWeek(0), 7) + 1;
        if (style == 0) return decimal(n);
        if (style == 1) return fill_format(LT_SCHEDULE_WEEK_NO_SHORT, n);
        if (style == 2 || style == 3) return fill_format(LT_SCHEDULE_WEEK_NO_LONG, n);
        return UnicodeString();
    }
    // Absolute week labels are the date of the given day in the pattern for the style. Styles
    // outside 0 .. 3 give an empty text.
    static const char* const patterns[4] = {"D.MM.YY", "D MMM YY", "D MMM YYYY", "D MMMM YYYY"};
    if (style < 0 || style > 3) return UnicodeString();
    return format_serial_date(serialDay(day), patterns[style]);
}

UnicodeString TDayAxis::monthLabel(int64_t day, int style, bool relative) const {
    if (relative) {
        // A dated axis counts calendar months from the base, and an undated one counts 28-day
        // blocks. Both are 1-based.
        const int64_t m = dated() ? monthsFromBase(day) + 1 : floor_div(day, 28) + 1;
        if (style == 0) return decimal(m);
        if (style == 1) return fill_format(LT_SCHEDULE_MONTH_NO_SHORT, m);
        if (style == 3) return fill_format(LT_SCHEDULE_MONTH_NO_LONG, m);
        return UnicodeString();
    }
    const civil_date d = civil_from_serial(serialDay(day));
    const UnicodeString name = FromPtr(localizedText(LT_MONTH_JANUARY + d.month - 1));
    // Style 0 gives month and two-digit year, so month 3 of 2024 gives "3.24".
    if (style == 0) return decimal(d.month) + u"." + decimal(floor_mod(d.year, 100));
    if (style == 1) return name.substr(0, 3) + u" " + decimal(d.year);
    if (style == 3) return name + u" " + decimal(d.year);
    return UnicodeString();
}

UnicodeString TDayAxis::quarterLabel(int64_t day, int style, bool relative) const {
    if (relative) {
        // Relative quarters are floor(months / 3) + 1, so months 0 .. 2 from the base make quarter
        // 1.
        const int64_t q = dated() ? floor_div(monthsFromBase(day), 3) + 1 : floor_div(day, 84) + 1;
        if (style == 0) return decimal(q);
        if (style == 1) return fill_format(LT_SCHEDULE_QUARTER_NO_SHORT, q);
        if (style == 3) return fill_format(LT_SCHEDULE_QUARTER_NO_LONG, q);
        return UnicodeString();
    }
    const civil_date d = civil_from_serial(serialDay(day));
    // The numeral text is chosen by quarter 0 .. 3 of the calendar year.
    const UnicodeString numeral = FromPtr(localizedText(LT_NUMBER_FIRST + (d.month - 1) / 3));
    if (style == 0) return numeral + u"." + decimal(floor_mod(d.year, 100));
    if (style == 1) return numeral + u"." + decimal(d.year);
    if (style == 3) return fill_format(LT_SCHEDULE_QUARTER_YEAR_SHORT, d.year, numeral);
    return UnicodeString();
}

// Day numbers are 1-based, so day 0 is labelled 1.
UnicodeString TDayAxis::dayNumberLabel(int64_t day) const { return fill_format(LT_SCHEDULE_DAY_NO_SHORT, day + 1); }

// Widths above 13 show the full name, and narrower ones the first letter.
UnicodeString TDayAxis::dayRowLabel(int64_t day, int w) const { return dayName(day, w > 13 ? 3 : 0); }

UnicodeString TDayAxis::weekRowLabel(int64_t day, int w) const {
    // Widths under 10 give style 0, 10 .. 13 give 1, and 14 or more give 3.
    return weekLabel(day, w < 10 ? 0 : w < 14 ? 1 : 3, relativeLabels);
}

// Week numbers are left out below 15 px.
UnicodeString TDayAxis::weekCellLabel(int64_t day, int w) const { return w < 15 ? UnicodeString() : weekNumber(day); }

UnicodeString TDayAxis::monthCellLabel(int64_t day, int w) const {
    return monthLabel(day, style_for(w, 11, 18), relativeLabels);
}

UnicodeString TDayAxis::quarterCellLabel(int64_t day, int w) const {
    return quarterLabel(day, style_for(w, 13, 18), relativeLabels);
}

UnicodeString TDayAxis::hoverText(int64_t day, int w) const {
    // Relative axes show the day's number. Otherwise the week-row label for that day is used.
    return relativeLabels ? dayNumberLabel(day) : weekRowLabel(day, w);
}

// On scale 1, day cells appear only when w > 9. Week-row cells start at the Monday on or before
// first and step by 7. On scales 2 and 3 a cell runs from the previous boundary to the boundary
// day + 1, with the end exclusive, so the first cell starts at first even in mid-period. Any other
// scale gives no cells.
std::vector<TAxisCell> axis_cells(const TDayAxis& axis, int scale, int64_t first, int64_t last, int w) {
    std::vector<TAxisCell> cells;
    if (scale == 1) {
        if (w > 9)
            for (int64_t j = first; j <= last; ++j) cells.push_back({acDay, j, j + 1, axis.dayRowLabel(j, w)});
        for (int64_t d = first - axis.dayOfWeek(first); d <= last; d += 7)
            cells.push_back({acWeekRow, d, d + 7, axis.weekRowLabel(d, w)});
        return cells;
    }
    if (scale != 2 && scale != 3) return cells;
    int64_t lowerStart = first, upperStart = first;
    // Scans 28 or 84 days past last, so a period still open at last can close beyond it and still
    // be emitted.
    const int64_t limit = last + (scale == 2 ? 28 : 84);
    for (int64_t i = first; i <= limit; ++i) {
        if (scale == 2) {
            if (axis.isLastDayOfWeek(i)) {
                cells.push_back({acWeek, lowerStart, i + 1, axis.weekCellLabel(i, w)});
                lowerStart = i + 1;
            }
            if (axis.isLastDayOfMonth(i)) {
                cells.push_back({acMonth, upperStart, i + 1, axis.monthCellLabel(i, w)});
                upperStart = i + 1;
            }
        } else if (axis.isLastDayOfQuarter(i)) {
            cells.push_back({acQuarter, upperStart, i + 1, axis.quarterCellLabel(i, w)});
            upperStart = i + 1;
        } else if (axis.isLastDayOfMonth(i)) {
            // An empty cell at i + 1 that only marks a month boundary inside a quarter, where a
            // line is drawn.
            cells.push_back({acMonthLine, i + 1, i + 1, UnicodeString()});
        }
    }
    return cells;
}

}  // namespace VO
