// Lobby event records: community events, recurring challenges, maze, tree
// climb and gifting.

#include <gtest/gtest.h>

#include "records/clubs/ClubRecords.h"
#include "records/events/CommunityEventRecords.h"
#include "records/events/MazeUtility.h"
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

// Feeds small hand-made event records to the helper methods that interpret them. Community goals
// turn counts and quantities into thresholds and tiers, recurring challenges and maze cells are
// looked up in lists and maps that may be absent, and tree climb rules compare dates and scores.
// The cases sit on the boundaries, where an exact match decides the answer.
TEST(CommunityEvents, PersonalThresholdsGrowByTheIncrease) {
    PersonalGoalModel goal;
    goal.ThresholdCount = 4;
    goal.ThresholdBaseQuantity = 10;
    goal.ThresholdIncreaseQuantity = 5;
    // Each step is 5 larger than the one before: 10, 15, 20 and 25 add up to 10, 25, 45 and 70.
    // The leading 0 is the starting point, so a count of 4 gives five entries.
    EXPECT_EQ(goal.Benchmarks(), (std::vector<int64_t>{0, 10, 25, 45, 70}));
    EXPECT_EQ(goal.PersonalGoal(), 70);
    goal.ThresholdIncreaseQuantity = 0;
    EXPECT_EQ(goal.Benchmarks(), (std::vector<int64_t>{0, 10, 20, 30, 40}));
    goal.ThresholdCount = 0;
    // Even without thresholds the starting 0 stays, so the list is not empty and the personal goal
    // reads 0.
    EXPECT_EQ(goal.Benchmarks(), (std::vector<int64_t>{0}));
    EXPECT_EQ(goal.PersonalGoal(), 0);
    // Large settings do not overflow.
    goal.ThresholdBaseQuantity = INT32_MAX;
    goal.ThresholdIncreaseQuantity = INT32_MAX;
    // Three steps hold the base three times and the increase 0 + 1 + 2 times, six times INT32_MAX
    // in all, which needs 64 bits. The LL suffix keeps the expected value from overflowing as
    // well. ThresholdCount is still 0 here and does not limit the call.
    EXPECT_EQ(goal.Threshold(3), 3LL * INT32_MAX + 3LL * INT32_MAX);
}

Ptr<CommunityTierModel> CommunityTier(int32_t quantity) {
    auto t = Make<CommunityTierModel>();
    t->EventCurrencyQuantity = quantity;
    return t;
}

TEST(CommunityEvents, LastTierPassedAndNextTier) {
    CommunityGoalModel goal;
    // No tier list has been set yet, and the answer is null.
    EXPECT_EQ(goal.NextTier(0), nullptr);
    const auto t100 = CommunityTier(100), t500 = CommunityTier(500), t1000 = CommunityTier(1000);
    goal.Tiers = MakeList<Ptr<CommunityTierModel>>({t100, t500, t1000});
    // Reaching a tier exactly counts as passing it, so at 500 the next tier is the one at 1000.
    EXPECT_EQ(goal.LastTierPassed(500), t500);
    EXPECT_EQ(goal.NextTier(500), t1000);
    EXPECT_EQ(goal.LastTierPassed(1000), t1000);
    EXPECT_EQ(goal.NextTier(1000), nullptr);
    EXPECT_EQ(goal.LastTierPassed(99), nullptr);
    EXPECT_EQ(goal.NextTier(99), t100);
}

