/*
 * Moves, fades and tilts single items from drag input and position. In the swipe cell, the first
 * moving step of a drag picks a mode that holds until the drag ends: sideways steps move the front
 * part, vertical ones go to the list. Releasing starts a routine that slides the part to a resting
 * position, and the cell listens to the list's scrolling only while it is away from closed. The
 * fade and the tilt keep little state and recompute their result from world positions each frame.
 */
#include "ui/widgets/scrolling/DragEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Zidavo::Client {

// --- Swipe-reveal cell ----------------------------------------------------------

KivoGUI::ViewModel* HorizontalElementDrag::Bind(bool seekOnly) {
    if (propertyName.empty()) return nullptr;  // a plain cell, no binding
    return PropertyBinding::Bind(seekOnly);
}

void HorizontalElementDrag::OnFirstFrame() {
    _scrollRect = GetComponentInParent<Engine::UI::ScrollRect>();
    // A plain cell skips the binding's first-frame step and runs just the component's own.
    if (propertyName.empty())
        Component::OnFirstFrame();
    else
        PropertyBinding::OnFirstFrame();
}

void HorizontalElementDrag::OnActivated() {
    PropertyBinding::OnActivated();
    if (resetOnEnable) ReturnCellToDefault();
}

void HorizontalElementDrag::OnTeardown() {
    PropertyBinding::OnTeardown();
    // The connected callback captures a bare this, so it must be cut before the cell goes away.
    _onScrollMoved.Cancel();
    _isSubscribedToScrollRect = false;
}

void HorizontalElementDrag::ReceiveValue(const Engine::Value& value) {
    // A value that is not exactly a bool is ignored and leaves the enabled state as it was.
    if (const std::optional<bool> on = value.AsBoolExact()) SetEnabled(*on);
}

bool HorizontalElementDrag::IsAtPos(float pos) const {
    const Engine::UI::RectTransform* part = toScroll.Get();
    // With no front part, every position counts as reached, so waiting loops end and no slide is
    // started. The 0.1 tolerance absorbs float error.
    return part == nullptr || std::abs(part->AnchoredPosition().x - pos) < 0.1f;
}

void HorizontalElementDrag::StartReturn(float goalX) {
    // At most one slide runs at a time: the old one is stopped before a new one may start, and an
    // inactive cell starts none.
    StopRoutine(_dragReturn);
    _dragReturn = {};
    if (GetGameObject().ActiveInHierarchy()) _dragReturn = StartRoutine(ReturnTo(goalX));
}

void HorizontalElementDrag::SetDragged(bool setToStart) {
    // True means the closed position, false the open one.
    const float goal = setToStart ? defaultX : slideX;
    StopRoutine(_dragReturn);
    _dragReturn = {};
    if (GetGameObject().ActiveInHierarchy() && !IsAtPos(goal)) _dragReturn = StartRoutine(ReturnTo(goal));
}

void HorizontalElementDrag::ReturnCellToDefault() {
    const Engine::UI::RectTransform* part = toScroll.Get();
    if (part == nullptr) return;
    // With slideX -200 and defaultX 0, a part at -120 is 80 from open and 120 from closed, so it
    // opens; at -100 the distances tie and it closes.
    const float x = part->AnchoredPosition().x;
    // Equally near goes to the closed position.
    const float goal = std::abs(x - slideX) < std::abs(x - defaultX) ? slideX : defaultX;
    if (!IsAtPos(goal)) StartReturn(goal);
}

Engine::Routine HorizontalElementDrag::ReturnTo(float goalX) {
    Engine::UI::RectTransform* part = toScroll.Get();
    if (part == nullptr) co_return;
    const Engine::Vec2 start = part->AnchoredPosition();
    const Engine::Vec2 target{goalX, start.y};
    float t = 0.0f;
    while (!IsAtPos(goalX)) {
        co_await Engine::WaitFrame();
        // The part may have been destroyed during the wait, so it is checked again before use.
        if (!toScroll) co_return;
        // t is the elapsed share of ReturnSeconds: a 0.05 s frame adds 0.2. Capping it at 1 lands
        // the part on the target without overshoot, which ends the loop.
        t += GetWorld().GetTime().DeltaTime() / ReturnSeconds;
        toScroll->SetAnchoredPosition(start + (target - start) * std::min(t, 1.0f));
    }
    // A cell that slid open starts listening to the list here, and one that closed stops.
    UpdateScrollRectMonitor();
}

