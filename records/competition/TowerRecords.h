#pragma once
// The Vuzo Vadevi (DMS) feature: towers made of tiers, each tier a row of master
// challenges, the player's position and status in each tower, the win-streak chests, the
// fresh-start and pay-ahead offers, the DMS seasons and the history of defeated masters.

#include <string_view>
#include <utility>

#include "records/competition/TournamentRecords.h"
#include "records/game/GameSideRecords.h"
#include "records/model/Model.h"
#include "records/rewards/RewardRecords.h"
#include "records/settings/SettingsRecords.h"
#include "records/tower/TowerGameModels.h"

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

// State of the current master challenge: not begun (the tower is active until its EndDate), under
// way (active), or the run has expired (not active).
DICE_ENUM(MasterChallengeStatus, int32_t, (NotStarted, 0), (InProgress, 1), (Expired, 2))

// The marker of tower positions (no members).
struct ITowerPosition {};

// A Vuzo Vadevi (DMS) season.
struct DmsSeasonInfoDto : RecordOf<DmsSeasonInfoDto> {
    // Season name shown on the DMS banner and lobby cell.
    Text Name;
    // Subtitle shown on the lobby cell.
    Text Subtitle;
    // Key of the season; it names the season in the season-leaderboard and DMS-history requests.
    Text SeasonKey;
    // Start of the season; the season's countdown shows only from this moment.
    DateTime StartDate;
    // End of the season; the countdown counts down to it.
    DateTime EndDate;
    // Key of the commodity that the season tracks; the season feature loads its icon and adds it to
    // the commodity sprite sheet under this key.
    Text TrackedCommodityKey;
    // Prizes by final rank, shown as the season's prize table.
    List<Ptr<::Duvevoze::Common::TournamentSeasons::RankRewardModel>> RankRewards;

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

// The player's results in a DMS season.
struct DmsSeasonPlayerDto : RecordOf<DmsSeasonPlayerDto> {
    // Masters the player defeated in the season.
    int32_t TotalMastersDefeated = 0;
    // Rewards the player earned in the season (shown in the statistics as crowns).
    int32_t TotalRewards = 0;
    // The player's average game score in the season.
    double AverageScore = 0;
    // The player's rank in the season.
    int64_t Rank = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TotalMastersDefeated, 1),
            DICE_FIELD(TotalRewards, 2),
            DICE_FIELD(AverageScore, 3),
            DICE_FIELD(Rank, 4),
        };
    }
};

// One DMS season with the player's standing in it.
struct DmsSeasonDto : RecordOf<DmsSeasonDto> {
    // The season itself.
    Ptr<DmsSeasonInfoDto> Season;
    // The player's results in the season.
    Ptr<DmsSeasonPlayerDto> Player;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Season, 1),
            DICE_FIELD(Player, 2),
        };
    }
};

// The running DMS seasons.
struct DmsSeasonsResponse : RecordOf<DmsSeasonsResponse> {
    // The running seasons; the season feature takes the first as the active season.
    List<Ptr<DmsSeasonDto>> ActiveSeasons;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(ActiveSeasons, 1),
        };
    }
};

// A master's colours, as HTML colour texts.
struct MasterThemeModel : RecordOf<MasterThemeModel> {
    // Top colour of the master's background gradient.
    Text BackgroundTopColor;
    // Bottom colour of the gradient.
    Text BackgroundBottomColor;
    // Colour of the outline.
    Text BackgroundStrokeColor;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(BackgroundTopColor, 1),
            DICE_FIELD(BackgroundBottomColor, 2),
            DICE_FIELD(BackgroundStrokeColor, 3),
        };
    }
};

// A master to beat. The tier screen treats master challenges whose masters have equal Id as the
// same.
struct MasterModel : RecordOf<MasterModel> {
    // Identifier; the tier screen treats master challenges whose masters have equal Id as the same.
    Text Id;
    // The master's name, also shown as the opponent's name around the master's game.
    Text Name;
    // Theme name of the master.
    Text Theme;
    // The master's colours.
    Ptr<MasterThemeModel> ThemeSettings;
    // Avatar image (small).
    Text AvatarPath;
    // Avatar image (large).
    Text AvatarPathLarge;
    // Avatar image shown while the master is locked (small).
    Text LockedAvatarPath;
    // Avatar image shown while the master is locked (large).
    Text LockedAvatarPathLarge;
    // Size class of the avatar (Normal 0 or Large 1).
    AvatarSize Size{};

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(Theme, 3),
            DICE_FIELD(ThemeSettings, 4),
            DICE_FIELD(AvatarPath, 5),
            DICE_FIELD(AvatarPathLarge, 6),
            DICE_FIELD(LockedAvatarPath, 7),
            DICE_FIELD(LockedAvatarPathLarge, 8),
            DICE_FIELD(Size, 9),
        };
    }
};

