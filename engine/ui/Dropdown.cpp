/*
 * Clamps and stores the chosen index before raising the signal, so listeners already read the new
 * value.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace Engine::UI {

void Dropdown::SetValue(int index) {
    // An empty list gives the range 0 to 0, keeping the clamp bounds in order.
    const int last = options_.empty() ? 0 : static_cast<int>(options_.size()) - 1;
    index = std::clamp(index, 0, last);
    if (index == value_) return;
    value_ = index;
    onValueChanged_.Invoke(index);
}

}  // namespace Engine::UI
