// Community thresholds and tiers, recurring challenges, maze cells, the tree
// climb, statistics day boundaries and reads, club chat equality and the card
// set identifier text.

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

// Each step is larger than the last by the increase, so threshold n is n * base + increase * n *
// (n - 1) / 2.
TEST(CommunityEvents, PersonalThresholdsGrowByTheIncrease) {
    PersonalGoalModel goal;
    goal.ThresholdCount = 4;
    goal.ThresholdBaseQuantity = 10;
    goal.ThresholdIncreaseQuantity = 5;
    // The steps are 10, 15, 20 and 25. For n = 4 the formula gives 40 + 5 * 6 = 70. The list
    // begins with 0, so it holds one entry more than ThresholdCount.
    EXPECT_EQ(goal.Benchmarks(), (std::vector<int64_t>{0, 10, 25, 45, 70}));
    EXPECT_EQ(goal.PersonalGoal(), 70);
    goal.ThresholdIncreaseQuantity = 0;
    EXPECT_EQ(goal.Benchmarks(), (std::vector<int64_t>{0, 10, 20, 30, 40}));
    // With no thresholds the leading 0 remains, so the list is not empty and the goal, its last
    // entry, is 0.
    goal.ThresholdCount = 0;
    EXPECT_EQ(goal.Benchmarks(), (std::vector<int64_t>{0}));
    EXPECT_EQ(goal.PersonalGoal(), 0);
    // Large settings do not overflow.
    goal.ThresholdBaseQuantity = INT32_MAX;
    // Threshold 3 is three bases plus three increases, 12884901882 here, which needs 64-bit
    // arithmetic throughout. ThresholdCount is still 0, so Threshold does not limit its argument
    // by it.
    goal.ThresholdIncreaseQuantity = INT32_MAX;
    EXPECT_EQ(goal.Threshold(3), 3LL * INT32_MAX + 3LL * INT32_MAX);
}

// Builds a tier that has just the quantity the lookups compare.
Ptr<CommunityTierModel> CommunityTier(int32_t quantity) {
    auto t = Make<CommunityTierModel>();
    t->EventCurrencyQuantity = quantity;
    return t;
}

// A tier counts as passed once its quantity is reached, and the next tier is the first one
// strictly above. At 500 the two lookups thus give t500 and t1000, and no tier is returned by
// both.
TEST(CommunityEvents, LastTierPassedAndNextTier) {
    CommunityGoalModel goal;
    // No tier list has been assigned yet, and the lookup must return null instead of reading
    // through it.
    EXPECT_EQ(goal.NextTier(0), nullptr);
    const auto t100 = CommunityTier(100), t500 = CommunityTier(500), t1000 = CommunityTier(1000);
    goal.Tiers = MakeList<Ptr<CommunityTierModel>>({t100, t500, t1000});
    EXPECT_EQ(goal.LastTierPassed(500), t500);
    EXPECT_EQ(goal.NextTier(500), t1000);
    EXPECT_EQ(goal.LastTierPassed(1000), t1000);
    EXPECT_EQ(goal.NextTier(1000), nullptr);
    // Below the first tier nothing has been passed, and past the last one nothing is next, so
    // callers must handle null at both ends.
    EXPECT_EQ(goal.LastTierPassed(99), nullptr);
    EXPECT_EQ(goal.NextTier(99), t100);
}

TEST(RecurringChallenges, TheFirstChallengeIsCurrentAndEventsAreKnownByClassName) {
    using namespace RecurringChallenges;
    RecurringChallengesResponse reply;
    // An absent list and an empty one give the same null, so the reply can be asked before its
    // challenges are filled in.
    EXPECT_EQ(reply.CurrentChallenge(), nullptr);
    reply.Challenges = MakeList<Ptr<RecurringChallengeDto>>();
    EXPECT_EQ(reply.CurrentChallenge(), nullptr);
    const auto first = Make<RecurringChallengeDto>();
    reply.Challenges->push_back(first);
    reply.Challenges->push_back(Make<RecurringChallengeDto>());
    EXPECT_EQ(reply.CurrentChallenge(), first);
    // These are checked while compiling, so an event type that stops meeting ServerEvent breaks
    // the build.
    static_assert(ServerEvent<RecurringChallengeRewardClaimed>);
    static_assert(ServerEvent<RecurringChallengeProgressEvent>);
    EXPECT_EQ(RecurringChallengeRewardClaimed::ServerEventName, "RecurringChallengeRewardClaimed");
}

