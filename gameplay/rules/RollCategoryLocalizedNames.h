#pragma once

#include <string>

#include "records/game/RollCategory.h"

namespace Zidavo::Client {

using Duvevoze::Zidavo::Common::RollCategory;

// Every text that names a roll category, in the player's language. A value
// outside the enumeration gives the empty string.
struct RollCategoryLocalizedNames {
    static std::string GetLocalizedName(RollCategory cat);
    static std::string GetLocalizedLargeScreenName(RollCategory cat);
    // Lower section only; empty for Ones to Sixes.
    static std::string GetLocalizedSubtitle(RollCategory cat);
    static std::string GetLocalizedTooltipDescription(RollCategory cat);
    static std::string GetLocalizedTooltipScore(RollCategory cat);
};

}  // namespace Zidavo::Client
