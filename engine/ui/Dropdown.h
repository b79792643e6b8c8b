#pragma once
// Dropdown: a list of option texts with the chosen index; a change of the
// chosen index raises OnValueChanged(index).
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace Engine::UI {

class Dropdown : public Selectable {
    ENGINE_CLASS(Dropdown, Selectable)
public:
    std::vector<std::string>& Options() { return options_; }
    int Value() const { return value_; }
    // Clamped to the options; raises OnValueChanged when the index changes.
    void SetValue(int index);
    Signal<int>& OnValueChanged() { return onValueChanged_; }

private:
    std::vector<std::string> options_;
    int value_ = 0;
    Signal<int> onValueChanged_;
};

}  // namespace Engine::UI
