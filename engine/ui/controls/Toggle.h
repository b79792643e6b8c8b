#pragma once
// Toggle: an on/off control. A left click flips it (when interactable);
// every change of the state raises OnValueChanged(isOn).
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace Engine::UI {

class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_CLASS(Toggle, Selectable)
public:
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) {
        if (on == isOn_) return;
        isOn_ = on;
        onValueChanged_.Invoke(on);
    }
    Signal<bool>& OnValueChanged() { return onValueChanged_; }
    void OnPointerClick(PointerEventData& eventData) override {
        if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
        SetIsOn(!isOn_);
    }

private:
    bool isOn_ = false;
    Signal<bool> onValueChanged_;
};

}  // namespace Engine::UI
