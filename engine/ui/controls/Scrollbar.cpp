/*
 * Holds value and size within 0..1; SetValue compares after clamping, so 1.5 on a bar at 1
 * notifies nobody.
 */
#include "engine/ui/controls/Scrollbar.h"

#include "engine/Math.h"

namespace Engine::UI {

void Scrollbar::SetValue(float v) {
    v = Mathf::Clamp01(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged_.Invoke(v);
}

void Scrollbar::SetValueWithoutNotify(float v) { value_ = Mathf::Clamp01(v); }

void Scrollbar::SetSize(float s) { size_ = Mathf::Clamp01(s); }

}  // namespace Engine::UI
