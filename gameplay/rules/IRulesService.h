#pragma once

#include <span>
#include <string>

#include "records/game/RollCategory.h"

namespace Zidavo::Client {

using Duvevoze::Zidavo::Common::RollCategory;
using Duvevoze::Zidavo::Common::RollCategoryCount;
struct RollData;

// The dice game's rules: the roll limits, the fixed category values, the
// bonuses, the price of an extra roll and how a roll scores in a category.
// Stateless after construction; every board shares one instance.
class IRulesService {
public:
    virtual ~IRulesService() = default;

    virtual std::span<const RollCategory> RollCategories() const = 0;
    virtual int SmallStraightValue() const = 0;
    virtual int LargeStraightValue() const = 0;
    virtual int FullHouseValue() const = 0;
    virtual int FiveOfAKindValue() const = 0;
    virtual int FiveOfAKindBonusValue() const = 0;
    virtual int MaximumNumberOfRolls() const = 0;
    virtual int UpperScoreNeededForBonus() const = 0;
    virtual int UpperScoreBonus() const = 0;
    virtual bool MatchesCombination(const RollData& roll, RollCategory rollCategory) const = 0;
    virtual int ScoreRollForCategory(const RollData& rollData, RollCategory category) const = 0;
    // Every category's score of one roll, indexed by category: the faces are
    // counted once (what a score card showing a roll's every cell wants).
    virtual void ScoreRollForEveryCategory(const RollData& rollData,
                                           std::span<int, RollCategoryCount> scores) const = 0;
    virtual int MaxScoreForCategory(RollCategory category) const = 0;
    virtual int DiceQuantity() const = 0;
    virtual int RerollCostAmount() const = 0;
    virtual std::string RerollCostCommodity() const = 0;
};

}  // namespace Zidavo::Client
