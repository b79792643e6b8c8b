// Social record rules: suggested users and their cache, block lists, presence.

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
using Duvevoze::Zidavo::Common::SuggestedUser;
using RecordModel::Make;

// Builds a suggestion with just the two fields the comparer test varies; the others keep their
// defaults.
Ptr<SuggestedUser> Suggestion(int32_t id, const char* name) {
    auto u = Make<SuggestedUser>();
    u->Id = id;
    u->Name = name;
    return u;
}

// Equality goes by Id alone: a and b share 7 under different names and are equal, a and c share a
// name and are not. Two absent sides are unequal too, unlike two null pointers compared directly.
TEST(SuggestedUserComparer, SamePlayerByIdAndNeverWithAnAbsentSide) {
    const auto a = Suggestion(7, "Ann");
    const auto b = Suggestion(7, "Someone else");
    const auto c = Suggestion(8, "Ann");
    EXPECT_TRUE(SuggestedUser::Equals(a, b));
    // Equal suggestions must hash alike, or an unordered_set could look in different buckets and
    // keep both.
    EXPECT_EQ(SuggestedUser::GetHashCode(a), SuggestedUser::GetHashCode(b));
    EXPECT_FALSE(SuggestedUser::Equals(a, c));
    EXPECT_FALSE(SuggestedUser::Equals(a, nullptr));
    EXPECT_FALSE(SuggestedUser::Equals(nullptr, a));
    EXPECT_FALSE(SuggestedUser::Equals(nullptr, nullptr));
    // As objects, suggestions keep their identity.
    EXPECT_NE(a, b);
    // The comparer de-duplicates a set of suggestions by player.
    std::unordered_set<Ptr<SuggestedUser>, SuggestedUser::IdHash, SuggestedUser::IdEqual> players{a, b, c};
    // a and b fall together under Id 7 and c stays under 8, so 3 suggestions leave 2.
    EXPECT_EQ(players.size(), 2u);
}

TEST(SuggestedUsersCacheTest, ANewCacheIsEmptyAndStampedWithTheServerClock) {
    using Zidavo::Client::LocalDtos::SuggestedUsersCache;
    using Zidavo::Client::LocalDtos::SuggestedUsersCacheClock;
    const DateTime serverNow(2026, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    SuggestedUsersCacheClock::SetSource([&] { return serverNow; });
    const SuggestedUsersCache cache;
    // The source outlives this test and its lambda refers to a local, so it must be removed here.
    // The cache took its stamp while being constructed, so the checks below no longer need the
    // clock.
    SuggestedUsersCacheClock::SetSource(nullptr);
    EXPECT_EQ(cache.LastRefreshed, serverNow);
    ASSERT_TRUE(cache.SuggestedUsers);
    EXPECT_TRUE(cache.SuggestedUsers->empty());
    EXPECT_EQ(cache.MatchOfTheDay, nullptr);
}

// Each request sets one of the two optional fields and checks that the other stays absent.
TEST(BlockListRequests, NameTheUserOneWayOnly) {
    BlockListRequest byName;
    byName.BuddyName = "ann";
    EXPECT_FALSE(byName.BuddyId.has_value());
    BlockListRequest byId;
    byId.BuddyId = 0;  // an id of 0 is still an id
    EXPECT_TRUE(byId.BuddyId.has_value());
    EXPECT_FALSE(byId.BuddyName.has_value());
}

TEST(PresenceMarkers, OnlyYellowAndGreenShowAMarker) {
    using namespace Presence;
    // An absent presence is valid input and yields no marker.
    EXPECT_FALSE(PresenceMarker(nullptr).has_value());
    auto presence = Make<PresenceDto>();
    // The raw 9 checks that a number other than the named statuses here also yields no marker.
    for (auto status : {PresenceStatus::Unknown, PresenceStatus::None, static_cast<PresenceStatus>(9)}) {
        presence->Status = status;
        EXPECT_FALSE(PresenceMarker(presence).has_value());
    }
    presence->Status = PresenceStatus::Yellow;
    EXPECT_EQ(PresenceMarker(presence), PresenceStatus::Yellow);
    presence->Status = PresenceStatus::Green;
    EXPECT_EQ(PresenceMarker(presence), PresenceStatus::Green);
}

}  // namespace
