#include "gameplay/rules/AbstractRulesService.h"

#include <atomic>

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

// The last roll this thread scored, with every category's score.
struct LastScoredRoll {
    std::uint64_t service = 0;  // the id of the service that scored it (0: none yet)
    std::array<int, AbstractRulesService::ScoredDiceCount> faces{};
    std::array<int, RollCategoryCount> scores{};
};
thread_local LastScoredRoll lastScored;

// Ids are never reused, so a service made where a gone one lived does not read its scores.
std::atomic<std::uint64_t> LastServiceId{0};

}  // namespace

AbstractRulesService::FaceCounts AbstractRulesService::FaceCounts::Count(const RollData& roll)
{
    return roll.Varo.size() < ScoredDiceCount ? FaceCounts{} : Count(roll.Varo.data());
}

AbstractRulesService::FaceCounts AbstractRulesService::FaceCounts::Count(const Die* dice)
{
    FaceCounts c;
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

AbstractRulesService::AbstractRulesService(FixedValues values) : _values(values), _id(++LastServiceId)
{
    for (int i = 0; i < RollCategoryCount; ++i) _rollCategories[i] = static_cast<RollCategory>(i);
}

int AbstractRulesService::ScoreRollForCategory(const RollData& rollData, RollCategory category) const
{
    const auto index = static_cast<unsigned>(category);
    if (rollData.Varo.size() < ScoredDiceCount || index >= static_cast<unsigned>(RollCategoryCount)) return 0;
    const Die* dice = rollData.Varo.data();
    const LastScoredRoll& last = lastScored;
    const int changed = (dice[0].Value ^ last.faces[0]) | (dice[1].Value ^ last.faces[1]) |
                        (dice[2].Value ^ last.faces[2]) | (dice[3].Value ^ last.faces[3]) |
                        (dice[4].Value ^ last.faces[4]);
    if (changed != 0 || last.service != _id) [[unlikely]] return ScoreAndKeep(dice, index);
    return last.scores[index];
}

// Out of line: the look-up above stays a leaf that saves no registers.
[[gnu::noinline]] int AbstractRulesService::ScoreAndKeep(const Die* dice, unsigned category) const
{
    LastScoredRoll& last = lastScored;
    for (std::size_t i = 0; i < ScoredDiceCount; ++i) last.faces[i] = dice[i].Value;
    // A roll that does not score is kept too, with every score 0.
    ScoreCountedEveryCategory(FaceCounts::Count(dice), last.scores);
    last.service = _id;
    return last.scores[category];
}

void AbstractRulesService::ScoreRollForEveryCategory(const RollData& rollData,
                                                     std::span<int, RollCategoryCount> scores) const
{
    ScoreCountedEveryCategory(FaceCounts::Count(rollData), scores);
}

void AbstractRulesService::ScoreCountedEveryCategory(const FaceCounts& c, std::span<int, RollCategoryCount> scores) const
{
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