// Three cases must stay apart: no map and a missing key both give null, while a key that is
// present with a null value gives an explored cell.
TEST(Maze, AKeyWithoutACellIsAnExploredCell) {
    using namespace Duvevoze::Zidavo::Common::Maze;
    MazeEventDto maze;
    // The key has no space and keeps the minus sign. Map entries must use exactly this form to be
    // found.
    EXPECT_EQ(MazeEventDto::CellKey(3, -2), "3,-2");
    EXPECT_EQ(maze.CellAt("0,0"), nullptr);
    maze.Map = MakeMap<std::string, Ptr<UserMazeCellDto>>();
    auto hidden = Make<UserMazeCellDto>();
    hidden->Cost = 4;
    (*maze.Map)["1,1"] = hidden;
    (*maze.Map)["0,0"] = nullptr;
    EXPECT_EQ(maze.CellAt("1,1"), hidden);
    EXPECT_EQ(maze.CellAt("2,2"), nullptr);
    // The returned cell is made up for the null entry: explored, costing 0, with no reward and
    // nothing hidden. Testing the map value for null directly would lose the difference between
    // explored and unknown.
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
    // A tree whose NextEntryDate has not been set offers a free entry. Once set, the date is
    // inclusive, so the entry is free at that very instant.
    EXPECT_TRUE(tree.HasFreeEntry(now));
    tree.NextEntryDate = DateTime(2026, 4, 4, 13, 0, 0);
    EXPECT_FALSE(tree.HasFreeEntry(now));
    tree.NextEntryDate = now;
    EXPECT_TRUE(tree.HasFreeEntry(now));

    TreeClimbTimedRewardDto timed;
    // A reward without an expiration does not expire even at the largest date. With one, it is
    // still valid at the exact instant and expired a second later.
    EXPECT_FALSE(timed.IsExpired(DateTime::MaxValue()));
    timed.Expiration = now;
    EXPECT_FALSE(timed.IsExpired(now));
    EXPECT_TRUE(timed.IsExpired(now + TimeSpan::FromSeconds(1)));

    TreeClimbFixedRewardDto milestone;
    // Reaching the score exactly is enough: 49 falls short of 50 and 50 counts.
    milestone.Score = 50;
    EXPECT_FALSE(milestone.IsReached(49));
    EXPECT_TRUE(milestone.IsReached(50));
}

TEST(Gifting, ARandomOpponentGameCarriesNoOpponentAtAll) {
    const Duvevoze::Zidavo::Common::DiceCreateGiftingGameRequest request;
    // Random choice is expressed by leaving the opponent out, not by sending an id of 0.
    EXPECT_FALSE(request.OpponentUserId.has_value());
    const Duvevoze::Zidavo::Common::GiftingGame::SuggestedGiftingGameUsersResponse suggestions;
    ASSERT_TRUE(suggestions.SuggestedUsers);
    EXPECT_TRUE(suggestions.SuggestedUsers->empty());
}

