#pragma once
// The body of an online turn, and the small turn and roll-statistics records.

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "records/envelope/Request.h"
#include "records/game/LastRollDto.h"
#include "records/game/Roll.h"
#include "records/model/Model.h"

namespace Duvevoze::Zidavo::Common {
class ClientGameState;  // records/gamestate/ClientGameState.h

// The rolls of a turn (one list per roll) and their wire form: roll position
// to that roll's dice.
using RollLists = List<List<Ptr<Roll>>>;
using RollsByPosition = Map<int32_t, List<Ptr<Roll>>>;

// The position map of a roll list: key k holds element k (the same inner
// list); none when the list is absent or empty.
RollsByPosition ToListDictionary(const RollLists& rolls);
// The roll list of a position map: as many elements as entries, element k the
// value for key k; none when the map is absent or empty. A key outside 0 to
// count - 1 throws std::out_of_range.
RollLists ToNestedList(const RollsByPosition& container);

// POST "games/turn": the device player's whole state after the turn.
struct TurnCreateRequest : RecordOf<TurnCreateRequest, Duvevoze::Common::Request> {
    Text GameId;
    int32_t UserId = 0;        // not set by the client
    bool IsBotMove = false;    // not set by the client
    Ptr<ClientGameState> State;
    Text StateVersion;         // the player's StateVersion as decimal text, "0" when none
    RollLists Rolls;           // not set by the client
    bool Accepted = false;     // the game's IsGameAccepted at the time of the turn
    bool Declined = false;
    bool Resigned = false;
    bool UsedBonusRoll = false;
    bool AllowNullVersion = false;  // not set by the client
    Text Player1Skin;               // not set by the client
    Text Player2Skin;               // not set by the client
    bool DisableRollValidation = false;

    // The wire form of Rolls. Setting it replaces Rolls; a key outside the
    // map's range fails this record's conversion (std::out_of_range) and
    // leaves Rolls as it was.
    RollsByPosition GetRollsContainer() const { return ToListDictionary(Rolls); }
    void SetRollsContainer(RollsByPosition container) { Rolls = ToNestedList(container); }

    // The wire writes and reads RollsContainer (field 6) by position in Rolls,
    // no map built; entries read join the rolls held [dc:game-state-rolls-merge].
    static constexpr auto WirePositionMaps() { return std::make_tuple(std::pair{6, &TurnCreateRequest::Rolls}); }

    // "0" for none, else the version in invariant decimal digits.
    static std::string StateVersionText(std::optional<uint64_t> version) {
        return version ? std::to_string(*version) : "0";
    }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(GameId, 1), DICE_FIELD(UserId, 2), DICE_FIELD(IsBotMove, 3), DICE_FIELD(State, 4),
            DICE_FIELD(StateVersion, 5),
            DICE_PROPERTY(RollsContainer, 6, &Self::GetRollsContainer, &Self::SetRollsContainer,
                          FieldFlags::Computed),
            DICE_FIELD(Rolls, 0), DICE_FIELD(Accepted, 7), DICE_FIELD(Declined, 8), DICE_FIELD(Resigned, 9),
            DICE_FIELD(UsedBonusRoll, 10), DICE_FIELD(AllowNullVersion, 11), DICE_FIELD(Player1Skin, 12),
            DICE_FIELD(Player2Skin, 13), DICE_FIELD(DisableRollValidation, 14),
        };
    }
};

struct Turn : RecordOf<Turn> {
    int32_t UserId = 0;
    DateTime Timestamp;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(UserId, 1), DICE_FIELD(Timestamp, 2)}; }
};

// A player's turn state. Rolls can be set but not read back by other code.
struct TurnState : RecordOf<TurnState> {
    using RollArrays = Array<Array<Ptr<Roll>>>;

    Text GameId;
    int32_t PlayerId = 0;

    TurnState() : rolls_(EmptyRolls()) {}

    void SetRolls(RollArrays rolls) { rolls_ = std::move(rolls); }
    // What the record holds, for the dump and tests; nothing else reads it.
    const RollArrays& HeldRolls() const { return rolls_; }

    // The one empty roll array every new TurnState holds.
    static const RollArrays& EmptyRolls();
    // Five entries that all refer to one shared Roll (Die 1, not kept).
    static const Array<Ptr<Roll>>& FirstRoll();

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(GameId, 1), DICE_FIELD(PlayerId, 2),
            DICE_WRITE_ONLY_PROPERTY(Rolls, 0, &Self::SetRolls),
        };
    }

private:
    RollArrays rolls_;
};

struct UserTurnInfoDto : RecordOf<UserTurnInfoDto> {
    int32_t UserId = 0;
    List<std::string> ActiveBuffIds;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(UserId, 1), DICE_FIELD(ActiveBuffIds, 2)}; }
};

// A scored category with its points and dice. The four accessors of the
// scored-turn view are overridable (getters, then setters).
struct RollCategoryWithPoints : RecordOf<RollCategoryWithPoints>, IAchievementInspectorRollCategoryWithPoints {
    int32_t DeviceCount = 0;  // carried as received

    RollCategoryWithPoints() = default;
    RollCategoryWithPoints(RollCategory category, int32_t points) : category_(category), points_(points) {}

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
            DICE_PROPERTY(Category, 1, &Self::Category, &Self::SetCategory),
            DICE_PROPERTY(Points, 2, &Self::Points, &Self::SetPoints),
            DICE_FIELD(DeviceCount, 3),
            DICE_PROPERTY(Varo, 4, &Self::Varo, &Self::SetVaro),
            DICE_PROPERTY(ActiveBuffIds, 5, &Self::ActiveBuffIds, &Self::SetActiveBuffIds),
        };
    }

private:
    RollCategory category_{};
    int32_t points_ = 0;
    Array<int32_t> varo_;
    List<std::string> activeBuffIds_;
};

struct RollCategoryStat : RecordOf<RollCategoryStat> {
    int64_t TimesPlayed = 0;
    int64_t TotalPoints = 0;  // carried as received

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(TimesPlayed, 1), DICE_FIELD(TotalPoints, 2)}; }
};

// One player's statistics of scored categories: keyed by the category's member
// name ("FullHouse"), and by DicePvPStatisticsDocument::UpperBonusStatName for
// the upper-section bonus. The wire passes any key: look that entry up through
// the constant, never through a literal of its own.
struct RollCategoriesDocument : RecordOf<RollCategoriesDocument> {
    int64_t TotalPlayed = 0;  // carried as received
    DateTime CreationDate;
    Map<std::string, Ptr<RollCategoryStat>> Statistics;

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(TotalPlayed, 1), DICE_FIELD(CreationDate, 2), DICE_FIELD(Statistics, 3)};
    }
};

}  // namespace Duvevoze::Zidavo::Common
