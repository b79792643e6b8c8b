// Progress records: daily and custom statistics, albums.

#include <gtest/gtest.h>

#include "records/clubs/ClubRecords.h"
#include "records/events/CommunityEventRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/events/MazeRecords.h"
#include "records/events/TreeClimbRecords.h"
#include "records/progress/AlbumRecords.h"
#include "records/progress/StatisticsRecords.h"

namespace {

using namespace Duvevoze::Common;
using RecordModel::Make;
using RecordModel::MakeList;
using RecordModel::MakeMap;

// DayOf moves a UTC instant back by a fixed eight hours and cuts it to midnight, so the day
// changes at 08:00 UTC all year round.
TEST(DailyStats, TheDayRunsEightHoursBehindUtcWithoutDaylightSaving) {
    // The pair around 08:00 pins the boundary: 07:59:59.999 on 15 July becomes 23:59:59.999 on the
    // 14th, while 08:00 becomes midnight of the 15th. The last row crosses a year, as 03:00 on 1
    // January is 19:00 on 31 December.
    const struct {
        DateTime utc;
        DateTime day;
    } cases[] = {
        {DateTime(2026, 7, 15, 5, 0, 0, 0, DateTimeKind::Utc), DateTime(2026, 7, 14)},   // the previous day
        {DateTime(2026, 7, 15, 9, 0, 0, 0, DateTimeKind::Utc), DateTime(2026, 7, 15)},   // the same day
        {DateTime(2026, 7, 15, 7, 59, 59, 999, DateTimeKind::Utc), DateTime(2026, 7, 14)},
        {DateTime(2026, 7, 15, 8, 0, 0, 0, DateTimeKind::Utc), DateTime(2026, 7, 15)},
        // Winter and summer alike: no daylight saving.
        {DateTime(2026, 1, 15, 8, 0, 0, 0, DateTimeKind::Utc), DateTime(2026, 1, 15)},
        {DateTime(2026, 1, 1, 3, 0, 0, 0, DateTimeKind::Utc), DateTime(2025, 12, 31)},
    };
    // The expected days are built without naming a kind, so the Utc kind is checked separately
    // from the date.
    for (const auto& c : cases) {
        const DateTime day = UserDailyStats::DayOf(c.utc);
        EXPECT_EQ(day, c.day) << c.utc.ToIsoString() << " gave " << day.ToIsoString();
        EXPECT_EQ(day.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(day.TimeOfDay(), TimeSpan::Zero());
    }
    // ConvertToPst keeps the time of day that DayOf drops: 05:30 becomes 21:30 on the day before.
    // The kind still says Utc although the reading is shifted, so the result must not be used as a
    // true UTC instant.
    const DateTime utc(2026, 7, 15, 5, 30, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(UserDailyStats::ConvertToPst(utc), DateTime(2026, 7, 14, 21, 30, 0));
    EXPECT_EQ(UserDailyStats::ConvertToPst(utc).Kind(), DateTimeKind::Utc);
    // A new record carries today's day in that offset.
    const UserDailyStats stats;
    // The default depends on the clock at construction, so the test checks bounds rather than one
    // value.
    EXPECT_EQ(stats.Date.TimeOfDay(), TimeSpan::Zero());
    EXPECT_LE(stats.Date, DateTime::UtcNow());
}

TEST(Statistics, ReadsFromStatsStringsWithZeroForMissing) {
    StatsResponse stats;
    // StatsStrings has not been assigned yet, and the getters must still return their empty
    // values.
    EXPECT_EQ(stats.GetIntStat("Wins"), 0);
    EXPECT_EQ(stats.GetFloatStat("Average"), 0.0f);
    EXPECT_EQ(stats.GetStringStat("Name"), "");
    // Numbers are held as text and parsed on reading. "187.5" read as an integer gives 0, not 187,
    // because the whole text must be an integer. A result of 0 can therefore mean a missing, an
    // unreadable or a real zero statistic.
    stats.StatsStrings = MakeMap<std::string, std::string>({{"Wins", "12"}, {"Average", "187.5"}, {"Bad", "x1"}});
    EXPECT_EQ(stats.GetIntStat("Wins"), 12);
    EXPECT_FLOAT_EQ(stats.GetFloatStat("Average"), 187.5f);
    EXPECT_EQ(stats.GetIntStat("Bad"), 0);
    EXPECT_EQ(stats.GetIntStat("Average"), 0);
    EXPECT_EQ(stats.GetIntStat("Missing"), 0);
    EXPECT_EQ(stats.GetStringStat("Wins"), "12");
}

TEST(Statistics, ANewPlayerStateHasThreeDistinctEmptyLists) {
    const PlayerStateBase state;
    ASSERT_TRUE(state.Awards() && state.Scores() && state.CustomStatistics());
    EXPECT_TRUE(state.Awards()->empty() && state.Scores()->empty() && state.CustomStatistics()->empty());
    // The casts compare the lists by address, whatever their element types are.
    EXPECT_NE(static_cast<const void*>(state.Awards().get()), static_cast<const void*>(state.Scores().get()));
    EXPECT_NE(static_cast<const void*>(state.Scores().get()), static_cast<const void*>(state.CustomStatistics().get()));
    // Two states must not share a list either, or a score added to one would show up in the other.
    EXPECT_NE(PlayerStateBase().Scores(), state.Scores());
}

TEST(Albums, ACardSetIdentifierReadsAsItsSetId) {
    Duvevoze::Zidavo::Common::CardSetIdentifierDto id;
    EXPECT_FALSE(id.ToString().has_value());
    // An album without a set gives no text, and clearing the album later leaves the text
    // unchanged, so AlbumId plays no part in it.
    id.AlbumId = "album-1";
    EXPECT_FALSE(id.ToString().has_value());
    id.SetId = "set-9";
    EXPECT_EQ(id.ToString(), "set-9");
    id.AlbumId.reset();
    EXPECT_EQ(id.ToString(), "set-9");
}

}  // namespace