void HorizontalElementDrag::OnBeginDrag(Engine::UI::PointerEventData& e) {
    // The direction is not known yet, so the list is told of every drag start and can take over if
    // the drag proves vertical.
    if (Engine::UI::ScrollRect* list = _scrollRect.Get()) list->OnBeginDrag(e);
}

void HorizontalElementDrag::OnDrag(Engine::UI::PointerEventData& e) {
    if (_scrollMode == ScrollMode::None) {
        // Decided on the first step that moves at all: a zero step has no
        // direction [dc:swipe-cell-zero-first-step].
        const float length = std::sqrt(e.delta.x * e.delta.x + e.delta.y * e.delta.y);
        if (!(length > 0.0f)) return;
        // The sideways share of the step decides: (3, 4) gives 0.6 and scrolls the list, (4, 3)
        // gives 0.8 and swipes the cell.
        _scrollMode = std::abs(e.delta.x / length) < SwipeDecision ? ScrollMode::Vertical : ScrollMode::Hor;
        if (_scrollMode == ScrollMode::Vertical && !IsAtPos(defaultX)) StartReturn(defaultX);
    }
    if (_scrollMode == ScrollMode::Vertical) {
        // The list takes the step; it moves by the event's delta, so the
        // delta is passed on as it is (the cell itself does not move)
        // [dc:swipe-cell-list-takes-delta].
        if (Engine::UI::ScrollRect* list = _scrollRect.Get()) list->OnDrag(e);
        UpdateScrollRectMonitor();
        return;
    }
    if (Engine::UI::RectTransform* part = toScroll.Get()) {
        const Engine::Vec2 at = part->AnchoredPosition();
        // std::clamp needs slideX to be no greater than defaultX.
        part->SetAnchoredPosition({std::clamp(at.x + e.delta.x, slideX, defaultX), at.y});
    }
    // A slide still running would pull the part away from the finger, so it is stopped.
    StopRoutine(_dragReturn);
    _dragReturn = {};
    UpdateScrollRectMonitor();
}

void HorizontalElementDrag::OnEndDrag(Engine::UI::PointerEventData& e) {
    ReturnCellToDefault();
    // The list saw the drag begin, so it is also told of the end, even after a sideways swipe.
    if (Engine::UI::ScrollRect* list = _scrollRect.Get()) list->OnEndDrag(e);
    // Cleared last: while a mode is set, ScrollMoved ignores list movement, including any raised
    // by the list's own OnEndDrag.
    _scrollMode = ScrollMode::None;
}

void HorizontalElementDrag::ScrollMoved(Engine::Vec2) {
    if (!GetGameObject().ActiveInHierarchy() || _lockScroll || _scrollMode != ScrollMode::None ||
        IsAtPos(defaultX))
        return;
    StartReturn(defaultX);
}

void HorizontalElementDrag::UpdateScrollRectMonitor() {
    const bool open = !IsAtPos(defaultX);
    // The flag keeps this idempotent, so it can be called on every drag step without connecting
    // twice.
    if (open && _scrollRect && !_isSubscribedToScrollRect) {
        _onScrollMoved = _scrollRect->OnValueChanged().Connect([this](Engine::Vec2 p) { ScrollMoved(p); });
        _isSubscribedToScrollRect = true;
    } else if (!open && _isSubscribedToScrollRect) {
        _onScrollMoved.Cancel();
        _isSubscribedToScrollRect = false;
    }
}

// --- Drag-distance fade ---------------------------------------------------------

