#pragma once

#include <vector>

#include "gameplay/rules/RollData.h"

namespace Zidavo::Client {

// The device player's turn in progress: its rolls in the order rolled and
// whether the bonus roll has been used.
class TurnData {
public:
    using RollList = Duvevoze::Zidavo::Common::ClientGameState::RollList;
    using RollArrays = RecordModel::Array<RecordModel::Array<RecordModel::Ptr<Duvevoze::Zidavo::Common::Roll>>>;

    TurnData() = default;

    int CurrentRollSequence() const { return static_cast<int>(_rolls.size()); }
    // The last roll, or nullptr before the first roll. The pointer is valid
    // until the next change of the turn.
    const RollData* CurrentRoll() const { return _rolls.empty() ? nullptr : &_rolls.back(); }
    const std::vector<RollData>& Rolls() const { return _rolls; }

    void AddRollData(RollData roll) { _rolls.push_back(std::move(roll)); }
    // Flips the hold of die `index` of the last roll; false (and nothing
    // changed) when there is no roll or no such die.
    bool ToggleDieHeld(int index);
    void HoldAllDice();

    bool UsedBonusRoll = false;

    // The form of ClientGameState::Rolls; nothing when the turn has no roll.
    RollList ToRollsNestedList() const;
    // The form of a tower turn's rolls; an empty array when the turn has no roll.
    RollArrays ToJaggedArray() const;

    RecordModel::Ptr<LocalDtos::TurnDataDto> ToTurnDataDto() const;
    static TurnData FromTurnDataDto(const LocalDtos::TurnDataDto& dto);

private:
    std::vector<RollData> _rolls;
};

}  // namespace Zidavo::Client
