#pragma once
// Scrollbar: a bar whose handle covers `Size()` of its length and stands at
// `Value()` (both 0..1). Scroll views set both and listen to value changes.
//
//   bar.OnValueChanged().Subscribe([&](float v) { view.SetVerticalNormalizedPosition(v); });
//   bar.SetValue(0.25f);            // the player moved the handle: listeners run
//   bar.SetValueWithoutNotify(1);   // a scroll view reports its position: no echo
#include "engine/Component.h"
#include "engine/ui/Signal.h"

namespace Engine::UI {

class Scrollbar : public Component {
    ENGINE_CLASS(Scrollbar, Component)
public:
    float Value() const { return value_; }
    // Clamped to 0..1; listeners run when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float Size() const { return size_; }
    void SetSize(float s);
    Signal<float>& OnValueChanged() { return onValueChanged_; }

private:
    float value_ = 0.0f;
    float size_ = 0.2f;
    Signal<float> onValueChanged_;
};

}  // namespace Engine::UI
