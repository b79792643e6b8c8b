#pragma once
// The install-attribution service's client, as the game uses it. No outside
// SDK is linked on this machine: this is the project's own stand-in, which
// records the start and every tracked event. With nothing installed the
// client cannot start and attribution is never ready. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Talvion::Sdk {

// An event made from an event token: its callback parameters in the order
// added, and its revenue when set.
struct AttributionEvent {
    std::string Token;
    std::vector<std::pair<std::string, std::string>> CallbackParameters;
    std::optional<std::pair<double, std::string>> Revenue;

    explicit AttributionEvent(std::string token) : Token(std::move(token)) {}
    void AddCallbackParameter(std::string key, std::string value) {
        CallbackParameters.emplace_back(std::move(key), std::move(value));
    }
    void SetRevenue(double amount, std::string currency) { Revenue.emplace(amount, std::move(currency)); }
    // The value of a callback parameter, when added.
    std::optional<std::string> Parameter(const std::string& key) const;
};

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

class AttributionSdk {
public:
    struct StartConfig {
        std::string AppToken;
        AttributionEnvironment Environment = AttributionEnvironment::Sandbox;
        AttributionLogLevel LogLevel = AttributionLogLevel::Error;
    };

    virtual ~AttributionSdk() = default;

    static std::shared_ptr<AttributionSdk> Installed();
    static void Install(std::shared_ptr<AttributionSdk> sdk);
    static std::vector<std::string> LogLevelNames();

    // The record is kept by every client; a host's client also tells the developer.
    virtual void Start(StartConfig config) { Starts.push_back(std::move(config)); }
    virtual void TrackEvent(AttributionEvent event) { Tracked.push_back(std::move(event)); }

    std::vector<StartConfig> Starts;
    std::vector<AttributionEvent> Tracked;
};

}  // namespace Talvion::Sdk
