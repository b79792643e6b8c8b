#pragma once
// Ranked play ("Rure Rarur"): seasons with tiers of levels that a player climbs by wins
// and win streaks, antes and rewards per tier and the player's rank; and the head-to-head
// statistics between the player and one opponent.

#include <cstddef>
#include <optional>
#include <string>

#include "records/common/ForeignRecords.h"
#include "records/economy/CommodityRecords.h"
#include "records/game/TurnRecords.h"
#include "records/model/Model.h"

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

// The marker of records that can be published (no members).
struct IPublishable {};

// What it takes to reach a ranked-play tier or level.
struct RankThresholdModel : RecordOf<RankThresholdModel> {
    // Season wins needed.
    int32_t Wins = 0;
    // Current win streak needed (0 for none).
    int32_t WinStreak = 0;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(Wins, 1),
            DICE_FIELD(WinStreak, 2),
        };
    }
};

// A ranked-play threshold and its reward.
struct RankedPlayThresholdReward : RecordOf<RankedPlayThresholdReward> {
    // The condition.
    Ptr<RankThresholdModel> Threshold;
    // The reward for reaching it.
    Array<Ptr<CommodityAndQuantityModel>> Rewards;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(Threshold, 1),
            DICE_FIELD(Rewards, 2),
        };
    }
};

// One level inside a ranked-play tier.
struct RankedPlayLevelModel : RecordOf<RankedPlayLevelModel> {
    // What it takes to reach the level, and its reward.
    Ptr<RankedPlayThresholdReward> ThresholdRewards;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(ThresholdRewards, 1),
        };
    }
};

// One ranked-play tier.
struct RankedPlayTierModel : RecordOf<RankedPlayTierModel> {
    // The tier's name.
    Text Name;
    // The entry cost of a ranked game in this tier.
    Ptr<CommodityAndQuantityModel> AnteCost;
    // The rewards for winning a ranked game in this tier.
    Array<Ptr<CommodityAndQuantityModel>> WinRewards;
    // The rewards both players get for completing a game.
    Array<Ptr<CommodityAndQuantityModel>> CompleteGameIncentive;
    // What it takes to reach the tier, and its reward.
    Ptr<RankedPlayThresholdReward> TierThresholdReward;
    // The levels inside the tier, the lowest first.
    Array<Ptr<RankedPlayLevelModel>> Levels;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(Name, 1),
            DICE_FIELD(AnteCost, 2),
            DICE_FIELD(WinRewards, 3),
            DICE_FIELD(CompleteGameIncentive, 4),
            DICE_FIELD(TierThresholdReward, 5),
            DICE_FIELD(Levels, 6),
        };
    }
};

// A player's ranked-play rank.
struct RankedPlayRankModel : RecordOf<RankedPlayRankModel> {
    // Ranked wins in the season.
    int32_t Wins = 0;
    // The current run of consecutive ranked wins.
    int32_t MasterWinStreak = 0;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(Wins, 1),
            DICE_FIELD(MasterWinStreak, 2),
        };
    }
};

// What a ranked-play season is. The season is active while the approximate server time lies between
// its two dates.
struct RankedPlaySeasonMetadataModel : RecordOf<RankedPlaySeasonMetadataModel>, IPublishable {
    // The season's title.
    Text Name;
    // The season's key; the ranked-play leaderboard requests and the creation of a ranked game name
    // the season by it.
    Text SeasonKey;
    // Start of the season.
    DateTime StartDate;
    // End of the season; the season is active while the approximate server time lies between the
    // two.
    DateTime EndDate;
    // Minutes of inactivity after which a ranked game is forfeited (shown in the rules of a duel).
    int32_t ForfeitTimeMinutes = 0;
    // Most ranked games a player may have open at once.
    std::optional<int32_t> MaxOpenGames;
    // Key of the vanity frame awarded for the top rank.
    Text TopRankFrameCommodityKey;
    // URL of the season's background image.
    Text BackgroundImageUrl;
    // The season banner's subtitle.
    Text BannerSubtitle;
    // The tiers, the lowest first.
    Array<Ptr<RankedPlayTierModel>> Tiers;

    // Where a player stands: the highest tier whose tier threshold the rank meets
    // (Wins at least the threshold's Wins and MasterWinStreak at least its
    // WinStreak) and within it the highest level whose level threshold it meets;
    // with none met (or no rank), the first tier and its first level. An absent
    // threshold asks for nothing. Indexes are zero-based; a season without tiers
    // (or a tier without levels) still answers 0.
    struct Standing {
        size_t TierIndex = 0;
        size_t LevelIndex = 0;
    };
    Standing StandingOf(const Ptr<RankedPlayRankModel>& rank) const;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(Name, 1),
            DICE_FIELD(SeasonKey, 2),
            DICE_FIELD(StartDate, 3),
            DICE_FIELD(EndDate, 4),
            DICE_FIELD(ForfeitTimeMinutes, 5),
            DICE_FIELD(MaxOpenGames, 6),
            DICE_FIELD(TopRankFrameCommodityKey, 7),
            DICE_FIELD(BackgroundImageUrl, 8),
            DICE_FIELD(BannerSubtitle, 9),
            DICE_FIELD(Tiers, 10),
        };
    }
};

