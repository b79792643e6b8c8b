#pragma once
// Player statistics: statistics by name, traits, per-game statistics and custom
// statistics.

#include <any>
#include <string>
#include <utility>

#include "records/economy/CommodityRecords.h"
#include "records/model/Model.h"
#include "records/settings/RecordMarkers.h"
#include "records/user/UserRecords.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// When a game contributes to a custom statistic: when it is over, when it is completed, when the
// player wins, or at each turn's end.
DICE_ENUM(Condition, int32_t, (GameOver, 0), (GameComplete, 1), (Win, 2), (TurnOver, 3))

// How values of successive games combine: add up, keep the lowest, keep the highest, or replace.
DICE_ENUM(AggregationMethod, int32_t, (Add, 0), (Min, 1), (Max, 2), (Set, 3))

// Both are written as their numbers in JSON texts (the leaderboard load and
// sparseness settings are not).
template <>
inline constexpr bool IsJsonNumeric<Condition> = true;
template <>
inline constexpr bool IsJsonNumeric<AggregationMethod> = true;

// A trait of a player, shown on the statistics screens and with suggested opponents.
struct UserBehaviorDto : RecordOf<UserBehaviorDto> {
    // The trait's key.
    Text Behavior;
    // The trait's name.
    Text DisplayName;
    // The trait's description.
    Text Description;
    // URL of the trait's image on the new-game and statistics screens.
    Text NewGameImage;
    // URL of the trait's image on the main menu.
    Text MainMenuImage;
    // The trait's weight.
    int32_t Weight = 0;
    // The name under which the trait is tracked.
    Text TrackingMetric;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Behavior, 1),
            DICE_FIELD(DisplayName, 2),
            DICE_FIELD(Description, 3),
            DICE_FIELD(NewGameImage, 4),
            DICE_FIELD(MainMenuImage, 5),
            DICE_FIELD(Weight, 6),
            DICE_FIELD(TrackingMetric, 7),
        };
    }
};

// One user's statistics (kept per user in "UserStats{id}-v4.dat"). Stats holds values of any kind
// that no producer fills and that never travel.
struct StatsResponse : RecordOf<StatsResponse> {
    // The user's traits.
    List<Ptr<UserBehaviorDto>> Behaviors = RecordModel::MakeList<Ptr<UserBehaviorDto>>();
    // The user's statistics by name, each value as invariant text; readers parse a value as a
    // 32-bit integer or a float and read 0 (or empty text) when the name is missing or the map is
    // none.
    Map<std::string, std::string> StatsStrings;
    // A further map of statistics that no producer fills.
    Map<std::string, std::any> Stats = RecordModel::MakeMap<std::string, std::any>();

    // A statistic read from StatsStrings: 0 (or empty text) when the map is absent,
    // the name is missing or the value does not parse.
    int32_t GetIntStat(const std::string& name) const;
    float GetFloatStat(const std::string& name) const;
    std::string GetStringStat(const std::string& name) const;

    // The device keeps one user's statistics as the root of this file.
    static std::string StorageFileName(int64_t userId) { return "UserStats" + std::to_string(userId) + "-v4.dat"; }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Behaviors, 1),
            DICE_FIELD(StatsStrings, 2),
            DICE_FIELD(Stats, 0),
        };
    }
};

// The statistics of one or more users (the reply of "stats").
struct UsersStatsResponse : RecordOf<UsersStatsResponse> {
    // Statistics by user id.
    Map<int32_t, Ptr<StatsResponse>> StatsResponsesPerUser;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(StatsResponsesPerUser, 1),
        };
    }
};

// Statistics by name as numbers.
struct UserStats : RecordOf<UserStats> {
    // The statistics.
    Map<std::string, int64_t> Stats;
    // When they were last updated.
    DateTime LastUpdated;
    // Version of the record.
    int32_t Version = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Stats, 1),
            DICE_FIELD(LastUpdated, 2),
            DICE_FIELD(Version, 3),
        };
    }
};

// Statistics of one day. Days run in a fixed offset of 8 hours behind UTC, without daylight saving.
struct UserDailyStats : RecordOf<UserDailyStats, UserStats> {
    // The day the statistics belong to.
    DateTime Date;

    // Date starts as the current day in that offset.
    UserDailyStats() : Date(DayOf(DateTime::UtcNow())) {}
    // The day that `utc` falls on 8 hours behind UTC: utc minus 8 hours, cut to
    // midnight (keeping the kind).
    static DateTime DayOf(DateTime utc) { return ConvertToPst(utc).Date(); }
    // `utc` minus 8 hours, keeping the date-time's kind.
    static DateTime ConvertToPst(DateTime utc) { return utc - TimeSpan::FromHours(8); }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Date, 101),
        };
    }
};

// A named statistic that a game adds to a player.
struct CustomStatistic : RecordOf<CustomStatistic> {
    // The statistic's name.
    Text Name;
    // Its value.
    int32_t Value = 0;
    // How values of successive games combine.
    ::Duvevoze::Common::AggregationMethod AggregationMethod{};
    // When a game contributes.
    ::Duvevoze::Common::Condition Condition{};

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Name, 1),
            DICE_FIELD(Value, 2),
            DICE_FIELD(AggregationMethod, 3),
            DICE_FIELD(Condition, 4),
        };
    }
};

