#pragma once

#include <array>

#include "gameplay/rules/IRulesService.h"
#include "gameplay/rules/RollData.h"

namespace Zidavo::Client {

// The current roll's score in every category, counted once at the first ask
// after the roll changed: a score card asks each of its 13 cells, every frame.
// It holds no key of the roll it scored, so its owner drops it on every change
// of the roll or of the rules (a roll, a hold, a turn loaded or reset).
class RollScores {
public:
    int Of(const IRulesService& rules, const RollData& roll, RollCategory category)
    {
        const auto index = static_cast<unsigned>(category);
        if (index >= static_cast<unsigned>(RollCategoryCount)) return 0;
        if (!_filled) [[unlikely]] Fill(rules, roll);
        return _scores[index];
    }
    void Drop() { _filled = false; }
    bool Filled() const { return _filled; }

private:
    void Fill(const IRulesService& rules, const RollData& roll)
    {
        rules.ScoreRollForEveryCategory(roll, _scores);
        _filled = true;
    }

    std::array<int, RollCategoryCount> _scores{};
    bool _filled = false;
};

}  // namespace Zidavo::Client