void ChangeAlphaWithDragDistance::OnFirstFrame() {
    Component::OnFirstFrame();
    // A MaxDistance set in advance counts as ready at once; otherwise OnFrame records it at the
    // first drag.
    if (!MaxDistanceIsInitialPosition) initialPositionSet = true;
}

Engine::GameObject* ChangeAlphaWithDragDistance::FindClosestTarget() const {
    const Engine::Vec2 at = GetTransform().Position();
    Engine::GameObject* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& entry : Targets) {
        Engine::GameObject* target = entry.Get();
        if (target == nullptr) continue;  // an empty or destroyed entry is no target [dc:drag-fade-bad-settings]
        const float d = (target->GetTransform().Position() - at).Length();
        // The strict comparison keeps the earlier entry when two targets are equally near.
        if (best == nullptr || d < bestDistance) {
            best = target;
            bestDistance = d;
        }
    }
    return best;
}

void ChangeAlphaWithDragDistance::SetAlpha(float alpha) {
    // The value is remembered even when there is no CanvasGroup to show it.
    currentAlpha = alpha;
    if (auto* group = GetComponent<Engine::UI::CanvasGroup>()) group->SetAlpha(alpha);
}

void ChangeAlphaWithDragDistance::OnFrame() {
    Component::OnFrame();
    const bool dragging = Drag && Drag->IsDragging();
    if (dragging && MaxDistanceIsInitialPosition && !initialPositionSet) {
        // Recorded once, in the first frame seen dragging; later drags keep the same start point.
        MaxDistance = GetTransform().Position();
        initialPositionSet = true;
    }
    if ((initialPositionSet && ChangeAlphaWhenNotDragging) || dragging) {
        Engine::GameObject* target = FindClosestTarget();
        if (target != closestTarget.Get()) {
            // Stored before the signal, so a listener calling ClosestTarget() gets the new target.
            // Null is signalled too, when the last target is lost.
            closestTarget = target;
            OnClosestTargetDidChange.Invoke(target);
        }
        if (target == nullptr) return;
        const Engine::Vec2 to = target->GetTransform().Position();
        const float full = (MaxDistance - to).Length();
        // A start point on the target itself: there is no fade to run, show it.
        if (!(full > 0.0f)) {
            SetAlpha(1.0f);
            return;
        }
        // With the start point 200 from the target, an object 50 away gets 1 - 50 / 200 = 0.75.
        // Farther than 200 is clamped and gives 0.
        const float d = std::clamp((GetTransform().Position() - to).Length(), 0.0f, full);
        SetAlpha(1.0f - d / full);
    } else if (currentAlpha > 0.0f) {
        SetAlpha(0.0f);
    }
}

// --- Carousel tilt ----------------------------------------------------------------

void CarouselItem::OnFirstFrame() {
    Component::OnFirstFrame();
    itemRectTransform = GetComponent<Engine::UI::RectTransform>();
    const Engine::GameObject* parent = GetGameObject().Parent();
    const Engine::GameObject* lens = parent ? parent->Parent() : nullptr;
    lensRectTransform = lens ? lens->GetComponent<Engine::UI::RectTransform>() : nullptr;
}

void CarouselItem::OnFrame() {
    Component::OnFrame();
    // Without a grandparent that has a layout rectangle, the item keeps its rotation.
    if (!itemRectTransform || !lensRectTransform) return;
    const auto centreX = [](const Engine::UI::RectTransform& r) {
        const Engine::UI::RectTransform::Corners c = r.GetWorldCorners();
        return (c[0].x + c[2].x) * 0.5f;  // bottom-left and top-right
    };
    // An item 100 units right of the lens centre turns 50 degrees, one 100 left turns -50, and
    // from 176 units outward the angle stays at 88.
    const float angle = std::clamp((centreX(*itemRectTransform) - centreX(*lensRectTransform)) * DegreesPerUnit,
                                   -MaxDegrees, MaxDegrees);
    GetTransform().SetLocalEulerAngles({0.0f, angle, 0.0f});
}

}  // namespace Zidavo::Client
