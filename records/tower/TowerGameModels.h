#pragma once
// A Vuzo Vadevi tower game (against a master) in the model records that the
// tower endpoints speak, and the actions on such a game with their replies.

#include <cstdint>
#include <string>

#include "records/common/ForeignRecords.h"
#include "records/envelope/Request.h"
#include "records/game/DoOverRecords.h"
#include "records/game/Roll.h"
#include "records/game/RollCategory.h"
#include "records/model/Model.h"

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

// The shared numbers are those of GameStatus; no members 1, 2, 6, 7 and 8.
DICE_ENUM(PvEGameStatus, int32_t, (NotStarted, 0), (Playing, 3), (Won, 4), (Tied, 5), (Lost, 9))

// The size of a master's avatar picture.
DICE_ENUM(AvatarSize, int32_t, (Normal, 0), (Large, 1))

// A scored turn.
struct TurnModel : RecordOf<TurnModel> {
    RollCategory Category{};
    int32_t Points = 0;
    Array<int32_t> Varo;

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(Category, 1), DICE_FIELD(Points, 2), DICE_FIELD(Varo, 3)};
    }
};

// A player's board: one cell per category in RollCategory order, -1 unscored.
struct ClientGameStateModel : RecordOf<ClientGameStateModel> {
    Array<int32_t> GameBoard;
    bool GameOver = false;
    int32_t TurnCount = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(GameBoard, 1), DICE_FIELD(GameOver, 2), DICE_FIELD(TurnCount, 3)};
    }
};

// Vanity domain to the commodity key of the equipped item.
struct EquippedVanityItemsModel : RecordOf<EquippedVanityItemsModel> {
    Map<std::string, std::string> Items;

    // The one shared empty map of the class.
    static const Map<std::string, std::string>& Empty();

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Items, 1)}; }
};

// One player of a tower game (the master, and the base of the challenger).
struct GamePlayerModel : RecordOf<GamePlayerModel> {
    int32_t UserId = 0;
    Text Name;
    Text DisplayName;
    int32_t ProjectedScore = 0;  // the master's is shown as the master's score
    Ptr<EquippedVanityItemsModel> EquippedVanityItems;
    int32_t Score = 0;
    Ptr<ClientGameStateModel> State;
    Ptr<TurnModel> LastRoll;
    int32_t StateVersion = 0;  // copied into PlayerDto.StateVersion on conversion
    Ptr<DoOverStatusModel> DoOverStatus;
    Text EmojiImagePath;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 1), DICE_FIELD(Name, 2), DICE_FIELD(DisplayName, 3), DICE_FIELD(ProjectedScore, 4),
            DICE_FIELD(EquippedVanityItems, 5), DICE_FIELD(Score, 6), DICE_FIELD(State, 7),
            DICE_FIELD(LastRoll, 8), DICE_FIELD(StateVersion, 9), DICE_FIELD(DoOverStatus, 10),
            DICE_FIELD(EmojiImagePath, 11),
        };
    }
};

// The challenger: the device's player.
struct GameChallengerModel : RecordOf<GameChallengerModel, GamePlayerModel> {
    Array<int32_t> RolledDice;  // dealt in advance, as PlayerDto.RolledDice
    int32_t GameBonusRollCount = 0;
    int32_t BonusRollsUsed = 0;   // carried as received
    int32_t BonusRollsSpent = 0;  // carried as received
    int32_t RewindsUsed = 0;      // carried as received

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(RolledDice, 201), DICE_FIELD(GameBonusRollCount, 202), DICE_FIELD(BonusRollsUsed, 203),
            DICE_FIELD(BonusRollsSpent, 204), DICE_FIELD(RewindsUsed, 205),
        };
    }
};

struct GameModel : RecordOf<GameModel> {
    Text Id;
    int32_t CurrentPlayerId = 0;
    std::optional<int32_t> WinningPlayerId;
    PvEGameStatus Status{};
    Ptr<GameChallengerModel> Player1;  // the device's player
    Ptr<GamePlayerModel> Player2;      // the master
    std::optional<DateTime> LastMoveDate;
    std::optional<DateTime> GameOverDate;
    std::optional<DateTime> Expiration;
    std::optional<int32_t> RewindCost;  // in RewindCostKey
    Text RewindCostKey;
    bool ShowRewindPrompt = false;
    Ptr<TowerPositionModel> CurrentPosition;
    Ptr<TowerPositionModel> WinPosition;
    Ptr<TowerPositionModel> LossPosition;
    Ptr<TurnModel> LastRoll;

