#include "platform/sdk/AttributionSdk.h"

namespace Talvion::Sdk {

namespace {
std::shared_ptr<AttributionSdk>& Slot() {
    static std::shared_ptr<AttributionSdk> sdk;
    return sdk;
}
}  // namespace

std::optional<std::string> AttributionEvent::Parameter(const std::string& key) const {
    for (const auto& [k, v] : CallbackParameters)
        if (k == key) return v;
    return std::nullopt;
}

std::shared_ptr<AttributionSdk> AttributionSdk::Installed() { return Slot(); }
void AttributionSdk::Install(std::shared_ptr<AttributionSdk> sdk) { Slot() = std::move(sdk); }

std::vector<std::string> AttributionSdk::LogLevelNames() {
    return {"Verbose", "Debug", "Info", "Warn", "Error", "Assert", "Suppress"};
}

}  // namespace Talvion::Sdk
