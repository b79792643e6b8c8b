#pragma once
// Selectable controls: a base with the interactable switch, and Button, which
// turns a pointer click into its OnClick signal.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Signal.h"

namespace Engine::UI {

// The tints of a control's target graphic in each of its states.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{245.0f / 255, 245.0f / 255, 245.0f / 255, 1.0f};
    Color pressedColor{200.0f / 255, 200.0f / 255, 200.0f / 255, 1.0f};
    Color disabledColor{200.0f / 255, 200.0f / 255, 200.0f / 255, 128.0f / 255};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    bool operator==(const ColorBlock&) const = default;
};

class Selectable : public Component {
    ENGINE_CLASS(Selectable, Component)
public:
    // How the control shows its state on its target graphic.
    enum class Transition { None, ColorTint, SpriteSwap, Animation };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Its own switch, enabled, and every canvas group above allowing interaction.
    bool IsInteractable() const;
    Transition transition = Transition::ColorTint;
    // The state tints (colors.pressedColor while pressed).
    ColorBlock colors;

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