    // Status as its number; writing stores any number unchecked.
    int32_t GetStatusOrdinal() const { return static_cast<int32_t>(Status); }
    void SetStatusOrdinal(int32_t value) { Status = static_cast<PvEGameStatus>(value); }
    // Field 5 repeats the status as a plain number: the same stored value as
    // Status, read without the check of field 4 (a 7 is kept as it comes), so
    // a status no member names reads, and its write then fails at field 4.
    static constexpr auto StatusOrdinalField() {
        return RecordModel::MakeField("StatusOrdinal", &Self::Status, 5, FieldFlags::EnumPassThrough | FieldFlags::Computed);
    }
    // A rewind is free when its cost is none or 0 or its key absent or empty.
    bool IsRewindFree() const { return !RewindCost || *RewindCost == 0 || !RewindCostKey || RewindCostKey->empty(); }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1), DICE_FIELD(CurrentPlayerId, 2), DICE_FIELD(WinningPlayerId, 3), DICE_FIELD(Status, 4),
            StatusOrdinalField(),
            DICE_FIELD(Player1, 6), DICE_FIELD(Player2, 7), DICE_FIELD(LastMoveDate, 8),
            DICE_FIELD(GameOverDate, 9), DICE_FIELD(Expiration, 10), DICE_FIELD(RewindCost, 11),
            DICE_FIELD(RewindCostKey, 12), DICE_FIELD(ShowRewindPrompt, 13), DICE_FIELD(CurrentPosition, 14),
            DICE_FIELD(WinPosition, 15), DICE_FIELD(LossPosition, 16), DICE_FIELD(LastRoll, 17),
        };
    }
};

// A tower game together with the player's tower status.
struct GameStateModel : RecordOf<GameStateModel> {
    Ptr<GameModel> Game;
    Ptr<TowerStatusModel> TowerStatus;
    int32_t GlobalBonusRollCount = 0;  // carried as received

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(Game, 1), DICE_FIELD(TowerStatus, 2), DICE_FIELD(GlobalBonusRollCount, 3)};
    }
};

// GET "me/towers/{0}".
struct GameResponse : RecordOf<GameResponse, GameStateModel> {};
struct FinalizeGameResponse : RecordOf<FinalizeGameResponse, GameResponse> {};

// The reply to rewind, reset, pay-ahead and do-over.
struct MutateGameResponse : RecordOf<MutateGameResponse, GameResponse> {
    using Achievements = Array<Ptr<Duvevoze::Common::AchievementWithProgress>>;

    // The stored array, or the class's shared empty one when none is stored.
    Achievements CompletedAchievements() const { return completedAchievements_ ? completedAchievements_ : EmptyAchievements(); }
    void SetCompletedAchievements(Achievements value) { completedAchievements_ = std::move(value); }
    static const Achievements& EmptyAchievements();

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_PROPERTY(CompletedAchievements, 401, &Self::CompletedAchievements, &Self::SetCompletedAchievements),
        };
    }

private:
    Achievements completedAchievements_;
};

// The base of the tower game actions; only its sub-classes are ever made.
struct MutateGameRequest : RecordOf<MutateGameRequest, Duvevoze::Common::Request> {
    Text GameId;  // the game id of the tower's status

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(GameId, 1)}; }

protected:
    MutateGameRequest() = default;
};

// POST "me/towers/{0}/rewind"
struct RewindGameRequest : RecordOf<RewindGameRequest, MutateGameRequest> {};
// Never sent by the client.
struct FinalizeGameRequest : RecordOf<FinalizeGameRequest, MutateGameRequest> {};

// POST "me/towers/{0}/pay-ahead"
struct PayAheadRequest : RecordOf<PayAheadRequest, MutateGameRequest> {
    bool IncentivizedVideoOverride = false;  // not set by the client

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(IncentivizedVideoOverride, 101)}; }
};

// POST "me/towers/{0}/reset"
struct ResetExpirationRequest : RecordOf<ResetExpirationRequest, MutateGameRequest> {
    bool MaintainPosition = false;  // keep the player's place in the tower

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(MaintainPosition, 201)}; }
};

