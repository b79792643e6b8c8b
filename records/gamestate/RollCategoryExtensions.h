#pragma once

#include "records/game/RollCategory.h"

namespace Duvevoze::Zidavo::Common {

// Ties a category to its score-card cell; the mapping is the identity.
struct RollCategoryExtensions {
    static constexpr bool IsUpperCategory(RollCategory category) { return static_cast<int>(category) < 6; }
    static constexpr int CategoryToIndex(RollCategory category) { return static_cast<int>(category); }
    static constexpr bool IsValid(RollCategory category)
    {
        return static_cast<int>(category) >= 0 && static_cast<int>(category) < RollCategoryCount;
    }
};

}  // namespace Duvevoze::Zidavo::Common
