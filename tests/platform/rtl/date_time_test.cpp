/*
 * Checks date arithmetic in which a date is a day count from 1899-12-30, with the time of day as
 * its fraction. The checks cover fixed dates, a round trip over many days, refusals of impossible
 * dates and times, and date text written and read through the global ShortDateFormat and
 * DateSeparator.
 */
#include <gtest/gtest.h>

#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format_settings.h"

namespace {

// 1900-03-01 is day 61 because 1900-01-01 is day 2 and 31 plus 28 days follow, so 1900 counts as a
// common year. Days before the epoch are negative. DayOfWeek runs from 1 to 7 and wraps from 7 at
// day 0 to 1 at day 1.
TEST(DateTime, DaysCountFromTheEndOf1899) {
    struct Case {
        int y, m, d;
        double days;
        int weekday;
    } cases[] = {
        {1899, 12, 30, 0, 7}, {1899, 12, 31, 1, 1}, {1900, 1, 1, 2, 2}, {1900, 3, 1, 61, 5},
        {2000, 1, 1, 36526, 7}, {2000, 2, 29, 36585, 3}, {2024, 12, 31, 45657, 3}, {1800, 1, 1, -36522, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(DayOfWeek(c.days), c.weekday) << c.days;
        int y = 0, m = 0, d = 0;
        DecodeDate(c.days + 0.75, y, m, d);  // the time of day does not change the date
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
    }
    // Every 37th day from -1000 to 80000 must decode and then encode back to the same count.
    for (double dt = -1000; dt < 80000; dt += 37) {
        int y = 0, m = 0, d = 0;
        DecodeDate(dt, y, m, d);
        ASSERT_EQ(EncodeDate(y, m, d), dt);
    }
}

TEST(DateTime, InvalidDatesAndTimesAreRefused) {
    for (auto [y, m, d] : {std::tuple{2023, 2, 29}, {2000, 13, 1}, {2000, 0, 1}, {2000, 4, 31}, {0, 1, 1}, {1900, 2, 29}}) {
        EXPECT_THROW(EncodeDate(y, m, d), EConvertError) << y << "-" << m << "-" << d;
    }
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    int h = 0, mi = 0, s = 0, ms = 0;
    DecodeTime(EncodeTime(13, 45, 30, 250), h, mi, s, ms);
    // Packing the parts into one number compares them all at once: 13, 45, 30 and 250 give
    // 134530250.
    EXPECT_EQ(h * 10000000 + mi * 100000 + s * 1000 + ms, 134530250);
}

TEST(DateTime, ShortDateFormatDrivesTextConversion) {
    const TFormatSettings saved = FormatSettings();
    const TDateTime dt = EncodeDate(2024, 3, 7);
    EXPECT_EQ(DateToStr(dt), u"2024-03-07");
    // The slash in the format stands for DateSeparator, so 2024-03-07 is written as 7.3.24.
    FormatSettings().ShortDateFormat = u"d/m/yy";
    FormatSettings().DateSeparator = u'.';
    EXPECT_EQ(DateToStr(dt), u"7.3.24");
    EXPECT_EQ(StrToDate(u"7.3.24"), dt);
    FormatSettings().ShortDateFormat = u"dd.mm.yyyy";
    EXPECT_EQ(StrToDate(u"07.03.2024"), dt);
    EXPECT_THROW(StrToDate(u"31.02.2024"), EConvertError);
    EXPECT_THROW(StrToDate(u"07.03"), EConvertError);
    EXPECT_THROW(StrToDate(u"x07.03.2024"), EConvertError);
    // Restores the global settings. This runs even after a failed expectation, because EXPECT
    // checks do not return early.
    FormatSettings() = saved;
}

} // namespace
