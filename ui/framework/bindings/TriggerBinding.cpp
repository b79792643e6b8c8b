/*
 * Passes trigger data to OnTriggerRaised, at once or through a delayed routine.
 */
#include "ui/framework/bindings/TriggerBinding.h"

#include "engine/GameObject.h"

namespace KivoGUI {

void TriggerBinding::Fire(const Engine::Value& data) {
    if (delaySeconds > 0 && GetGameObject().ActiveInHierarchy()) {
        StartRoutine(FireLater(data, delaySeconds));
        return;
    }
    OnTriggerRaised(data);
}

// Takes data by value, since the caller's reference may be dead when the routine resumes.
Engine::Routine TriggerBinding::FireLater(Engine::Value data, float seconds) {
    co_await Engine::WaitSeconds(seconds);
    OnTriggerRaised(data);
}

}  // namespace KivoGUI
