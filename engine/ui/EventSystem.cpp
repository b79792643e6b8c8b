/*
 * Turns polled mouse or touch state into pointer events on UI objects. A frame compares the button
 * state with the last frame's to choose press, move or release; wheel and hover follow. These
 * steps find their object through the same cast, which walks the hierarchy, tests graphics and
 * sorts the hits front to back. The pressed, dragged and hovered objects live in data_ between
 * frames, so a release depends on what the press stored.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayers.h"

namespace Engine::UI {

namespace {

// Point inside the quad of world corners (any rotation; convex).
bool InsideCorners(const RectTransform::Corners& c, Vec2 p) {
    // The cross product's sign tells on which side of an edge the point lies, and mixed signs mean
    // outside. For a square from (0, 0) to (10, 10), the point (5, 5) gives the same sign four
    // times, while (15, 5) gives both. Either winding works, and a point on an edge counts as
    // inside.
    bool anyPositive = false;
    bool anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = c[i];
        const Vec2 b = c[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0) anyPositive = true;
        if (cross < 0) anyNegative = true;
    }
    return !(anyPositive && anyNegative);
}

// Walks the hierarchy by position (no copies of component or child lists):
// a tap over a large grid allocates nothing beyond the caller's list. Hit
// tests change nothing, so the hierarchy holds still during the walk.
void Collect(GameObject& object, Vec2 point, int layer, int order, bool raycastable, std::vector<RaycastResult>& out) {
    // An inactive object ends the walk for its whole subtree.
    if (!object.ActiveInHierarchy()) return;
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsEnabled()) {
        layer = SortingLayers::IndexOf(canvas->EffectiveSortingLayerId());
        order = canvas->EffectiveSortingOrder();
        auto* raycaster = object.GetComponent<GraphicRaycaster>();
        // A nested canvas without a raycaster keeps the setting it inherited, while a root canvas
        // without one takes no hits.
        if (canvas->IsRootCanvas() || raycaster) raycastable = raycaster && raycaster->IsEnabled();
    }
    if (raycastable)
        for (std::size_t i = 0; i < object.ComponentCount(); ++i)
            if (auto* g = dynamic_cast<Graphic*>(object.ComponentAt(i)); g && EventSystem::IsHit(*g, point)) {
                // The index is the number of hits so far, so it grows in walk order. The break
                // keeps an object with several hit graphics to one entry.
                out.push_back({&object, layer, order, static_cast<int>(out.size())});
                break;
            }
    // Layer, order and the raycast flag go down by value, so a nested canvas cannot affect its
    // siblings.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), point, layer, order, raycastable, out);
}

}  // namespace

bool EventSystem::IsHit(Graphic& graphic, Vec2 p) {
    if (!graphic.RaycastTarget() || !graphic.IsActiveAndEnabled()) return false;
    GameObject& object = graphic.GetGameObject();
    // The corners first: most graphics are not under the point, and the
    // groups' walk up the parents is the dearer test.
    if (!InsideCorners(graphic.GetRectTransform().GetWorldCorners(), p)) return false;
    if (!CanvasGroup::AllowsRaycasts(object)) return false;
    // The object's own mask counts too, and the walk goes up to the root without stopping at a
    // nested canvas.
    for (GameObject* g = &object; g; g = g->Parent())
        if (auto* mask = g->GetComponent<RectMask2D>(); mask && mask->IsEnabled())
            if (!InsideCorners(mask->GetRectTransform().GetWorldCorners(), p)) return false;
    return true;
}

void EventSystem::RaycastAll(World& world, Vec2 point, std::vector<RaycastResult>& results) {
    results.clear();
    // The flag starts false, so graphics outside a canvas are not hit.
    for (std::size_t i = 0; i < world.RootCount(); ++i) Collect(*world.RootAt(i), point, 0, 0, false, results);
    // In front: the higher sorting layer, then the higher sorting order, then
    // the later in hierarchy order
    // (drawn after). std::sort works in place, so the caller's list is the
    // only memory the cast uses.
    std::sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        // Indices are unique within a cast, so no two results tie and the unstable sort still
        // gives one fixed order.
        return a.hierarchyIndex > b.hierarchyIndex;
    });
}

GameObject* EventSystem::Raycast(World& world, Vec2 point) {
    // The hover casts once a frame: one list per thread, kept between casts,
    // so a frame allocates nothing once the list has grown. The cast calls
    // no outside code, so nothing re-enters while the list is in use.
    thread_local std::vector<RaycastResult> hits;
    RaycastAll(world, point, hits);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

void EventSystem::OnFrame() {
    Component::OnFrame();
    Input& input = GetWorld().GetInput();
    bool down = false;
    Vec2 position;
    bool hasPosition = false;
    if (input.MousePresent()) {
        down = input.GetMouseButton(0);
        position = input.MousePosition();
        hasPosition = true;
    } else if (input.TouchCount() == 1) {
        down = true;
        position = input.GetTouch(0).position;
        hasPosition = true;
    }
    if (hasPosition) {
        // Without a position last frame the delta is zero, so a new touch does not jump from where
        // the previous one ended.
        data_.delta = lastPosition_ ? position - *lastPosition_ : Vec2{};
        data_.position = position;
    }
    if (down && !down_) Press(position);
    else if (down && down_) Move(position);
    else if (!down && down_) Release(data_.position);
    if (input.MousePresent()) Scroll(position, input.MouseScrollDelta());
    // A mouse hovers with or without a button held, a touch only while it is down; lifting it
    // sends the exit event.
    if (hasPosition && (input.MousePresent() || down)) Hover(Raycast(GetWorld(), position));
    else if (!down && !input.MousePresent()) Hover(nullptr);
    down_ = down;
    lastPosition_ = hasPosition ? std::optional<Vec2>(position) : std::nullopt;
}

void EventSystem::OnDeactivated() {
    Component::OnDeactivated();
    // With the state cleared, a button still held at the next activation counts as a new press.
    down_ = false;
    data_ = PointerEventData{};
    lastPosition_.reset();
}

void EventSystem::Press(Vec2 position) {
    World& world = GetWorld();
    GameObject* hit = Raycast(world, position);
    data_.position = position;
    data_.pressPosition = position;
    data_.delta = {};
    data_.dragging = false;
    data_.eligibleForClick = true;
    data_.rawPointerPress = hit;
    data_.pointerCurrentRaycast = hit;
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(hit, data_, &IPointerDownHandler::OnPointerDown);
    // Without a down handler the click handler becomes the pressed object, so Release can still
    // match it for a click.
    if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    data_.pointerPress = pressed;
    data_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    // Set before the potential-drag event, as the handler may switch it off and a later write
    // would undo that.
    data_.useDragThreshold = true;
    ExecuteEvents::Execute(data_.pointerDrag.Get(), data_, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Scroll(Vec2 position, Vec2 delta) {
    if (delta.x == 0.0f && delta.y == 0.0f) return;
    // The wheel event works on a copy, so its position and scroll delta do not leak into the press
    // and drag state.
    PointerEventData wheel = data_;
    wheel.position = position;
    wheel.scrollDelta = delta;
    ExecuteEvents::ExecuteHierarchy(Raycast(GetWorld(), position), wheel, &IScrollHandler::OnScroll);
}

void EventSystem::Move(Vec2 position) {
    data_.pointerCurrentRaycast = Raycast(GetWorld(), position);
    GameObject* drag = data_.pointerDrag.Get();
    if (drag == nullptr) return;
    if (!data_.dragging) {
        const Vec2 moved = position - data_.pressPosition;
        // Compares squares to avoid a root. At a threshold of 10, a move of (6, 7) gives 85 and
        // waits, while (6, 8) gives 100 and starts the drag.
        if (data_.useDragThreshold && moved.x * moved.x + moved.y * moved.y < dragThreshold_ * dragThreshold_) return;
        data_.dragging = true;
        ExecuteEvents::Execute(drag, data_, &IBeginDragHandler::OnBeginDrag);
        // When one object is both pressed and dragged it keeps its press, so it can still be
        // clicked on release.
        if (data_.pointerPress.Get() != drag) {
            ExecuteEvents::Execute(data_.pointerPress.Get(), data_, &IPointerUpHandler::OnPointerUp);
            data_.eligibleForClick = false;
            data_.pointerPress = nullptr;
        }
    }
    // Also reached in the frame that begins the drag, so begin-drag and the first drag event can
    // come together.
    if (data_.delta.x != 0.0f || data_.delta.y != 0.0f)
        ExecuteEvents::Execute(data_.pointerDrag.Get(), data_, &IDragHandler::OnDrag);
}

void EventSystem::Release(Vec2 position) {
    GameObject* hit = Raycast(GetWorld(), position);
    data_.pointerCurrentRaycast = hit;
    GameObject* pressed = data_.pointerPress.Get();
    ExecuteEvents::Execute(pressed, data_, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // The null test matters because a press and release over nothing would otherwise match as
    // equal nulls.
    if (pressed != nullptr && pressed == clickHandler && data_.eligibleForClick) {
        data_.clickCount += 1;
        data_.clickTime = GetWorld().GetTime().UnscaledTime();
        ExecuteEvents::Execute(pressed, data_, &IPointerClickHandler::OnPointerClick);
    }
    if (data_.dragging) {
        ExecuteEvents::ExecuteHierarchy(hit, data_, &IDropHandler::OnDrop);
        ExecuteEvents::Execute(data_.pointerDrag.Get(), data_, &IEndDragHandler::OnEndDrag);
    }
    // Cleared only after the handlers have run, since they receive data_ and may read these
    // fields.
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.dragging = false;
    data_.eligibleForClick = false;
}

void EventSystem::Hover(GameObject* hit) {
    GameObject* entered = ExecuteEvents::GetEventHandler<IPointerEnterHandler>(hit);
    GameObject* previous = data_.pointerEnter.Get();
    // Handlers are compared, not hits, so moving between two children of one enter handler raises
    // nothing.
    if (entered == previous) return;
    if (previous) ExecuteEvents::ExecuteHierarchy(previous, data_, &IPointerExitHandler::OnPointerExit);
    data_.pointerEnter = entered;
    if (entered) ExecuteEvents::Execute(entered, data_, &IPointerEnterHandler::OnPointerEnter);
}

}  // namespace Engine::UI
