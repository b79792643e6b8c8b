#pragma once
// Click handlers that trigger transitions without code:
// - TransitionButton: its view model (source, found on first click) goes to
//   `destination`, with the button's own Segue when it has one.
// - TransitionNextButton: steps the active child of `container` forward or
//   back along the chain of view models it links in its first frame.
// - TransitionOutButton: its view model transitions out.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/PointerEvents.h"

namespace KivoGUI {

class ViewModel;

class TransitionButton : public Engine::Component, public Engine::UI::IPointerClickHandler {
    ENGINE_CLASS(TransitionButton, Engine::Component)
public:
    Engine::Ref<ViewModel> source;
    Engine::Ref<ViewModel> destination;
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
};

class TransitionNextButton : public Engine::Component, public Engine::UI::IPointerClickHandler {
    ENGINE_CLASS(TransitionNextButton, Engine::Component)
public:
    Engine::Ref<Engine::GameObject> container;
    bool isNext = true;
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

protected:
    void OnFirstFrame() override;
};

class TransitionOutButton : public Engine::Component, public Engine::UI::IPointerClickHandler {
    ENGINE_CLASS(TransitionOutButton, Engine::Component)
public:
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
};

namespace ViewModelExtensions {
// Its object is active in the hierarchy, it is visible, and it is the top of
// the root view stack.
bool IsActiveAndOnTopOfViewStack(const ViewModel* model);
}  // namespace ViewModelExtensions

}  // namespace KivoGUI
