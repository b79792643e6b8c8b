#pragma once
// The second family of tournament records: the full tournament record with its prize
// amounts, the player's entry record, results and standings, the player's tournament
// record with tickets, the ticket and entry requests, the list filter and the tournament
// info texts. The wire model maps them all; the screens work from the tournament records.

#include "records/competition/TournamentRecords.h"
#include "records/model/Model.h"
#include "records/user/UserRecords.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// Standard or championship tournament.
DICE_ENUM(TournamentSubType, int32_t, (Unknown, 0), (Standard, 1), (Championship, 2))

// The prize category reached: none, the grand prize, the place prize or the honorable mention.
DICE_ENUM(TournamentPrizeCategory, int32_t,
    (Unknown, 0), (None, 1), (Grand, 2), (Place, 3), (HonorableMention, 4))

// What an entry cost: free, a first entry or a re-entry.
DICE_ENUM(TournamentPriceCategory, int32_t, (Unknown, 0), (Free, 1), (Entry, 2), (Reentry, 3))

// When a tournament's promotion is shown: never, on the first entry only, or always.
DICE_ENUM(PromoDisplayBehavior, int32_t, (None, 0), (FirstEntry, 1), (Always, 2))

// All four are written as their numbers in JSON texts.
template <>
inline constexpr bool IsJsonNumeric<TournamentSubType> = true;
template <>
inline constexpr bool IsJsonNumeric<TournamentPrizeCategory> = true;
template <>
inline constexpr bool IsJsonNumeric<TournamentPriceCategory> = true;
template <>
inline constexpr bool IsJsonNumeric<PromoDisplayBehavior> = true;

// Which tournaments to list (the tournaments feature asks for one Daily and five Premium
// tournaments, both Standard).
struct TournamentsFilter : RecordOf<TournamentsFilter> {
    // The tournament type wanted.
    TournamentType Type{};
    // The sub-type wanted; none for any.
    std::optional<TournamentSubType> SubType;
    // At most this many; none for all.
    std::optional<int32_t> Count;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Type, 1),
            DICE_FIELD(SubType, 2),
            DICE_FIELD(Count, 3),
        };
    }
};

// The scores needed for each prize of a tournament.
struct StandingsResponse : RecordOf<StandingsResponse> {
    // The player's best score.
    std::optional<int64_t> PlayerHighScore;
    // The score that currently wins the grand prize.
    int64_t GrandPrizeScore = 0;
    // The score that currently wins the place prize.
    int64_t PlaceScore = 0;
    // The score that currently wins the honorable mention.
    int64_t HonorableMentionScore = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(PlayerHighScore, 1),
            DICE_FIELD(GrandPrizeScore, 2),
            DICE_FIELD(PlaceScore, 3),
            DICE_FIELD(HonorableMentionScore, 4),
        };
    }
};

// The best score among the player's buddies and the buddy prizes.
struct BuddiesStandingsResponse : RecordOf<BuddiesStandingsResponse> {
    // The best score among the player's buddies.
    std::optional<int64_t> TopScore;
    // The buddy who holds it.
    Ptr<UserInfo> TopPlayer;
    // The prizes for the buddies list, each with its cap.
    List<Ptr<CappedTournamentCommodity>> BuddyPrizes;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TopScore, 1),
            DICE_FIELD(TopPlayer, 2),
            DICE_FIELD(BuddyPrizes, 3),
        };
    }
};

