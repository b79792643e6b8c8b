#pragma once
#include "engine/Object.h"
#include "engine/Reflection.h"

namespace KivoGUI {

class ViewModel;

// One cached answer of ViewModel::GetParentViewModelValue: the view model that
// holds the property and the property. Empty (no host or no property) stands
// for a name that no view model above has.
struct ParentPropertyValueProvider {
    Engine::Ref<ViewModel> Host;
    const Engine::PropertyInfo* PropInfo = nullptr;
    bool IsEmpty() const { return PropInfo == nullptr; }
};

}  // namespace KivoGUI
