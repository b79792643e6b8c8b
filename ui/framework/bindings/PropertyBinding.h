#pragma once
// PropertyBinding: the base of every value binding. At its first frame it
// walks from its own object up through the parents to the first view model
// that has the named property (or, with a binding tag, the methods
// Get<Name>(Engine::Value tag) and Set<Name>(T, Engine::Value tag)), applies
// the first value through ReceiveValue, and then every value raised for that
// name. Two-way bindings write the view's edits back with SendValue.
//
//   class LabelBinding : public KivoGUI::PropertyBinding {
//       ENGINE_CLASS(LabelBinding, KivoGUI::PropertyBinding)
//   protected:
//       void ReceiveValue(const Engine::Value& v) override { GetComponent<Engine::UI::Text>()->SetText(v.ToString()); }
//   };
//   auto& b = label.AddComponent<LabelBinding>();
//   b.propertyName = "Title";
//
// Lifetime: the binding registers one callback with its view model and
// removes it in OnTeardown (and when moved to another view model); the
// callback itself holds the binding weakly, so a binding is never called
// after it has gone. Problems are logged as warnings on the engine console
// (with the binding as context) and the binding then does nothing.
#include <optional>
#include <string>
#include <typeindex>

#include "engine/Subscription.h"
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "ui/framework/bindings/IBinding.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI {

class PropertyBinding : public Engine::Component, public IBinding {
    ENGINE_CLASS(PropertyBinding, Engine::Component)
public:
    // --- Settings ---------------------------------------------------------
    std::string propertyName;
    // Not null: read through Get<propertyName>(bindingTag), write through
    // Set<propertyName>(value, bindingTag).
    Engine::Value bindingTag;
    // (receiveDelaySeconds is declared last: see below.)

    ViewModel* Bind(bool seekOnly) override;
    // Writes a value from the view back to the view model, converted to the
    // bound type. Conversion and write errors reach the caller.
    virtual void SendValue(const Engine::Value& val);
    // Input bindings send their current value.
    virtual void CommitChanges() {}

    ViewModel* GetViewModel() const { return viewModel_.Get(); }
    // Moves the registration to another view model (pooled content); no value is read.
    void SetViewModel(ViewModel* viewModel);
    bool IsBindingComplete() const { return isBindingComplete_; }
    const Engine::PropertyInfo* TargetPropertyInfo() const { return propInfo_; }
    std::optional<std::type_index> DataType() const { return dataType_; }

    void __Editor_Bind() { Bind(false); }

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;
    // Runs once per successful match, before the first value is read.
    virtual void OnPreFirstNotify(bool seekOnly) { (void)seekOnly; }
    virtual void OnBound() { isBindingComplete_ = true; }
    // Applies a value to the view.
    virtual void ReceiveValue(const Engine::Value& val) { (void)val; }
    // Names what a raise reads besides the binding's first line (from
    // receiveDelaySeconds on: the derived binding's settings, then the view's
    // life block and fields), so that a run of raises can fetch it ahead (see
    // ViewModel::RaisePropertiesChanged). Asked when the binding registers
    // with its view model; a view replaced later only makes the fetch
    // useless, never wrong.
    virtual void AddViewMemory(ListenerMemory& memory) const { memory.Add(&receiveDelaySeconds); }
    // What a Ref's check reads: its life block.
    template <class T>
    static void AddRefMemory(ListenerMemory& memory, const Engine::Ref<T>& ref) {
        memory.Add(ref.LifeBlock().get());
    }

    void HandlePropertyChanged(PropertyName name, const Engine::Value& value);

private:
    bool TryMatch(ViewModel* candidate, bool seekOnly);
    void FirstNotify(ViewModel& vm, bool seekOnly, BindType bindType);
    // A change of this binding's property, or of every property.
    void HandleOwnPropertyChanged(bool everyProperty, const Engine::Value& value);
    void ProcessPropertyChanged(bool everyProperty, const Engine::Value& value);
    Engine::Routine ProcessLater(bool everyProperty, Engine::Value value, float seconds);
    void Register(ViewModel& vm);
    void Unregister();
    void Warn(const std::string& text);

    Engine::Ref<ViewModel> viewModel_;
    const Engine::PropertyInfo* propInfo_ = nullptr;
    const Engine::MethodInfo* getMethodInfo_ = nullptr;
    const Engine::MethodInfo* setMethodInfo_ = nullptr;
    std::optional<std::type_index> dataType_;
    Engine::Subscription registration_;
    bool isBindingComplete_ = false;

public:
    // Seconds a received value waits before it is applied (0: at once). The
    // last field, so that it shares a line of memory with the first fields of
    // the derived bindings, which a raise reads with it.
    float receiveDelaySeconds = 0.0f;
};

}  // namespace KivoGUI
