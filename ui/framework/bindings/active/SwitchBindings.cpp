#include "ui/framework/bindings/active/SwitchBindings.h"

#include "engine/World.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/bindings/active/ActiveBinding.h"

namespace KivoGUI {

void BoolActiveBinding::ReceiveValue(const Engine::Value& val) {
    const auto b = val.AsBoolExact();
    if (!b) return;
    for (auto& g : activeOnTrueObjects)
        if (g) g->SetActive(*b);
    for (auto& g : activeOnFalseObjects)
        if (g) g->SetActive(!*b);
}

void AnchorBoolBinding::OnCreated() {
    PropertyBinding::OnCreated();
    _rect = GetComponent<Engine::UI::RectTransform>();
    if (_rect) {
        _anchorMinWhenFalse = _rect->AnchorMin();
        _anchorMaxWhenFalse = _rect->AnchorMax();
    }
}

bool AnchorBoolBinding::ConvertValue(const Engine::Value& val) { return ActiveBinding::IsTruthy(val) != _inverse; }

void AnchorBoolBinding::ReceiveValue(const Engine::Value& val) {
    Engine::UI::RectTransform* rect = _rect.Get();
    if (!rect) throw std::runtime_error("AnchorBoolBinding has no RectTransform");
    if (ConvertValue(val)) rect->SetAnchors(_anchorMinWhenTrue, _anchorMaxWhenTrue);
    else rect->SetAnchors(_anchorMinWhenFalse, _anchorMaxWhenFalse);
}

void InteractiveBinding::ReceiveValue(const Engine::Value& val) {
    auto* selectable = GetComponent<Engine::UI::Selectable>();
    if (!selectable) {
        GetWorld().GetConsole().LogWarning(
            "InteractiveBinding is attached to an object that does not have a Selectable component on it to bind with",
            this);
        return;
    }
    selectable->SetInteractable(val.As<bool>() != inverse);
}

void StatesActiveBinding::OnFirstFrame() {
    Component::OnFirstFrame();
    viewModel = GetComponentInParent<ViewModel>();
    if (!viewModel) {
        GetWorld().GetConsole().LogWarning("StatesActiveBinding can't find a parent ViewModel to bind to, so will do nothing");
    } else {
        for (ViewModel* vm : GetComponentsInParent<ViewModel>()) {
            stateChanges.push_back(vm->OnStateActivationChanged.Connect(
                [self = Engine::Ref<StatesActiveBinding>(this)](ViewModel& who, const std::string& name, bool on) {
                    if (!self) return;
                    if (&who == self->viewModel.Get()) self->UpdateActive(&name, on);
                    else self->UpdateActive();
                }));
        }
    }
    UpdateActive();
}

void StatesActiveBinding::UpdateActive(const std::string* changed, bool changedActive) {
    ViewModel* vm = viewModel.Get();
    if (!vm) return;
    bool active = false;
    for (const std::string& state : activeOnStates)
        if (changed && state == *changed ? changedActive : vm->IsStateActive(state, false)) active = true;
    if (GetGameObject().ActiveSelf() != active) GetGameObject().SetActive(active);
}

}  // namespace KivoGUI
