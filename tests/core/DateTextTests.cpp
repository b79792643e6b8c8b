/*
 * Pins down the exact texts and numbers that the date helpers produce. The fixture replaces the
 * server clock with a fixed noon, so relative texts depend only on the offset a test adds or
 * subtracts. Single tests also replace the localizer or the language code, and every replacement
 * goes through the static TimeTextSources, which is reset after each test. The epoch tests at the
 * end use no fixture, because their results depend on their arguments alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/time/DateTimeExtensions.h"

using Duvevoze::Common::DateTime;
using Duvevoze::Common::DateTimeKind;
using Duvevoze::Common::TimeSpan;
using Zidavo::Client::DateTimeExtensions;
using Zidavo::Client::TimeTextSources;

namespace {

// A fixed server clock; the English defaults.
class TimeTexts : public ::testing::Test {
protected:
    // The clock reads Now through the fixture's pointer at each call, so it must not stay
    // installed once the fixture is destroyed. TearDown takes care of that.
    void SetUp() override {
        TimeTextSources::SetServerClock([this] { return Now; });
    }
    void TearDown() override { TimeTextSources::Reset(); }

    DateTime Now{2026, 5, 17, 12, 0, 0, 0, DateTimeKind::Utc};
};

// One offset serves both directions; a negative one puts the "since" date in the future and the
// "until" date in the past.
struct SpanCase {
    TimeSpan Offset;  // how long ago (since) / how long ahead (until)
    const char* Since;
    const char* Until;
};

// The unit changes at 60 seconds, 2 hours and 48 hours, and the number is cut off, not rounded. So
// 119 minutes 59 seconds still reads 119 minutes, one second more reads 2 hours, and 9 days 23
// hours stays 9 days. A negative span gets a fixed text without a number.
TEST_F(TimeTexts, SinceAndUntilThresholds) {
    using S = TimeSpan;
    const SpanCase cases[] = {
        {S::FromSeconds(-5), "just now", "Soon"},
        {S::Zero(), "0 seconds ago", "0 seconds"},
        {S::FromMilliseconds(59999), "59 seconds ago", "59 seconds"},
        {S::FromSeconds(60), "1 minutes ago", "1 minutes"},
        {S::FromMinutes(90), "90 minutes ago", "90 minutes"},
        {S::FromMinutes(119) + S::FromSeconds(59), "119 minutes ago", "119 minutes"},
        {S::FromHours(2), "2 hours ago", "2 hours"},
        {S::FromHours(30), "30 hours ago", "30 hours"},
        {S::FromHours(47) + S::FromMinutes(59), "47 hours ago", "47 hours"},
        {S::FromHours(48), "2 days ago", "2 days"},
        {S::FromDays(9) + S::FromHours(23), "9 days ago", "9 days"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Since);
        EXPECT_EQ(DateTimeExtensions::LocalizedTimeSince(Now - c.Offset), c.Since);
        EXPECT_EQ(DateTimeExtensions::LocalizedTimeUntil(Now + c.Offset), c.Until);
    }
}

TEST_F(TimeTexts, TextsComeFromTheLocalizerWithTheirKeyAndComment) {
    std::vector<std::string> keys;
    // Gives the same text for every key, with ~ as the place where the number goes, so five
    // minutes turn it into "vor 5 Min.".
    TimeTextSources::SetLocalizer([&](std::string_view key, std::string_view, std::string_view comment) {
        keys.emplace_back(key);
        EXPECT_EQ(comment, DateTimeExtensions::TimeSpanComment);
        return std::string("vor ~ Min.");
    });
    EXPECT_EQ(DateTimeExtensions::LocalizedTimeSince(Now - TimeSpan::FromMinutes(5)), "vor 5 Min.");
    // Only the requested keys matter in these two calls. The second asks how long ago a future
    // date was, which selects JustNow instead of a days key.
    DateTimeExtensions::LocalizedTimeUntil(Now + TimeSpan::FromDays(3));
    DateTimeExtensions::LocalizedTimeSince(Now + TimeSpan::FromDays(3));
    EXPECT_EQ(keys, (std::vector<std::string>{"MinutesAgoV2", "DaysV2", "JustNow"}));
}

TEST_F(TimeTexts, ClockTimeByLanguage) {
    const DateTime evening(2026, 5, 17, 21, 5, 0, 0, DateTimeKind::Utc);
    const DateTime morning(2026, 5, 17, 9, 5, 0, 0, DateTimeKind::Utc);
    struct Case {
        const char* Language;
        DateTime Time;
        const char* Expected;
    };
    // The minute keeps two digits while the hour is not padded, hence 9:05 for the morning. A
    // language without a form of its own gives an empty string.
    const Case cases[] = {
        {"fr", evening, "21h05"}, {"de", evening, "21:05 Uhr"}, {"it", morning, "9:05"}, {"es", evening, "21:05"},
        {"en", evening, "9:05 PM"}, {"en", morning, "9:05 AM"}, {"pt", evening, ""},
    };
    for (const auto& c : cases) {
        TimeTextSources::SetLanguageCode([&] { return std::string(c.Language); });
        EXPECT_EQ(DateTimeExtensions::LocalizedTime(c.Time, "h:mm tt"), c.Expected) << c.Language;
    }
    EXPECT_EQ(DateTimeExtensions::LocalizedTime(evening, "HH:mm"), "") << "only the one base format is known";
}

// German is set, yet the month still comes first and the clock has twelve hours. Hour 0 is written
// as 12 AM and 18 as 6 PM; minutes and seconds are padded, months, days and hours are not.
TEST_F(TimeTexts, ShortFormsOfTheCultureWhateverTheLanguage) {
    TimeTextSources::SetLanguageCode([] { return std::string("de"); });
    // Half past midnight and, below, 23:00 lie close to a day change, so a shift into a local time
    // zone could show up as another date.
    EXPECT_EQ(DateTimeExtensions::ShortDate(DateTime(2027, 1, 5, 0, 30, 0, 0, DateTimeKind::Utc)), "1/5/2027");
    EXPECT_EQ(DateTimeExtensions::ShortDate(DateTime(2026, 12, 30, 23, 0, 0, 0, DateTimeKind::Utc)), "12/30/2026");
    EXPECT_EQ(DateTimeExtensions::ShortTime(DateTime(2026, 5, 17, 0, 7, 0, 0, DateTimeKind::Utc)), "12:07 AM");
    EXPECT_EQ(DateTimeExtensions::ShortTime(DateTime(2026, 5, 17, 18, 30, 0, 0, DateTimeKind::Utc)), "6:30 PM");
    EXPECT_EQ(DateTimeExtensions::GeneralDate(DateTime(2026, 3, 5, 14, 7, 9, 0, DateTimeKind::Utc)), "3/5/2026 2:07:09 PM");
    EXPECT_EQ(DateTimeExtensions::GeneralDate(DateTime(2026, 11, 20, 0, 0, 5, 0, DateTimeKind::Utc)), "11/20/2026 12:00:05 AM");
}

// The using inside the test hides the file-wide DateTimeExtensions, which is a different class
// with the same name.
TEST(EpochMilliseconds, FromUtcDates) {
    using Duvevoze::Common::DateTimeExtensions;
    EXPECT_EQ(DateTimeExtensions::EpochMs(DateTime(1970, 1, 1, 0, 0, 0, 500, DateTimeKind::Utc)), 500);
    // A day before the epoch gives 0, not -86400000.
    EXPECT_EQ(DateTimeExtensions::EpochMs(DateTime(1969, 12, 31, 0, 0, 0, 0, DateTimeKind::Utc)), 0);
    EXPECT_EQ(DateTimeExtensions::EpochMs(DateTimeExtensions::UnixEpoch()), 0);
    // This is 1,000,000,000 seconds after the epoch; in milliseconds it no longer fits 32 bits.
    EXPECT_EQ(DateTimeExtensions::EpochMs(DateTime(2001, 9, 9, 1, 46, 40, 0, DateTimeKind::Utc)), 1'000'000'000'000);

    // The game's form keeps the date's kind and goes below the epoch.
    EXPECT_EQ(Zidavo::Client::DateTimeExtensions::GetCurrentMilliseconds(DateTime(1969, 12, 31, 23, 59, 59, 0)), -1000);
    EXPECT_EQ(Zidavo::Client::DateTimeExtensions::GetCurrentMilliseconds(DateTime(1970, 1, 1, 0, 0, 1, 250)), 1250);
}

}  // namespace
