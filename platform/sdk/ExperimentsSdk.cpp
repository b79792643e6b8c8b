/*
 * Records the game's calls and lets a driver play the service's answers back. Start only stores
 * its completion, which CompleteStart runs later. DeliverVariables stores values by name, updates
 * the handles already defined and then runs the change handlers. DefineVariable reads the same
 * stored values, so definition and delivery may come in either order.
 */
#include "platform/sdk/ExperimentsSdk.h"

namespace Talvion::Sdk {

void VariableHandle::Deliver(const AnyValue& value) {
    _value = value;
    // Runs over a copy, so a handler that registers another one does not disturb the loop; the new
    // one first runs at the next delivery.
    auto handlers = _handlers;
    for (auto& handler : handlers) handler(_value);
}


void ExperimentsSdk::UseNativeBinding(const std::string& pushSenderId) { Record("UseNativeBinding", {pushSenderId}); }
void ExperimentsSdk::KeepEngineObject() { Record("KeepEngineObject"); }
void ExperimentsSdk::SetAppVersion(const std::string& version) { Record("SetAppVersion", {version}); }
void ExperimentsSdk::SetAppIdForProductionMode(const std::string& appId, const std::string& key) {
    Record("SetAppIdForProductionMode", {appId, key});
}
void ExperimentsSdk::SetAppIdForDevelopmentMode(const std::string& appId, const std::string& key) {
    Record("SetAppIdForDevelopmentMode", {appId, key});
}
void ExperimentsSdk::OnVariablesChanged(std::function<void()> handler) {
    Record("OnVariablesChanged");
    _onChanged.push_back(std::move(handler));
}
void ExperimentsSdk::OnVariablesChangedAndNoDownloadsPending(std::function<void()> handler) {
    Record("OnVariablesChangedAndNoDownloadsPending");
    _onChangedNoDownloads.push_back(std::move(handler));
}
void ExperimentsSdk::SetDeviceId(const std::string& deviceId) { Record("SetDeviceId", {deviceId}); }
void ExperimentsSdk::Start(const std::string& userId, const AnyValue& attributes,
                           std::function<void(bool)> completion) {
    Record("Start", {userId, attributes});
    // Holds one completion: a second Start before CompleteStart replaces the first, which is then
    // never called.
    _pendingStart = std::move(completion);
}
void ExperimentsSdk::Track(const std::string& eventName, const AnyValue& parameters) {
    Record("Track", {eventName, parameters});
}
void ExperimentsSdk::TrackPurchase(const std::string& eventName, double value, const std::string& info) {
    Record("TrackPurchase", {eventName, value, info});
}
// The explicit array keeps the attributes as one argument in the record; braces around a single
// JSON value can be read as that value itself.
void ExperimentsSdk::SetUserAttributes(const AnyValue& attributes) { Record("SetUserAttributes", AnyValue::array({attributes})); }
void ExperimentsSdk::SetUserId(const std::string& userId) { Record("SetUserId", {userId}); }
void ExperimentsSdk::ForceContentUpdate() { Record("ForceContentUpdate"); }

std::shared_ptr<VariableHandle> ExperimentsSdk::DefineVariable(const std::string& name, const AnyValue& defaultValue) {
    Record("DefineVariable", {name, defaultValue});
    auto handle = std::make_shared<VariableHandle>(name, defaultValue);
    // A value delivered before the definition replaces the default here. The handle has no
    // handlers yet, so the caller finds the value through Value and gets no notification.
    if (auto delivered = _delivered.find(name); delivered != _delivered.end()) handle->Deliver(delivered->second);
    _variables[name].push_back(handle);
    return handle;
}

bool ExperimentsSdk::CompleteStart(bool success) {
    // Emptied before the call, so a completion that calls Start again leaves its new completion
    // waiting instead of having it wiped.
    auto completion = std::exchange(_pendingStart, nullptr);
    if (!completion) return false;
    completion(success);
    return true;
}

void ExperimentsSdk::DeliverVariables(const std::map<std::string, AnyValue>& values, bool downloadsPending) {
    for (const auto& [name, value] : values) {
        _delivered[name] = value;
        if (auto found = _variables.find(name); found != _variables.end())
            for (auto& handle : found->second) handle->Deliver(value);
    }
    // Every value is in place before the first of these handlers runs, so one handler may read
    // several variables together.
    auto changed = _onChanged;
    for (auto& handler : changed) handler();
    if (downloadsPending) return;
    auto noDownloads = _onChangedNoDownloads;
    for (auto& handler : noDownloads) handler();
}

std::shared_ptr<VariableHandle> ExperimentsSdk::Variable(const std::string& name) const {
    auto found = _variables.find(name);
    // With several definitions of one name, the latest handle is returned.
    return found == _variables.end() || found->second.empty() ? nullptr : found->second.back();
}

int ExperimentsSdk::DefinitionsOf(const std::string& name) const {
    auto found = _variables.find(name);
    return found == _variables.end() ? 0 : static_cast<int>(found->second.size());
}

}  // namespace Talvion::Sdk
