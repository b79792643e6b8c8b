/*
 * Offers bindings one optional flag, which goes from empty to true on the first frame.
 */
#include "social/push/LoudPushStatus.h"

#include "engine/Reflection.h"

namespace Zidavo::Client {

void LoudPushStatus::Describe(Engine::ClassBuilder<LoudPushStatus>& c) {
    c.Namespace("Zidavo.Client").Property("IsLoudPushEnabled", &LoudPushStatus::IsLoudPushEnabledValue);
}

void LoudPushStatus::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    _isLoudPushEnabled = true;
    // Raised after the flag is set, so a binding that reads it on this notice gets true.
    RaisePropertyChanged("IsLoudPushEnabled");
}

void RegisterLoudPushStatusTypes() { Engine::TypeRegistry::Instance().Register<LoudPushStatus>("Social"); }

}  // namespace Zidavo::Client
