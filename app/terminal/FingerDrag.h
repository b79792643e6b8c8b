#pragma once
// A finger's drag as the terminal gives it: the event system's potential
// drag, its start, one move and its end, delivered straight to the dragged
// object (the terminal has no pointer to raycast with).
#include "engine/ui/PointerEvents.h"

namespace Engine {
class GameObject;
}

namespace Zidavo::Client::Console {

// Delivers the four events to `target` with `finger` as set by the caller
// (button, press position); the move carries `delta` and lands the finger at
// its press position plus `delta`.
void DragOnce(Engine::GameObject& target, Engine::UI::PointerEventData finger, Engine::Vec2 delta);

}  // namespace Zidavo::Client::Console
