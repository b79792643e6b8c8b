/*
 * Defines the records that carry a PvE game, each pairing its members with wire numbers in
 * Fields(). A PvEGameModel holds both sides and sits inside a PvEGameStateModel. The single-game
 * replies build on that state, while a turn reply carries an array of states. PvETurnState stands
 * apart and exposes one scored turn through an achievement interface. The numbers identify the
 * members on the wire, so a member can move in a list but must keep its number.
 */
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
            DICE_FIELD(UserId, 1), DICE_FIELD(Name, 2), DICE_FIELD(DisplayName, 3), DICE_FIELD(ProjectedScore, 4),
            DICE_FIELD(EquippedVanityItems, 5), DICE_FIELD(Score, 6), DICE_FIELD(State, 7),
            DICE_FIELD(LastRoll, 8), DICE_FIELD(StateVersion, 9), DICE_FIELD(DoOverStatus, 10),
            DICE_FIELD(Picture, 11),
        };
    }
};

// Adds to the opponent's fields. Its own numbers start at 201, clear of the base's 1 to 11; a
// number used in both would make a field ambiguous.
struct PvEPlayerModel : RecordOf<PvEPlayerModel, PvEOpponentModel> {
    Array<int32_t> RolledDice;
    int32_t GameBonusRollCount = 0;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(RolledDice, 201), DICE_FIELD(GameBonusRollCount, 202)}; }
};

struct PvEGameModel : RecordOf<PvEGameModel> {
    Text Id;
    int32_t CurrentPlayerId = 0;
    // Empty means that no winner is given, which a plain 0 could not tell apart from a player id
    // of 0.
    std::optional<int32_t> WinningPlayerId;
    // Starts at the enum's zero value, whether or not a member has that value.
    PvEGameStatus Status{};
    Ptr<PvEPlayerModel> Player;
    Ptr<PvEOpponentModel> Opponent;
    std::optional<DateTime> LastMoveDate;
    std::optional<DateTime> GameOverDate;
    std::optional<DateTime> Expiration;
    Ptr<TurnModel> LastRoll;

    int32_t GetStatusOrdinal() const { return static_cast<int32_t>(Status); }
    // The cast checks nothing, so a number outside the named members is stored in Status as it is.
    // Both ordinal methods work on Status itself, so there is no second copy to keep in step.
    void SetStatusOrdinal(int32_t value) { Status = static_cast<PvEGameStatus>(value); }
    // Field 5 repeats the status as a plain number: the same stored value as
    // Status, read without the check of field 4 (a 7 is kept as it comes), so
    // a status no member names reads, and its write then fails at field 4.
    static constexpr auto StatusOrdinalField() {
        return RecordModel::MakeField("StatusOrdinal", &Self::Status, 5, FieldFlags::EnumPassThrough | FieldFlags::Computed);
    }

    // Numbers 4 and 5 both bind Status, so a change to one affects the other. LastRoll is 17
    // although the entry before it is 10: gaps are allowed, and closing them would change the
    // format.
    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1), DICE_FIELD(CurrentPlayerId, 2), DICE_FIELD(WinningPlayerId, 3), DICE_FIELD(Status, 4),
            StatusOrdinalField(),
            DICE_FIELD(Player, 6), DICE_FIELD(Opponent, 7), DICE_FIELD(LastMoveDate, 8),
            DICE_FIELD(GameOverDate, 9), DICE_FIELD(Expiration, 10), DICE_FIELD(LastRoll, 17),
        };
    }
};

struct PvEGameStateModel : RecordOf<PvEGameStateModel> {
    Ptr<PvEGameModel> Game;
    int32_t GlobalBonusRollCount = 0;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Game, 1), DICE_FIELD(GlobalBonusRollCount, 2)}; }
};

// Adds no fields, so its content is that of PvEGameStateModel; it gives the replies a type of
// their own to derive from.
struct PvEGameResponse : RecordOf<PvEGameResponse, PvEGameStateModel> {};

struct PvEMutateGameResponse : RecordOf<PvEMutateGameResponse, PvEGameResponse> {
    using Achievements = Array<Ptr<Duvevoze::Common::AchievementWithProgress>>;

    // The stored array, or this class's shared empty one.
    Achievements CompletedAchievements() const { return completedAchievements_ ? completedAchievements_ : EmptyAchievements(); }
    // Accepts null, which makes the getter return the shared empty array again, so readers can
    // iterate without a null check.
    void SetCompletedAchievements(Achievements value) { completedAchievements_ = std::move(value); }
    static const Achievements& EmptyAchievements();

    // Bound through the accessors because the member is private; code that reads the field through
    // the getter sees an empty array where none is stored. The number 401 stays clear of the
    // state's 1 and 2.
    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_PROPERTY(CompletedAchievements, 401, &Self::CompletedAchievements, &Self::SetCompletedAchievements),
        };
    }

private:
    Achievements completedAchievements_;
};

// Does not derive from the game state, unlike PvEMutateGameResponse, so its numbers start at 1 and
// the achievements are field 2 here rather than 401.
struct PvEPlayTurnResponse : RecordOf<PvEPlayTurnResponse> {
    using Achievements = Array<Ptr<Duvevoze::Common::AchievementWithProgress>>;

    // An array, so one reply can carry several successive or separate states; elements are
    // pointers and may be null.
    Array<Ptr<PvEGameStateModel>> States;

    Achievements CompletedAchievements() const { return completedAchievements_ ? completedAchievements_ : EmptyAchievements(); }
    void SetCompletedAchievements(Achievements value) { completedAchievements_ = std::move(value); }
    // Separate from the function of the same name in PvEMutateGameResponse: each class has its own
    // empty array.
    static const Achievements& EmptyAchievements();

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(States, 1),
            DICE_PROPERTY(CompletedAchievements, 2, &Self::CompletedAchievements, &Self::SetCompletedAchievements),
        };
    }

private:
    Achievements completedAchievements_;
};

// A scored turn; the eight accessors are overridable (getters, then setters).
struct PvETurnState : RecordOf<PvETurnState>, IAchievementInspectorRollCategoryWithPoints {
    RollCategory Category() const override { return category_; }
    int32_t Points() const override { return points_; }
    // Returned as stored, with no empty array put in place of a missing one as
    // CompletedAchievements does, so a caller must allow for null.
    Array<int32_t> Varo() const override { return varo_; }
    List<std::string> ActiveBuffIds() const override { return activeBuffIds_; }
    virtual void SetCategory(RollCategory value) { category_ = value; }
    virtual void SetPoints(int32_t value) { points_ = value; }
    virtual void SetVaro(Array<int32_t> value) { varo_ = std::move(value); }
    virtual void SetActiveBuffIds(List<std::string> value) { activeBuffIds_ = std::move(value); }

    // Pointers to virtual methods dispatch on the object's real type, so a subclass that overrides
    // an accessor also changes what is read or written here. Number 4 is not used; ActiveBuffIds
    // is 5.
    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_PROPERTY(Category, 1, &Self::Category, &Self::SetCategory),
            DICE_PROPERTY(Points, 2, &Self::Points, &Self::SetPoints),
            DICE_PROPERTY(Varo, 3, &Self::Varo, &Self::SetVaro),
            DICE_PROPERTY(ActiveBuffIds, 5, &Self::ActiveBuffIds, &Self::SetActiveBuffIds),
        };
    }

private:
    RollCategory category_{};
    int32_t points_ = 0;
    Array<int32_t> varo_;
    List<std::string> activeBuffIds_;
};

}  // namespace Duvevoze::Zidavo::Common
