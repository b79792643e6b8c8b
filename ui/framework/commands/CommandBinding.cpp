/*
 * Finds a view model method by name and calls it with an argument worked out from the gesture, the
 * tag or the object's components. Bind stores its result in viewModel_ and methodInfo_, which
 * Invoke needs both of. An ordinary binding is resolved once at its first frame, a dynamic one at
 * the start of each Invoke. The search runs up through the parents or, with routeCommandDown,
 * through the view models below the nearest one.
 */
#include "ui/framework/commands/CommandBinding.h"

#include <array>

#include "engine/World.h"
#include "ui/framework/app/Breadcrumbs.h"
#include "ui/framework/bindings/ValueConversion.h"
#include "ui/framework/commands/ComponentArguments.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI {

void CommandBinding::Warn(const std::string& text) { GetWorld().GetConsole().LogWarning(text, this); }

ViewModel* CommandBinding::GetViewModel() const { return viewModel_.Get(); }
// methodInfo_ stays as it was, so unless the binding is dynamic, the next Invoke calls the method
// found earlier on the new view model, which must therefore have it.
void CommandBinding::SetViewModel(ViewModel* viewModel) { viewModel_ = viewModel; }

std::optional<std::type_index> CommandBinding::ArgumentType() const {
    if (methodInfo_ == nullptr || methodInfo_->ParameterCount() != 1) return std::nullopt;
    return methodInfo_->ParameterTypes()[0];
}

void CommandBinding::OnFirstFrame() {
    Component::OnFirstFrame();
    if (methodName.empty()) {
        Warn("CommandBinding has no method name set, so will be ignored");
        return;
    }
    if (!dynamicBinding) Bind(false);
}

ViewModel* CommandBinding::Bind(bool seekOnly) {
    if (routeCommandDown) BindDownward(seekOnly);
    else BindUpward(seekOnly);
    // A seek reports only a full match: a view model without the method is dropped, so the caller
    // gets nullptr.
    if (seekOnly && methodInfo_ == nullptr) viewModel_.Reset();
    return viewModel_.Get();
}

void CommandBinding::BindUpward(bool seekOnly) {
    for (ViewModel* vm : GetGameObject().GetComponentsInParent<ViewModel>(true)) {
        // Stored before the check, so when no parent has the method the last one visited remains
        // and the warning below can name its class.
        viewModel_ = vm;
        if (vm->GetType().FindMethod(methodName) != nullptr) break;
    }
    ViewModel* vm = viewModel_.Get();
    if (vm == nullptr) {
        methodInfo_ = nullptr;
        if (!seekOnly) Warn("Binding is not under a ViewModel, so won't have any effect");
        return;
    }
    methodInfo_ = vm->GetType().FindMethod(methodName);
    if (methodInfo_ == nullptr && !seekOnly)
        Warn("Binding did not find a method <i>" + methodName + "</i> to bind to on <i>" + vm->GetType().FullName() +
             "</i>");
}

void CommandBinding::BindDownward(bool seekOnly) {
    ViewModel* nearest = GetGameObject().GetComponentInParent<ViewModel>(false);
    if (nearest == nullptr) {
        if (!seekOnly) Warn("Binding is not under a ViewModel, so won't have any effect");
        return;
    }
    for (ViewModel* vm : nearest->GetGameObject().GetComponentsInChildren<ViewModel>(true)) {
        // The search result can include the nearest view model itself, which must not answer a
        // command meant for those below it.
        if (vm == nearest) continue;
        if (const Engine::MethodInfo* m = vm->GetType().FindMethod(methodName)) {
            viewModel_ = vm;
            methodInfo_ = m;
            return;
        }
    }
    if (!viewModel_ && !seekOnly)
        Warn("Binding couldn't find a ViewModel with a method <i>" + methodName +
             "</i> while searching downward, so won't have any effect");
}

void CommandBinding::Invoke(const Engine::Value& customArg) {
    if (dynamicBinding) Bind(false);
    ViewModel* vm = viewModel_.Get();
    // An unresolved binding ignores the gesture silently; any warning was given by Bind.
    if (vm == nullptr || methodInfo_ == nullptr) return;
    Engine::Value argument = customArg;
    // A custom argument that is not null skips all of this and is passed as the single argument,
    // whatever the tag says.
    if (customArg.IsNull()) {
        const std::size_t count = methodInfo_->ParameterCount();
        if (bindingTag.empty()) {
            if (count != 1) {
                methodInfo_->Invoke(*vm, {});
                return;
            }
            argument = Engine::Value(ComponentArguments::Find(GetGameObject(), methodInfo_->ParameterTypes()[0]));
        } else if (count == 1) {
            const std::type_index parameter = methodInfo_->ParameterTypes()[0];
            // An Engine::Value parameter takes the tag as text; for others it is converted, so tag
            // "3" reaches an int parameter as the number 3.
            argument = parameter == typeid(Engine::Value) ? Engine::Value(bindingTag)
                                                          : ValueConversion::General(Engine::Value(bindingTag), parameter);
        } else {
            argument = Engine::Value(bindingTag);
        }
    }
    const std::array<Engine::Value, 1> args{argument};
    methodInfo_->Invoke(*vm, args);
}

// Reads the stored view model without a lookup, so a dynamic binding that has not been bound yet
// shows its target as "null".
void CommandBinding::LeaveBreadcrumb(const std::string& verb) const {
    ViewModel* vm = viewModel_.Get();
    // A view model reads as "<object name> (<class>)".
    const std::string target = vm ? vm->Name() + " (" + vm->GetType().FullName() + ")" : std::string("null");
    Breadcrumbs::Leave(verb + " on " + GetGameObject().Name() + " to call " + target + "." + methodName);
}

}  // namespace KivoGUI
