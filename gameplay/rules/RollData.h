#pragma once

#include <vector>

#include "records/gamestate/ClientGameState.h"
#include "records/gamestate/TurnRecords.h"

namespace Zidavo::Client {

// One die of the turn in progress: its face and whether the player holds it
// into the next roll.
struct Die {
    int Value = 0;
    bool isHeld = false;

    Die() = default;
    explicit Die(int value) : Value(value) {}

    RecordModel::Ptr<Duvevoze::Zidavo::Common::Roll> ToRoll() const;
    RecordModel::Ptr<LocalDtos::DieDto> ToDieDto() const;
    static Die FromDieDto(const LocalDtos::DieDto& dto);

    friend bool operator==(const Die&, const Die&) = default;
};

// One roll: the dice in die order (five in every game).
struct RollData {
    std::vector<Die> Varo;

    RollData() = default;
    // A roll of `numberOfDice` empty places, for the roll service to fill.
    explicit RollData(int numberOfDice) : Varo(numberOfDice > 0 ? numberOfDice : 0) {}

    RecordModel::List<RecordModel::Ptr<Duvevoze::Zidavo::Common::Roll>> ToRollsList() const;
    RecordModel::Array<RecordModel::Ptr<Duvevoze::Zidavo::Common::Roll>> ToRollArray() const;
    RecordModel::Ptr<LocalDtos::RollDataDto> ToRollDataDto() const;
    static RollData FromRollDataDto(const LocalDtos::RollDataDto& dto);

    // The faces in die order.
    std::vector<int> Values() const;

    friend bool operator==(const RollData&, const RollData&) = default;
};

}  // namespace Zidavo::Client
