#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/Value.h"

namespace KivoGUI {

// Told of a view model's announcements before its bindings are. A listener
// must be an engine object (component): the view model holds it weakly.
class IViewModelListener {
public:
    virtual ~IViewModelListener() = default;
    virtual void OnRaisePropertyChanged(std::optional<std::string_view> propertyName, const Engine::Value& newValue) = 0;
    virtual void OnRaiseTrigger(std::string_view bindingTag, const Engine::Value& data) = 0;
    virtual void OnRaiseMessageToChildViewModels(std::string_view methodName, const Engine::Value& data) = 0;
};

}  // namespace KivoGUI
