#include "services/config/RivalryConfig.h"

#include <nlohmann/json.hpp>

namespace Duvevoze::Client::Services {

namespace {

RivalryConfig::Rewards ReadRewards(const nlohmann::json& list) {
    RivalryConfig::Rewards rewards;
    if (!list.is_array()) return rewards;
    for (const auto& item : list) {
        auto reward = std::make_shared<Common::LineItemAdjustmentDto>();
        if (const auto key = item.find("CommodityKey"); key != item.end() && key->is_string())
            reward->SetCommodityKey(key->get<std::string>());
        if (const auto quantity = item.find("Quantity"); quantity != item.end() && quantity->is_number_integer())
            reward->SetQuantity(quantity->get<int32_t>());
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

int ReadInt(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : 0;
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
    out->TrackConfig = ReadRewards(nlohmann::json::parse(trackJson));
    return out;
}

}  // namespace Duvevoze::Client::Services
