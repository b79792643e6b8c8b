/*
 * Shows an object when its trigger fires and can hide it again after a delay. OnFirstFrame
 * switches the object off, OnTriggerRaised brings it back, and OnActivated starts the HideLater
 * timer. With _useSegues both directions go through _targetViewModel if there is one, and
 * otherwise through SetActive.
 */
#include "ui/framework/bindings/trigger/ActiveTriggerBinding.h"

#include "engine/World.h"

namespace KivoGUI {

void ActiveTriggerBinding::OnFirstFrame() {
    TriggerBinding::OnFirstFrame();
    if (_useSegues) {
        _targetViewModel = GetComponent<ViewModel>();
        if (!_targetViewModel)
            GetWorld().GetConsole().LogWarning("ActiveTriggerBinding found no ViewModel to transition but useSegues is true",
                                               this);
    }
    GetGameObject().SetActive(false);
}

void ActiveTriggerBinding::OnTriggerRaised(const Engine::Value& data) {
    (void)data;
    if (_useSegues) {
        if (!_targetViewModel) {
            // Looks again at each trigger while the reference is empty, so a view model added
            // after the first frame is still found.
            _targetViewModel = GetComponent<ViewModel>();
            if (!_targetViewModel)
                GetWorld().GetConsole().LogWarning("ActiveTriggerBinding found no ViewModel to transition", this);
        }
        if (ViewModel* vm = _targetViewModel.Get()) {
            vm->Transition(nullptr, false);
            // The transition takes the place of SetActive(true); without a view model the code
            // falls through to it.
            return;
        }
    }
    GetGameObject().SetActive(true);
}

void ActiveTriggerBinding::OnActivated() {
    TriggerBinding::OnActivated();
    if (_deactivateAfterSeconds > 0) StartRoutine(HideLater(_deactivateAfterSeconds));
}

Engine::Routine ActiveTriggerBinding::HideLater(float seconds) {
    co_await Engine::WaitSeconds(seconds);
    // The way of hiding is chosen when the wait ends, not when it starts.
    if (ViewModel* vm = _useSegues ? _targetViewModel.Get() : nullptr) vm->TransitionOut(false);
    else GetGameObject().SetActive(false);
}

}  // namespace KivoGUI
