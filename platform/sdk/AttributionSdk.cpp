/*
 * Looks up an event's callback parameters and lists the log levels' names in their enum's order.
 */
#include "platform/sdk/AttributionSdk.h"

namespace Talvion::Sdk {

std::optional<std::string> AttributionEvent::Parameter(const std::string& key) const {
    // When a key was added twice, the first value wins.
    for (const auto& [k, v] : CallbackParameters)
        if (k == key) return v;
    return std::nullopt;
}


std::vector<std::string> AttributionSdk::LogLevelNames() {
    return {"Verbose", "Debug", "Info", "Warn", "Error", "Assert", "Suppress"};
}

}  // namespace Talvion::Sdk