// The full tournament record with its prize amounts.
struct TournamentDto : RecordOf<TournamentDto> {
    // The tournament's id.
    Text Id;
    // The platform's number of the game the tournament belongs to.
    int32_t Game = 0;
    // Display name.
    Text Name;
    // Opening of the tournament.
    DateTime Start;
    // End of the tournament.
    std::optional<DateTime> End;
    // Last moment to enter.
    std::optional<DateTime> LastEntry;
    // Schedule and kind.
    TournamentType Type{};
    // Standard or championship.
    TournamentSubType SubType{};
    // Life-cycle state.
    TournamentStatus Status{};
    // Cost of the first entry.
    int32_t FirstEntryCost = 0;
    // The commodities accepted for an entry.
    List<Ptr<TournamentCommodity>> EntryCommodities;
    // Cost of each further entry.
    std::optional<int32_t> ReentryCost;
    // Id of the rank configuration of the tournament's leaderboard.
    std::optional<int32_t> LeaderboardRankConfigId;
    // Amount of the grand prize.
    int64_t GrandPrize = 0;
    // Rank threshold of the place prize, read with RankMethod.
    double PlaceRank = 0;
    // Amount of the place prize.
    int64_t PlacePrize = 0;
    // Rank threshold of the honorable-mention prize, read with RankMethod.
    double HonorableMentionRank = 0;
    // Amount of the honorable-mention prize.
    int64_t HonorableMentionPrize = 0;
    // Prizes by score range.
    List<Ptr<RangedTournamentCommodity>> RangedPrizes;
    // How the rank thresholds are read (places or percent).
    LeaderboardRankMethod RankMethod{};
    // The promotion attached to the tournament.
    std::optional<int32_t> PromoId;
    // When the promotion is shown.
    ::Duvevoze::Common::PromoDisplayBehavior PromoDisplayBehavior{};
    // URL of the icon.
    Text IconUrl;
    // Further settings by name.
    Map<std::string, std::string> Metadata;
    // The player level the tournament is meant for (leveled tournaments).
    std::optional<int32_t> Level;
    // Id of the global leaderboard.
    Text LeaderboardId;
    // Id of the buddies leaderboard.
    Text BuddiesLeaderboardId;
    // The player's next entry is a re-entry.
    bool IsReentry = false;
    // The player's next entry is free.
    bool HasFreeEntry = false;
    // Show the tournament's full-screen promotion.
    bool ShowTakeOver = false;
    // Scores needed for each prize.
    Ptr<StandingsResponse> Standings;
    // The best score among the player's buddies and the buddy prizes.
    Ptr<BuddiesStandingsResponse> BuddiesStandings;
    // Ids of the tournament's sub-tournaments.
    Set<std::string> SubTournamentIds;
    // Number of shards the field is split into.
    std::optional<int32_t> NumShards;
    // Number of cumulative score slots.
    std::optional<int32_t> NumCumulativeSlots;
    // Display sub-text.
    Text Description;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Game, 2),
            DICE_FIELD(Name, 3),
            DICE_FIELD(Start, 4),
            DICE_FIELD(End, 5),
            DICE_FIELD(LastEntry, 6),
            DICE_FIELD(Type, 7),
            DICE_FIELD(SubType, 8),
            DICE_FIELD(Status, 9),
            DICE_FIELD(FirstEntryCost, 10),
            DICE_FIELD(EntryCommodities, 11),
            DICE_FIELD(ReentryCost, 12),
            DICE_FIELD(LeaderboardRankConfigId, 13),
            DICE_FIELD(GrandPrize, 14),
            DICE_FIELD(PlaceRank, 15),
            DICE_FIELD(PlacePrize, 16),
            DICE_FIELD(HonorableMentionRank, 17),
            DICE_FIELD(HonorableMentionPrize, 18),
            DICE_FIELD(RangedPrizes, 19),
            DICE_FIELD(RankMethod, 20),
            DICE_FIELD(PromoId, 21),
            DICE_FIELD(PromoDisplayBehavior, 22),
            DICE_FIELD(IconUrl, 23),
            DICE_FIELD(Metadata, 24),
            DICE_FIELD(Level, 25),
            DICE_FIELD(LeaderboardId, 26),
            DICE_FIELD(BuddiesLeaderboardId, 27),
            DICE_FIELD(IsReentry, 28),
            DICE_FIELD(HasFreeEntry, 29),
            DICE_FIELD(ShowTakeOver, 30),
            DICE_FIELD(Standings, 31),
            DICE_FIELD(BuddiesStandings, 32),
            DICE_FIELD(SubTournamentIds, 33),
            DICE_FIELD(NumShards, 34),
            DICE_FIELD(NumCumulativeSlots, 35),
            DICE_FIELD(Description, 36),
        };
    }
};

// A list of full tournament records.
struct TournamentsResponse : RecordOf<TournamentsResponse> {
    // The tournaments.
    List<Ptr<TournamentDto>> Tournaments;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Tournaments, 1),
        };
    }
};

