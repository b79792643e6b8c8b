#pragma once
// Restarting a component's routine held in a handle.
//
//   ComponentExtensions::StartOrRestartRoutine(*this, _refresh, RefreshRoutine());

#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Duvevoze::Common {

struct ComponentExtensions {
    // Stops the routine held in `handle` (when there is one) and clears the
    // handle; then, when the component's object is active in the scene, starts
    // `routine` on the component and keeps its handle.
    static void StartOrRestartRoutine(Engine::Component& component, Engine::RoutineHandle& handle,
                                      Engine::Routine routine) {
        StartOrRestartRoutine(component, handle, std::move(routine), {});
    }

    // As above, and starts only when `predicate()` also holds.
    static void StartOrRestartRoutine(Engine::Component& component, Engine::RoutineHandle& handle,
                                      Engine::Routine routine, const std::function<bool()>& predicate) {
        if (handle.IsRunning()) component.StopRoutine(handle);
        handle = Engine::RoutineHandle();
        if (!component.GetGameObject().ActiveInHierarchy()) return;
        if (predicate && !predicate()) return;
        handle = component.StartRoutine(std::move(routine));
    }
};

}  // namespace Duvevoze::Common
