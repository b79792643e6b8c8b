#pragma once
// The developer server's own scoring of five dice in a category (the
// category's number in RollCategory order), for the house bot and the towers'
// turns: the server does not trust a client's score.
#include <algorithm>
#include <array>
#include <vector>

namespace Dice::Testing {

inline int ScoreOf(const std::vector<int>& dice, int category) {
    std::array<int, 7> counts{};
    int sum = 0;
    for (int face : dice) ++counts[face], sum += face;
    const int most = *std::max_element(counts.begin() + 1, counts.end());
    const auto run = [&](int length) {
        for (int start = 1; start + length - 1 <= 6; ++start) {
            bool all = true;
            for (int face = start; face < start + length; ++face) all = all && counts[face] > 0;
            if (all) return true;
        }
        return false;
    };
    switch (category) {
        case 6: return most >= 3 ? sum : 0;
        case 7: return most >= 4 ? sum : 0;
        case 8: {
            const bool three = std::find(counts.begin() + 1, counts.end(), 3) != counts.end();
            const bool two = std::find(counts.begin() + 1, counts.end(), 2) != counts.end();
            return three && two ? 25 : 0;
        }
        case 9: return run(4) ? 30 : 0;
        case 10: return run(5) ? 40 : 0;
        case 11: return most == 5 ? 50 : 0;
        case 12: return sum;
        default: return category >= 0 && category < 6 ? counts[category + 1] * (category + 1) : 0;
    }
}

}  // namespace Dice::Testing
