#pragma once
// The rivalry settings the server hands out as JSON in the remote settings
// ("rivalry-config", with the track rewards in "rivalry-track-config").
#include <memory>
#include <string>
#include <vector>

#include "records/economy/InventoryRecords.h"

namespace Duvevoze::Client::Services {

struct RivalryConfig {
    using Rewards = std::vector<std::shared_ptr<Common::LineItemAdjustmentDto>>;
    int LevelsPerTrack = 0;
    int StreakCount = 0;
    Rewards StreakBonus;
    Rewards FirstTimeBonus;
    Rewards TrackConfig;

    // The configuration from the two JSON texts; throws on malformed JSON.
    static std::shared_ptr<RivalryConfig> Parse(const std::string& configJson, const std::string& trackJson);
};

}  // namespace Duvevoze::Client::Services
