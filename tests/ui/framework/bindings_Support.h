#pragma once
// A view model with one property of any value and a list, for the binding
// tests of the active, text, layout, image, input, scroll, effect and
// collection families; a row view model that records its data.
#include <string>
#include <vector>

#include "tests/ui/framework/FrameworkFixture.h"
#include "ui/framework/bindings/PropertyBinding.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI::Testing {

class ValueViewModel : public ViewModel {
    ENGINE_CLASS(ValueViewModel, ViewModel)
public:
    static void Describe(Engine::ClassBuilder<ValueViewModel>& c) {
        c.Property("Value", &ValueViewModel::GetValue, &ValueViewModel::SetValue)
            .Property("Number", &ValueViewModel::GetNumber, &ValueViewModel::SetNumber)
            .Property("Ratio", &ValueViewModel::GetRatio, &ValueViewModel::SetRatio)
            .Property("Flag", &ValueViewModel::GetFlag, &ValueViewModel::SetFlag)
            .Property("Text", &ValueViewModel::GetText, &ValueViewModel::SetText)
            .Property("Items", &ValueViewModel::GetItems);
    }
    Engine::Value GetValue() const { return value; }
    void SetValue(Engine::Value v) { value = std::move(v); }
    int GetNumber() const { return number; }
    void SetNumber(int n) { number = n; writes.push_back(Engine::Value(n)); }
    float GetRatio() const { return ratio; }
    void SetRatio(float r) { ratio = r; writes.push_back(Engine::Value(r)); }
    bool GetFlag() const { return flag; }
    void SetFlag(bool f) { flag = f; writes.push_back(Engine::Value(f)); }
    std::string GetText() const { return text; }
    void SetText(std::string t) { text = t; writes.push_back(Engine::Value(t)); }
    std::vector<Engine::Value> GetItems() const { return items; }

    // Sets and raises "Value".
    void Raise(Engine::Value v) {
        value = v;
        RaisePropertyChanged("Value", v);
    }
    void RaiseItems(std::vector<Engine::Value> list) {
        items = std::move(list);
        RaisePropertyChanged("Items", Engine::Value::Box(items));
    }

    Engine::Value value;
    int number = 0;
    float ratio = 0;
    bool flag = false;
    std::string text;
    std::vector<Engine::Value> items;
    std::vector<Engine::Value> writes;
};

class RowViewModel : public ViewModel {
    ENGINE_CLASS(RowViewModel, ViewModel)
public:
    void SetData(const Engine::Value& data) override {
        ViewModel::SetData(data);
        received.push_back(data);
    }
    std::vector<Engine::Value> received;
};

// An element record compared by identity (boxed).
struct Entry {
    int id = 0;
};

class BindingTest : public FrameworkTest {
protected:
    // A host object with a ValueViewModel and a child carrying the binding.
    template <class B>
    B& Bound(const std::string& property = "Value", bool childActive = true) {
        host_ = &world.CreateObject("Host");
        vm_ = &host_->AddComponent<ValueViewModel>();
        target_ = &world.CreateObject("Target", host_);
        target_->SetActive(childActive);
        auto& b = target_->AddComponent<B>();
        b.propertyName = property;
        return b;
    }
    ValueViewModel& Vm() { return *vm_; }
    Engine::GameObject& Target() { return *target_; }
    Engine::GameObject& Host() { return *host_; }
    float Now() { return static_cast<float>(world.GetTime().Time()); }

private:
    Engine::GameObject* host_ = nullptr;
    ValueViewModel* vm_ = nullptr;
    Engine::GameObject* target_ = nullptr;
};

}  // namespace KivoGUI::Testing
