#include "gameplay/rules/DefaultRulesService.h"

#include <array>

namespace Zidavo::Client {
namespace {

using Five = std::array<int, 5>;

inline void CompareSwap(int& a, int& b)
{
    const int low = a < b ? a : b;
    b = a < b ? b : a;
    a = low;
}

// A sorted copy of the first five faces; the roll itself is never reordered.
// A fixed network of nine compare-exchanges: scoring runs for every cell of
// every shown roll, and this keeps it branch-free.
Five SortedCopy(std::span<const int> roll)
{
    Five s{roll[0], roll[1], roll[2], roll[3], roll[4]};
    CompareSwap(s[0], s[1]);
    CompareSwap(s[3], s[4]);
    CompareSwap(s[2], s[4]);
    CompareSwap(s[2], s[3]);
    CompareSwap(s[0], s[3]);
    CompareSwap(s[0], s[2]);
    CompareSwap(s[1], s[4]);
    CompareSwap(s[1], s[3]);
    CompareSwap(s[1], s[2]);
    return s;
}

int Sum(std::span<const int> roll) { return roll[0] + roll[1] + roll[2] + roll[3] + roll[4]; }

bool Consecutive(const Five& s, int from, int count)
{
    for (int i = from + 1; i < from + count; ++i)
        if (s[i] != s[i - 1] + 1) return false;
    return true;
}

}  // namespace

int DefaultRulesService::ScoreUpperSection(std::span<const int> roll, int face) const
{
    int score = 0;
    for (int i = 0; i < 5; ++i)
        if (roll[i] == face) score += face;
    return score;
}

int DefaultRulesService::ScoreThreeOfAKind(std::span<const int> roll) const
{
    const Five s = SortedCopy(roll);
    const bool three = (s[0] == s[1] && s[1] == s[2]) || (s[1] == s[2] && s[2] == s[3]) || (s[2] == s[3] && s[3] == s[4]);
    return three ? Sum(roll) : 0;
}

int DefaultRulesService::ScoreFourOfAKind(std::span<const int> roll) const
{
    const Five s = SortedCopy(roll);
    const bool four = (s[0] == s[1] && s[1] == s[2] && s[2] == s[3]) || (s[1] == s[2] && s[2] == s[3] && s[3] == s[4]);
    return four ? Sum(roll) : 0;
}

int DefaultRulesService::ScoreFiveOfAKind(std::span<const int> roll) const
{
    const bool five = roll[0] == roll[1] && roll[1] == roll[2] && roll[2] == roll[3] && roll[3] == roll[4];
    return five ? FiveOfAKindValue() : 0;
}

int DefaultRulesService::ScoreSmallStraight(std::span<const int> roll) const
{
    Five s = SortedCopy(roll);
    // Move each duplicated face behind the distinct ones, so that four distinct
    // consecutive faces end up side by side at the front or the back.
    for (int i = 0; i < 4; ++i) {
        if (s[i] == s[i + 1]) {
            const int duplicate = s[i];
            for (int j = i; j < 4; ++j) s[j] = s[j + 1];
            s[4] = duplicate;
        }
    }
    return (Consecutive(s, 0, 4) || Consecutive(s, 1, 4)) ? SmallStraightValue() : 0;
}

int DefaultRulesService::ScoreLargeStraight(std::span<const int> roll) const
{
    return Consecutive(SortedCopy(roll), 0, 5) ? LargeStraightValue() : 0;
}

int DefaultRulesService::ScoreFullHouse(std::span<const int> roll) const
{
    const Five s = SortedCopy(roll);
    const bool pairThenTriple = s[0] == s[1] && s[2] == s[3] && s[3] == s[4] && s[0] != s[3];
    const bool tripleThenPair = s[0] == s[1] && s[1] == s[2] && s[3] == s[4] && s[0] != s[3];
    return (pairThenTriple || tripleThenPair) ? FullHouseValue() : 0;
}

int DefaultRulesService::ScoreChance(std::span<const int> roll) const { return Sum(roll); }

}  // namespace Zidavo::Client