// POST "me/towers/{0}/do-over"
struct DoOverMutateGameRequest : RecordOf<DoOverMutateGameRequest, MutateGameRequest> {
    int32_t BonusRollsSpent = 0;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(BonusRollsSpent, 201)}; }
};

// POST "me/towers/{0}/turns"
struct PlayTurnRequest : RecordOf<PlayTurnRequest, MutateGameRequest> {
    using RollArrays = Array<Array<Ptr<Roll>>>;

    int32_t TurnNumber = 0;
    RollArrays Rolls;  // one array of five per roll
    int32_t CategoryId = 0;  // the RollCategory number scored
    bool DisableRollValidation = false;
    Text StartContext;  // not set by the client

    // The wire form of Rolls: every inner array's entries in order; none when
    // Rolls is none. An absent inner array is a malformed turn
    // (RecordConversionError).
    Array<Ptr<Roll>> GetRollsFlattened() const;
    // Rebuilds Rolls in fives; a value that is none, empty or not a multiple of
    // five leaves Rolls unchanged.
    void SetRollsFlattened(Array<Ptr<Roll>> value);
    // The wire's form of the same: the throws joined whatever their lengths,
    // missing dice left out (a missing throw fails the write); a read whose
    // count of dice is not a multiple of five fails instead of dropping the
    // dice it read.
    Array<Ptr<Roll>> GetThrowsOnTheWire() const;
    void SetThrowsOnTheWire(Array<Ptr<Roll>> value);
    static constexpr size_t DicePerThrow = 5;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TurnNumber, 101), DICE_FIELD(Rolls, 0),
            DICE_PROPERTY(RollsFlattened, 102, &Self::GetThrowsOnTheWire, &Self::SetThrowsOnTheWire,
                          FieldFlags::Computed),
            DICE_FIELD(CategoryId, 103), DICE_FIELD(DisableRollValidation, 104), DICE_FIELD(StartContext, 105),
        };
    }
};

struct PlayTurnResponse : RecordOf<PlayTurnResponse> {
    using Rewards = Array<Ptr<Duvevoze::Common::GrantedRewardDto>>;
    using Achievements = Array<Ptr<Duvevoze::Common::AchievementWithProgress>>;

    // At least two: the second holds the game after the turn, the last the
    // current tower status; a third comes when the turn ended the game.
    Array<Ptr<GameStateModel>> States;

    // Each returns the stored array, or the class's shared empty one.
    Rewards RewardsGranted() const { return rewardsGranted_ ? rewardsGranted_ : EmptyRewards(); }
    void SetRewardsGranted(Rewards value) { rewardsGranted_ = std::move(value); }
    Rewards TierRewardsGranted() const { return tierRewardsGranted_ ? tierRewardsGranted_ : EmptyRewards(); }
    void SetTierRewardsGranted(Rewards value) { tierRewardsGranted_ = std::move(value); }
    Achievements CompletedAchievements() const {
        return completedAchievements_ ? completedAchievements_ : EmptyAchievements();
    }
    void SetCompletedAchievements(Achievements value) { completedAchievements_ = std::move(value); }
    Rewards TowerRewardsGranted() const { return towerRewardsGranted_ ? towerRewardsGranted_ : EmptyRewards(); }
    void SetTowerRewardsGranted(Rewards value) { towerRewardsGranted_ = std::move(value); }

    static const Rewards& EmptyRewards();
    static const Achievements& EmptyAchievements();

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(States, 1),
            DICE_PROPERTY(RewardsGranted, 2, &Self::RewardsGranted, &Self::SetRewardsGranted),
            DICE_PROPERTY(TierRewardsGranted, 3, &Self::TierRewardsGranted, &Self::SetTierRewardsGranted),
            DICE_PROPERTY(CompletedAchievements, 4, &Self::CompletedAchievements, &Self::SetCompletedAchievements),
            DICE_PROPERTY(TowerRewardsGranted, 5, &Self::TowerRewardsGranted, &Self::SetTowerRewardsGranted),
        };
    }

private:
    Rewards rewardsGranted_;
    Rewards tierRewardsGranted_;
    Achievements completedAchievements_;
    Rewards towerRewardsGranted_;
};

}  // namespace Duvevoze::Zidavo::Common