// One player's entry record of a tournament.
struct TournamentPlayerDto : RecordOf<TournamentPlayerDto> {
    // The player.
    int32_t UserId = 0;
    // The tournament.
    Text TournamentId;
    // The sub-tournament the player was placed in.
    Text SubTournamentId;
    // The player's level for the tournament.
    std::optional<int32_t> Level;
    // Current rank.
    std::optional<int64_t> Rank;
    // Final rank once the tournament has ended.
    std::optional<int64_t> FinalRank;
    // The prize category reached.
    TournamentPrizeCategory PrizeCategory{};
    // The prize amount won.
    std::optional<int64_t> PrizeWon;
    // The amount won on the buddies list.
    std::optional<int64_t> BuddiesListPrizeWon;
    // How many buddies the player beat.
    std::optional<int32_t> NumberOfBuddiesBeaten;
    // Lowest score of the player's entries.
    std::optional<int64_t> MinScore;
    // Highest score of the player's entries.
    std::optional<int64_t> MaxScore;
    // Average score of the player's entries.
    std::optional<int64_t> AverageScore;
    // The scores held in the cumulative slots.
    List<int64_t> CumulativeScores;
    // Entries made.
    int32_t Entries = 0;
    // Entries whose game is finished.
    int32_t CompletedEntries = 0;
    // Total entry cost paid.
    std::optional<Decimal> TotalPricePaid;
    // Total of the primary entry commodity spent.
    Decimal TotalPrimaryCommodityUsed;
    // When the player was last invited to the tournament.
    std::optional<DateTime> LastInvitedTime;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 1),
            DICE_FIELD(TournamentId, 2),
            DICE_FIELD(SubTournamentId, 3),
            DICE_FIELD(Level, 4),
            DICE_FIELD(Rank, 5),
            DICE_FIELD(FinalRank, 6),
            DICE_FIELD(PrizeCategory, 7),
            DICE_FIELD(PrizeWon, 8),
            DICE_FIELD(BuddiesListPrizeWon, 9),
            DICE_FIELD(NumberOfBuddiesBeaten, 10),
            DICE_FIELD(MinScore, 11),
            DICE_FIELD(MaxScore, 12),
            DICE_FIELD(AverageScore, 13),
            DICE_FIELD(CumulativeScores, 14),
            DICE_FIELD(Entries, 15),
            DICE_FIELD(CompletedEntries, 16),
            DICE_FIELD(TotalPricePaid, 17),
            DICE_FIELD(TotalPrimaryCommodityUsed, 18),
            DICE_FIELD(LastInvitedTime, 19),
        };
    }
};

// One line of the platform's tournament history.
struct TournamentHistoryDto : RecordOf<TournamentHistoryDto> {
    // The tournament.
    Ptr<TournamentDto> Tournament;
    // The player's entry record.
    Ptr<TournamentPlayerDto> Player;
    // The tournament's leaderboard can still be shown.
    bool LeaderboardAvailable = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Tournament, 1),
            DICE_FIELD(Player, 2),
            DICE_FIELD(LeaderboardAvailable, 3),
        };
    }
};

// The player's result of one tournament. It has no parameterless constructor, so a wire read
// only fills a record that the caller hands it.
struct TournamentResultsDto : RecordOf<TournamentResultsDto> {
    explicit TournamentResultsDto(Text id) : Id(std::move(id)) {}

    // The tournament's id.
    Text Id;
    // Display name.
    Text Name;
    // Opening.
    DateTime Start;
    // End.
    std::optional<DateTime> End;
    // Last moment to enter.
    std::optional<DateTime> LastEntry;
    // Schedule and kind.
    TournamentType Type{};
    // Standard or championship.
    TournamentSubType SubType{};
    // The prize category won.
    TournamentPrizeCategory WonPrizeCategory{};
    // The prizes won.
    List<Ptr<TournamentCommodity>> WonPrizes;
    // The final prize scores.
    Ptr<StandingsResponse> Standings;
    // The final buddies standing.
    Ptr<BuddiesStandingsResponse> BuddiesStandings;
    // Id of the reward-inbox entry through which the prizes are claimed.
    Text WonPrizesRewardInboxId;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(Start, 3),
            DICE_FIELD(End, 4),
            DICE_FIELD(LastEntry, 5),
            DICE_FIELD(Type, 6),
            DICE_FIELD(SubType, 7),
            DICE_FIELD(WonPrizeCategory, 8),
            DICE_FIELD(WonPrizes, 9),
            DICE_FIELD(Standings, 10),
            DICE_FIELD(BuddiesStandings, 11),
            DICE_FIELD(WonPrizesRewardInboxId, 12),
        };
    }
};

// A free entry to a tournament or a kind of tournament.
struct TournamentTicketDto : RecordOf<TournamentTicketDto> {
    // The ticket's id.
    Text Id;
    // The tournament it admits to.
    Text TournamentId;
    // The platform's game number.
    std::optional<int32_t> Game;
    // The type of tournament it admits to.
    std::optional<::Duvevoze::Common::TournamentType> TournamentType;
    // The sub-type it admits to.
    std::optional<::Duvevoze::Common::TournamentSubType> TournamentSubType;
    // From when the ticket can be used.
    std::optional<DateTime> Available;
    // When the ticket expires.
    std::optional<DateTime> Expiration;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(TournamentId, 2),
            DICE_FIELD(Game, 3),
            DICE_FIELD(TournamentType, 4),
            DICE_FIELD(TournamentSubType, 5),
            DICE_FIELD(Available, 6),
            DICE_FIELD(Expiration, 7),
        };
    }
};

