#pragma once
// EnableBinding<T>: switches the enabled flag of the T on its own object by a
// bool value (anything else is off), reversed by _inverse, with the delays
// and segues of ActiveBinding (a newer value cancels a waiting change).
#include <optional>

#include "engine/World.h"
#include "engine/ui/controls/Layout.h"
#include "ui/framework/bindings/PropertyBinding.h"
#include "ui/framework/bindings/active/DelayedActivation.h"

namespace KivoGUI {

template <class T>
class EnableBinding : public PropertyBinding {
    ENGINE_CLASS(EnableBinding, PropertyBinding)
public:
    bool _inverse = false;
    float _activateDelaySeconds = 0.0f;
    float _deactivateDelaySeconds = 0.0f;
    bool _useSegues = false;
    bool _onlySegueOut = false;
    bool _onlySegueIn = false;

    bool UseSegues() const { return _useSegues; }
    void DisableSegues() { _useSegues = false; }
    void EnableSegues() { _useSegues = true; }

    virtual bool ConvertValue(const Engine::Value& val) {
        auto b = val.AsBoolExact();
        return (b && *b) != _inverse;
    }

protected:
    void OnFirstFrame() override {
        _component = GetComponent<T>();
        PropertyBinding::OnFirstFrame();
        if (_useSegues) _targetViewModel = GetComponent<ViewModel>();
    }
    void ReceiveValue(const Engine::Value& val) override { DoActiveUpdate(ConvertValue(val)); }

    void DoActiveUpdate(bool state) {
        if (_previousValue && *_previousValue == state) return;
        _previousValue = state;
        pending_.ScheduleOrRun(*this, state ? _activateDelaySeconds : _deactivateDelaySeconds,
                               [this, state] { ChangeActivation(state); });
    }

    void ChangeActivation(bool state) {
        if (ViewModel* target = _useSegues ? _targetViewModel.Get() : nullptr) {
            if (state && !_onlySegueOut) {
                target->Transition(nullptr, false);
                return;
            }
            if (!state && !_onlySegueIn) {
                target->TransitionOut(false);
                return;
            }
        }
        T* c = _component.Get();
        if (c && c->IsEnabled() != state) c->SetEnabled(state);
    }

    Engine::Ref<T> _component;
    Engine::Ref<ViewModel> _targetViewModel;
    std::optional<bool> _previousValue;

private:
    DelayedActivation pending_;
};

class LayoutGroupEnabledBinding : public EnableBinding<Engine::UI::LayoutGroup> {
    ENGINE_CLASS(LayoutGroupEnabledBinding, EnableBinding<Engine::UI::LayoutGroup>)
};

class ContentSizerEnabledBinding : public EnableBinding<Engine::UI::ContentSizeFitter> {
    ENGINE_CLASS(ContentSizerEnabledBinding, EnableBinding<Engine::UI::ContentSizeFitter>)
};

}  // namespace KivoGUI
