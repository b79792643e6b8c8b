// The record markers of the settings records.

#include <gtest/gtest.h>

#include "records/competition/LeaderboardRecords.h"
#include "records/competition/TournamentEntryRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/settings/RecordMarkers.h"

namespace {

// The static_assert lines are settled while compiling, so a wrong marker stops the build instead
// of failing the run; only the count of envelope data types is compared at run time.
TEST(RecordMarkers, JsonNumericSkipsTheListedEnumerations) {
    using namespace Duvevoze::Common;
    static_assert(IsJsonNumeric<AchievementStatus>);
    static_assert(IsJsonNumeric<PlatformStore>);
    static_assert(!IsJsonNumeric<FidelityType>);
    static_assert(!IsJsonNumeric<HttpMethod>);
    static_assert(!IsJsonNumeric<EventCategory>);
    static_assert(!IsJsonNumeric<Enums::SubscriptionGrantFlags>);
    // Adding a type to GenericEnvelopeDataTypes or removing one changes Size, so this number has
    // to move with the list.
    EXPECT_EQ(GenericEnvelopeDataTypes::Size, 53u);
}

// The tournament and statistics enumerations are written as numbers, the two
// leaderboard load settings are not.
TEST(RecordMarkers, CompetitionAndStatisticsEnumerationsAreJsonNumeric) {
    using namespace Duvevoze::Common;
    static_assert(IsJsonNumeric<TournamentType> && IsJsonNumeric<TournamentStatus> &&
                  IsJsonNumeric<LeaderboardRankMethod>);
    static_assert(IsJsonNumeric<TournamentSubType> && IsJsonNumeric<TournamentPrizeCategory> &&
                  IsJsonNumeric<TournamentPriceCategory> && IsJsonNumeric<PromoDisplayBehavior>);
    static_assert(IsJsonNumeric<Condition> && IsJsonNumeric<AggregationMethod>);
    static_assert(!IsJsonNumeric<LeaderboardLoadBehavior> && !IsJsonNumeric<LeaderboardSparseness>);
    // Nothing is left to check at run time once the asserts above compile, so the test records an
    // explicit success.
    SUCCEED();
}

}  // namespace
