/*
 * Builds a RivalryConfig from two JSON texts, with Parse reading the top-level fields and
 * ReadRewards turning each reward array into records; malformed JSON throws, while missing or
 * mistyped fields fall back to zero or stay unset.
 */
#include "services/config/RivalryConfig.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/text/JsonUtilities.h"

namespace Duvevoze::Client::Services {

namespace {

// Each array element yields one reward, even when its fields are missing or it is not an object,
// so positions match the JSON. A value that is not an array gives an empty list.
RivalryConfig::Rewards ReadRewards(const nlohmann::json& list) {
    RivalryConfig::Rewards rewards;
    if (!list.is_array()) return rewards;
    for (const auto& item : list) {
        auto reward = std::make_shared<Common::LineItemAdjustmentDto>();
        if (const auto key = item.find("CommodityKey"); key != item.end() && key->is_string())
            reward->SetCommodityKey(key->get<std::string>());
        // A quantity outside 32 bits is no quantity, never a wrapped one. [dc:rivalry-track-quantity-range]
        if (const auto quantity = item.find("Quantity"); quantity != item.end())
            if (const auto value = JsonUtilities::Int32(*quantity)) reward->SetQuantity(*value);
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

// A missing field and one that Int32 cannot read both give 0, so callers cannot tell them from a
// real 0.
int ReadInt(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() ? JsonUtilities::Int32(*it).value_or(0) : 0;
}

}  // namespace

std::shared_ptr<RivalryConfig> RivalryConfig::Parse(const std::string& configJson, const std::string& trackJson) {
    const auto config = nlohmann::json::parse(configJson);
    auto out = std::make_shared<RivalryConfig>();
    if (config.is_object()) {
        out->LevelsPerTrack = ReadInt(config, "LevelsPerTrack");
        out->StreakCount = ReadInt(config, "StreakCount");
        if (const auto it = config.find("StreakBonus"); it != config.end()) out->StreakBonus = ReadRewards(*it);
        if (const auto it = config.find("FirstTimeBonus"); it != config.end()) out->FirstTimeBonus = ReadRewards(*it);
    }
    // The track text is itself the reward array, with no enclosing object. If it is malformed, the
    // exception discards what was read from the first text too.
    out->TrackConfig = ReadRewards(nlohmann::json::parse(trackJson));
    return out;
}

}  // namespace Duvevoze::Client::Services
