#pragma once
// EventSystem: turns the pointer input (the mouse when present, else a single
// touch) into the UI tree's pointer events, once per frame. One per world;
// put it on any active object.
//
// Hit test: the topmost graphic under the point that takes hits - a Graphic
// with RaycastTarget, active and enabled, under a canvas that carries an
// enabled GraphicRaycaster, not under a CanvasGroup that blocks hits off,
// inside every RectMask2D above it. Topmost: the higher effective canvas
// sorting order, then the later one in hierarchy order.
//
// Event road (as a UI toolkit does it):
//   press:   down to the first down handler up from the hit (else the first
//            click handler becomes the pressed object); the first drag handler
//            up from the hit is the drag candidate and gets the potential-drag
//            event (it may switch the drag threshold off).
//   wheel:   a mouse wheel movement goes to the first scroll handler up from
//            the object under the pointer.
//   move:    past the drag threshold, begin-drag on the candidate; when the
//            pressed object is another object it gets pointer-up and loses the
//            click. While dragging, drag events every frame the pointer moves.
//   release: pointer-up on the pressed object; a click when the click handler
//            under the release point is the pressed object; while dragging,
//            drop on the first drop handler up from the hit, then end-drag.
//   hover:   exit on the previous and enter on the new object under the pointer.
// Two or more touches at once are not a pointer.
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {
class World;
}

namespace Engine::UI {

class Graphic;

// One object under a screen point: the hit graphic's object, the drawing
// place of its canvas's sorting layer and the canvas's sorting order, and its
// place in hierarchy order among the objects the cast met (what decides, in
// that order, which of two is in front).
struct RaycastResult {
    GameObject* gameObject = nullptr;
    int sortingLayer = 0;
    int sortingOrder = 0;
    int hierarchyIndex = 0;
};

class EventSystem : public Component {
    ENGINE_CLASS(EventSystem, Component)
public:
    // Pixels the pointer must travel before a drag begins.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float px) { dragThreshold_ = px; }

    // The topmost hit graphic's object at a screen point, or nullptr.
    static GameObject* Raycast(World& world, Vec2 screenPosition);
    // Every object with a hit graphic at a screen point, front-most first
    // (the first one is Raycast's). `results` is emptied first and then
    // filled; a caller that keeps one list for every cast allocates nothing
    // once the list has grown to the most hits it meets.
    static void RaycastAll(World& world, Vec2 screenPosition, std::vector<RaycastResult>& results);
    static bool IsHit(Graphic& graphic, Vec2 screenPosition);

    const PointerEventData& CurrentPointer() const { return data_; }

protected:
    void OnFrame() override;
    void OnDeactivated() override;

private:
    void Press(Vec2 position);
    void Move(Vec2 position);
    void Release(Vec2 position);
    void Scroll(Vec2 position, Vec2 delta);
    void Hover(GameObject* hit);

    float dragThreshold_ = 10.0f;
    PointerEventData data_;
    bool down_ = false;
    std::optional<Vec2> lastPosition_;
};

}  // namespace Engine::UI
