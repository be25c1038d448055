// The day axis: its calendar on a numbered and a dated axis (negative days included), the labels
// by day width and style with the library's default texts, and the header cells of each scale.
#include "components/cmpt/plan/plan_day_axis.h"
#include "components/cmpt/plan/plan_dates.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace VO;

// 46083 is the serial of 2 March 2026 on the plan_dates scale, as the plan_dates test checks.
constexpr double kMonday2March2026 = 46083;

// dayOfWeek counts 0 for the first day of the week to 6 for the last (Monday to Sunday on a dated
// axis); working is the default rule, with no handler.
struct rule_case {
    double base;
    int64_t day;
    int dayOfWeek;
    bool lastOfWeek, lastOfMonth, lastOfQuarter, working;
};

// On the numbered axis, day -1 is last of its week, month and quarter because it is one short of
// 0, a multiple of 7, 28 and 84; day -29 ends the 28-day month from -56 but lies at 55 of its
// 84-day quarter. On the dated axis, day -2 is Saturday 28 February, the last day of a non-leap
// February. Day 29 is 31 March and day -61 is 31 December 2025, and both end a quarter.
TEST(PlanDayAxis, CalendarRulesOnBothAxesAndBothSidesOfDayZero) {
    const rule_case cases[] = {
        // Numbered: weeks of 7, months of 28 and quarters of 84 days from day 0, a Monday.
        {0, 0, 0, false, false, false, true},
        {0, 6, 6, true, false, false, false},
        {0, 27, 6, true, true, false, false},
        {0, 83, 6, true, true, true, false},
        {0, -1, 6, true, true, true, false},
        {0, -2, 5, false, false, false, false},
        {0, -6, 1, false, false, false, true},
        {0, -7, 0, false, false, false, true},
        {0, -29, 6, true, true, false, false},
        // Dated from Monday 2 March 2026.
        {kMonday2March2026, 0, 0, false, false, false, true},
        {kMonday2March2026, -1, 6, true, false, false, false},
        {kMonday2March2026, -2, 5, false, true, false, false},
        {kMonday2March2026, 29, 1, false, true, true, true},
        {kMonday2March2026, -61, 2, false, true, true, true},
        {kMonday2March2026 + 0.75, 29, 1, false, true, true, true},
        // Dated from Wednesday 4 March 2026: the weekend is the calendar's, days 3 and 4.
        {kMonday2March2026 + 2, 0, 2, false, false, false, true},
        {kMonday2March2026 + 2, 3, 5, false, false, false, false},
        {kMonday2March2026 + 2, 4, 6, true, false, false, false},
        {kMonday2March2026 + 2, 5, 0, false, false, false, true},
        {kMonday2March2026 + 2, -2, 0, false, false, false, true},
    };
    for (const rule_case& c : cases) {
        SCOPED_TRACE("base " + std::to_string(c.base) + ", day " + std::to_string(c.day));
        // Only the base decides these rules; with a time part (+0.75) day 29 keeps the same
        // answers.
        const TDayAxis axis{c.base, true};
        EXPECT_EQ(axis.dayOfWeek(c.day), c.dayOfWeek);
        EXPECT_EQ(axis.isLastDayOfWeek(c.day), c.lastOfWeek);
        EXPECT_EQ(axis.isLastDayOfMonth(c.day), c.lastOfMonth);
        EXPECT_EQ(axis.isLastDayOfQuarter(c.day), c.lastOfQuarter);
        EXPECT_EQ(axis.isDefaultWorkingDay(c.day), c.working);
    }
}

struct label_case {
    const char* what;
    UnicodeString text;
    UnicodeString expected;
};

