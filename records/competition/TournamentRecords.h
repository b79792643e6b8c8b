#pragma once
// The records of the tournaments that the client shows and enters: the list of active
// tournaments, one tournament with its prize tiers and the player's standing, the finished
// tournaments of the player's history, tournament seasons and the invitation of buddies.

#include <optional>
#include <utility>

#include "records/economy/CommodityEnums.h"
#include "records/envelope/Request.h"
#include "records/model/Model.h"
#include "records/rewards/RewardRecords.h"
#include "records/settings/RecordMarkers.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// Schedule and kind of a tournament: the client offers Daily tournaments (with a free daily entry)
// and Premium ones; the other values only travel.
DICE_ENUM(TournamentType, int32_t,
    (Unknown, 0), (Daily, 1), (Weekly, 2), (Monthly, 3), (Leveled, 4), (Premium, 5))

// Life-cycle state of a tournament: Active can be played, Pending has its results pending; the
// other values only travel.
DICE_ENUM(TournamentStatus, int32_t,
    (Unknown, 0), (Pending, 1), (Active, 2), (Deactivated, 3), (Ended, 4), (Archived, 5))

// How a rank threshold is read: a number of places, or a whole percentage of the field.
DICE_ENUM(LeaderboardRankMethod, int32_t, (Fixed, 0), (Percentage, 1))

// All three are written as their numbers in JSON texts.
template <>
inline constexpr bool IsJsonNumeric<TournamentType> = true;
template <>
inline constexpr bool IsJsonNumeric<TournamentStatus> = true;
template <>
inline constexpr bool IsJsonNumeric<LeaderboardRankMethod> = true;

// The marker of rewards whose quantity is a decimal (no members).
struct ICommodityDecimalReward {};

// Whether `rank` reaches a rank threshold: within the top `threshold` places
// (Fixed) or within the top `threshold` percent of a field of `fieldSize`
// players (Percentage).
constexpr bool ReachesRankThreshold(LeaderboardRankMethod method, int32_t threshold, int64_t rank, int64_t fieldSize) {
    if (rank < 1) return false;
    if (method == LeaderboardRankMethod::Percentage) return rank * 100 <= static_cast<int64_t>(threshold) * fieldSize;
    return rank <= threshold;
}

// A commodity that names a tournament entry cost or prize. Its quantity is a decimal; the client
// compares it with inventory quantities after converting it to a 32-bit integer.
struct TournamentCommodity : RecordOf<TournamentCommodity>, ICommodityDecimalReward {
    // The commodity key (for example a currency key).
    Text Key;
    // The commodity's category key, used to pick the prize's wording and art.
    Text CategoryKey;
    // How many; the client compares it with inventory quantities after converting it to a 32-bit
    // integer.
    Decimal Quantity;
    // The commodity's item type.
    CommodityItemType ItemType{};
    // The cost or prize is not shown.
    bool IsHidden = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Key, 1),
            DICE_FIELD(CategoryKey, 2),
            DICE_FIELD(Quantity, 3),
            DICE_FIELD(ItemType, 4),
            DICE_FIELD(IsHidden, 6),
        };
    }
};

// A tournament prize with an upper limit.
struct CappedTournamentCommodity : RecordOf<CappedTournamentCommodity, TournamentCommodity> {
    // An upper limit on the prize.
    std::optional<Decimal> Cap;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Cap, 201),
        };
    }
};

// A tournament prize that applies to a score range.
struct RangedTournamentCommodity : RecordOf<RangedTournamentCommodity, TournamentCommodity> {
    // Lowest score of the range to which the prize applies.
    int32_t MinScore = 0;
    // Highest score of that range.
    int32_t MaxScore = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(MinScore, 201),
            DICE_FIELD(MaxScore, 202),
        };
    }
};

// What a tournament is.
struct TournamentMetadataModel : RecordOf<TournamentMetadataModel> {
    // The tournament's id.
    Text Id;
    // Display name.
    Text Name;
    // Display sub-text.
    Text Description;
    // When the tournament opens for entries.
    DateTime Start;
    // When the tournament ends.
    std::optional<DateTime> End;
    // The last moment an entry is accepted; the client treats a tournament as enterable only when
    // this is present and the approximate server time lies after Start and before LastEntry.
    std::optional<DateTime> LastEntry;
    // Schedule and kind of the tournament.
    TournamentType Type{};
    // The accepted entry costs, any one of which pays an entry: the client offers the first cost
    // the player can afford, else the first cost that is not hidden, and none while the player has
    // a free entry.
    List<Ptr<TournamentCommodity>> EntryCost;
    // Life-cycle state.
    TournamentStatus Status{};
    // URL of the tournament's icon.
    Text IconUrl;

