// The game's request factory: the experiments service's stand-in, served by
// the developer server. Its requests are signed like every other one, and
// sent at once (High): a report left waiting for a batch would take the next
// request of the player's own into that batch.
#include <charconv>

#include "services/api/DiceNetworkRequestFactory.h"
#include "services/api/RequestBuilding.h"

namespace Zidavo::Client::Modules::Networking {

using namespace RequestBuilding;

namespace {

// The shortest decimal text that reads back as the same amount.
std::string ExperimentAmountText(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

RequestPtr Factory::GetExperimentVariables(const std::string& userId, const std::string& deviceId,
                                           Reply<Common::SettingGetResponse> callback) {
    return CreateNetworkRequest<Common::SettingGetResponse>("experiments/variables", HttpMethod::Get, nullptr,
                                                            std::move(callback), Priority::High, nullptr,
                                                            Query({{"userId", userId}, {"deviceId", deviceId}}));
}

RequestPtr Factory::TrackExperimentEvent(const std::string& userId, const std::string& eventName,
                                         const std::string& parametersJson, PlainResponseCallback callback) {
    return CreateNetworkRequest("experiments/events", HttpMethod::Post, nullptr, std::move(callback), Priority::High,
                                nullptr, Query({{"userId", userId}, {"name", eventName}, {"parameters", parametersJson}}));
}

RequestPtr Factory::TrackExperimentPurchase(const std::string& userId, const std::string& eventName, double value,
                                            const std::string& info, PlainResponseCallback callback) {
    return CreateNetworkRequest(
        "experiments/purchases", HttpMethod::Post, nullptr, std::move(callback), Priority::High, nullptr,
        Query({{"userId", userId}, {"name", eventName}, {"value", ExperimentAmountText(value)}, {"info", info}}));
}

RequestPtr Factory::SetExperimentAttributes(const std::string& userId, const std::string& attributesJson,
                                            PlainResponseCallback callback) {
    return CreateNetworkRequest("experiments/attributes", HttpMethod::Post, nullptr, std::move(callback),
                                Priority::High, nullptr, Query({{"userId", userId}, {"attributes", attributesJson}}));
}

}  // namespace Zidavo::Client::Modules::Networking