// A player's state in one game. All its properties are virtual; the constructor starts Awards,
// Scores and CustomStatistics as new empty lists through those setters.
struct PlayerStateBase : RecordOf<PlayerStateBase> {
    PlayerStateBase() {
        // Through the (overridable) setters, in this order.
        SetAwards(RecordModel::MakeList<Ptr<CommodityCredit>>());
        SetScores(RecordModel::MakeList<int32_t>());
        SetCustomStatistics(RecordModel::MakeList<Ptr<CustomStatistic>>());
    }
    virtual ~PlayerStateBase() = default;
    PlayerStateBase(const PlayerStateBase&) = default;
    PlayerStateBase& operator=(const PlayerStateBase&) = default;

    // The player.
    virtual int32_t UserId() const { return userId_; }
    virtual void SetUserId(int32_t value) { userId_ = std::move(value); }
    // The player's total score.
    virtual int32_t Score() const { return score_; }
    virtual void SetScore(int32_t value) { score_ = std::move(value); }
    // The score that counts for awards.
    virtual std::optional<int32_t> ScoreForAward() const { return scoreForAward_; }
    virtual void SetScoreForAward(std::optional<int32_t> value) { scoreForAward_ = std::move(value); }
    // The player has hidden the game from the game list.
    virtual bool HasHiddenGame() const { return hasHiddenGame_; }
    virtual void SetHasHiddenGame(bool value) { hasHiddenGame_ = std::move(value); }
    // When the player was last nudged to play.
    virtual std::optional<DateTime> LastNudgeDate() const { return lastNudgeDate_; }
    virtual void SetLastNudgeDate(std::optional<DateTime> value) { lastNudgeDate_ = std::move(value); }
    // The player's scores.
    virtual List<int32_t> Scores() const { return scores_; }
    virtual void SetScores(List<int32_t> value) { scores_ = std::move(value); }
    // The player's custom statistics.
    virtual List<Ptr<CustomStatistic>> CustomStatistics() const { return customStatistics_; }
    virtual void SetCustomStatistics(List<Ptr<CustomStatistic>> value) { customStatistics_ = std::move(value); }
    // The commodities credited to the player for the game.
    virtual List<Ptr<CommodityCredit>> Awards() const { return awards_; }
    virtual void SetAwards(List<Ptr<CommodityCredit>> value) { awards_ = std::move(value); }
    // The kind of player (human or bot).
    virtual ::Duvevoze::Common::PlayerType PlayerType() const { return playerType_; }
    virtual void SetPlayerType(::Duvevoze::Common::PlayerType value) { playerType_ = std::move(value); }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_PROPERTY(UserId, 1, &Self::UserId, &Self::SetUserId),
            DICE_PROPERTY(Score, 2, &Self::Score, &Self::SetScore),
            DICE_PROPERTY(ScoreForAward, 3, &Self::ScoreForAward, &Self::SetScoreForAward),
            DICE_PROPERTY(HasHiddenGame, 4, &Self::HasHiddenGame, &Self::SetHasHiddenGame),
            DICE_PROPERTY(LastNudgeDate, 5, &Self::LastNudgeDate, &Self::SetLastNudgeDate),
            DICE_PROPERTY(Scores, 6, &Self::Scores, &Self::SetScores),
            DICE_PROPERTY(CustomStatistics, 7, &Self::CustomStatistics, &Self::SetCustomStatistics),
            DICE_PROPERTY(Awards, 8, &Self::Awards, &Self::SetAwards),
            DICE_PROPERTY(PlayerType, 9, &Self::PlayerType, &Self::SetPlayerType),
        };
    }

private:
    int32_t userId_ = 0;
    int32_t score_ = 0;
    std::optional<int32_t> scoreForAward_;
    bool hasHiddenGame_ = false;
    std::optional<DateTime> lastNudgeDate_;
    List<int32_t> scores_;
    List<Ptr<CustomStatistic>> customStatistics_;
    List<Ptr<CommodityCredit>> awards_;
    ::Duvevoze::Common::PlayerType playerType_{};
};

// A player's statistics of one game.
struct PlayerSingleGameStats : RecordOf<PlayerSingleGameStats> {
    // The player.
    int32_t User = 0;
    // The player won.
    bool Winner = false;
    // The player lost.
    bool Looser = false;
    // The player resigned.
    bool Resigned = false;
    // The player's score.
    int64_t Score = 0;
    // The game was played to the end.
    bool GameCompleted = false;
    // The game was a tie.
    bool Tie = false;
    // Statistics that collect values by name.
    Map<std::string, List<int32_t>> AccumulationStats;
    // Statistics that count by name.
    Map<std::string, int32_t> CountStats;

    // Made for one player of a game; a read fills a record its caller made
    // (there is no empty one to start from).
    explicit PlayerSingleGameStats(int32_t user) : User(user) {}

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(User, 1),
            DICE_FIELD(Winner, 2),
            DICE_FIELD(Looser, 3),
            DICE_FIELD(Resigned, 4),
            DICE_FIELD(Score, 5),
            DICE_FIELD(GameCompleted, 6),
            DICE_FIELD(Tie, 7),
            DICE_FIELD(AccumulationStats, 8),
            DICE_FIELD(CountStats, 9),
        };
    }
};

}  // namespace Duvevoze::Common