// The player's standing in a ranked-play season.
struct RankedPlaySeasonPlayerModel : RecordOf<RankedPlaySeasonPlayerModel> {
    // The player's rank.
    Ptr<RankedPlayRankModel> Rank;
    // Ranked losses in the season.
    int32_t Losses = 0;
    // Ranked ties in the season.
    int32_t Ties = 0;
    // The player's average ranked score.
    int32_t AverageScore = 0;
    // The player's next ranked game costs no ante.
    bool HasFreeAnte = false;
    // Seconds until the next free ante; a negative value reads as 0.
    int32_t RemainingSecondsBeforeNextFreeAnte = 0;
    // The number of games over which AverageScore is taken.
    int32_t NumGamesForTotalPoints = 0;

    // Seconds until the next free ante; a negative value reads as 0.
    int32_t SecondsBeforeNextFreeAnte() const { return RemainingSecondsBeforeNextFreeAnte < 0 ? 0 : RemainingSecondsBeforeNextFreeAnte; }

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(Rank, 1),
            DICE_FIELD(Losses, 2),
            DICE_FIELD(Ties, 3),
            DICE_FIELD(AverageScore, 4),
            DICE_FIELD(HasFreeAnte, 5),
            DICE_FIELD(RemainingSecondsBeforeNextFreeAnte, 6),
            DICE_FIELD(NumGamesForTotalPoints, 7),
        };
    }
};

// Totals of all players in a ranked-play season.
struct RankedPlaySeasonCommunityStatsModel : RecordOf<RankedPlaySeasonCommunityStatsModel> {
    // Ranked games played by all players in the season.
    int32_t TotalMatchesPlayed = 0;
    // Players who reached the top tier.
    int32_t NumMasters = 0;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(TotalMatchesPlayed, 1),
            DICE_FIELD(NumMasters, 2),
        };
    }
};

// One ranked-play season with the player's standing.
struct RankedPlaySeasonModel : RecordOf<RankedPlaySeasonModel> {
    // What the season is.
    Ptr<RankedPlaySeasonMetadataModel> Season;
    // The player's standing in the season.
    Ptr<RankedPlaySeasonPlayerModel> Player;
    // Totals of all players.
    Ptr<RankedPlaySeasonCommunityStatsModel> Community;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(Season, 1),
            DICE_FIELD(Player, 2),
            DICE_FIELD(Community, 3),
        };
    }
};

// The running ranked-play seasons (the reply of "ranked-play/seasons").
struct RankedPlayActiveSeasonsResponseModel : RecordOf<RankedPlayActiveSeasonsResponseModel> {
    // The seasons now running.
    Array<Ptr<RankedPlaySeasonModel>> ActiveSeasons;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(ActiveSeasons, 1),
        };
    }
};

// One player's terms in a ranked game.
struct RankedPlayAnteRewardData : RecordOf<RankedPlayAnteRewardData> {
    // The ante the player paid.
    Ptr<CommodityAndQuantityModel> AnteCost;
    // What the player gets for winning.
    Array<Ptr<CommodityAndQuantityModel>> WinRewards;
    // What the player gets for completing the game.
    Array<Ptr<CommodityAndQuantityModel>> CompleteGameIncentive;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(AnteCost, 1),
            DICE_FIELD(WinRewards, 2),
            DICE_FIELD(CompleteGameIncentive, 3),
        };
    }
};
}  // namespace Duvevoze::Zidavo::Common

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// The base of the head-to-head custom statistics; it cannot be made by itself.
struct PvPCustomStatDto : RecordOf<PvPCustomStatDto> {
    // When the statistic was recorded (for a single game, when that game was played).
    std::optional<DateTime> CreationDate;
    // Games the statistic was taken over.
    int64_t TotalPlayed = 0;

protected:
    PvPCustomStatDto() = default;

public:

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(CreationDate, 1),
            DICE_FIELD(TotalPlayed, 2),
        };
    }
};

// The close games between two players; the share shown is Count over the document's TotalPlayed, as
// a whole percentage rounded down.
struct CloseGamesStatDto : RecordOf<CloseGamesStatDto, PvPCustomStatDto> {
    // How many games were close.
    int64_t Count = 0;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(Count, 101),
        };
    }
};

