#pragma once
// Slider: a value between a minimum and a maximum. Setting a different value
// (clamped; rounded with wholeNumbers) raises OnValueChanged(value); changing
// the limits re-clamps the value the same way.
#include <algorithm>
#include <cmath>

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace Engine::UI {

class Slider : public Selectable {
    ENGINE_CLASS(Slider, Selectable)
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetMinValue(float v) { min_ = v; SetValue(value_); }
    void SetMaxValue(float v) { max_ = v; SetValue(value_); }
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on) { wholeNumbers_ = on; SetValue(value_); }
    float Value() const { return value_; }
    void SetValue(float v) {
        v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
        if (wholeNumbers_) v = std::round(v);
        if (v == value_) return;
        value_ = v;
        onValueChanged_.Invoke(v);
    }
    // Sets the value without raising OnValueChanged.
    void SetValueWithoutNotify(float v) {
        value_ = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    }
    // 0..1 between the limits.
    float NormalizedValue() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }
    Signal<float>& OnValueChanged() { return onValueChanged_; }

private:
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    Signal<float> onValueChanged_;
};

}  // namespace Engine::UI