    // A tournament is enterable only when LastEntry is present and `now` (the
    // approximate server time) lies after Start and before LastEntry.
    bool IsEnterable(DateTime now) const { return LastEntry && now > Start && now < *LastEntry; }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(Description, 3),
            DICE_FIELD(Start, 4),
            DICE_FIELD(End, 5),
            DICE_FIELD(LastEntry, 6),
            DICE_FIELD(Type, 7),
            DICE_FIELD(EntryCost, 8),
            DICE_FIELD(Status, 9),
            DICE_FIELD(IconUrl, 10),
        };
    }
};

// The player's own state in one tournament.
struct ActiveTournamentV4PlayerModel : RecordOf<ActiveTournamentV4PlayerModel> {
    // How many times the player has entered; above 0 means the player has played.
    int32_t NumEntries = 0;
    // The player's next entry costs nothing.
    bool HasFreeEntry = false;
    // The player's best score in the tournament; none before the first completed entry.
    std::optional<int64_t> HighScore;
    // The player may enter by watching a rewarded video instead of paying.
    bool CanUseIncentivizedVideo = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(NumEntries, 1),
            DICE_FIELD(HasFreeEntry, 2),
            DICE_FIELD(HighScore, 3),
            DICE_FIELD(CanUseIncentivizedVideo, 4),
        };
    }
};

// One prize tier of a tournament.
struct TournamentRankStanding : RecordOf<TournamentRankStanding> {
    // The prizes of this tier.
    List<Ptr<TournamentCommodity>> Rewards;
    // How RankThreshold is read.
    LeaderboardRankMethod RankMethod{};
    // The lowest rank that wins this tier: the top N places (Fixed) or the top N percent of the
    // field (Percentage).
    int32_t RankThreshold = 0;
    // The score that currently reaches this tier; the player's score to beat is the RankScore of
    // the nearest tier above the player's HighScore, or the last tier's when there is no high
    // score.
    int64_t RankScore = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Rewards, 1),
            DICE_FIELD(RankMethod, 2),
            DICE_FIELD(RankThreshold, 3),
            DICE_FIELD(RankScore, 4),
        };
    }
};

// One tournament with its prize tiers and the player's standing in it (the reply of
// "tournaments/{0}"); the tournaments feature derives its own tournament from it.
struct TournamentModel : RecordOf<TournamentModel> {
    // What the tournament is.
    Ptr<TournamentMetadataModel> TournamentMetadata;
    // Id of the tournament's global leaderboard (the key for the leaderboard requests).
    Text LeaderboardId;
    // Id of the tournament's buddies leaderboard.
    Text BuddiesLeaderboardId;
    // The prize tiers, the first place first and the lowest tier last, so that their RankScore
    // values fall along the list.
    List<Ptr<TournamentRankStanding>> Standings;
    // The player's own state in this tournament.
    Ptr<ActiveTournamentV4PlayerModel> PlayerData;

    // The score the player has to beat: the RankScore of the nearest tier above the
    // player's high score, or of the last (lowest) tier when there is no high
    // score; none when the player is already above every tier or there are none.
    std::optional<int64_t> ScoreToBeat() const;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            // In number order, not the members' order: BuddiesLeaderboardId is field 5.
            DICE_FIELD(TournamentMetadata, 1),
            DICE_FIELD(LeaderboardId, 2),
            DICE_FIELD(Standings, 3),
            DICE_FIELD(PlayerData, 4),
            DICE_FIELD(BuddiesLeaderboardId, 5),
        };
    }
};

// The tournaments currently offered (the reply of "tournaments").
struct TournamentResponseModel : RecordOf<TournamentResponseModel> {
    // The tournaments currently offered to the player.
    List<Ptr<TournamentModel>> ActiveTournaments;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(ActiveTournaments, 1),
        };
    }
};

// The player's result in a finished tournament.
struct FinishedTournamentPlayerModel : RecordOf<FinishedTournamentPlayerModel> {
    // The player's final rank.
    std::optional<int64_t> Rank;
    // The player's final score.
    std::optional<int64_t> Score;
    // The prizes won.
    List<Ptr<TournamentCommodity>> PrizesWon;
    // Id of the reward-inbox entry through which the prizes are claimed.
    Text PrizesWonRewardInboxId;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Rank, 1),
            DICE_FIELD(Score, 2),
            DICE_FIELD(PrizesWon, 3),
            DICE_FIELD(PrizesWonRewardInboxId, 4),
        };
    }
};

