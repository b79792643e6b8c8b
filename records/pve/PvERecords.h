#pragma once
// A game of the player against a computer opponent, in the shape of the tower
// models; carried as received, not read by any screen.

#include <cstdint>
#include <string>

#include "records/common/ForeignRecords.h"
#include "records/game/DoOverRecords.h"
#include "records/game/LastRollDto.h"
#include "records/model/Model.h"
#include "records/tower/TowerGameModels.h"

namespace Duvevoze::Zidavo::Common {

struct PvEOpponentModel : RecordOf<PvEOpponentModel> {
    int32_t UserId = 0;
    Text Name;
    Text DisplayName;
    int32_t ProjectedScore = 0;
    Ptr<EquippedVanityItemsModel> EquippedVanityItems;
    int32_t Score = 0;
    Ptr<ClientGameStateModel> State;
    Ptr<TurnModel> LastRoll;
    int32_t StateVersion = 0;
    Ptr<DoOverStatusModel> DoOverStatus;
    Text Picture;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 0), DICE_FIELD(Name, 0), DICE_FIELD(DisplayName, 0), DICE_FIELD(ProjectedScore, 0),
            DICE_FIELD(EquippedVanityItems, 0), DICE_FIELD(Score, 0), DICE_FIELD(State, 0),
            DICE_FIELD(LastRoll, 0), DICE_FIELD(StateVersion, 0), DICE_FIELD(DoOverStatus, 0),
            DICE_FIELD(Picture, 0),
        };
    }
};

struct PvEPlayerModel : RecordOf<PvEPlayerModel, PvEOpponentModel> {
    Array<int32_t> RolledDice;
    int32_t GameBonusRollCount = 0;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(RolledDice, 0), DICE_FIELD(GameBonusRollCount, 0)}; }
};

struct PvEGameModel : RecordOf<PvEGameModel> {
    Text Id;
    int32_t CurrentPlayerId = 0;
    std::optional<int32_t> WinningPlayerId;
    PvEGameStatus Status{};
    Ptr<PvEPlayerModel> Player;
    Ptr<PvEOpponentModel> Opponent;
    std::optional<DateTime> LastMoveDate;
    std::optional<DateTime> GameOverDate;
    std::optional<DateTime> Expiration;
    Ptr<TurnModel> LastRoll;

    int32_t GetStatusOrdinal() const { return static_cast<int32_t>(Status); }
    void SetStatusOrdinal(int32_t value) { Status = static_cast<PvEGameStatus>(value); }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 0), DICE_FIELD(CurrentPlayerId, 0), DICE_FIELD(WinningPlayerId, 0), DICE_FIELD(Status, 0),
            DICE_PROPERTY(StatusOrdinal, 0, &Self::GetStatusOrdinal, &Self::SetStatusOrdinal, FieldFlags::Computed),
            DICE_FIELD(Player, 0), DICE_FIELD(Opponent, 0), DICE_FIELD(LastMoveDate, 0),
            DICE_FIELD(GameOverDate, 0), DICE_FIELD(Expiration, 0), DICE_FIELD(LastRoll, 0),
        };
    }
};

struct PvEGameStateModel : RecordOf<PvEGameStateModel> {
    Ptr<PvEGameModel> Game;
    int32_t GlobalBonusRollCount = 0;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Game, 0), DICE_FIELD(GlobalBonusRollCount, 0)}; }
};

struct PvEGameResponse : RecordOf<PvEGameResponse, PvEGameStateModel> {};

struct PvEMutateGameResponse : RecordOf<PvEMutateGameResponse, PvEGameResponse> {
    using Achievements = Array<Ptr<Duvevoze::Common::AchievementWithProgress>>;

    // The stored array, or this class's shared empty one.
    Achievements CompletedAchievements() const { return completedAchievements_ ? completedAchievements_ : EmptyAchievements(); }
    void SetCompletedAchievements(Achievements value) { completedAchievements_ = std::move(value); }
    static const Achievements& EmptyAchievements();

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_PROPERTY(CompletedAchievements, 0, &Self::CompletedAchievements, &Self::SetCompletedAchievements),
        };
    }

private:
    Achievements completedAchievements_;
};

struct PvEPlayTurnResponse : RecordOf<PvEPlayTurnResponse> {
    using Achievements = Array<Ptr<Duvevoze::Common::AchievementWithProgress>>;

    Array<Ptr<PvEGameStateModel>> States;

    Achievements CompletedAchievements() const { return completedAchievements_ ? completedAchievements_ : EmptyAchievements(); }
    void SetCompletedAchievements(Achievements value) { completedAchievements_ = std::move(value); }
    static const Achievements& EmptyAchievements();

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(States, 0),
            DICE_PROPERTY(CompletedAchievements, 0, &Self::CompletedAchievements, &Self::SetCompletedAchievements),
        };
    }

private:
    Achievements completedAchievements_;
};

// A scored turn; the eight accessors are overridable (getters, then setters).
struct PvETurnState : RecordOf<PvETurnState>, IAchievementInspectorRollCategoryWithPoints {
    RollCategory Category() const override { return category_; }
    int32_t Points() const override { return points_; }
    Array<int32_t> Varo() const override { return varo_; }
    List<std::string> ActiveBuffIds() const override { return activeBuffIds_; }
    virtual void SetCategory(RollCategory value) { category_ = value; }
    virtual void SetPoints(int32_t value) { points_ = value; }
    virtual void SetVaro(Array<int32_t> value) { varo_ = std::move(value); }
    virtual void SetActiveBuffIds(List<std::string> value) { activeBuffIds_ = std::move(value); }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_PROPERTY(Category, 0, &Self::Category, &Self::SetCategory),
            DICE_PROPERTY(Points, 0, &Self::Points, &Self::SetPoints),
            DICE_PROPERTY(Varo, 0, &Self::Varo, &Self::SetVaro),
            DICE_PROPERTY(ActiveBuffIds, 0, &Self::ActiveBuffIds, &Self::SetActiveBuffIds),
        };
    }

private:
    RollCategory category_{};
    int32_t points_ = 0;
    Array<int32_t> varo_;
    List<std::string> activeBuffIds_;
};

}  // namespace Duvevoze::Zidavo::Common
