#pragma once
// Pointer events of the UI tree: the event data, one handler interface per
// event kind, and ExecuteEvents, which delivers an event to the components of
// an object that implement the handler.
//
//   class Knob : public Engine::Component, public Engine::UI::IDragHandler {
//       void OnDrag(Engine::UI::PointerEventData& e) override { Move(e.position); }
//   };
//   Engine::UI::ExecuteEvents::Execute(&knobObject, data, &Engine::UI::IDragHandler::OnDrag);
//
// The EventSystem (EventSystem.h) raises them from the pointer input; tests can
// deliver them straight with ExecuteEvents.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine::UI {

class Camera;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    PointerButton button = PointerButton::Left;
    Vec2 position;       // screen pixels, now
    Vec2 pressPosition;  // screen pixels, where the press began
    Vec2 delta;          // movement since the previous event
    Vec2 scrollDelta;    // wheel movement of this frame (scroll events)
    bool useDragThreshold = true;  // a potential-drag handler may turn it off
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // the object hit at the press
    Ref<GameObject> pointerDrag;      // the object being dragged
    Ref<GameObject> pointerEnter;     // the object under the pointer
    Ref<GameObject> pointerCurrentRaycast;  // the object hit now
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    double clickTime = 0.0;
    Camera* pressEventCamera = nullptr;  // none for screen-space canvases
};

struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
// Called on the drag candidate when the press begins, before any drag.
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// The scroll wheel over an object (delivered up the hierarchy from the hit).
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

struct ExecuteEvents {
    // Calls `fn` on every active-and-enabled component of `target` that
    // implements H, in component order. Returns whether any did. Any kind of
    // event data: the navigation events are delivered the same way.
    template <class H, class Data>
    static bool Execute(GameObject* target, Data& data, void (H::*fn)(Data&)) {
        if (target == nullptr || !target->ActiveInHierarchy()) return false;
        bool handled = false;
        for (Component* c : target->Components()) {
            auto* handler = dynamic_cast<H*>(c);
            if (handler == nullptr || !c->IsActiveAndEnabled()) continue;
            (handler->*fn)(data);
            handled = true;
        }
        return handled;
    }
    // The first object from `start` up through its parents that can handle H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* g = start; g; g = g->Parent())
            if (CanHandle<H>(*g)) return g;
        return nullptr;
    }
    // Delivers to GetEventHandler<H>(start); returns the object that took it.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
        GameObject* target = GetEventHandler<H>(start);
        if (target) Execute(target, data, fn);
        return target;
    }
    template <class H>
    static bool CanHandle(const GameObject& object) {
        if (!object.ActiveInHierarchy()) return false;
        for (Component* c : object.Components())
            if (dynamic_cast<H*>(c) != nullptr && c->IsActiveAndEnabled()) return true;
        return false;
    }
};

}  // namespace Engine::UI
