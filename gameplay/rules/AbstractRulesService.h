#pragma once

#include <array>

#include "gameplay/rules/IRulesService.h"

namespace Zidavo::Client {

// The shared machinery of a rules service: the category list, the table of
// scorers by category and the derived operations. A concrete service supplies
// the values and the lower-section scorers; the table calls them virtually, so
// a derived service changes scoring by overriding a scorer.
//
// A roll is the dice faces in die order. Scorers read exactly the first five
// faces; a shorter roll scores 0 in every category.
class AbstractRulesService : public IRulesService {
public:
    AbstractRulesService();

    std::span<const RollCategory> RollCategories() const override { return _rollCategories; }
    bool MatchesCombination(const RollData& roll, RollCategory rollCategory) const override;
    int ScoreRollForCategory(const RollData& rollData, RollCategory category) const override;
    int MaxScoreForCategory(RollCategory category) const override;

    // Scores dice faces given directly (the hot path of the benchmarks and of
    // ScoreRollForCategory).
    int ScoreValuesForCategory(std::span<const int> roll, RollCategory category) const;

    static constexpr int MaxDieValue = 6;
    static constexpr std::size_t ScoredDiceCount = 5;

protected:
    virtual int ScoreUpperSection(std::span<const int> roll, int face) const = 0;
    virtual int ScoreThreeOfAKind(std::span<const int> roll) const = 0;
    virtual int ScoreFourOfAKind(std::span<const int> roll) const = 0;
    virtual int ScoreFiveOfAKind(std::span<const int> roll) const = 0;
    virtual int ScoreSmallStraight(std::span<const int> roll) const = 0;
    virtual int ScoreLargeStraight(std::span<const int> roll) const = 0;
    virtual int ScoreFullHouse(std::span<const int> roll) const = 0;
    virtual int ScoreChance(std::span<const int> roll) const = 0;

    int ScoreOnes(std::span<const int> roll) const { return ScoreUpperSection(roll, 1); }
    int ScoreTwos(std::span<const int> roll) const { return ScoreUpperSection(roll, 2); }
    int ScoreThrees(std::span<const int> roll) const { return ScoreUpperSection(roll, 3); }
    int ScoreFours(std::span<const int> roll) const { return ScoreUpperSection(roll, 4); }
    int ScoreFives(std::span<const int> roll) const { return ScoreUpperSection(roll, 5); }
    int ScoreSixes(std::span<const int> roll) const { return ScoreUpperSection(roll, 6); }

private:
    using Scorer = int (AbstractRulesService::*)(std::span<const int>) const;

    std::array<RollCategory, 13> _rollCategories{};
    std::array<Scorer, 13> _scoringMethods{};
};

}  // namespace Zidavo::Client
