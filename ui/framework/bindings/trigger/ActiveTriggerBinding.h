#pragma once
// ActiveTriggerBinding: its object starts hidden (deactivated at its first
// frame) and is shown, directly or through its view model's segue, when its
// trigger fires; with _deactivateAfterSeconds it hides itself that long after
// each showing.
#include "ui/framework/bindings/TriggerBinding.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI {

class ActiveTriggerBinding : public TriggerBinding {
    ENGINE_CLASS(ActiveTriggerBinding, TriggerBinding)
public:
    bool _useSegues = false;
    float _deactivateAfterSeconds = 0.0f;
    bool UseSegues() const { return _useSegues; }

protected:
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnTriggerRaised(const Engine::Value& data) override;

private:
    Engine::Routine HideLater(float seconds);
    Engine::Ref<ViewModel> _targetViewModel;
};

}  // namespace KivoGUI
