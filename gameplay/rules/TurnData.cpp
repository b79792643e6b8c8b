/*
 * Converts the turn in progress to Roll records and to stored DTOs, reads it back from the DTOs,
 * and changes the holds of its last roll. The conversions nest: the turn converts each roll, and
 * the roll converts each die. Dice keep their order throughout, because a die is identified only
 * by its index. The bonus-roll flag travels in the DTO form alone.
 */
#include "gameplay/rules/TurnData.h"

namespace Zidavo::Client {

using Duvevoze::Zidavo::Common::Roll;
using RecordModel::Make;
using RecordModel::Ptr;

Ptr<Roll> Die::ToRoll() const
{
    auto roll = Make<Roll>();
    roll->Die = Value;
    roll->Kept = isHeld;
    return roll;
}

Ptr<LocalDtos::DieDto> Die::ToDieDto() const { return Make<LocalDtos::DieDto>(Value, isHeld); }

Die Die::FromDieDto(const LocalDtos::DieDto& dto)
{
    Die die(dto.value);
    die.isHeld = dto.isHeld;
    return die;
}

RecordModel::List<Ptr<Roll>> RollData::ToRollsList() const
{
    auto rolls = RecordModel::MakeList<Ptr<Roll>>();
    rolls->reserve(Varo.size());
    for (const Die& die : Varo) rolls->push_back(die.ToRoll());
    return rolls;
}

RecordModel::Array<Ptr<Roll>> RollData::ToRollArray() const
{
    auto rolls = RecordModel::MakeArray<Ptr<Roll>>();
    rolls->reserve(Varo.size());
    for (const Die& die : Varo) rolls->push_back(die.ToRoll());
    return rolls;
}

Ptr<LocalDtos::RollDataDto> RollData::ToRollDataDto() const
{
    auto dice = RecordModel::MakeArray<Ptr<LocalDtos::DieDto>>();
    dice->reserve(Varo.size());
    for (const Die& die : Varo) dice->push_back(die.ToDieDto());
    return Make<LocalDtos::RollDataDto>(std::move(dice));
}

RollData RollData::FromRollDataDto(const LocalDtos::RollDataDto& dto)
{
    RollData roll;
    // A stored roll without a dice array becomes a roll of no dice, not an error.
    if (!dto.dieDtos) return roll;
    roll.Varo.reserve(dto.dieDtos->size());
    // A stored die that is missing comes back as an empty, unheld die rather
    // than shifting the others out of their places.
    for (const auto& die : *dto.dieDtos) roll.Varo.push_back(die ? Die::FromDieDto(*die) : Die());
    return roll;
}

std::vector<int> RollData::Values() const
{
    std::vector<int> values;
    values.reserve(Varo.size());
    for (const Die& die : Varo) values.push_back(die.Value);
    return values;
}

bool TurnData::ToggleDieHeld(int index)
{
    // The test for no rolls must come first, since back() on an empty vector is undefined. With
    // five dice, indexes 0 to 4 are accepted.
    if (_rolls.empty() || index < 0 || index >= static_cast<int>(_rolls.back().Varo.size())) return false;
    Die& die = _rolls.back().Varo[index];
    die.isHeld = !die.isHeld;
    return true;
}

void TurnData::HoldAllDice()
{
    if (_rolls.empty()) return;
    // Sets the hold instead of flipping it, so dice already held stay held and a repeated call
    // changes nothing.
    for (Die& die : _rolls.back().Varo) die.isHeld = true;
}

TurnData::RollList TurnData::ToRollsNestedList() const
{
    // A turn without rolls is null here, while ToJaggedArray gives an empty array; callers have to
    // handle both forms.
    if (_rolls.empty()) return nullptr;
    auto list = RecordModel::MakeList<RecordModel::List<Ptr<Roll>>>();
    list->reserve(_rolls.size());
    for (const RollData& roll : _rolls) list->push_back(roll.ToRollsList());
    return list;
}

TurnData::RollArrays TurnData::ToJaggedArray() const
{
    auto arrays = RecordModel::MakeArray<RecordModel::Array<Ptr<Roll>>>();
    arrays->reserve(_rolls.size());
    for (const RollData& roll : _rolls) arrays->push_back(roll.ToRollArray());
    return arrays;
}

Ptr<LocalDtos::TurnDataDto> TurnData::ToTurnDataDto() const
{
    // The list is created even for a turn without rolls, so the DTO then carries an empty list and
    // not null.
    auto rolls = RecordModel::MakeList<Ptr<LocalDtos::RollDataDto>>();
    rolls->reserve(_rolls.size());
    for (const RollData& roll : _rolls) rolls->push_back(roll.ToRollDataDto());
    return Make<LocalDtos::TurnDataDto>(std::move(rolls), UsedBonusRoll);
}

TurnData TurnData::FromTurnDataDto(const LocalDtos::TurnDataDto& dto)
{
    TurnData turn;
    // A missing roll is skipped, unlike a missing die, which keeps its place. Three entries with
    // the middle one null give two rolls, and CurrentRollSequence returns 2.
    if (dto.rollDataDtos)
        for (const auto& roll : *dto.rollDataDtos)
            if (roll) turn.AddRollData(RollData::FromRollDataDto(*roll));
    turn.UsedBonusRoll = dto.usedBonusRoll;
    return turn;
}

}  // namespace Zidavo::Client