// The game with the smallest margin between two players.
struct ClosestGameStatDto : RecordOf<ClosestGameStatDto, PvPCustomStatDto> {
    // The month number recorded with the game.
    int32_t Month = 0;
    // The player's score in that game.
    int32_t Score = 0;
    // The opponent's score in it.
    int32_t OpponentScore = 0;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(Month, 101),
            DICE_FIELD(Score, 102),
            DICE_FIELD(OpponentScore, 103),
        };
    }
};

// The game with the largest margin between two players.
struct BiggestBlowoutStatDto : RecordOf<BiggestBlowoutStatDto, PvPCustomStatDto> {
    // The month number recorded with the game.
    int32_t Month = 0;
    // The player's score in that game.
    int32_t Score = 0;
    // The opponent's score in it.
    int32_t OpponentScore = 0;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(Month, 101),
            DICE_FIELD(Score, 102),
            DICE_FIELD(OpponentScore, 103),
        };
    }
};
}  // namespace Duvevoze::Common

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

// The player against one opponent (the reply of "stats/pvp"; kept per pair in
// "{a}v{b}PvPStats-v2.dat"). Averages are totals over TotalPlayed; 0 games means no statistics.
struct DicePvPStatisticsDocument : RecordOf<DicePvPStatisticsDocument> {
    // Since when the two have played each other.
    DateTime RivalsSince;
    // Games the player won.
    int32_t Wins = 0;
    // Games the player lost.
    int32_t Losses = 0;
    // Games the player forfeited.
    int32_t Forfeits = 0;
    // Tied games.
    int32_t Ties = 0;
    // Games played together; averages are totals divided by it, and 0 means no statistics.
    int32_t TotalPlayed = 0;
    // The player's best score.
    int32_t HighScore = 0;
    // The player's lowest score.
    int32_t LowScore = 0;
    // The sum of the player's scores.
    int32_t TotalScore = 0;
    // The current streak: positive for the player's run of wins, negative for the opponent's, its
    // absolute value the length; 0 for none.
    int32_t WinLossStreak = 0;
    // The opponent's best score.
    int32_t OpponentHighScore = 0;
    // The opponent's lowest score.
    int32_t OpponentLowScore = 0;
    // The sum of the opponent's scores.
    int32_t OpponentTotalScore = 0;
    // Games the opponent forfeited.
    int32_t OpponentForfeits = 0;
    // The highest sum of both players' scores in one game.
    int32_t HighCombinedScore = 0;
    // The close games.
    Ptr<::Duvevoze::Common::CloseGamesStatDto> CloseGames;
    // The game with the smallest margin.
    Ptr<::Duvevoze::Common::ClosestGameStatDto> ClosestGame;
    // The game with the largest margin.
    Ptr<::Duvevoze::Common::BiggestBlowoutStatDto> BiggestBlowout;
    // The player's statistics per score category.
    Ptr<RollCategoriesDocument> RollCategories;
    // The opponent's statistics per score category.
    Ptr<RollCategoriesDocument> OpponentRollCategories;

    static constexpr const char* UpperBonusStatName = "UpperBonus";

    // The local file of the last document received for a pair of players,
    // "{player}v{opponent}PvPStats-v2.dat": built from the two numeric ids
    // alone, so no text of the server's reaches a file path.
    static std::string StorageFileName(int64_t playerId, int64_t opponentId);

    // The player's and the opponent's average score; none without games.
    std::optional<double> AverageScore() const;
    std::optional<double> OpponentAverageScore() const;
    // The share of close games as a whole percentage rounded down; none without
    // games or close-game statistics.
    std::optional<int64_t> CloseGamesPercent() const;
    // The current streak: its length, and whose it is (positive WinLossStreak is
    // the player's run of wins, negative the opponent's).
    int32_t StreakLength() const;
    bool IsPlayerStreak() const { return WinLossStreak > 0; }
    bool IsOpponentStreak() const { return WinLossStreak < 0; }

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(RivalsSince, 1),
            DICE_FIELD(Wins, 2),
            DICE_FIELD(Losses, 3),
            DICE_FIELD(Forfeits, 4),
            DICE_FIELD(Ties, 5),
            DICE_FIELD(TotalPlayed, 6),
            DICE_FIELD(HighScore, 7),
            DICE_FIELD(LowScore, 8),
            DICE_FIELD(TotalScore, 9),
            DICE_FIELD(WinLossStreak, 10),
            DICE_FIELD(OpponentHighScore, 11),
            DICE_FIELD(OpponentLowScore, 12),
            DICE_FIELD(OpponentTotalScore, 13),
            DICE_FIELD(OpponentForfeits, 14),
            DICE_FIELD(HighCombinedScore, 15),
            DICE_FIELD(CloseGames, 16),
            DICE_FIELD(ClosestGame, 17),
            DICE_FIELD(BiggestBlowout, 18),
            DICE_FIELD(RollCategories, 19),
            DICE_FIELD(OpponentRollCategories, 20),
        };
    }
};

}  // namespace Duvevoze::Zidavo::Common
