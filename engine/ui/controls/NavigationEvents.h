#pragma once
// Navigation events of selectable controls (keyboard / gamepad submit, losing
// the selection), delivered like the pointer events.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/PointerEvents.h"

namespace Engine::UI {

struct BaseEventData {
    Ref<GameObject> selectedObject;
};

struct ISubmitHandler {
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

// Calls `fn` on every active-and-enabled component of `target` implementing H.
template <class H>
bool ExecuteNavigation(GameObject* target, BaseEventData& data, void (H::*fn)(BaseEventData&)) {
    return ExecuteEvents::Execute(target, data, fn);
}

}  // namespace Engine::UI
