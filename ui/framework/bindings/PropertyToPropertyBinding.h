#pragma once
// Copies a view-model property to a settable property of the same type on
// another script of the binding's own object.
#include <string>

#include "ui/framework/bindings/PropertyBinding.h"

namespace KivoGUI {

class PropertyToPropertyBinding : public PropertyBinding {
    ENGINE_CLASS(PropertyToPropertyBinding, PropertyBinding)
public:
    std::string targetProperty;

    void Reset();
    void BindTarget();
    // The class of the chosen target script, or nullptr.
    const Engine::TypeInfo* BoundTargetType() const;

protected:
    void OnPreFirstNotify(bool seekOnly) override;
    void ReceiveValue(const Engine::Value& val) override;

private:
    Engine::Ref<Engine::Component> targetViewModel_;
    const Engine::PropertyInfo* targetProperty_ = nullptr;
};

// Hands a property's value to the view model on its own object as its data.
class ViewModelDataBinding : public PropertyBinding {
    ENGINE_CLASS(ViewModelDataBinding, PropertyBinding)
protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;

private:
    Engine::Ref<ViewModel> targetViewModel_;
};

}  // namespace KivoGUI
