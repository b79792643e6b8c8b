#pragma once
// The gesture bindings: each receives one kind of pointer event from the UI
// tree and calls its view-model method (CommandBinding::Invoke).
#include <limits>

#include "engine/Subscription.h"
#include "engine/ui/PointerEvents.h"
#include "ui/framework/commands/CommandBinding.h"

namespace KivoGUI {

// A click, with a minimum interval (game time), an optional swallowed first
// click and an optional movement limit of 3% of the screen width.
class ClickBinding : public CommandBinding, public Engine::UI::IPointerClickHandler {
    ENGINE_CLASS(ClickBinding, CommandBinding)
public:
    bool ignoreIfPointerMoved = false;
    float minSecondsBetweenClicks = 0.0f;
    bool delayFirstClick = false;
    float lastClickTime = -0.001f;

    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
};

// A tap: like a click, but on real time and with one interval shared by every
// tap binding (taps on different bindings throttle one another).
class TapBinding : public CommandBinding, public Engine::UI::IPointerClickHandler {
    ENGINE_CLASS(TapBinding, CommandBinding)
public:
    float minSecondsBetweenTaps = 0.0f;
    bool ignoreIfPointerMoved = false;
    // The last accepted tap of any tap binding; starts at "never".
    static float lastTapTime;
    static void ResetTapThrottle() { lastTapTime = -std::numeric_limits<float>::infinity(); }

    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

protected:
    virtual void OnInvoke() {}
};

// Also takes pointer down and up (and does nothing with them), so that the
// innermost of nested tap bindings keeps the press and its click.
class NestableTapBinding : public TapBinding, public Engine::UI::IPointerDownHandler, public Engine::UI::IPointerUpHandler {
    ENGINE_CLASS(NestableTapBinding, TapBinding)
public:
    void OnPointerDown(Engine::UI::PointerEventData&) override {}
    void OnPointerUp(Engine::UI::PointerEventData&) override {}
};

// A tap that claims XP: announces the claim from its own position
// (ClaimXPEvent, no end point), then runs its command.
class ClaimTapBinding : public TapBinding {
    ENGINE_CLASS(ClaimTapBinding, TapBinding)
protected:
    void OnInvoke() override;
};

// Calls when the pointer enters while it is held down.
class HoverBinding : public CommandBinding, public Engine::UI::IPointerEnterHandler {
    ENGINE_CLASS(HoverBinding, CommandBinding)
public:
    void OnPointerEnter(Engine::UI::PointerEventData& eventData) override;
};

class PointerDownBinding : public CommandBinding, public Engine::UI::IPointerDownHandler {
    ENGINE_CLASS(PointerDownBinding, CommandBinding)
public:
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
};

// Every drag event calls with the movement since the press (screen pixels, Vec2).
class DragBinding : public CommandBinding, public Engine::UI::IDragHandler {
    ENGINE_CLASS(DragBinding, CommandBinding)
public:
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
};

// A drop calls with the component of the argument's class on the dragged object.
class DropBinding : public CommandBinding, public Engine::UI::IDropHandler {
    ENGINE_CLASS(DropBinding, CommandBinding)
public:
    void OnDrop(Engine::UI::PointerEventData& eventData) override;
};

class EndDragBinding : public CommandBinding, public Engine::UI::IEndDragHandler {
    ENGINE_CLASS(EndDragBinding, CommandBinding)
public:
    void OnEndDrag(Engine::UI::PointerEventData& eventData) override;
};

}  // namespace KivoGUI

namespace Engine::UI {
class Dropdown;
}

namespace KivoGUI {

// A change of the dropdown on its object calls with the chosen option index (int).
class DropdownCommandBinding : public CommandBinding {
    ENGINE_CLASS(DropdownCommandBinding, CommandBinding)
protected:
    void OnFirstFrame() override;

private:
    void OnValueChanged(int index);
    Engine::Subscription subscription_;
};

}  // namespace KivoGUI