// The player's tournament record.
struct TournamentRecordDto : RecordOf<TournamentRecordDto> {
    // The player.
    int32_t UserId = 0;
    // The platform's game number.
    int32_t Game = 0;
    // All entries made.
    int32_t TotalEntries = 0;
    // Tournaments taken part in.
    int32_t TotalTournaments = 0;
    // All prize amounts won.
    std::optional<int64_t> TotalWinnings;
    // Tickets the player holds.
    List<Ptr<TournamentTicketDto>> Tickets;
    // Tickets already used.
    List<Ptr<TournamentTicketDto>> UsedTickets;
    // Ids of the tournaments played recently.
    List<std::string> RecentTournamentIds;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 1),
            DICE_FIELD(Game, 2),
            DICE_FIELD(TotalEntries, 3),
            DICE_FIELD(TotalTournaments, 4),
            DICE_FIELD(TotalWinnings, 5),
            DICE_FIELD(Tickets, 6),
            DICE_FIELD(UsedTickets, 7),
            DICE_FIELD(RecentTournamentIds, 8),
        };
    }
};

// Asks for a tournament ticket to be created (a plain record, not a request body).
struct CreateTournamentTicketRequest : RecordOf<CreateTournamentTicketRequest> {
    // The platform's game number.
    int32_t Game = 0;
    // The tournament it admits to.
    Text TournamentId;
    // The user who receives the ticket.
    std::optional<int32_t> UserId;
    // The type of tournament it admits to.
    std::optional<TournamentType> Type;
    // The sub-type it admits to.
    std::optional<TournamentSubType> SubType;
    // From when the ticket can be used.
    std::optional<DateTime> Available;
    // When the ticket expires.
    std::optional<DateTime> Expiration;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Game, 1),
            DICE_FIELD(TournamentId, 2),
            DICE_FIELD(UserId, 3),
            DICE_FIELD(Type, 4),
            DICE_FIELD(SubType, 5),
            DICE_FIELD(Available, 6),
            DICE_FIELD(Expiration, 7),
        };
    }
};

// An entry into a tournament (a plain record, not a request body).
struct TournamentEntryRequest : RecordOf<TournamentEntryRequest> {
    // The tournament entered.
    Text TournamentId;
    // The entering user.
    int32_t UserId = 0;
    // The game played for the entry.
    Text GameId;
    // The commodity the player expects to pay with.
    Text ExpectedEntryCommodityKey;
    // The amount the player expects to pay.
    std::optional<Decimal> ExpectedEntryCost;
    // Enter even when the expected cost differs.
    bool ForceEntry = false;
    // The entry is paid by a watched rewarded video instead of the cost.
    bool IncentivizedVideoOverrideCost = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TournamentId, 1),
            DICE_FIELD(UserId, 2),
            DICE_FIELD(GameId, 3),
            DICE_FIELD(ExpectedEntryCommodityKey, 4),
            DICE_FIELD(ExpectedEntryCost, 5),
            DICE_FIELD(ForceEntry, 6),
            DICE_FIELD(IncentivizedVideoOverrideCost, 7),
        };
    }
};

// Texts describing one tournament.
struct TournamentInfoDto : RecordOf<TournamentInfoDto> {
    // The info's id.
    int32_t Id = 0;
    // The platform's game number.
    int32_t Game = 0;
    // Display name.
    Text Name;
    // Schedule and kind.
    TournamentType Type{};
    // When the tournament runs, as display text.
    Text ScheduleText;
    // The free-entry rule, as display text.
    Text FreeEntryText;
    // The prizes, as display text.
    Text PrizeText;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Game, 2),
            DICE_FIELD(Name, 3),
            DICE_FIELD(Type, 4),
            DICE_FIELD(ScheduleText, 5),
            DICE_FIELD(FreeEntryText, 6),
            DICE_FIELD(PrizeText, 7),
        };
    }
};

// Texts describing several tournaments.
struct TournamentInfoResponse : RecordOf<TournamentInfoResponse> {
    // The tournament texts.
    List<Ptr<TournamentInfoDto>> TournamentInfo;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TournamentInfo, 1),
        };
    }
};

}  // namespace Duvevoze::Common
