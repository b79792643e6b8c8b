#pragma once

#include "records/model/Fields.h"

// The stored twins of the turn in progress, kept per game in the cached-turns
// file so that a turn survives leaving the board and restarting the app.
namespace Zidavo::Client::LocalDtos {

using RecordModel::Array;
using RecordModel::List;
using RecordModel::Ptr;
using RecordModel::Text;

struct DieDto : RecordModel::RecordOf<DieDto> {
    int32_t value = 0;
    bool isHeld = false;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(value, 1), DICE_FIELD(isHeld, 2)}; }

    DieDto() = default;
    DieDto(int value_, bool isHeld_) : value(value_), isHeld(isHeld_) {}
};

struct RollDataDto : RecordModel::RecordOf<RollDataDto> {
    Array<Ptr<DieDto>> dieDtos;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(dieDtos, 1)}; }

    RollDataDto() = default;
    explicit RollDataDto(Array<Ptr<DieDto>> dieDtos_) : dieDtos(std::move(dieDtos_)) {}
};

struct TurnDataDto : RecordModel::RecordOf<TurnDataDto> {
    List<Ptr<RollDataDto>> rollDataDtos;
    bool usedBonusRoll = false;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(rollDataDtos, 1), DICE_FIELD(usedBonusRoll, 2)}; }

    TurnDataDto() = default;
    TurnDataDto(List<Ptr<RollDataDto>> rolls, bool usedBonusRoll_)
        : rollDataDtos(std::move(rolls)), usedBonusRoll(usedBonusRoll_) {}
};

// The cached turn in progress of one game; rolledDiceLeft holds the dealt
// faces the turn has not used yet, in dealing order.
struct GameTurnDto : RecordModel::RecordOf<GameTurnDto> {
    Text gameId;
    Ptr<TurnDataDto> turnDataDto;
    Array<int32_t> rolledDiceLeft = RecordModel::MakeArray<int32_t>();

    static constexpr auto Fields()
    {
        return RecordModel::FieldList{DICE_FIELD(gameId, 1), DICE_FIELD(turnDataDto, 2), DICE_FIELD(rolledDiceLeft, 3)};
    }

    GameTurnDto() = default;
    GameTurnDto(Text gameId_, Ptr<TurnDataDto> turn, Array<int32_t> left)
        : gameId(std::move(gameId_)), turnDataDto(std::move(turn)), rolledDiceLeft(std::move(left)) {}
};

}  // namespace Zidavo::Client::LocalDtos