// One finished tournament of the player's history.
struct TournamentHistoryModel : RecordOf<TournamentHistoryModel> {
    // The finished tournament.
    Ptr<TournamentMetadataModel> TournamentMetadata;
    // The player's result in it.
    Ptr<FinishedTournamentPlayerModel> TournamentPlayer;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TournamentMetadata, 1),
            DICE_FIELD(TournamentPlayer, 2),
        };
    }
};

// The player's finished tournaments (the reply of "tournaments/history").
struct TournamentHistoryResponse : RecordOf<TournamentHistoryResponse> {
    // The player's finished tournaments.
    List<Ptr<TournamentHistoryModel>> TournamentHistory;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TournamentHistory, 1),
        };
    }
};
}  // namespace Duvevoze::Common

namespace Duvevoze::Common::TournamentSeasons {
using namespace RecordModel::Aliases;

// One prize tier of a season (the Vuzo Vadevi seasons use it too).
struct RankRewardModel : RecordOf<RankRewardModel> {
    // The prizes.
    List<Ptr<RewardModel>> Rewards;
    // As in TournamentRankStanding: top N places or, with Percentage, top N percent.
    int32_t RankThreshold = 0;
    // How RankThreshold is read.
    LeaderboardRankMethod RankMethod{};

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Rewards, 1),
            DICE_FIELD(RankThreshold, 2),
            DICE_FIELD(RankMethod, 3),
        };
    }
};

// What a tournament season is. A season is active while the approximate server time lies between
// its two dates.
struct TournamentSeasonInfoDto : RecordOf<TournamentSeasonInfoDto> {
    // Display name.
    Text Name;
    // Display subtitle.
    Text Subtitle;
    // The season's key, used to file seasons and to ask for the season's leaderboards.
    Text SeasonKey;
    // Start of the season.
    DateTime StartDate;
    // End of the season; a season is active while the approximate server time lies between the two
    // dates.
    DateTime EndDate;
    // Key of the commodity that the season counts (its icon is the season's currency icon).
    Text TrackedCommodityKey;
    // The season's prize tiers, the best first.
    List<Ptr<RankRewardModel>> RankRewards;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Name, 1),
            DICE_FIELD(Subtitle, 2),
            DICE_FIELD(SeasonKey, 3),
            DICE_FIELD(StartDate, 4),
            DICE_FIELD(EndDate, 5),
            DICE_FIELD(TrackedCommodityKey, 6),
            DICE_FIELD(RankRewards, 7),
        };
    }
};

// The player's totals in a season.
struct TournamentSeasonPlayerDto : RecordOf<TournamentSeasonPlayerDto> {
    // Tournaments entered in the season (shown as games played).
    int32_t TotalEntries = 0;
    // Trophies won in the season.
    int32_t TotalRewards = 0;
    // The player's average score in the season.
    double AverageScore = 0;
    // The player's rank in the season.
    int64_t Rank = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TotalEntries, 1),
            DICE_FIELD(TotalRewards, 2),
            DICE_FIELD(AverageScore, 3),
            DICE_FIELD(Rank, 4),
        };
    }
};

// Totals of all players in a season.
struct TournamentSeasonCommunityDto : RecordOf<TournamentSeasonCommunityDto> {
    // Matches played by all players in the season.
    int32_t TotalMatchesPlayed = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TotalMatchesPlayed, 1),
        };
    }
};

// One running season with the player's and all players' totals.
struct TournamentSeasonDto : RecordOf<TournamentSeasonDto> {
    // What the season is.
    Ptr<TournamentSeasonInfoDto> Season;
    // The player's totals in the season.
    Ptr<TournamentSeasonPlayerDto> Player;
    // Totals of all players.
    Ptr<TournamentSeasonCommunityDto> Community;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Season, 1),
            DICE_FIELD(Player, 2),
            DICE_FIELD(Community, 3),
        };
    }
};

// The player's running seasons (the reply of "tournaments/me/seasons").
struct TournamentSeasonsResponse : RecordOf<TournamentSeasonsResponse> {
    // The seasons now running.
    List<Ptr<TournamentSeasonDto>> ActiveSeasons;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(ActiveSeasons, 1),
        };
    }
};
}  // namespace Duvevoze::Common::TournamentSeasons

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// The body of an invitation of buddies to a tournament ("tournaments/invite").
struct TournamentInviteRequest : RecordOf<TournamentInviteRequest, Request> {
    // The invited users.
    List<int32_t> UserIds;
    // The tournament they are invited to.
    Text TournamentId;

    TournamentInviteRequest() = default;
    TournamentInviteRequest(List<int32_t> userIds, Text tournamentId)
        : UserIds(std::move(userIds)), TournamentId(std::move(tournamentId)) {}

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserIds, 1),
            DICE_FIELD(TournamentId, 2),
        };
    }
};

}  // namespace Duvevoze::Common
