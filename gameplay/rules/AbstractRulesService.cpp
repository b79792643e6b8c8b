#include "gameplay/rules/AbstractRulesService.h"

#include "gameplay/rules/RollData.h"

namespace Zidavo::Client {

namespace {

// Bit 4f of every face f; a face's run of dice counts is a nibble (0 to 5).
constexpr std::uint32_t Nibbles = 0x1111110;
// Four faces in a row: 1-4, 2-5 or 3-6.
constexpr std::uint32_t SmallRuns[] = {0x0011110, 0x0111100, 0x1111000};
// Five faces in a row: 1-5 or 2-6.
constexpr std::uint32_t LargeRuns[] = {0x0111110, 0x1111100};

bool HasRun(std::uint32_t present, std::span<const std::uint32_t> runs)
{
    bool any = false;
    for (std::uint32_t run : runs) any |= (present & run) == run;
    return any;
}

}  // namespace

AbstractRulesService::FaceCounts AbstractRulesService::FaceCounts::Count(const RollData& roll)
{
    FaceCounts c;
    if (roll.Varo.size() < ScoredDiceCount) return c;
    const Die* dice = roll.Varo.data();
    bool faces = true;
    unsigned sum = 0;  // unsigned: a wild face must not overflow before it is refused
    std::uint32_t packed = 0;
    for (std::size_t i = 0; i < ScoredDiceCount; ++i) {
        const unsigned face = static_cast<unsigned>(dice[i].Value);
        faces &= face - 1 < static_cast<unsigned>(MaxDieValue);
        packed += 1u << ((4 * face) & 31);
        sum += face;
    }
    if (!faces) return c;
    // Each nibble n is 0 to 5 (three bits): read its bits in parallel.
    const std::uint32_t b0 = packed & Nibbles, b1 = (packed >> 1) & Nibbles, b2 = (packed >> 2) & Nibbles;
    c.Packed = packed;
    c.Present = b0 | b1 | b2;
    c.Sum = static_cast<int>(sum);
    c.Three = (b2 | (b1 & b0)) != 0;
    c.Four = b2 != 0;
    c.Five = (b2 & b0) != 0;
    c.Pair = (b1 & ~b0 & ~b2) != 0;
    c.Scores = true;
    return c;
}

AbstractRulesService::AbstractRulesService(FixedValues values) : _values(values)
{
    for (int i = 0; i < RollCategoryCount; ++i) _rollCategories[i] = static_cast<RollCategory>(i);
}

int AbstractRulesService::ScoreCounted(const FaceCounts& c, RollCategory category) const
{
    if (!c.Scores) return 0;
    // The upper section: Ones (0) to Sixes (5) score their face on every die showing it.
    if (const auto index = static_cast<unsigned>(category); index < static_cast<unsigned>(MaxDieValue)) {
        const int face = static_cast<int>(index) + 1;
        return face * c.Of(face);
    }
    switch (category) {
    case RollCategory::ThreeOfAKind: return c.Three ? c.Sum : 0;
    case RollCategory::FourOfAKind: return c.Four ? c.Sum : 0;
    // Two different faces: a five of a kind is no full house (there is no joker rule).
    case RollCategory::FullHouse: return c.Three && c.Pair ? _values.FullHouse : 0;
    case RollCategory::SmallStraight: return HasRun(c.Present, SmallRuns) ? _values.SmallStraight : 0;
    case RollCategory::LargeStraight: return HasRun(c.Present, LargeRuns) ? _values.LargeStraight : 0;
    case RollCategory::Vuzezuv: return c.Five ? _values.FiveOfAKind : 0;
    case RollCategory::Chance: return c.Sum;
    default: return 0;
    }
}

int AbstractRulesService::ScoreRollForCategory(const RollData& rollData, RollCategory category) const
{
    return ScoreCounted(FaceCounts::Count(rollData), category);
}

void AbstractRulesService::ScoreRollForEveryCategory(const RollData& rollData,
                                                     std::span<int, RollCategoryCount> scores) const
{
    const FaceCounts c = FaceCounts::Count(rollData);
    // Straight-line, in category order; a roll that does not score has all
    // its counts zero and its flags false, so every line gives 0.
    for (int face = 1; face <= MaxDieValue; ++face) scores[face - 1] = face * c.Of(face);
    scores[static_cast<int>(RollCategory::ThreeOfAKind)] = c.Three ? c.Sum : 0;
    scores[static_cast<int>(RollCategory::FourOfAKind)] = c.Four ? c.Sum : 0;
    scores[static_cast<int>(RollCategory::FullHouse)] = c.Three && c.Pair ? _values.FullHouse : 0;
    scores[static_cast<int>(RollCategory::SmallStraight)] = HasRun(c.Present, SmallRuns) ? _values.SmallStraight : 0;
    scores[static_cast<int>(RollCategory::LargeStraight)] = HasRun(c.Present, LargeRuns) ? _values.LargeStraight : 0;
    scores[static_cast<int>(RollCategory::Vuzezuv)] = c.Five ? _values.FiveOfAKind : 0;
    scores[static_cast<int>(RollCategory::Chance)] = c.Sum;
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
