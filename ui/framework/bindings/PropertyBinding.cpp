/*
 * Connects one property of a view model to a receiver. Bind() climbs from the binding's own object
 * through its parents, and TryMatch() accepts the first view model that has the property or, with
 * a binding tag, the matching Get method. FirstNotify() then delivers the current value and
 * registers for changes. First and later values alike pass through HandleOwnPropertyChanged(),
 * which may delay them, to ProcessPropertyChanged() and ReceiveValue(). SendValue() goes the other
 * way and writes to the view model through the member found while matching.
 */
#include "ui/framework/bindings/PropertyBinding.h"

#include <array>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <exception>

#include "engine/World.h"
#include "ui/framework/bindings/ValueConversion.h"

namespace KivoGUI {

namespace {
// The readable C++ name of a type ("int", "std::string"...), for messages.
std::string TypeText(std::type_index type) {
    int status = 0;
    // The demangler returns memory from malloc, so it is released with std::free. Where
    // type.name() is "i" the result is "int"; if demangling fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
}  // namespace

void PropertyBinding::Warn(const std::string& text) { GetWorld().GetConsole().LogWarning(text, this); }

void PropertyBinding::OnFirstFrame() {
    Component::OnFirstFrame();
    if (propertyName.empty()) {
        Warn("Binding has no property name set, so will be ignored");
        return;
    }
    Bind(false);
}

ViewModel* PropertyBinding::Bind(bool seekOnly) {
    isBindingComplete_ = false;
    // Only a seek forgets the view model already held. A plain Bind() that has one, for example
    // from SetViewModel(), skips the search and goes straight to OnBound().
    if (seekOnly) viewModel_.Reset();
    for (Engine::GameObject* g = &GetGameObject(); g && !viewModel_; g = g->Parent()) {
        // Held as Refs because TryMatch() runs view model and receiver code that may destroy a
        // component of this list; such an entry then reads as null and is refused.
        std::vector<Engine::Ref<ViewModel>> candidates;
        for (ViewModel* vm : g->GetComponents<ViewModel>()) candidates.emplace_back(vm);
        for (const auto& vm : candidates)
            if (TryMatch(vm.Get(), seekOnly)) break;
    }
    if (!viewModel_) {
        if (!bindingTag.IsNull())
            Warn("No suitable ViewModel was found for binding; a ViewModel with public methods <i>Get" + propertyName +
                 "(...)</i> and <i>Set" + propertyName +
                 "</i> should be on this binding's object or on one of its parents");
        else
            Warn("No suitable ViewModel was found for binding; a ViewModel with a public property called <i>" +
                 propertyName + "</i> should be on this binding's object or on one of its parents");
    } else if (!seekOnly) {
        OnBound();
    }
    return viewModel_.Get();
}

bool PropertyBinding::TryMatch(ViewModel* candidate, bool seekOnly) {
    if (candidate == nullptr) return false;
    const Engine::TypeInfo& type = candidate->GetType();
    if (!bindingTag.IsNull()) {
        const Engine::MethodInfo* set = type.FindMethod("Set" + propertyName);
        // The setter takes the value and then the tag. For the name "Price" and an int value the
        // pair is SetPrice(int, Value) and a GetPrice(Value) that returns int.
        if (set && set->ParameterCount() == 2 && set->ParameterTypes()[1] == typeid(Engine::Value)) {
            setMethodInfo_ = set;
            dataType_ = set->ParameterTypes()[0];
        }
        const Engine::MethodInfo* get = type.FindMethod("Get" + propertyName);
        // Once a setter has fixed the data type, a getter that returns another type does not
        // count.
        if (get && get->ParameterCount() == 1 && get->ParameterTypes()[0] == typeid(Engine::Value) &&
            (!dataType_ || *dataType_ == get->ReturnType())) {
            getMethodInfo_ = get;
            dataType_ = get->ReturnType();
        }
        if (getMethodInfo_) {
            viewModel_ = candidate;
            FirstNotify(*candidate, seekOnly, BindType::Methods);
            return true;
        }
        GetWorld().GetConsole().LogWarning("Binding tag is set, but no method <i>" +
                                           (dataType_ ? TypeText(*dataType_) : std::string()) + " Get" + propertyName +
                                           "(object)</i> was found on the ViewModel");
        // A setter without a getter refuses the candidate; with neither, the plain property of
        // that name is still tried below.
        if (getMethodInfo_ || setMethodInfo_) return false;
    }
    const Engine::PropertyInfo* prop = type.FindProperty(propertyName);
    if (prop == nullptr) return false;
    propInfo_ = prop;
    dataType_ = prop->Type();
    // Set before the first notification, so code called from there already finds the view model.
    // It also ends the climb in Bind().
    viewModel_ = candidate;
    FirstNotify(*candidate, seekOnly, BindType::Property);
    return true;
}

void PropertyBinding::FirstNotify(ViewModel& vm, bool seekOnly, BindType bindType) {
    try {
        // Runs for a seek too; a seek stops right after it, without reading a value or
        // registering.
        OnPreFirstNotify(seekOnly);
        if (seekOnly) return;
        Engine::Value value;
        if (bindType == BindType::Property) {
            // An unreadable property still notifies once, with the default-constructed value.
            if (propInfo_->CanRead()) value = propInfo_->Get(vm);
        } else if (bindType == BindType::Methods) {
            const std::array<Engine::Value, 1> args{bindingTag};
            value = getMethodInfo_->Invoke(vm, args);
        }
        // The value is delivered before listening starts, so on a first bind a change raised while
        // it is being received does not come back through the listener.
        HandlePropertyChanged(std::string_view(propertyName), value);
        Register(vm);
    } catch (const std::exception& e) {
        // An exception from the getter lands here before Register(), so the view model stays
        // matched but no listener is added. Errors in ReceiveValue() are caught further down and
        // do not prevent the registration.
        Warn(std::string("Error firing first notify from PropertyBinding: ") + e.what());
    }
}

void PropertyBinding::Register(ViewModel& vm) {
    // Ends the earlier registration first, so the binding listens at most once.
    Unregister();
    // Only this property's changes (and "all properties") reach the binding.
    // The callback holds the binding itself, not a Ref: the registration is
    // the binding's own member, ended in its teardown (and when it moves to
    // another view model), so it never outlives the binding, and a lobby
    // refresh calls thousands of these, each Ref check a look at one more
    // block of memory.
    ListenerMemory memory;
    memory.Add(this);
    AddViewMemory(memory);
    registration_ = vm.ListenOnPropertyChanged(
        propertyName, [this](PropertyName name, const Engine::Value& value) { HandleOwnPropertyChanged(!name, value); },
        memory);
}

void PropertyBinding::Unregister() { registration_.Cancel(); }

void PropertyBinding::HandlePropertyChanged(PropertyName name, const Engine::Value& value) {
    // No name means that all properties changed, which concerns every binding; any other name must
    // be this one.
    if (name && *name != propertyName) return;
    HandleOwnPropertyChanged(!name, value);
}

void PropertyBinding::HandleOwnPropertyChanged(bool everyProperty, const Engine::Value& value) {
    // The delay covers the first value as well. An object that is inactive in the hierarchy takes
    // the value at once.
    if (receiveDelaySeconds > 0 && GetGameObject().ActiveInHierarchy()) {
        StartRoutine(ProcessLater(everyProperty, value, receiveDelaySeconds));
        return;
    }
    ProcessPropertyChanged(everyProperty, value);
}

// The value is taken by copy because the caller's reference may be gone when the routine resumes.
// Delayed changes are not merged: with a delay of 0.5 seconds, changes at 0 and 0.1 arrive at
// about 0.5 and 0.6.
Engine::Routine PropertyBinding::ProcessLater(bool everyProperty, Engine::Value value, float seconds) {
    co_await Engine::WaitSeconds(seconds);
    ProcessPropertyChanged(everyProperty, value);
}

void PropertyBinding::ProcessPropertyChanged(bool everyProperty, const Engine::Value& value) {
    try {
        // The value passed along with "all properties" is not this property's, so the current one
        // is read from the view model, after any delay.
        if (everyProperty) {
            ViewModel* vm = viewModel_.Get();
            if (vm == nullptr) return;
            if (getMethodInfo_) {
                const std::array<Engine::Value, 1> args{bindingTag};
                ReceiveValue(getMethodInfo_->Invoke(*vm, args));
            } else if (propInfo_ && propInfo_->CanRead()) {
                ReceiveValue(propInfo_->Get(*vm));
            }
        } else {
            ReceiveValue(value);
        }
    } catch (const std::exception& e) {
        // A failing getter or receiver costs a warning; the exception does not travel back into
        // the view model that raised the change.
        Warn(std::string("Error processing property change in PropertyBinding: ") + e.what());
    }
}

void PropertyBinding::SendValue(const Engine::Value& val) {
    // Converts to the type found while matching, since the receiver's side may hold another one;
    // before any match the value is passed on as it is.
    const Engine::Value converted = dataType_ ? ValueConversion::ToDataType(val, *dataType_) : val;
    ViewModel* vm = viewModel_.Get();
    if (vm == nullptr) return;
    if (setMethodInfo_) {
        // Same order as the signature checked in TryMatch(): value first, tag second.
        const std::array<Engine::Value, 2> args{converted, bindingTag};
        setMethodInfo_->Invoke(*vm, args);
    } else if (propInfo_) {
        propInfo_->Set(*vm, converted);
    }
}

// Keeps the property or methods found earlier, so the new view model must be one they apply to. No
// value is read here: the receiver hears of the new view model at its next change. Null just stops
// the listening.
void PropertyBinding::SetViewModel(ViewModel* viewModel) {
    Unregister();
    viewModel_ = viewModel;
    if (viewModel) Register(*viewModel);
}

void PropertyBinding::OnTeardown() {
    Component::OnTeardown();
    // The listener holds a plain pointer to this binding, so it has to be cancelled before the
    // binding goes away.
    Unregister();
}

}  // namespace KivoGUI
