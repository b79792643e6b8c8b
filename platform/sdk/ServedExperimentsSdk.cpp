/*
 * Sends experiment traffic to the game server as queued requests and turns the served texts into
 * typed variable values. A start or content update goes through Fetch, whose reply is handed to
 * Deliver, which reads each text by the kind of the variable's present value. The raw texts are
 * kept in _served so that DefineVariable can apply them to variables defined after the reply.
 * Events, purchases and attributes are sent without waiting, and their failures are only logged.
 */
#include "platform/sdk/ServedExperimentsSdk.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "core/registry/CommonServiceFactory.h"
#include "platform/talvion/TPLogger.h"
#include "records/settings/SettingsRecords.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkService.h"

namespace Talvion::Sdk {

namespace {

using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory;

// Looked up on each call and not kept; a null answer means there is nothing to send with, and each
// caller checks for it.
DiceNetworkRequestFactory* ServedExperimentsFactory() {
    return CommonServiceFactory::FindService<DiceNetworkRequestFactory>();
}

// The whole text has to be the number: "12" reads as 12, while "", " 12", "+12" and "12px" give
// none. A value outside the type's range gives none too, such as "3000000000" for int32_t.
template <class N>
std::optional<N> ServedNumber(const std::string& text) {
    N value{};
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A failed send is only logged: the request queue already retried it.
void LogServedFailure(const char* what, const Duvevoze::Client::Services::ErrorPtr& error) {
    // A reply with neither an error nor data also fails the fetch, but writes nothing here.
    if (error) TPLogger::LogWarning(std::string("Experiments: the server did not take the ") + what + ": " + error->ToString());
}

}  // namespace

// The kind is taken from `like` alone and never guessed from the text: "1" is a number for an
// integer default, a string for a string default, and nothing for a boolean one.
std::optional<AnyValue> ReadServedVariable(const std::string& text, const AnyValue& like) {
    if (like.is_boolean()) {
        std::string lower(text);
        // The lambda takes unsigned char because tolower is undefined for negative char values,
        // which bytes above 127 can be.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == "true" || lower == "false") return AnyValue(lower == "true");
        return std::nullopt;
    }
    if (like.is_number_integer()) {
        if (const auto value = ServedNumber<int32_t>(text)) return AnyValue(*value);
        return std::nullopt;
    }
    if (like.is_number_float()) {
        if (const auto value = ServedNumber<float>(text)) return AnyValue(*value);
        return std::nullopt;
    }
    if (like.is_string()) return AnyValue(text);
    if (like.is_array() || like.is_object()) {
        // With exceptions turned off, malformed JSON gives a discarded value that is neither array
        // nor object, so it falls through to none, as does an object sent for a list.
        AnyValue value = AnyValue::parse(text, nullptr, false);
        if (like.is_array() ? value.is_array() : value.is_object()) return value;
    }
    return std::nullopt;
}

void ServedExperimentsSdk::SetDeviceId(const std::string& deviceId) {
    ExperimentsSdk::SetDeviceId(deviceId);
    _deviceId = deviceId;
}

void ServedExperimentsSdk::Start(const std::string& userId, const AnyValue& attributes,
                                 std::function<void(bool success)> completion) {
    ExperimentsSdk::Start(userId, attributes, std::move(completion));
    // Set before the two calls below, since both put _userId into their requests.
    _userId = userId;
    SetUserAttributes(attributes);
    // Needs the client to be owned by a shared_ptr, as Install's argument is; otherwise
    // shared_from_this throws. The weak pointer lets a reply that arrives after the client is gone
    // do nothing.
    std::weak_ptr<ServedExperimentsSdk> weak = shared_from_this();
    Fetch([weak](bool fetched) {
        if (auto self = weak.lock()) self->CompleteStart(fetched);
    });
}

void ServedExperimentsSdk::Fetch(std::function<void(bool fetched)> done) {
    DiceNetworkRequestFactory* factory = ServedExperimentsFactory();
    // Without a factory the answer is given at once, inside this call, and nothing is queued.
    if (!factory) {
        if (done) done(false);
        return;
    }
    // One fetch at a time; a start that arrives during a content update waits for its answer.
    if (done) _waiting.push_back(std::move(done));
    // A second caller adds no request; its callback is already in _waiting and is answered with
    // the running one.
    if (_fetching) return;
    _fetching = true;
    std::weak_ptr<ServedExperimentsSdk> weak = shared_from_this();
    NetworkService::QueueNetworkRequest(
        factory->GetExperimentVariables(_userId, _deviceId, [weak](const auto& error, const auto& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Cleared before any callback runs, so that a callback which fetches again sends a new
            // request instead of waiting for one that has ended.
            self->_fetching = false;
            const bool fetched = !error && reply && reply->Data;
            if (fetched) {
                std::map<std::string, std::string> texts;
                // A reply without settings still counts as fetched, with no variables.
                if (reply->Data->Settings)
                    for (const auto& [name, text] : *reply->Data->Settings) texts[name] = text;
                self->Deliver(texts);
            } else {
                LogServedFailure("variables request", error);
            }
            // Runs after Deliver, so the values are in place when a start is reported complete.
            // The list is swapped out first because a callback may add to _waiting, which would
            // invalidate a loop over it.
            for (auto& waiting : std::exchange(self->_waiting, {})) waiting(fetched);
        }));
}

void ServedExperimentsSdk::Deliver(const std::map<std::string, std::string>& texts) {
    TPLogger::Log("Experiments: " + std::to_string(texts.size()) + " variables from the server");
    // Replaces the earlier texts as a whole: a name absent from this reply is no longer applied to
    // a variable defined later.
    _served = texts;
    std::map<std::string, AnyValue> values;
    for (const auto& [name, text] : texts) {
        const auto handle = Variable(name);
        if (!handle) continue;  // read when it is defined
        if (auto value = ReadServedVariable(text, handle->Value())) values[name] = std::move(*value);
        else TPLogger::LogWarning("Experiments: the served value of [" + name + "] does not read as its kind; it keeps its value");
    }
    DeliverVariables(values);
}

std::shared_ptr<VariableHandle> ServedExperimentsSdk::DefineVariable(const std::string& name, const AnyValue& defaultValue) {
    auto handle = ExperimentsSdk::DefineVariable(name, defaultValue);
    // Applied before the handle is returned, so the caller sees the served value straight away. A
    // text that does not read as the default's kind leaves the default, here without a warning.
    if (const auto served = _served.find(name); served != _served.end())
        if (auto value = ReadServedVariable(served->second, defaultValue)) handle->Deliver(*value);
    return handle;
}

void ServedExperimentsSdk::Track(const std::string& eventName, const AnyValue& parameters) {
    DiceNetworkRequestFactory* factory = ServedExperimentsFactory();
    if (!factory) return;
    // Null parameters are sent as "{}" because dumping them would give the text "null". The reply
    // callback captures nothing, so it does not depend on this client still existing.
    NetworkService::QueueNetworkRequest(factory->TrackExperimentEvent(
        _userId, eventName, parameters.is_null() ? std::string("{}") : parameters.dump(),
        [](const auto& error, const auto&) { LogServedFailure("event", error); }));
}

void ServedExperimentsSdk::TrackPurchase(const std::string& eventName, double value, const std::string& info) {
    DiceNetworkRequestFactory* factory = ServedExperimentsFactory();
    if (!factory) return;
    NetworkService::QueueNetworkRequest(factory->TrackExperimentPurchase(
        _userId, eventName, value, info, [](const auto& error, const auto&) { LogServedFailure("purchase", error); }));
}

void ServedExperimentsSdk::SetUserAttributes(const AnyValue& attributes) {
    DiceNetworkRequestFactory* factory = ServedExperimentsFactory();
    // Start passes its attributes here unchecked, so null or empty ones end at this line without a
    // request.
    if (!factory || !attributes.is_object() || attributes.empty()) return;
    NetworkService::QueueNetworkRequest(factory->SetExperimentAttributes(
        _userId, attributes.dump(), [](const auto& error, const auto&) { LogServedFailure("user attributes", error); }));
}

void ServedExperimentsSdk::SetUserId(const std::string& userId) {
    ExperimentsSdk::SetUserId(userId);
    _userId = userId;
}

void ServedExperimentsSdk::ForceContentUpdate() {
    ExperimentsSdk::ForceContentUpdate();
    // The empty callback never joins _waiting, so nobody is told how this fetch ended.
    Fetch(nullptr);
}

}  // namespace Talvion::Sdk
