/*
 * Plays one whole drag on an object by sending its handlers four events in sequence.
 */
#include "app/terminal/FingerDrag.h"

#include "engine/GameObject.h"

namespace Zidavo::Client::Console {

void DragOnce(Engine::GameObject& target, Engine::UI::PointerEventData finger, Engine::Vec2 delta) {
    using Engine::UI::ExecuteEvents;
    ExecuteEvents::Execute(&target, finger, &Engine::UI::IInitializePotentialDragHandler::OnInitializePotentialDrag);
    ExecuteEvents::Execute(&target, finger, &Engine::UI::IBeginDragHandler::OnBeginDrag);
    // The first two events carry the caller's values; only from here does the local copy move. A
    // press at (10, 20) with delta (5, 0) gives position (15, 20).
    finger.delta = delta;
    finger.position = finger.pressPosition + delta;
    finger.dragging = true;
    ExecuteEvents::Execute(&target, finger, &Engine::UI::IDragHandler::OnDrag);
    finger.dragging = false;
    ExecuteEvents::Execute(&target, finger, &Engine::UI::IEndDragHandler::OnEndDrag);
}

}  // namespace Zidavo::Client::Console