TEST(DailyStats, TheDayRunsEightHoursBehindUtcWithoutDaylightSaving) {
    // The July rows near 08:00 rule out a summer offset: with seven hours, 07:59:59.999 would
    // already be 00:59:59.999 on the 15th instead of still the 14th.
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
    for (const auto& c : cases) {
        const DateTime day = UserDailyStats::DayOf(c.utc);
        EXPECT_EQ(day, c.day) << c.utc.ToIsoString() << " gave " << day.ToIsoString();
        EXPECT_EQ(day.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(day.TimeOfDay(), TimeSpan::Zero());
    }
    // The conversion moves the clock reading and leaves the kind at Utc, so converting the result
    // again would take off another eight hours.
    const DateTime utc(2026, 7, 15, 5, 30, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(UserDailyStats::ConvertToPst(utc), DateTime(2026, 7, 14, 21, 30, 0));
    EXPECT_EQ(UserDailyStats::ConvertToPst(utc).Kind(), DateTimeKind::Utc);
    // A new record carries today's day in that offset.
    const UserDailyStats stats;
    // Midnight of a day that runs behind UTC cannot lie after the current UTC time, so this holds
    // at whatever hour the test runs.
    EXPECT_EQ(stats.Date.TimeOfDay(), TimeSpan::Zero());
    EXPECT_LE(stats.Date, DateTime::UtcNow());
}

TEST(Statistics, ReadsFromStatsStringsWithZeroForMissing) {
    StatsResponse stats;
    EXPECT_EQ(stats.GetIntStat("Wins"), 0);
    EXPECT_EQ(stats.GetFloatStat("Average"), 0.0f);
    EXPECT_EQ(stats.GetStringStat("Name"), "");
    // The getters parse on each read and do not report failure: "x1" gives 0, and so does "187.5"
    // when asked for as an integer.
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
    // Sharing one empty list among the three would let an award or a score appear under the wrong
    // heading, so their addresses are compared.
    EXPECT_NE(static_cast<const void*>(state.Awards().get()), static_cast<const void*>(state.Scores().get()));
    EXPECT_NE(static_cast<const void*>(state.Scores().get()), static_cast<const void*>(state.CustomStatistics().get()));
    EXPECT_NE(PlayerStateBase().Scores(), state.Scores());
}

// Two messages are equal when TimeStamp and PlayerId match, whatever their text. Comparing the
// pointers with == applies this rule rather than identity.
TEST(ClubChat, SamePlayerAtTheSameInstantIsTheSameMessage) {
    using Modules::ClubChat::ClubChatDto;
    auto a = Make<ClubChatDto>();
    a->TimeStamp = DateTime(2026, 2, 2, 10, 0, 0, 0, DateTimeKind::Utc);
    a->PlayerId = 7;
    a->Message = "hi";
    auto b = Make<ClubChatDto>();
    b->TimeStamp = DateTime(2026, 2, 2, 10, 0, 0, 0, DateTimeKind::Local);  // the kind is not compared
    b->PlayerId = 7;
    b->Message = "something else";
    EXPECT_TRUE(a == b);
    // The hash has to leave out the kind and the text too, or equal messages would hash
    // differently.
    EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
    b->PlayerId = 8;
    EXPECT_FALSE(a == b);
    b->PlayerId = 7;
    // PlayerId is back at 7, so the time alone makes the difference. One tick, 100 nanoseconds, is
    // enough.
    b->TimeStamp = b->TimeStamp + TimeSpan::FromTicks(1);
    EXPECT_FALSE(a == b);

    // Two absent messages are equal to each other, but an absent one is not equal to a present
    // one, on either side of the operator.
    const Ptr<ClubChatDto> none;
    EXPECT_FALSE(a == none);
    EXPECT_FALSE(none == a);
    EXPECT_TRUE(none == Ptr<ClubChatDto>());
    // The casts select the overload under test, one taking a chat message and one taking a base
    // record. Through the base, a record of another type must compare unequal.
    EXPECT_FALSE(a->Equals(static_cast<const ClubChatDto*>(nullptr)));
    const Modules::Clubs::ClubMemberDto notAChat;
    EXPECT_FALSE(a->Equals(static_cast<const RecordModel::Record*>(&notAChat)));
    EXPECT_TRUE(a->Equals(static_cast<const RecordModel::Record*>(a.get())));

    // A new club creates its own inventory with an empty image list, and a second club gets a
    // different one, so changing one club's inventory leaves the other alone.
    const Modules::Clubs::ClubDto club;
    ASSERT_TRUE(club.Inventory);
    ASSERT_TRUE(club.Inventory->Images);
    EXPECT_TRUE(club.Inventory->Images->empty());
    EXPECT_NE(club.Inventory, Modules::Clubs::ClubDto().Inventory);
}

// The text is the set id or nothing, so an identifier with just an album has none, and callers
// must expect an empty optional.
TEST(Albums, ACardSetIdentifierReadsAsItsSetId) {
    Duvevoze::Zidavo::Common::CardSetIdentifierDto id;
    EXPECT_FALSE(id.ToString().has_value());
    id.AlbumId = "album-1";
    EXPECT_FALSE(id.ToString().has_value());
    id.SetId = "set-9";
    EXPECT_EQ(id.ToString(), "set-9");
    id.AlbumId.reset();
    EXPECT_EQ(id.ToString(), "set-9");
}

}  // namespace
