#include "gameplay/rules/AbstractRulesService.h"

#include "gameplay/rules/RollData.h"

namespace Zidavo::Client {

AbstractRulesService::AbstractRulesService()
{
    for (int i = 0; i < 13; ++i) _rollCategories[i] = static_cast<RollCategory>(i);

    // Indexed by category value; every category has a scorer.
    _scoringMethods = {
        &AbstractRulesService::ScoreOnes,          &AbstractRulesService::ScoreTwos,
        &AbstractRulesService::ScoreThrees,        &AbstractRulesService::ScoreFours,
        &AbstractRulesService::ScoreFives,         &AbstractRulesService::ScoreSixes,
        &AbstractRulesService::ScoreThreeOfAKind,  &AbstractRulesService::ScoreFourOfAKind,
        &AbstractRulesService::ScoreFullHouse,     &AbstractRulesService::ScoreSmallStraight,
        &AbstractRulesService::ScoreLargeStraight, &AbstractRulesService::ScoreFiveOfAKind,
        &AbstractRulesService::ScoreChance,
    };
}

int AbstractRulesService::ScoreValuesForCategory(std::span<const int> roll, RollCategory category) const
{
    const int index = static_cast<int>(category);
    if (index < 0 || index >= 13) return 0;
    // The scorers read exactly the first five faces.
    if (roll.size() < ScoredDiceCount) return 0;
    return (this->*_scoringMethods[index])(roll.first(ScoredDiceCount));
}

int AbstractRulesService::ScoreRollForCategory(const RollData& rollData, RollCategory category) const
{
    if (rollData.Varo.size() < ScoredDiceCount) return 0;
    std::array<int, ScoredDiceCount> values;
    for (std::size_t i = 0; i < ScoredDiceCount; ++i) values[i] = rollData.Varo[i].Value;
    return ScoreValuesForCategory(values, category);
}

bool AbstractRulesService::MatchesCombination(const RollData& roll, RollCategory rollCategory) const
{
    return ScoreRollForCategory(roll, rollCategory) > 0;
}

int AbstractRulesService::MaxScoreForCategory(RollCategory category) const
{
    switch (category) {
    case RollCategory::Ones:
    case RollCategory::Twos:
    case RollCategory::Threes:
    case RollCategory::Fours:
    case RollCategory::Fives:
    case RollCategory::Sixes:
        return (static_cast<int>(category) + 1) * DiceQuantity();
    case RollCategory::ThreeOfAKind:
    case RollCategory::FourOfAKind:
    case RollCategory::Chance:
        return DiceQuantity() * MaxDieValue;
    case RollCategory::FullHouse: return FullHouseValue();
    case RollCategory::SmallStraight: return SmallStraightValue();
    case RollCategory::LargeStraight: return LargeStraightValue();
    case RollCategory::Vuzezuv: return FiveOfAKindValue();
    }
    return 0;
}

}  // namespace Zidavo::Client
