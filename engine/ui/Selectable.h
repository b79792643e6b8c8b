#pragma once
// Selectable controls: a base with the interactable switch, and Button, which
// turns a pointer click into its OnClick signal.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Signal.h"

namespace Engine::UI {

class Selectable : public Component {
    ENGINE_CLASS(Selectable, Component)
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Its own switch, enabled, and every canvas group above allowing interaction.
    bool IsInteractable() const;
    // The tint of its target graphic while pressed.
    Color pressedColor{200.0f / 255, 200.0f / 255, 200.0f / 255, 1.0f};

private:
    bool interactable_ = true;
};

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_CLASS(Button, Selectable)
public:
    Signal<>& OnClick() { return onClick_; }
    void OnPointerClick(PointerEventData& eventData) override;

private:
    Signal<> onClick_;
};

}  // namespace Engine::UI
