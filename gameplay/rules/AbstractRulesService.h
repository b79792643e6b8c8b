#pragma once

#include <array>
#include <cstdint>

#include "gameplay/rules/IRulesService.h"

namespace Zidavo::Client {

struct Die;

// The shared machinery of a rules service: the category list, the fixed
// category values and the scoring itself. A roll's faces are counted once,
// and every category is scored from the counts. Callers ask for one category
// at a time of the same roll (a score card's cells), so each thread keeps the
// last roll it scored with all its categories' scores: the next category of
// that roll is a look-up.
//
// A roll is the dice faces in die order. Scoring reads exactly the first five
// faces; a shorter roll, or one with a face outside 1 to 6 (a die not rolled
// yet), scores 0 in every category.
// [dc:rules-scored-from-counts]
class AbstractRulesService : public IRulesService {
public:
    // The values of the categories that score a fixed amount.
    struct FixedValues {
        int FullHouse = 0;
        int SmallStraight = 0;
        int LargeStraight = 0;
        int FiveOfAKind = 0;
    };

    // What scoring needs of a roll, counted once.
    struct FaceCounts {
        // Four bits per face: the number of dice showing face f sits at bit 4f.
        std::uint32_t Packed = 0;
        // Bit 4f set when some die shows face f.
        std::uint32_t Present = 0;
        int Sum = 0;
        bool Three = false;  // some face on three dice or more
        bool Four = false;   // on four or more
        bool Five = false;   // on all five
        bool Pair = false;   // some face on exactly two
        bool Scores = false;  // five dice, every face 1 to 6

        int Of(int face) const { return static_cast<int>((Packed >> (4 * face)) & 0xFu); }
        static FaceCounts Count(const RollData& roll);
        static FaceCounts Count(const Die* fiveDice);
    };

    explicit AbstractRulesService(FixedValues values);

    std::span<const RollCategory> RollCategories() const override { return _rollCategories; }
    bool MatchesCombination(const RollData& roll, RollCategory rollCategory) const override;
    int ScoreRollForCategory(const RollData& rollData, RollCategory category) const override;
    void ScoreRollForEveryCategory(const RollData& rollData, std::span<int, RollCategoryCount> scores) const override;
    int MaxScoreForCategory(RollCategory category) const override;

    int SmallStraightValue() const final { return _values.SmallStraight; }
    int LargeStraightValue() const final { return _values.LargeStraight; }
    int FullHouseValue() const final { return _values.FullHouse; }
    int FiveOfAKindValue() const final { return _values.FiveOfAKind; }

    static constexpr int MaxDieValue = 6;
    static constexpr std::size_t ScoredDiceCount = 5;

private:
    void ScoreCountedEveryCategory(const FaceCounts& counts, std::span<int, RollCategoryCount> scores) const;
    int ScoreAndKeep(const Die* dice, unsigned category) const;

    FixedValues _values;
    std::uint64_t _id;  // tells this service's cached scores from another's
    std::array<RollCategory, RollCategoryCount> _rollCategories{};
};

}  // namespace Zidavo::Client
