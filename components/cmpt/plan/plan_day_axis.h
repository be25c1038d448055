#pragma once
// TDayAxis: the calendar of the chart's day axis and the wording of its header labels. Day
// numbers count from day 0; with a base date the axis is dated (day 0 is that date), without one
// it is numbered (weeks of 7 days starting at day 0, "months" of 28 and "quarters" of 84 days).
// Every rule holds for negative days too. axis_cells lists the header cells of one scale.
#include <cstdint>
#include <vector>

#include "platform/rtl/unicode_string.h"

namespace VO {

struct TDayAxis {
    double baseDate = 0;         // 0: numbered
    bool relativeLabels = true;  // numbers relative to day 0 instead of dates

    bool dated() const { return baseDate != 0; }
    // The serial day number of an axis day on a dated axis.
    int64_t serialDay(int64_t day) const;

    // 0 = Monday .. 6 = Sunday.
    int dayOfWeek(int64_t day) const;
    bool isLastDayOfWeek(int64_t day) const { return dayOfWeek(day) == 6; }
    bool isLastDayOfMonth(int64_t day) const;
    bool isLastDayOfQuarter(int64_t day) const;
    // Calendar months from day 0's month to the day's month (negative before it); dated axis.
    int64_t monthsFromBase(int64_t day) const;
    // Whether a day works when the chart has no OnWorkingDay handler: Monday to Friday, of the
    // calendar on a dated axis, of the 7-day cycle from day 0 on a numbered one.
    bool isDefaultWorkingDay(int64_t day) const;

    // The weekday's abbreviation: style 0 and 1 its first character, 3 the whole of it, else empty.
    UnicodeString dayName(int64_t day, int style) const;
    // Week of the year (dated), or week number from day 0 (numbered).
    UnicodeString weekNumber(int64_t day) const;
    UnicodeString weekLabel(int64_t day, int style, bool relative) const;
    UnicodeString monthLabel(int64_t day, int style, bool relative) const;
    UnicodeString quarterLabel(int64_t day, int style, bool relative) const;
    UnicodeString dayNumberLabel(int64_t day) const;

    // The label of each header cell at day width w.
    UnicodeString dayRowLabel(int64_t day, int w) const;
    UnicodeString weekRowLabel(int64_t day, int w) const;
    UnicodeString weekCellLabel(int64_t day, int w) const;
    UnicodeString monthCellLabel(int64_t day, int w) const;
    UnicodeString quarterCellLabel(int64_t day, int w) const;
    UnicodeString hoverText(int64_t day, int w) const;
};

// One cell of the two-line axis header: days [first, end).
enum TAxisCellKind {
    acWeekRow,    // scale 1, upper line: a week from its Monday
    acDay,        // scale 1, lower line: one day's name
    acWeek,       // scale 2, lower line
    acMonth,      // scale 2, upper line
    acQuarter,    // scale 3, upper line
    acMonthLine,  // scale 3: only the separator at a month's end, in the lower line
};
struct TAxisCell {
    TAxisCellKind kind;
    int64_t first;
    int64_t end;
    UnicodeString label;
};

// The header cells of a scale (1, 2 or 3) over the days first .. last at day width w, in the
// order they are painted. Day names are listed only when w > 9.
std::vector<TAxisCell> axis_cells(const TDayAxis& axis, int scale, int64_t first, int64_t last, int w);

}  // namespace VO
