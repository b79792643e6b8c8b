/*
 * Reads the game id out of an inbox entry's JSON metadata, with one shared parser behind both
 * entry forms.
 */
#include "records/rewards/RewardRecords.h"

#include <nlohmann/json.hpp>

namespace Duvevoze::Common {
namespace {

std::optional<std::string> GameIdOf(const Text& metadata) {
    if (!metadata || metadata->empty()) return std::nullopt;
    const auto json = nlohmann::json::parse(*metadata, nullptr, /*allow_exceptions=*/false);
    // Malformed text parses to a discarded value, which is no object either, so it ends here
    // without throwing.
    if (!json.is_object()) return std::nullopt;
    const auto found = json.find("gameId");
    // A non-text id such as {"gameId": 7} yields none; get<std::string> would throw on it.
    if (found == json.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

std::optional<std::string> RewardInboxEntryDto::GameId() const { return GameIdOf(Metadata); }
std::optional<std::string> RewardInboxEntryModel::GameId() const { return GameIdOf(Metadata); }

}  // namespace Duvevoze::Common