TEST(RecurringChallenges, TheFirstChallengeIsCurrentAndEventsAreKnownByClassName) {
    using namespace RecurringChallenges;
    RecurringChallengesResponse reply;
    EXPECT_EQ(reply.CurrentChallenge(), nullptr);
    reply.Challenges = MakeList<Ptr<RecurringChallengeDto>>();
    // An empty list gives the same null as an absent one, so callers have one case to handle.
    EXPECT_EQ(reply.CurrentChallenge(), nullptr);
    const auto first = Make<RecurringChallengeDto>();
    reply.Challenges->push_back(first);
    reply.Challenges->push_back(Make<RecurringChallengeDto>());
    EXPECT_EQ(reply.CurrentChallenge(), first);
    // Checked at compile time: the build stops if either class no longer meets ServerEvent.
    static_assert(ServerEvent<RecurringChallengeRewardClaimed>);
    static_assert(ServerEvent<RecurringChallengeProgressEvent>);
    EXPECT_EQ(RecurringChallengeRewardClaimed::ServerEventName, "RecurringChallengeRewardClaimed");
}

TEST(Maze, AKeyWithoutACellIsAnExploredCell) {
    using namespace Duvevoze::Zidavo::Common::Maze;
    MazeEventDto maze;
    EXPECT_EQ(MazeUtility::GetTileCoordinateKey(3, -2), "3,-2");
    EXPECT_EQ(maze.CellAt("0,0"), nullptr);
    maze.Map = MakeMap<std::string, Ptr<UserMazeCellDto>>();
    auto hidden = Make<UserMazeCellDto>();
    hidden->Cost = 4;
    (*maze.Map)["1,1"] = hidden;
    (*maze.Map)["0,0"] = nullptr;
    EXPECT_EQ(maze.CellAt("1,1"), hidden);
    EXPECT_EQ(maze.CellAt("2,2"), nullptr);
    // The key "0,0" is present with a null cell, which differs from the missing key "2,2". CellAt
    // answers a cell marked Explored with no cost and no reward, where a missing key gives null.
    const auto explored = maze.CellAt("0,0");
    ASSERT_TRUE(explored);
    EXPECT_EQ(explored->Status, MazeCellStatus::Explored);
    EXPECT_EQ(explored->Cost, 0);
    EXPECT_EQ(explored->Reward, nullptr);
    EXPECT_FALSE(explored->HiddenReward);
}

TEST(TreeClimb, FreeEntriesExpiryAndMilestones) {
    using namespace Duvevoze::Zidavo::Common::TreeClimb;
    const DateTime now(2026, 4, 4, 12, 0, 0);
    TreeClimbDto tree;
    EXPECT_TRUE(tree.HasFreeEntry(now));
    tree.NextEntryDate = DateTime(2026, 4, 4, 13, 0, 0);
    EXPECT_FALSE(tree.HasFreeEntry(now));
    // The entry becomes free at the very moment of NextEntryDate, not after it.
    tree.NextEntryDate = now;
    EXPECT_TRUE(tree.HasFreeEntry(now));

    TreeClimbTimedRewardDto timed;
    // Without an expiration the reward does not expire, even at the largest date.
    EXPECT_FALSE(timed.IsExpired(DateTime::MaxValue()));
    timed.Expiration = now;
    // The moment of expiration still counts as valid; one second later it is over.
    EXPECT_FALSE(timed.IsExpired(now));
    EXPECT_TRUE(timed.IsExpired(now + TimeSpan::FromSeconds(1)));

    TreeClimbFixedRewardDto milestone;
    milestone.Score = 50;
    EXPECT_FALSE(milestone.IsReached(49));
    EXPECT_TRUE(milestone.IsReached(50));
}

TEST(Gifting, ARandomOpponentGameCarriesNoOpponentAtAll) {
    const Duvevoze::Zidavo::Common::DiceCreateGiftingGameRequest request;
    // The opponent is an optional that starts without a value, so no placeholder id such as 0 is
    // needed.
    EXPECT_FALSE(request.OpponentUserId.has_value());
    const Duvevoze::Zidavo::Common::GiftingGame::SuggestedGiftingGameUsersResponse suggestions;
    ASSERT_TRUE(suggestions.SuggestedUsers);
    EXPECT_TRUE(suggestions.SuggestedUsers->empty());
}

}  // namespace
