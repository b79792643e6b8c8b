#pragma once
// The experiments service's client of an online run: the recording stand-in
// (ExperimentsSdk) whose start, content update, events, purchases and user
// attributes go to the game server through the client's own requests
// (services/api, signed like the others); the developer server answers them.
//
//   Talvion::Sdk::ExperimentsSdk::Install(std::make_shared<Talvion::Sdk::ServedExperimentsSdk>());
//
// The start fetches the user's variables, delivers them and then reports the
// start complete; a content update fetches them again. The server sends each
// value as text, read by the kind of the variable's default: "true"/"false"
// (any letter case), a decimal number, the text itself, or JSON for a list
// or map. A text that does not read as its variable's kind is skipped with a
// warning (the variable keeps its value). A start that finds no server, or
// whose fetch fails, is reported as failed (the experiment service tries
// again later). Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ExperimentsSdk.h"

namespace Talvion::Sdk {

// `text` read as a value of the kind of `like`; none when it does not read.
std::optional<AnyValue> ReadServedVariable(const std::string& text, const AnyValue& like);

class ServedExperimentsSdk final : public ExperimentsSdk, public std::enable_shared_from_this<ServedExperimentsSdk> {
public:
    void SetDeviceId(const std::string& deviceId) override;
    void Start(const std::string& userId, const AnyValue& attributes, std::function<void(bool success)> completion) override;
    // Sent, not kept: a long run would otherwise hold every event it tracked.
    void Track(const std::string& eventName, const AnyValue& parameters) override;
    void TrackPurchase(const std::string& eventName, double value, const std::string& info) override;
    void SetUserAttributes(const AnyValue& attributes) override;
    void SetUserId(const std::string& userId) override;
    void ForceContentUpdate() override;
    std::shared_ptr<VariableHandle> DefineVariable(const std::string& name, const AnyValue& defaultValue) override;

private:
    // Fetches the variables; `done` (may be empty) is told whether they came.
    void Fetch(std::function<void(bool fetched)> done);
    void Deliver(const std::map<std::string, std::string>& texts);

    std::string _deviceId;
    std::string _userId;
    bool _fetching = false;
    std::vector<std::function<void(bool fetched)>> _waiting;
    // The last texts the server sent, for variables defined later.
    std::map<std::string, std::string> _served;
};

}  // namespace Talvion::Sdk
