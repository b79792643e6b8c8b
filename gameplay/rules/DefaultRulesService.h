#pragma once

#include "gameplay/rules/AbstractRulesService.h"

namespace Zidavo::Client {

// The game's one set of rules: five dice, three ordinary rolls, the fixed
// lower-section values, the 35-point upper bonus at 63 and the 50-point bonus
// for every further five of a kind. There is no joker rule.
class DefaultRulesService final : public AbstractRulesService {
public:
    DefaultRulesService()
        : AbstractRulesService({.FullHouse = 25, .SmallStraight = 30, .LargeStraight = 40, .FiveOfAKind = 50}) {}

    int FiveOfAKindBonusValue() const override { return 50; }
    int MaximumNumberOfRolls() const override { return 3; }
    int UpperScoreNeededForBonus() const override { return 63; }
    int UpperScoreBonus() const override { return 35; }
    int DiceQuantity() const override { return 5; }
    int RerollCostAmount() const override { return 1; }
    std::string RerollCostCommodity() const override { return "BonusRoll"; }
};

}  // namespace Zidavo::Client