// One master challenge of a tier.
struct MasterChallengeModel : RecordOf<MasterChallengeModel> {
    // The master.
    Ptr<MasterModel> Master;
    // Lowest score of the master's range.
    int32_t MinScore = 0;
    // Highest score of the master's range; the screens show the midpoint of MinScore and MaxScore
    // as the master's average, scaled against the top master's MaxScore.
    int32_t MaxScore = 0;

    // Never absent when read: without an array of its own the record answers one
    // shared empty array, made once for the whole process (never fill it).
    Array<Ptr<Duvevoze::Common::RewardModel>> Rewards() const { return rewards_ ? rewards_ : EmptyRewards(); }
    void SetRewards(Array<Ptr<Duvevoze::Common::RewardModel>> value) { rewards_ = std::move(value); }
    static const Array<Ptr<Duvevoze::Common::RewardModel>>& EmptyRewards();

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Master, 1),
            DICE_FIELD(MinScore, 2),
            DICE_FIELD(MaxScore, 3),
            DICE_PROPERTY(Rewards, 4, &Self::Rewards, &Self::SetRewards),
        };
    }

private:
    Array<Ptr<Duvevoze::Common::RewardModel>> rewards_;
};

// One tier of a tower.
struct TierModel : RecordOf<TierModel> {
    // Tier name (shown as the current tier and the master's level).
    Text Name;
    // Theme name of the tier.
    Text Theme;
    // Header image.
    Text HeaderPath;
    // Large header image (the one the screens download).
    Text HeaderPathLarge;
    // Visual settings of the tier; flattened like the tower's skin.
    Ptr<::Duvevoze::Common::PropertyGroupApiModel> Skin;
    // The masters of the tier, in order of play.
    Array<Ptr<MasterChallengeModel>> MasterChallenges;

    // Never absent when read: without an array of its own the record answers one
    // shared empty array, made once for the whole process (never fill it).
    Array<Ptr<Duvevoze::Common::RewardModel>> TierRewards() const { return tierRewards_ ? tierRewards_ : EmptyRewards(); }
    void SetTierRewards(Array<Ptr<Duvevoze::Common::RewardModel>> value) { tierRewards_ = std::move(value); }
    static const Array<Ptr<Duvevoze::Common::RewardModel>>& EmptyRewards();

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Name, 1),
            DICE_FIELD(Theme, 2),
            DICE_FIELD(HeaderPath, 3),
            DICE_FIELD(HeaderPathLarge, 4),
            DICE_FIELD(Skin, 5),
            DICE_FIELD(MasterChallenges, 6),
            DICE_PROPERTY(TierRewards, 7, &Self::TierRewards, &Self::SetTierRewards),
        };
    }

private:
    Array<Ptr<Duvevoze::Common::RewardModel>> tierRewards_;
};

// Rewards for completing a tower a given number of times.
struct TowerRewardModel : RecordOf<TowerRewardModel> {
    // The tower-completion count that this reward entry belongs to.
    int32_t CompletionCount = 0;
    // The rewards; the end-of-game reward list of a tower lists the rewards of every entry.
    Array<Ptr<::Duvevoze::Common::RewardModel>> Rewards;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CompletionCount, 1),
            DICE_FIELD(Rewards, 2),
        };
    }
};

// One win-streak chest.
struct StreakChestRewardModel : RecordOf<StreakChestRewardModel> {
    // The win-streak length that earns this chest.
    int32_t StreakCount = 0;
    // Rank (grade) of the chest.
    int32_t ChestRank = 0;
    // The chest's contents.
    List<Ptr<::Duvevoze::Common::RewardModel>> Rewards;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(StreakCount, 1),
            DICE_FIELD(ChestRank, 2),
            DICE_FIELD(Rewards, 3),
        };
    }
};

// The streak chests in force until a date; none means no end (it sorts after every dated schedule).
struct TimedChestRewardModel : RecordOf<TimedChestRewardModel> {
    // Last moment at which this schedule applies; none means no end (it sorts after every dated
    // schedule, and the tower's EndDate stands in for it when days are counted).
    std::optional<DateTime> ValidUntil;
    // One chest per streak length, in increasing order, the first for a streak of 1.
    List<Ptr<StreakChestRewardModel>> StreakRewards;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(ValidUntil, 1),
            DICE_FIELD(StreakRewards, 2),
        };
    }
};

