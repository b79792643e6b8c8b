#pragma once
// Whether pushes sound: no value until the component starts, true from then
// on. Nothing reads it in code; it is offered to bindings by name
// ("IsLoudPushEnabled").
#include <optional>

#include "engine/Value.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Zidavo::Client {

class LoudPushStatus : public PropertyNotifyingComponent {
    ENGINE_CLASS(LoudPushStatus, PropertyNotifyingComponent)
public:
    static void Describe(Engine::ClassBuilder<LoudPushStatus>& c);
    std::optional<bool> IsLoudPushEnabled() const { return _isLoudPushEnabled; }
    // The binding's value: empty until the start, then the flag.
    Engine::Value IsLoudPushEnabledValue() const { return _isLoudPushEnabled ? Engine::Value(*_isLoudPushEnabled) : Engine::Value(); }

protected:
    void OnFirstFrame() override;

private:
    std::optional<bool> _isLoudPushEnabled;
};

void RegisterLoudPushStatusTypes();

}  // namespace Zidavo::Client
