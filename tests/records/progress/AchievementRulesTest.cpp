// Achievement record rules.

#include <gtest/gtest.h>

#include <unordered_set>

#include "records/economy/StoreRecords.h"
#include "records/economy/SubscriptionRecords.h"
#include "records/events/ContentRecords.h"
#include "records/events/EventRecords.h"
#include "records/progress/AchievementRecords.h"
#include "records/social/FriendRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/social/SuggestedUserRecords.h"
#include "records/social/SuggestedUsersCacheClock.h"

namespace {

using namespace Duvevoze::Common;
using RecordModel::Make;

// Checks a value derived from a field, an optional that must tell unset from zero, and an
// enumeration whose numbers are not contiguous.
TEST(Achievements, ComputedStarsOptionalQuantitiesAndStatusGaps) {
    UserAchievementsV4Dto standing;
    standing.Stars = 12;
    EXPECT_EQ(standing.TotalStarsEarned(), 12);

    // A new reward has no quantity, and a written 0 must read back as a present 0. The comparison
    // with 0 would also fail on an empty optional, so it proves presence as well as value.
    AchievementReward reward;
    EXPECT_FALSE(reward.Quantity().has_value());
    reward.SetQuantity(0);
    EXPECT_EQ(reward.Quantity(), 0);

    // Parsing accepts the number as text, so "15" gives a declared member. The number 3 has none,
    // and a plain cast to it still compiles, which is why EnumIsDeclared is needed to tell the two
    // apart.
    EXPECT_EQ(RecordModel::EnumParse<AchievementStatus>("15"), AchievementStatus::ClientMarkedReadyForCompletion);
    EXPECT_FALSE(RecordModel::EnumIsDeclared(static_cast<AchievementStatus>(3)));

    // The overridable accessors of Achievement hold what is written.
    Achievement achievement;
    achievement.SetTitle("First win");
    achievement.SetMetricQuantity(3);
    EXPECT_EQ(achievement.Title(), "First win");
    EXPECT_EQ(achievement.MetricQuantity(), 3);
}

}  // namespace