// The definition of one tower: tiers from the first (index 0) to the top, each with its master
// challenges from index 0 upward.
struct TowerModel : RecordOf<TowerModel> {
    // Identifier of the tower; the tower feature keys its towers by it and names the tower by it in
    // every tower request.
    Text Id;
    // Display name.
    Text Name;
    // Rewards for completing the tower.
    Array<Ptr<TowerRewardModel>> TowerRewards;
    // The tiers, first to top.
    Array<Ptr<TierModel>> Tiers;
    // Start of a timed tower.
    std::optional<DateTime> StartDate;
    // End of a timed tower; none when the tower never ends. A tower without a start date or without
    // an end date is the default (permanent) tower.
    std::optional<DateTime> EndDate;
    // Visual settings of the tower (colours, texts, image paths) as a group of named values; after
    // a towers reply the tower feature flattens the group's JSON values before use.
    Ptr<::Duvevoze::Common::PropertyGroupApiModel> Skin;
    // Recurrence of the tower (start time and scheduled minutes).
    Ptr<RecurringSettingModel> RecurringSetting;
    // Win-streak chest schedules; none or empty when the tower has no streak chests.
    List<Ptr<TimedChestRewardModel>> DynamicChestRewards;

    // A tower with both dates is timed; without either it is the default
    // (permanent) tower.
    bool IsTimedTower() const { return StartDate && EndDate; }
    // The chest schedule in force at `now`: the first (they come in order of
    // ValidUntil, none last) whose ValidUntil is not before `now` or that has none;
    // none when every schedule is past or there are none.
    Ptr<TimedChestRewardModel> ChestScheduleInForce(DateTime now) const;
    // The number of masters in the tiers below `tierIndex`.
    int32_t MastersBelowTier(int32_t tierIndex) const;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(TowerRewards, 3),
            DICE_FIELD(Tiers, 4),
            DICE_FIELD(StartDate, 5),
            DICE_FIELD(EndDate, 6),
            DICE_FIELD(Skin, 7),
            DICE_FIELD(RecurringSetting, 8),
            DICE_FIELD(DynamicChestRewards, 9),
        };
    }
};

// A position in a tower: one master challenge by its zero-based tier and challenge indexes (the
// base of the status and the fresh-start offer).
struct TowerPositionModel : RecordOf<TowerPositionModel>, ITowerPosition {
    // Zero-based index into TowerModel.Tiers.
    virtual int32_t TierIndex() const { return tierIndex_; }
    virtual void SetTierIndex(int32_t value) { tierIndex_ = std::move(value); }
    // Zero-based index into that tier's MasterChallenges.
    virtual int32_t MasterChallengeIndex() const { return masterChallengeIndex_; }
    virtual void SetMasterChallengeIndex(int32_t value) { masterChallengeIndex_ = std::move(value); }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_PROPERTY(TierIndex, 1, &Self::TierIndex, &Self::SetTierIndex),
            DICE_PROPERTY(MasterChallengeIndex, 2, &Self::MasterChallengeIndex, &Self::SetMasterChallengeIndex),
        };
    }

private:
    int32_t tierIndex_ = 0;
    int32_t masterChallengeIndex_ = 0;
};

// A fresh start (restart of a lost tower game).
struct ResurrectionOptionModel : RecordOf<ResurrectionOptionModel, TowerPositionModel> {
    // Price of the fresh start; 0 means free.
    int32_t Cost = 0;
    // Commodity that pays it; absent or empty means free.
    Text CostKey;
    // End of the entry window that the fresh start gives.
    std::optional<DateTime> EntryEndTime;
    // End of the game that the fresh start gives.
    std::optional<DateTime> GameEndTime;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Cost, 101),
            DICE_FIELD(CostKey, 102),
            DICE_FIELD(EntryEndTime, 103),
            DICE_FIELD(GameEndTime, 104),
        };
    }
};

// The player's status in one tower; its own position is the current master (the one played next).
struct TowerStatusModel : RecordOf<TowerStatusModel, TowerPositionModel> {
    // State of the current challenge (below).
    ::Duvevoze::Zidavo::Common::MasterChallengeStatus MasterChallengeStatus{};
    // Price to save the progress of an expired run; 0 means free.
    int32_t ExpirationCost = 0;
    // Commodity that pays ExpirationCost.
    Text ExpirationCostKey;
    // True while the player has never played this tower; such a tower is always playable.
    bool NeverPlayed = false;
    // When the player may enter the next challenge; none, or a time already past, means now.
    std::optional<DateTime> EntryStartTime;
    // End of the window in which the current entry can be played; the end-of-turn banner shows the
    // time left until it.
    std::optional<DateTime> EntryEndTime;
    // When the game in progress expires.
    std::optional<DateTime> GameEndTime;
    // The server's time when the status was made.
    std::optional<DateTime> CurrentTime;
    // Time of the player's last move in the tower.
    std::optional<DateTime> LastMoveDate;
    // When the current tower game was created.
    DateTime GameCreatedDate;
    // Identifier of the current tower game; the tower's turn, rewind, reset and pay-ahead requests
    // carry it.
    Text GameId;
    // The player's current win streak in the tower; above 0 the current master shows the streak.
    int32_t StreakCount = 0;
    // Highest master the player ever defeated in the tower; absent when none.
    Ptr<TowerPositionModel> HighestDefeatedChallenge;
    // Highest master defeated in the current run; absent when none.
    Ptr<TowerPositionModel> CurrentHighestDefeatedChallenge;
    // The fresh-start offer after a loss; absent when none is offered.
    Ptr<ResurrectionOptionModel> ResurrectionOption;
    // Price to skip the wait for the next challenge ("Use {0} to play now?"); none when paying
    // ahead is not offered.
    std::optional<int32_t> PayAheadCost;
    // Commodity that pays PayAheadCost.
    Text PayAheadCostKey;
    // How many times the player completed the tower.
    int32_t TowerCompletionCount = 0;

