/*
 * Turns the metadata of a reward inbox entry into a verdict on whether it pays out a named game,
 * and writes the log lines and error texts that go with it. ReadPayout filters by item type,
 * checks the text's size and nesting, and only then parses it and looks for the game's id. Each
 * early return hands back the reading as it stands, Ordinary unless it was set to Refused.
 */
#include "events/lobby/EventManagerSupport.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "records/platform/RewardInboxItemType.h"

namespace Zidavo::Client {

using Duvevoze::Common::RewardInboxItemType;

void EventsLog(Duvevoze::Common::LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("EventManager")->Log(level, line);
}

// A null error gives an empty text; one without a message falls back to its number, so ErrorCode
// 12 reads "code 12".
std::string ErrorText(const std::shared_ptr<const Duvevoze::Common::Error>& error) {
    if (!error) return "";
    return error->Message.value_or("code " + std::to_string(error->ErrorCode));
}

namespace {

bool IsPayoutKind(RewardInboxItemType type) {
    return type == RewardInboxItemType::EndGameReward || type == RewardInboxItemType::PvPWageringGameEndPayout ||
           type == RewardInboxItemType::PvPWageringRefund;
}

// The deepest nesting of arrays and objects in a JSON text, strings skipped.
int NestingDepth(const std::string& text) {
    // Brackets inside strings must not count, and an escaped quote must not end a string:
    // {"a":["[["]} has depth 2.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') deepest = std::max(deepest, ++depth);
        else if (c == '}' || c == ']') --depth;
    }
    return deepest;
}

void WarnUnreadable(const std::string& why) {
    EventsLog(Duvevoze::Common::LogLevel::Warn, "Failed to deserialize metadata for EndGameReward: " + why);
}

}  // namespace

// A payout that names no game stays an ordinary inbox entry, so that it can
// still be claimed. [dc:events-unmapped-payouts]
PayoutReading ReadPayout(const Duvevoze::Common::RewardInboxEntryModel& entry) {
    PayoutReading reading;
    if (!IsPayoutKind(entry.ItemType) || !entry.Metadata || entry.Metadata->empty()) return reading;
    // The length is tested first, so the nesting scan never walks more than
    // MaxPayoutMetadataLength bytes.
    const std::string& metadata = *entry.Metadata;
    // Outside input read on the main thread: a text too long or too deep is
    // not parsed at all. [dc:events-metadata-limits]
    if (metadata.size() > MaxPayoutMetadataLength || NestingDepth(metadata) > MaxPayoutMetadataDepth) {
        WarnUnreadable("the metadata is too long or too deeply nested (" + std::to_string(metadata.size()) + " bytes)");
        reading.Kind = PayoutReading::Refused;
        return reading;
    }
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(metadata);
    } catch (const nlohmann::json::exception& e) {
        WarnUnreadable(e.what());
        // Malformed text within the limits stays Ordinary, unlike the Refused case above.
        return reading;
    }
    if (!json.is_object()) {
        WarnUnreadable("the metadata is not a JSON object");
        return reading;
    }
    const auto found = json.find("gameId");
    if (found == json.end()) return reading;
    std::string gameId;
    // A string is taken without its quotes, which dump() would keep; the number 42 becomes "42".
    // Null, an array or an object leaves the id empty, hence Ordinary.
    if (found->is_string()) gameId = found->get<std::string>();
    else if (found->is_number() || found->is_boolean()) gameId = found->dump();
    if (gameId.empty()) return reading;
    reading.Kind = PayoutReading::ForGame;
    reading.GameId = std::move(gameId);
    return reading;
}

}  // namespace Zidavo::Client
