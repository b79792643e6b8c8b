#include "ui/framework/bindings/active/DelayedActivation.h"

#include "ui/framework/app/KivoApplication.h"

namespace KivoGUI {

void DelayedActivation::Schedule(Engine::Component& owner, float seconds, std::function<void()> apply) {
    Cancel();
    handle_ = KivoApplication::StartApplicationRoutine(Run(Engine::Ref<Engine::Component>(&owner), seconds, std::move(apply)));
}

void DelayedActivation::ScheduleOrRun(Engine::Component& owner, float seconds, std::function<void()> apply) {
    if (seconds > 0) {
        Schedule(owner, seconds, std::move(apply));
        return;
    }
    Cancel();
    apply();
}

void DelayedActivation::Cancel() {
    if (handle_.IsRunning()) KivoApplication::StopApplicationRoutine(handle_);
    handle_ = {};
}

Engine::Routine DelayedActivation::Run(Engine::Ref<Engine::Component> owner, float seconds, std::function<void()> apply) {
    co_await Engine::WaitSeconds(seconds);
    if (owner) apply();
}

}  // namespace KivoGUI