    // Masters beaten in the run: the masters of all lower tiers plus
    // MasterChallengeIndex.
    int32_t MastersBeaten(const TowerModel& tower) const { return tower.MastersBelowTier(TierIndex()) + MasterChallengeIndex(); }
    // Paying ahead is offered whenever PayAheadCost has a value, 0 included.
    bool OffersPayAhead() const { return PayAheadCost.has_value(); }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(MasterChallengeStatus, 101),
            DICE_FIELD(ExpirationCost, 102),
            DICE_FIELD(ExpirationCostKey, 103),
            DICE_FIELD(NeverPlayed, 104),
            DICE_FIELD(EntryStartTime, 105),
            DICE_FIELD(EntryEndTime, 106),
            DICE_FIELD(GameEndTime, 107),
            DICE_FIELD(CurrentTime, 108),
            DICE_FIELD(LastMoveDate, 109),
            DICE_FIELD(GameCreatedDate, 110),
            DICE_FIELD(GameId, 111),
            DICE_FIELD(StreakCount, 112),
            DICE_FIELD(HighestDefeatedChallenge, 113),
            DICE_FIELD(CurrentHighestDefeatedChallenge, 114),
            DICE_FIELD(ResurrectionOption, 115),
            DICE_FIELD(PayAheadCost, 116),
            DICE_FIELD(PayAheadCostKey, 117),
            DICE_FIELD(TowerCompletionCount, 118),
        };
    }
};

// A tower together with the player's status in it: the unit that the tower feature keeps, caches
// and passes around.
struct TowerInfoModel : RecordOf<TowerInfoModel> {
    // The device's copy of the tower list: the root list of these records.
    static constexpr std::string_view StorageFileName = "Towers-v3.dat";

    // The tower's definition.
    Ptr<TowerModel> Tower;
    // The player's status; absent when the player has none, and then the tower counts as not active
    // and not playable, and its current master is the first master of the first tier.
    Ptr<TowerStatusModel> Status;

    // Active: NotStarted until the tower's EndDate (always without one),
    // InProgress always, Expired never; without a status, not active.
    bool IsActive(DateTime now) const;
    // The current master: the status's position, or the first master of the
    // first tier when there is no status.
    std::pair<int32_t, int32_t> CurrentMasterPosition() const;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Tower, 1),
            DICE_FIELD(Status, 2),
        };
    }
};

// Every tower with the player's status in it.
struct TowersResponse : RecordOf<TowersResponse> {
    // One entry per tower.
    Array<Ptr<TowerInfoModel>> Towers;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Towers, 1),
        };
    }
};

// The player's status in one tower.
struct TowerStatusResponse : RecordOf<TowerStatusResponse> {
    // The player's status.
    Ptr<TowerStatusModel> Status;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Status, 1),
        };
    }
};

// A master the player defeated.
struct DefeatedMasterModel : RecordOf<DefeatedMasterModel> {
    // The master.
    Ptr<MasterModel> Master;
    // When the master was defeated.
    DateTime Date;
    // The player's final score.
    int32_t PlayerScore = 0;
    // The master's final score.
    int32_t MasterScore = 0;
    // Rewards that the win earned.
    List<Ptr<::Duvevoze::Common::RewardModel>> Rewards;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Master, 1),
            DICE_FIELD(Date, 2),
            DICE_FIELD(PlayerScore, 3),
            DICE_FIELD(MasterScore, 4),
            DICE_FIELD(Rewards, 5),
        };
    }
};

// The player's DMS history.
struct DefeatedMastersResponse : RecordOf<DefeatedMastersResponse> {
    // The masters the player defeated.
    List<Ptr<DefeatedMasterModel>> DefeatedMasters;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(DefeatedMasters, 1),
        };
    }
};

}  // namespace Duvevoze::Zidavo::Common