// Reports each mismatch under the case's name.
void check(const std::vector<label_case>& cases) {
    for (const label_case& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;
}

// The second argument is the day width in pixels, and each label gets shorter below its own
// thresholds: the day row goes from two letters at 14 to one at 13; the week row goes from a full
// word at 14 to an abbreviation at 10-13 to a bare number at 9. Day 5 is Saturday 7 March, in ISO
// week 10, shown only from width 15. The quarter label for day 120 (30 June) is the second
// quarter.
TEST(PlanDayAxis, DatedLabelsByWidthAndStyle) {
    // rel numbers weeks, months and days from day 0; abs labels with the calendar date.
    const TDayAxis rel{kMonday2March2026, true};
    const TDayAxis abs{kMonday2March2026, false};
    check({
        {"day row 14", rel.dayRowLabel(0, 14), u"Pn"},
        {"day row 13", rel.dayRowLabel(0, 13), u"P"},
        {"day row Sunday", rel.dayRowLabel(6, 20), u"N"},
        {"week row 9", rel.weekRowLabel(0, 9), u"1"},
        {"week row 10", rel.weekRowLabel(0, 10), u"1. tyd."},
        {"week row 13", rel.weekRowLabel(6, 13), u"1. tyd."},
        {"week row 14", rel.weekRowLabel(7, 14), u"2. tydzień"},
        {"week row before day 0", rel.weekRowLabel(-1, 10), u"0. tyd."},
        {"date 9", abs.weekRowLabel(0, 9), u"2.03.26"},
        {"date 10", abs.weekRowLabel(0, 10), u"2 Mar 26"},
        {"date 14", abs.weekRowLabel(0, 14), u"2 March 2026"},
        {"week cell 14", rel.weekCellLabel(5, 14), u""},
        {"week cell 15", rel.weekCellLabel(5, 15), u"10"},
        {"month 11", abs.monthCellLabel(29, 11), u"3.26"},
        {"month 12", abs.monthCellLabel(29, 12), u"Mar 2026"},
        {"month 18", abs.monthCellLabel(29, 18), u"Mar 2026"},
        {"month 19", abs.monthCellLabel(29, 19), u"Marzec 2026"},
        {"month relative 11", rel.monthCellLabel(29, 11), u"1"},
        {"month relative 12", rel.monthCellLabel(59, 12), u"2. m-c"},
        {"month relative 19", rel.monthCellLabel(59, 19), u"2. miesiąc"},
        {"quarter 13", abs.quarterCellLabel(29, 13), u"I.26"},
        {"quarter 14", abs.quarterCellLabel(29, 14), u"I.2026"},
        {"quarter 19", abs.quarterCellLabel(120, 19), u"II kw. 2026"},
        {"quarter relative 19", rel.quarterCellLabel(120, 19), u"2. kwartał"},
        {"hover relative", rel.hoverText(9, 19), u"10. dzień"},
        {"hover dated", abs.hoverText(9, 19), u"11 March 2026"},
    });
}

// A numbered axis names day 0 a Monday, as its weeks start there, and counts its months of 28 and
// quarters of 84 days without repeating a number, before day 0 as well.
TEST(PlanDayAxis, NumberedLabelsFollowTheAxisOwnPeriods) {
    // A numbered axis counts weeks as floor(day / 7) + 1, so day -1 falls in week 0, day -8 in
    // week -1 and day 370 in week 53. dayName gives two letters at style 3, one at style 1 and
    // nothing at style 2.
    const TDayAxis axis{0, true};
    check({
        {"day 0", axis.dayName(0, 3), u"Pn"},
        {"day -1", axis.dayName(-1, 3), u"N"},
        {"day 5", axis.dayName(5, 1), u"S"},
        {"style 2", axis.dayName(0, 2), u""},
        {"week of day -1", axis.weekLabel(-1, 0, true), u"0"},
        {"week of day -8", axis.weekLabel(-8, 0, true), u"-1"},
        {"week number of day 370", axis.weekNumber(370), u"53"},
        {"day number", axis.dayNumberLabel(-1), u"0. dzień"},
    });
    // Day 28k - 1 is the last day of month k: k = 0 gives day -1, labelled 0; k = -3 gives day
    // -85, where floor(-85 / 28) + 1 = -3. Quarters and weeks follow the same rule with 84 and 7.
    for (int k = -3; k <= 30; ++k) {
        const std::string n = std::to_string(k);
        EXPECT_EQ(axis.monthLabel(28 * k - 1, 0, true), UnicodeString(n.begin(), n.end())) << "month ending " << 28 * k - 1;
        EXPECT_EQ(axis.quarterLabel(84 * k - 1, 0, true), UnicodeString(n.begin(), n.end())) << "quarter " << k;
        EXPECT_EQ(axis.weekLabel(7 * k - 1, 0, true), UnicodeString(n.begin(), n.end())) << "week " << k;
    }
}

// Widens each ASCII digit and the sign of n into a UnicodeString.
UnicodeString number(int64_t n) {
    const std::string s = std::to_string(n);
    return UnicodeString(s.begin(), s.end());
}

// Relative months and quarters of a dated axis count calendar months from day 0's month, one
// number a cell, and go on through 0 and below before it.
TEST(PlanDayAxis, DatedRelativeMonthsAndQuartersCountCalendarMonths) {
    // Month 1 of this axis is March 2026, the month that holds day 0.
    const TDayAxis march{kMonday2March2026, true};
    // Day 0 is the last day of January 2028, yet January is still month 1 and February month 2.
    const TDayAxis january{kMonday2March2026 + 700, true};  // Friday 31 January 2028
    struct month_case {
        const TDayAxis* axis;
        int year, month;  // the month cell, labelled at its last day
        int64_t expected;
    };
    std::vector<month_case> cases;
    // For k from 0 to 11 the months run from March 2026 to February 2027; (2 + k) / 12 moves the
    // year on once the month wraps past December.
    for (int k = 0; k < 12; ++k) cases.push_back({&march, 2026 + (2 + k) / 12, (2 + k) % 12 + 1, k + 1});
    // Months before day 0's month go on through 0 and below: February is 0, January -1 and
    // December 2025 -2.
    cases.push_back({&march, 2026, 2, 0});
    cases.push_back({&march, 2026, 1, -1});
    cases.push_back({&march, 2025, 12, -2});
    for (int k = 0; k < 13; ++k) cases.push_back({&january, 2028 + k / 12, k % 12 + 1, k + 1});
    for (const month_case& c : cases) {
        // The last day is the 1st of the following month less one, counted from day 0's serial;
        // month / 12 carries December into January of the next year. For 2025-12 this is
        // serial_from_civil(2026, 1, 1) - 1 - 46083 = -62.
        const int64_t last = serial_from_civil(c.year + c.month / 12, c.month % 12 + 1, 1) - 1 - c.axis->serialDay(0);
        ASSERT_TRUE(c.axis->isLastDayOfMonth(last));
        EXPECT_EQ(c.axis->monthLabel(last, 0, true), number(c.expected)) << c.year << "-" << c.month;
    }
    // Quarters count from the one that ends with March 2026, so the quarter ending in December
    // 2025 is 0.
    const int quarters[][3] = {{2026, 3, 1}, {2026, 6, 2}, {2026, 9, 3}, {2026, 12, 4}, {2027, 3, 5}, {2025, 12, 0}};
    for (const auto& [year, month, expected] : quarters) {
        const int64_t last = serial_from_civil(year + month / 12, month % 12 + 1, 1) - 1 - march.serialDay(0);
        ASSERT_TRUE(march.isLastDayOfQuarter(last));
        EXPECT_EQ(march.quarterLabel(last, 0, true), number(expected)) << year << "-" << month;
    }
}

// Writes each cell as kind, first..end and label, one line per cell; kinds is indexed by c.kind,
// and end is one past the cell's last day (day -3..-2 is one day).
std::string cells_text(const std::vector<TAxisCell>& cells) {
    static const char* const kinds[] = {"weekrow", "day", "week", "month", "quarter", "line"};
    std::string out;
    for (const TAxisCell& c : cells)
        out += std::string(kinds[c.kind]) + " " + std::to_string(c.first) + ".." + std::to_string(c.end) + " " +
               Utf16ToUtf8(c.label) + "\n";
    return out;
}

TEST(PlanDayAxis, HeaderCellsOfEachScale) {
    const TDayAxis numbered{0, true};
    // This covers days -3 to 1 at scale 1 and width 12, so the day names have one letter. Week row
    // cells cover whole weeks, including week 0, -7..0, before day 0.
    EXPECT_EQ(cells_text(axis_cells(numbered, 1, -3, 1, 12)),
              "day -3..-2 P\nday -2..-1 S\nday -1..0 N\nday 0..1 P\nday 1..2 W\n"
              "weekrow -7..0 0. tyd.\nweekrow 0..7 1. tyd.\n");
    // At width 9 the day row drops out and the week row shows bare numbers.
    EXPECT_EQ(cells_text(axis_cells(numbered, 1, -3, 1, 9)), "weekrow -7..0 0\nweekrow 0..7 1\n");
    // The period scales look 28 (84) days past the view for the end of the last cell.
    EXPECT_EQ(cells_text(axis_cells(numbered, 2, -3, 2, 16)),
              "week -3..0 0\nmonth -3..0 0. m-c\nweek 0..7 1\nweek 7..14 2\nweek 14..21 3\nweek 21..28 4\n"
              "month 0..28 1. m-c\n");
    const TDayAxis dated{kMonday2March2026, false};
    // At scale 3 the first quarter cell is cut at the view's start (0..30, since 31 March is day
    // 29). Line cells mark the month starts at 1 May (day 60) and 1 June (day 91), and the second
    // quarter runs to 30 June, day 120.
    EXPECT_EQ(cells_text(axis_cells(dated, 3, 0, 40, 19)),
              "quarter 0..30 I kw. 2026\nline 60..60 \nline 91..91 \nquarter 30..121 II kw. 2026\n");
}

}  // namespace
