/*
 * Turns pointer and dropdown events into command calls: a handler applies its filters, if it has
 * any, then passes Invoke either an empty value or one taken from the event. Click and tap check
 * the interval first and record the time at once, before the selectable and movement checks. The
 * click time belongs to one binding, while the tap time is static.
 */
#include "ui/framework/commands/GestureBindings.h"

#include "core/events/DomainEvents.h"
#include "engine/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/commands/ClaimXPEvent.h"
#include "ui/framework/commands/ComponentArguments.h"

namespace KivoGUI {

// Minus infinity makes the first tap's elapsed time infinite, so it passes any finite interval.
float TapBinding::lastTapTime = -std::numeric_limits<float>::infinity();

namespace {
// An object without a Selectable is not blocked.
bool SelectableBlocks(const Engine::Component& binding) {
    auto* selectable = binding.GetComponent<Engine::UI::Selectable>();
    return selectable != nullptr && !selectable->IsInteractable();
}

// Compares squared lengths, which saves a square root. On a screen 1080 wide the limit is 32.4,
// squared 1049.76: a move of (20, 20) gives 800 and passes, (30, 20) gives 1300 and is too far.
bool MovedTooFar(const Engine::Component& binding, const Engine::UI::PointerEventData& e) {
    const float limit = 0.03f * static_cast<float>(binding.GetWorld().GetScreen().Width());
    const Engine::Vec2 moved = e.position - e.pressPosition;
    return moved.x * moved.x + moved.y * moved.y > limit * limit;
}
}  // namespace

void ClickBinding::OnPointerClick(Engine::UI::PointerEventData& eventData) {
    const float now = static_cast<float>(GetWorld().GetTime().Time());
    // The value -0.001 marks "no click yet". Setting it to now makes the elapsed time 0, so a
    // positive interval swallows this click; with an interval of 0 it still passes.
    if (delayFirstClick && lastClickTime == -0.001f) lastClickTime = now;
    if (now - lastClickTime < minSecondsBetweenClicks) return;
    // Restarts the interval even for a click rejected below.
    lastClickTime = now;
    if (SelectableBlocks(*this)) return;
    if (ignoreIfPointerMoved && MovedTooFar(*this, eventData)) return;
    LeaveBreadcrumb("Clicked");
    Invoke({});
}

void TapBinding::OnPointerClick(Engine::UI::PointerEventData& eventData) {
    const float now = static_cast<float>(GetWorld().GetTime().UnscaledTime());
    if (now - lastTapTime < minSecondsBetweenTaps) return;
    lastTapTime = now;
    if (SelectableBlocks(*this)) return;
    if (ignoreIfPointerMoved && MovedTooFar(*this, eventData)) return;
    LeaveBreadcrumb("Tapped");
    // Runs after all the filters and before the command, so a derived class acts only on accepted
    // taps.
    OnInvoke();
    Invoke({});
}

void ClaimTapBinding::OnInvoke() {
    const Engine::Vec2 at = GetGameObject().GetTransform().Position();
    Duvevoze::Client::Services::DomainEvents::Raise(
        Zidavo::Client::Modules::UI::ClaimXPEvent(Engine::UI::Vec3(at), std::nullopt));
}

void HoverBinding::OnPointerEnter(Engine::UI::PointerEventData&) {
    if (KivoApplication::Instance().Input().IsPointerDown()) Invoke({});
}

void PointerDownBinding::OnPointerDown(Engine::UI::PointerEventData&) {
    if (SelectableBlocks(*this)) return;
    Invoke({});
}

void DragBinding::OnDrag(Engine::UI::PointerEventData& eventData) {
    Invoke(Engine::Value::Box(eventData.position - eventData.pressPosition));
}

void DropBinding::OnDrop(Engine::UI::PointerEventData& eventData) {
    // Stays empty if the method takes no argument or nothing is being dragged; the method is
    // called all the same.
    Engine::Value argument;
    if (auto type = ArgumentType())
        if (Engine::GameObject* dragged = eventData.pointerDrag.Get())
            argument = Engine::Value(ComponentArguments::Find(*dragged, *type));
    Invoke(argument);
}

void EndDragBinding::OnEndDrag(Engine::UI::PointerEventData&) { Invoke({}); }

}  // namespace KivoGUI

namespace KivoGUI {

void DropdownCommandBinding::OnFirstFrame() {
    if (auto* dropdown = GetComponent<Engine::UI::Dropdown>()) {
        subscription_ = dropdown->OnValueChanged().Connect(
            [self = Engine::Ref<DropdownCommandBinding>(this)](int index) {
                if (self) self->OnValueChanged(index);
            });
    }
    CommandBinding::OnFirstFrame();
}

void DropdownCommandBinding::OnValueChanged(int index) {
    LeaveBreadcrumb("Clicked");
    Invoke(Engine::Value(index));
}

}  // namespace KivoGUI
