#pragma once
// One pending, delayed change of an on/off state, run on the application host
// so that it survives the deactivation of the binding that asked for it.
// Scheduling a new change, or Cancel(), drops the one still waiting: a newer
// value always wins over an older delayed one.
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace KivoGUI {

class DelayedActivation {
public:
    // Runs `apply` after `seconds` of game time unless `owner` has gone by then.
    void Schedule(Engine::Component& owner, float seconds, std::function<void()> apply);
    // As Schedule when `seconds` is above zero; otherwise drops the change
    // still waiting and runs `apply` at once.
    void ScheduleOrRun(Engine::Component& owner, float seconds, std::function<void()> apply);
    void Cancel();
    bool IsPending() const { return handle_.IsRunning(); }

private:
    static Engine::Routine Run(Engine::Ref<Engine::Component> owner, float seconds, std::function<void()> apply);
    Engine::RoutineHandle handle_;
};

}  // namespace KivoGUI
