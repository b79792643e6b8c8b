#pragma once
// CommandBinding: turns a gesture on a view object into a call of a named
// public method of a view model (declared with Method(...) in the view
// model's Describe). The gesture bindings (GestureBindings.h) derive from it.
//
//   auto& click = button.AddComponent<KivoGUI::ClickBinding>();
//   click.methodName = "OnPlayClicked";      // void OnPlayClicked()
//   click.bindingTag = "3";                  // or: void OnPick(int index) gets 3
//
// Argument rules of Invoke(customArg) when customArg is null:
//   - one parameter, no tag:  the component of that parameter's class on the
//                             binding's object (see ComponentArguments), or null;
//   - no tag otherwise:       no arguments;
//   - a tag, one parameter:   the tag text for an Engine::Value parameter, else
//                             the tag converted to the parameter's type;
//   - a tag, other counts:    the tag text as the one argument.
// Errors from the call (count, conversion, the method's own) reach the caller.
#include <string>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Value.h"
#include "ui/framework/bindings/IBinding.h"

namespace KivoGUI {

class ViewModel;

class CommandBinding : public Engine::Component, public IBinding {
    ENGINE_CLASS(CommandBinding, Engine::Component)
public:
    std::string methodName;
    std::string bindingTag;
    // Look among the view models below the nearest view model instead of up.
    bool routeCommandDown = false;
    // Look the method up again at every invocation.
    bool dynamicBinding = false;

    ViewModel* Bind(bool seekOnly) override;
    ViewModel* GetViewModel() const;
    // Only stores (pooled content points re-used bindings at its view model).
    void SetViewModel(ViewModel* viewModel);
    // The type of the method's single parameter, none otherwise.
    std::optional<std::type_index> ArgumentType() const;
    const Engine::MethodInfo* BoundMethod() const { return methodInfo_; }

    void __Editor_Bind() { Bind(false); }

protected:
    void OnFirstFrame() override;
    void Invoke(const Engine::Value& customArg);
    // "Clicked on <object> to call <view model>.<method>"
    void LeaveBreadcrumb(const std::string& verb) const;

private:
    void BindUpward(bool seekOnly);
    void BindDownward(bool seekOnly);
    void Warn(const std::string& text);

    Engine::Ref<ViewModel> viewModel_;
    const Engine::MethodInfo* methodInfo_ = nullptr;
};

}  // namespace KivoGUI
