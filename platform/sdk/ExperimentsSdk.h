#pragma once
// The experiments and remote-variables service's client, as the game uses it.
// No outside SDK is linked on this machine: this is the project's own
// stand-in. It records every operation in order, keeps the defined variables'
// handles, and lets a test (or a host that has the real service) drive the
// start completion, the two notifications and delivered values.
//
//   auto sdk = std::make_shared<Talvion::Sdk::ExperimentsSdk>();
//   Talvion::Sdk::ExperimentsSdk::Install(sdk);   // before the platform starts
//   ... sdk->CompleteStart(true); sdk->DeliverVariables({{"StringOverrides", {{"k", "v"}}}});
//
// With nothing installed the client has no binding and the experiment
// service stays inactive. An online run of dice-client installs the served
// one (platform/sdk/ServedExperimentsSdk.h), which takes its variables from
// the game server and hands it the events, purchases and attributes.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/SdkCallLog.h"
#include "platform/talvion/ExperimentPort.h"

namespace Talvion::Sdk {

// One defined remote variable: its current value (the default until values
// are delivered) and its value-changed notification.
class VariableHandle {
public:
    VariableHandle(std::string name, AnyValue defaultValue)
        : _name(std::move(name)), _value(std::move(defaultValue)) {}
    const std::string& Name() const { return _name; }
    const AnyValue& Value() const { return _value; }
    void OnValueChanged(std::function<void(const AnyValue&)> handler) { _handlers.push_back(std::move(handler)); }
    void Deliver(const AnyValue& value);

private:
    std::string _name;
    AnyValue _value;
    std::vector<std::function<void(const AnyValue&)>> _handlers;
};

class ExperimentsSdk : public SdkCallLog {
public:
    virtual ~ExperimentsSdk() = default;
    static std::shared_ptr<ExperimentsSdk> Installed();
    static void Install(std::shared_ptr<ExperimentsSdk> sdk);

    // The operations, in the order the service's start uses them.
    void UseNativeBinding(const std::string& pushSenderId);
    void KeepEngineObject();
    void SetAppVersion(const std::string& version);
    void SetAppIdForProductionMode(const std::string& appId, const std::string& key);
    void SetAppIdForDevelopmentMode(const std::string& appId, const std::string& key);
    void OnVariablesChanged(std::function<void()> handler);
    void OnVariablesChangedAndNoDownloadsPending(std::function<void()> handler);
    virtual void SetDeviceId(const std::string& deviceId);
    virtual void Start(const std::string& userId, const AnyValue& attributes, std::function<void(bool success)> completion);
    virtual void Track(const std::string& eventName, const AnyValue& parameters);
    virtual void TrackPurchase(const std::string& eventName, double value, const std::string& info);
    virtual void SetUserAttributes(const AnyValue& attributes);
    virtual void SetUserId(const std::string& userId);
    virtual void ForceContentUpdate();
    virtual std::shared_ptr<VariableHandle> DefineVariable(const std::string& name, const AnyValue& defaultValue);

    // --- Driving (tests, hosts) ---------------------------------------------
    // Answers the last start; false when none is waiting.
    bool CompleteStart(bool success);
    // Delivers values by variable name (names not defined are kept for a
    // later definition), then raises variables-changed and, unless downloads
    // are pending, variables-changed-with-no-downloads-pending.
    void DeliverVariables(const std::map<std::string, AnyValue>& values, bool downloadsPending = false);
    std::shared_ptr<VariableHandle> Variable(const std::string& name) const;
    int DefinitionsOf(const std::string& name) const;

private:
    std::vector<std::function<void()>> _onChanged, _onChangedNoDownloads;
    std::function<void(bool)> _pendingStart;
    std::map<std::string, std::vector<std::shared_ptr<VariableHandle>>> _variables;
    std::map<std::string, AnyValue> _delivered;
};

}  // namespace Talvion::Sdk
