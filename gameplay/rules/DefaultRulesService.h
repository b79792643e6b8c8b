#pragma once

#include "gameplay/rules/AbstractRulesService.h"

namespace Zidavo::Client {

// The game's one set of rules: five dice, three ordinary rolls, the fixed
// lower-section values, the 35-point upper bonus at 63 and the 50-point bonus
// for every further five of a kind. There is no joker rule.
class DefaultRulesService final : public AbstractRulesService {
public:
    int SmallStraightValue() const override { return 30; }
    int LargeStraightValue() const override { return 40; }
    int FullHouseValue() const override { return 25; }
    int FiveOfAKindValue() const override { return 50; }
    int FiveOfAKindBonusValue() const override { return 50; }
    int MaximumNumberOfRolls() const override { return 3; }
    int UpperScoreNeededForBonus() const override { return 63; }
    int UpperScoreBonus() const override { return 35; }
    int DiceQuantity() const override { return 5; }
    int RerollCostAmount() const override { return 1; }
    std::string RerollCostCommodity() const override { return "BonusRoll"; }

protected:
    int ScoreUpperSection(std::span<const int> roll, int face) const override;
    int ScoreThreeOfAKind(std::span<const int> roll) const override;
    int ScoreFourOfAKind(std::span<const int> roll) const override;
    int ScoreFiveOfAKind(std::span<const int> roll) const override;
    int ScoreSmallStraight(std::span<const int> roll) const override;
    int ScoreLargeStraight(std::span<const int> roll) const override;
    int ScoreFullHouse(std::span<const int> roll) const override;
    int ScoreChance(std::span<const int> roll) const override;
};

}  // namespace Zidavo::Client
