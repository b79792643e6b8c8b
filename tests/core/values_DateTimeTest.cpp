/*
 * Checks the date and time-span values against fixed examples: calendar fields to ticks and back,
 * range limits, arithmetic and text. A tick is 100 nanoseconds, so a millisecond is 10,000 ticks
 * and a second is 10,000,000. Each test builds its own values and shares no state, so they can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/values/DateTime.h"

namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Common::DateTimeKind;
using Duvevoze::Common::DayOfWeek;
using Duvevoze::Common::TimeSpan;

TEST(DateTime, CalendarFieldsRoundTripThroughTicks) {
    // The rows include both ends of the calendar and a leap day. The last one lies 9,999 ticks
    // below the maximum, because 999 ms leaves out the rest of the final millisecond.
    struct Case {
        int y, mo, d, h, mi, s, ms;
        int64_t ticks;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 0, DateTime::UnixEpochTicks},
        {2000, 2, 29, 23, 59, 59, 999, 630'874'655'999'990'000},
        {9999, 12, 31, 23, 59, 59, 999, DateTime::MaxTicks - 9'999},
    };
    for (const auto& c : cases) {
        const DateTime d(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(d.Ticks(), c.ticks) << c.y;
        EXPECT_EQ(d.Year(), c.y);
        EXPECT_EQ(d.Month(), c.mo);
        EXPECT_EQ(d.Day(), c.d);
        EXPECT_EQ(d.Hour(), c.h);
        EXPECT_EQ(d.Minute(), c.mi);
        EXPECT_EQ(d.Second(), c.s);
        EXPECT_EQ(d.Millisecond(), c.ms);
    }
}

TEST(DateTime, DefaultIsTheMinimumAndKindNeverBreaksEquality) {
    EXPECT_EQ(DateTime(), DateTime::MinValue());
    EXPECT_EQ(DateTime().Kind(), DateTimeKind::Unspecified);
    const DateTime utc(2024, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc);
    const DateTime local = utc.WithKind(DateTimeKind::Local);
    EXPECT_EQ(utc, local);  // compared by instant ticks alone
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));
}

TEST(DateTime, RejectsValuesOutsideTheCalendar) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    // The explicit 64-bit type selects the constructor that takes ticks.
    EXPECT_THROW(DateTime(int64_t{-1}), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddTicks(-1), std::out_of_range);
}

TEST(DateTime, ArithmeticAndCalendarHelpers) {
    const DateTime d(2024, 1, 31, 10, 0, 0);
    EXPECT_EQ(d.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));  // clamped to the month's length
    // The year is added first, giving 31 January 2025; the month then clamps to 28, as 2025 is no
    // leap year.
    EXPECT_EQ(d.AddYears(1).AddMonths(1), DateTime(2025, 2, 28, 10, 0, 0));
    // One and a half days are 36 hours, from 10:00 on 31 January to 22:00 on 1 February.
    EXPECT_EQ(d.AddDays(1.5), DateTime(2024, 2, 1, 22, 0, 0));
    EXPECT_EQ(d - DateTime(2024, 1, 31), TimeSpan::FromHours(10));
    EXPECT_EQ(d.Date(), DateTime(2024, 1, 31));
    EXPECT_EQ(d.TimeOfDay(), TimeSpan::FromHours(10));
    EXPECT_EQ(DateTime(1970, 1, 1).DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'500).ToUnixMilliseconds(), 1'500);
    // One tick is 0.0001 ms, so rounding toward zero would give 0 here.
    EXPECT_EQ(DateTime(DateTime::UnixEpochTicks - 1).ToUnixMilliseconds(), -1);  // floors before the epoch
}

TEST(DateTime, IsoTextRoundTrips) {
    // The added ticks are 0.1234567 s, which fills all seven decimals of the text.
    const DateTime d(DateTime(2024, 3, 4, 5, 6, 7).Ticks() + 1234567, DateTimeKind::Utc);
    EXPECT_EQ(d.ToIsoString(), "2024-03-04T05:06:07.1234567Z");
    const auto back = DateTime::ParseIso(d.ToIsoString());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, d);
    EXPECT_EQ(back->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::ParseIso("2024-03-04"), DateTime(2024, 3, 4));
    // Well formed, but no such day exists: the parser returns no value where the constructor would
    // throw.
    EXPECT_FALSE(DateTime::ParseIso("2024-02-30T00:00:00"));
    EXPECT_FALSE(DateTime::ParseIso("yesterday"));
}

TEST(TimeSpan, ComponentsAndText) {
    const TimeSpan span = TimeSpan::FromMinutes(90) + TimeSpan::FromMilliseconds(5);
    // Hours is the whole-hour component, 1, while TotalHours below gives the full length, 1.5.
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 30);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_EQ(TimeSpan::FromMinutes(90).ToString(), "01:30:00");
    EXPECT_EQ((-TimeSpan::FromDays(2) - TimeSpan::FromTicks(1)).ToString(), "-2.00:00:00.0000001");
    // The lowest 64-bit count has no positive counterpart, so formatting cannot simply negate it.
    EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
}

}  // namespace
