/*
 * Passes the start and each event on to the recording base client and then writes one log line
 * about it. An event's token is compared with the platform's configured tokens to find a readable
 * name, and EventLine builds the text from that name, the callback parameters and the revenue. The
 * token itself never enters the line.
 */
#include "platform/sdk/LoggedAttributionSdk.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

#include "platform/talvion/TPLogger.h"
#include "platform/talvion/TalvionPlatform.h"

namespace Talvion::Sdk {

namespace {

// The device's own identifiers: the service is told them, the log is not.
constexpr std::array<std::string_view, 4> HiddenParameters = {"device_token", "mac_address", "imei", "serial"};

// The match is exact and case-sensitive: "imei" is hidden, "IMEI" is shown.
bool IsHidden(const std::string& key) {
    for (std::string_view hidden : HiddenParameters)
        if (key == hidden) return true;
    return false;
}

// Which configured event a token makes, read from the platform's configuration.
std::string EventNameOf(const std::string& token) {
    const TalvionPlatform* platform = TalvionPlatform::Existing();
    // The empty token is turned away here because it would otherwise equal the first setting left
    // empty and be named after it.
    if (!platform || !platform->SDKConfig() || token.empty()) return "unconfigured";
    const AttributionConfig tokens = platform->SDKConfig()->GetAttributionConfig();
    const std::pair<const std::string*, const char*> names[] = {
        {&tokens.SetPropsToken, "set-properties"}, {&tokens.SetUserIdToken, "set-user-id"},
        {&tokens.GeneralRevenueToken, "revenue"},  {&tokens.LoginToken, "login"},
        {&tokens.LevelUpToken, "level-up"},
    };
    // The first match wins, so if two settings hold the same token the earlier name in the table
    // is used.
    for (const auto& [configured, name] : names)
        if (*configured == token) return name;
    return "unconfigured";
}

}  // namespace

void LoggedAttributionSdk::Start(StartConfig config) {
    const bool production = config.Environment == AttributionEnvironment::Production;
    const auto levels = LogLevelNames();
    const std::size_t level = static_cast<std::size_t>(config.LogLevel);
    // The base call takes the config by move, so everything the log line needs is read before it.
    AttributionSdk::Start(std::move(config));
    TPLogger::Log(std::string("Attribution: started with the app token in the ") + (production ? "production" : "sandbox") +
                  " environment, log level " + (level < levels.size() ? levels[level] : "unknown"));
}

void LoggedAttributionSdk::TrackEvent(AttributionEvent event) {
    // Built before the event is moved into the base client, which leaves its parameters and
    // revenue unspecified.
    const std::string line = EventLine(EventNameOf(event.Token), event);
    AttributionSdk::TrackEvent(std::move(event));
    TPLogger::Log(line);
}

std::string LoggedAttributionSdk::EventLine(const std::string& name, const AttributionEvent& event) {
    std::string line = "Attribution: tracked the " + name + " event";
    // Only the first parameter gets " with "; later ones get a comma. Parameters a=1 and b=2 give
    // "tracked the login event with a=1, b=2", and no parameters leave the line without either.
    const char* separator = " with ";
    for (const auto& [key, value] : event.CallbackParameters) {
        line += separator + key + "=" + (IsHidden(key) ? std::string("(hidden)") : value);
        separator = ", ";
    }
    if (event.Revenue) {
        char amount[32];
        std::snprintf(amount, sizeof amount, "%.2f", event.Revenue->first);
        line += std::string("; revenue ") + amount + " " + event.Revenue->second;
    }
    return line;
}

}  // namespace Talvion::Sdk
