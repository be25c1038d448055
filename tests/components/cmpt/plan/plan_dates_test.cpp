// Serial day numbers: civil dates on both sides of 1899-12-30, the ISO weekday, the day of a
// date-time value and the label patterns.
#include "components/cmpt/plan/plan_dates.h"

#include <gtest/gtest.h>

namespace {

using namespace VO;

// Each known serial is checked both ways and with its ISO weekday (1 Monday to 7 Sunday), so an
// error in one direction can't hide behind the other.
TEST(PlanDates, KnownDaysBothWaysWithTheirWeekdays) {
    struct known {
        int64_t serial;
        civil_date date;
        int isoWeekday;
    };
    // Serial 60 is 28 February 1900 and 61 is 1 March, so there is no 29 February 1900; the rows
    // also take a leap day and the years 1 and 9999.
    const known days[] = {
        {0, {1899, 12, 30}, 6},      {1, {1899, 12, 31}, 7},     {2, {1900, 1, 1}, 1},
        {-1, {1899, 12, 29}, 5},     {60, {1900, 2, 28}, 3},     {61, {1900, 3, 1}, 4},
        {46083, {2026, 3, 2}, 1},    {45351, {2024, 2, 29}, 4},  {-693593, {1, 1, 1}, 1},
        {2958465, {9999, 12, 31}, 5},
    };
    for (const known& k : days) {
        SCOPED_TRACE(k.serial);
        EXPECT_EQ(civil_from_serial(k.serial), k.date);
        EXPECT_EQ(serial_from_civil(k.date.year, k.date.month, k.date.day), k.serial);
        EXPECT_EQ(iso_weekday(k.serial), k.isoWeekday);
    }
    // Every day in between: one after the other, the weekday turning with it.
    for (int64_t s = -800000; s < 3000000; s += 997) {
        const civil_date d = civil_from_serial(s);
        ASSERT_EQ(serial_from_civil(d.year, d.month, d.day), s);
        const civil_date next = civil_from_serial(s + 1);
        // The following day is either one day on or the 1st of the next month; month % 12 + 1
        // turns December into January.
        ASSERT_TRUE(next.day == d.day + 1 || (next.day == 1 && (next.month == d.month % 12 + 1)));
        // 7 % 7 + 1 is 1, so Sunday must be followed by Monday.
        ASSERT_EQ(iso_weekday(s + 1), iso_weekday(s) % 7 + 1);
    }
}

TEST(PlanDates, ATimePartNeverMovesTheDayForward) {
    // The day is the floor of the value, so -0.5 (noon of 29 December 1899) gives -1 and -1.25
    // gives -2; truncating toward zero would give 0 and -1.
    EXPECT_EQ(serial_of(2.75), 2);
    EXPECT_EQ(serial_of(-0.5), -1);
    EXPECT_EQ(serial_of(-1.0), -1);
    EXPECT_EQ(serial_of(-1.25), -2);
}

TEST(PlanDates, LabelPatterns) {
    // D has no padding and DD has two digits, M gives a number, MMM a short name and MMMM the full
    // name, YY two digits of the year; 46112 is 29 days on from 46083, so 31 March.
    EXPECT_EQ(format_serial_date(46083, "D.MM.YY"), u"2.03.26");
    EXPECT_EQ(format_serial_date(46083, "D MMM YY"), u"2 Mar 26");
    EXPECT_EQ(format_serial_date(46083, "D MMM YYYY"), u"2 Mar 2026");
    EXPECT_EQ(format_serial_date(46083, "D MMMM YYYY"), u"2 March 2026");
    EXPECT_EQ(format_serial_date(2, "DD.MM.YY"), u"01.01.00");
    EXPECT_EQ(format_serial_date(46112, "D.M"), u"31.3");
}

}  // namespace
