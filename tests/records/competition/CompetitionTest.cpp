// Rules of the competition records: tournament entry and score to beat, rank
// thresholds, the ranked-play tier rule, head-to-head figures, sit-and-go and
// wagering flags.

#include <gtest/gtest.h>

#include <climits>

#include "records/competition/RankedPlayRecords.h"
#include "records/competition/RivalryRecords.h"
#include "records/competition/SitAndGoRecords.h"
#include "records/competition/TournamentEntryRecords.h"
#include "records/competition/TournamentRecords.h"
#include "records/competition/WageringRecords.h"

namespace {

using namespace Duvevoze::Common;
using namespace Duvevoze::Zidavo::Common;
using RecordModel::Make;
using RecordModel::MakeArray;
using RecordModel::MakeList;

// Feeds small hand-made records to the rule methods of the competition models and checks the
// answers at their borders: exact equality, absent values, zero and the lowest integer. Rules that
// depend on the moment or on the player receive these as arguments, as IsEnterable does with the
// date and StandingOf with the rank, so no clock is read. The helper functions build the nested
// reward records, and the ranked tiers use the same threshold helper for a tier and for its
// levels.
TEST(Tournaments, EnterableOnlyWithALastEntryAndInsideTheWindow) {
    TournamentMetadataModel m;
    m.Start = DateTime(2026, 1, 1);
    const DateTime inside(2026, 1, 5);
    EXPECT_FALSE(m.IsEnterable(inside));  // no LastEntry: never, whatever the dates
    m.LastEntry = DateTime(2026, 1, 10);
    EXPECT_TRUE(m.IsEnterable(inside));
    EXPECT_FALSE(m.IsEnterable(m.Start));       // not after Start
    EXPECT_FALSE(m.IsEnterable(*m.LastEntry));  // not before LastEntry
    EXPECT_FALSE(m.IsEnterable(DateTime(2025, 12, 31)));
}

// Sets only the score; the results expected below depend on no other field of a standing.
Ptr<TournamentRankStanding> Tier(int64_t score) {
    auto t = Make<TournamentRankStanding>();
    t->RankScore = score;
    return t;
}

TEST(Tournaments, ScoreToBeatIsTheNearestTierAbove) {
    TournamentModel t;
    EXPECT_FALSE(t.ScoreToBeat().has_value());
    t.Standings = MakeList<Ptr<TournamentRankStanding>>({Tier(300)});
    EXPECT_EQ(t.ScoreToBeat(), 300);  // no player data: the last tier
    t.PlayerData = Make<ActiveTournamentV4PlayerModel>();
    EXPECT_EQ(t.ScoreToBeat(), 300);  // no high score: the last tier
    t.PlayerData->HighScore = 120;
    EXPECT_EQ(t.ScoreToBeat(), 300);  // one tier above the high score

    // Tiers run from the highest score to the lowest, so the last one, 200, is the easiest and is
    // the target for a player without a high score.
    t.Standings = MakeList<Ptr<TournamentRankStanding>>({Tier(500), Tier(300), Tier(200)});
    t.PlayerData->HighScore = std::nullopt;
    EXPECT_EQ(t.ScoreToBeat(), 200);
    // 250 lies between 200 and 300, and the nearest score strictly above it is 300.
    t.PlayerData->HighScore = 250;
    EXPECT_EQ(t.ScoreToBeat(), 300);
    t.PlayerData->HighScore = 300;  // equal is not above
    EXPECT_EQ(t.ScoreToBeat(), 500);
    // Above the top tier there is nothing left to beat, which reads as no value and not as 0 or
    // 500.
    t.PlayerData->HighScore = 900;
    EXPECT_FALSE(t.ScoreToBeat().has_value());
}

TEST(Tournaments, RankThresholdsReadAsPlacesOrPercent) {
    // 10 places, or 10 percent of a field of 200 (20 places).
    EXPECT_TRUE(ReachesRankThreshold(LeaderboardRankMethod::Fixed, 10, 10, 200));
    // The threshold place itself still counts: rank 10 of 10 reaches it, rank 11 does not.
    EXPECT_FALSE(ReachesRankThreshold(LeaderboardRankMethod::Fixed, 10, 11, 200));
    EXPECT_TRUE(ReachesRankThreshold(LeaderboardRankMethod::Percentage, 10, 20, 200));
    EXPECT_FALSE(ReachesRankThreshold(LeaderboardRankMethod::Percentage, 10, 21, 200));
    // Rank 0 is no place at all, so it fails although 0 is below the threshold of 10.
    EXPECT_FALSE(ReachesRankThreshold(LeaderboardRankMethod::Fixed, 10, 0, 200));
}

TEST(Tournaments, InviteRequestAndOptionalFields) {
    const TournamentInviteRequest invite(MakeList<int32_t>({4, 5, 6}), "t-1");
    EXPECT_EQ(*invite.UserIds, (RecordModel::ListOf<int32_t>{4, 5, 6}));
    EXPECT_EQ(invite.TournamentId, "t-1");
    const TournamentInviteRequest empty;
    // Without arguments the list is null, not empty, so it must be tested before it is read.
    EXPECT_EQ(empty.UserIds, nullptr);
    EXPECT_FALSE(empty.TournamentId.has_value());

    const TournamentDto dto;
    EXPECT_FALSE(dto.End || dto.LastEntry || dto.ReentryCost || dto.Level);
    TournamentDto withIds;
    withIds.SubTournamentIds = RecordModel::MakeSet<std::string>({"a", "b", "a"});
    // Three inputs with "a" repeated leave two entries.
    EXPECT_EQ(withIds.SubTournamentIds->size(), 2u);
}

Ptr<RankedPlayThresholdReward> Threshold(int32_t wins, int32_t streak) {
    auto reward = Make<RankedPlayThresholdReward>();
    reward->Threshold = Make<RankThresholdModel>();
    reward->Threshold->Wins = wins;
    reward->Threshold->WinStreak = streak;
    return reward;
}

// The first two arguments are the tier's own threshold; the pairs are wins and streak for each
// level, in ascending order. A tier's threshold is kept apart from that of its first level, even
// where the numbers agree.
Ptr<RankedPlayTierModel> RankedTier(int32_t wins, int32_t streak, std::initializer_list<std::pair<int, int>> levels) {
    auto tier = Make<RankedPlayTierModel>();
    tier->TierThresholdReward = Threshold(wins, streak);
    // The array is assigned before the loop, which appends through this pointer.
    tier->Levels = MakeArray<Ptr<RankedPlayLevelModel>>();
    for (const auto& [w, s] : levels) {
        auto level = Make<RankedPlayLevelModel>();
        level->ThresholdRewards = Threshold(w, s);
        tier->Levels->push_back(level);
    }
    return tier;
}

TEST(RankedPlay, ThePlayerStandsInTheHighestTierAndLevelMet) {
    RankedPlaySeasonMetadataModel season;
    // Tiers go from lowest to highest, so a larger index is a better standing. Only the middle one
    // asks for a streak, which lets a later case skip it.
    season.Tiers = MakeArray<Ptr<RankedPlayTierModel>>({
        RankedTier(0, 0, {{0, 0}, {3, 0}, {6, 0}}),
        RankedTier(10, 3, {{10, 3}, {14, 3}}),
        RankedTier(20, 0, {{20, 0}}),
    });
    auto rank = Make<RankedPlayRankModel>();
    // One rank record is reused for all cases, so both wins and streak are written on each call to
    // leave nothing over from the previous one.
    const auto standing = [&](int32_t wins, int32_t streak) {
        rank->Wins = wins;
        rank->MasterWinStreak = streak;
        const auto s = season.StandingOf(rank);
        return std::make_pair(s.TierIndex, s.LevelIndex);
    };
    EXPECT_EQ(standing(0, 0), std::make_pair(size_t{0}, size_t{0}));
    // Four wins meet the levels at 0 and 3 but not the one at 6, which gives level index 1.
    EXPECT_EQ(standing(4, 0), std::make_pair(size_t{0}, size_t{1}));
    // 12 wins with a streak of 2 do not reach a tier that needs 10 wins and a streak of 3.
    EXPECT_EQ(standing(12, 2), std::make_pair(size_t{0}, size_t{2}));
    // Fifteen wins with a streak of 3 meet the tier at 10 but not the one at 20; inside it the
    // levels at 10 and 14 are both met, hence index 1.
    EXPECT_EQ(standing(15, 3), std::make_pair(size_t{1}, size_t{1}));
    // The highest tier met counts even when a middle one is not (streak broken).
    EXPECT_EQ(standing(25, 0), std::make_pair(size_t{2}, size_t{0}));
    // A null rank is accepted and reads as the first tier.
    EXPECT_EQ(season.StandingOf(nullptr).TierIndex, 0u);

    // With no tier met at all: the first tier and its first level.
    RankedPlaySeasonMetadataModel strict;
    strict.Tiers = MakeArray<Ptr<RankedPlayTierModel>>({RankedTier(5, 0, {{5, 0}, {7, 0}})});
    rank->Wins = 0;
    EXPECT_EQ(strict.StandingOf(rank).TierIndex, 0u);
    EXPECT_EQ(strict.StandingOf(rank).LevelIndex, 0u);
    // A season without tiers also answers 0, so index 0 does not prove that a tier was met or even
    // exists; check Tiers before indexing with it.
    EXPECT_EQ(RankedPlaySeasonMetadataModel().StandingOf(rank).TierIndex, 0u);
}

TEST(RankedPlay, NegativeSecondsBeforeTheNextFreeAnteReadAsZero) {
    RankedPlaySeasonPlayerModel player;
    player.RemainingSecondsBeforeNextFreeAnte = -5;
    // The accessor raises a negative value to 0, while a positive one such as 30 passes through
    // unchanged.
    EXPECT_EQ(player.SecondsBeforeNextFreeAnte(), 0);
    player.RemainingSecondsBeforeNextFreeAnte = 30;
    EXPECT_EQ(player.SecondsBeforeNextFreeAnte(), 30);
}

TEST(HeadToHead, StreaksAveragesAndCloseGames) {
    DicePvPStatisticsDocument doc;
    // Without games played there is nothing to divide by, so averages and percentages have no
    // value instead of reading 0.
    EXPECT_FALSE(doc.AverageScore().has_value());
    EXPECT_FALSE(doc.CloseGamesPercent().has_value());
    doc.CloseGames = Make<CloseGamesStatDto>();
    doc.CloseGames->Count = 1;
    EXPECT_FALSE(doc.CloseGamesPercent().has_value());  // still no games

    // The sign tells whose streak it is, negative for the opponent; StreakLength drops the sign.
    doc.WinLossStreak = -3;
    EXPECT_TRUE(doc.IsOpponentStreak());
    EXPECT_FALSE(doc.IsPlayerStreak());
    EXPECT_EQ(doc.StreakLength(), 3);
    // The magnitude of INT_MIN is one more than INT_MAX, so plain negation would overflow; the
    // length stops at INT_MAX.
    doc.WinLossStreak = INT_MIN;
    EXPECT_EQ(doc.StreakLength(), INT_MAX);

    doc.TotalPlayed = 3;
    doc.TotalScore = 700;
    doc.OpponentTotalScore = 600;
    // The division is done in floating point: 700 / 3 is about 233.33, where integer division
    // would give 233.
    EXPECT_DOUBLE_EQ(*doc.AverageScore(), 700.0 / 3);
    EXPECT_DOUBLE_EQ(*doc.OpponentAverageScore(), 200.0);
    doc.CloseGames->Count = 2;
    EXPECT_EQ(doc.CloseGamesPercent(), 66);  // rounded down
    EXPECT_STREQ(DicePvPStatisticsDocument::UpperBonusStatName, "UpperBonus");
    // The statistic base cannot be made by itself.
    EXPECT_EQ(RecordModel::TypeInfoOf<PvPCustomStatDto>().Create, nullptr);
}

TEST(SitAndGo, FreeEntriesAndOptionalRanks) {
    SitAndGoTierModel tier;
    // Any quantity of zero or less counts as free, so -1 does not read as a price.
    for (const auto& [quantity, free] : {std::pair{0, true}, {-1, true}, {1, false}, {5, false}}) {
        tier.NextEntryCommodityQuantity = quantity;
        EXPECT_EQ(tier.IsNextEntryFree(), free) << quantity;
    }
    const SitAndGoPlayerModel entry;
    EXPECT_FALSE(entry.Rank.has_value());
    EXPECT_FALSE(entry.NumEntries.has_value());
    static_assert(IsDataContract<SitAndGoPlayerModel>);
    static_assert(!IsDataContract<SitAndGoTierModel>);
    EXPECT_FALSE(IsDataMemberOfSitAndGoPlayerModel("Status"));
    EXPECT_TRUE(IsDataMemberOfSitAndGoPlayerModel("RoomId"));
}

TEST(Wagering, UnlockAndStatusClasses) {
    // TierUnlocked can be absent, false or true; only true unlocks, and absent reads as locked.
    PvPWageringTierDto tier;
    EXPECT_FALSE(tier.IsUnlocked());
    tier.TierUnlocked = false;
    EXPECT_FALSE(tier.IsUnlocked());
    tier.TierUnlocked = true;
    EXPECT_TRUE(tier.IsUnlocked());

    // Walks the values 0 to 6: 1 to 3 count as off, 4 and 5 as suspension, and 0 and 6 as neither,
    // so the two classes never overlap here.
    for (int v = 0; v <= 6; ++v) {
        const auto status = static_cast<PvPWageringUserStatus>(v);
        EXPECT_EQ(IsWageringSuspension(status), v == 4 || v == 5) << v;
        EXPECT_EQ(IsWageringOff(status), v >= 1 && v <= 3) << v;
    }
    const Rivalry::RivalUserDto rival;
    EXPECT_EQ(rival.Rivalry, nullptr);
    EXPECT_EQ(rival.User, nullptr);
}

}  // namespace
