#pragma once
// ActiveBinding: shows or hides its object by a view-model value, optionally
// after a delay and through the object's own view-model segue. The value
// tests derived from it replace only ConvertValue.
//
//   auto& b = badge.AddComponent<KivoGUI::ActiveBinding>();
//   b.propertyName = "HasNewMessages";          // bool, text, list, any value
//   b._activateDelaySeconds = 0.5f;
//
// Base test: null is inactive, a bool is itself, a text is active when not
// empty, a sequence when it has an element, any other value is active; then
// reversed by _inverse. The same value twice does nothing the second time.
// Delays run on the application host; a newer value cancels a change that is
// still waiting, so the object always ends in the state of the last value.
#include <optional>
#include <string>
#include <utility>

#include "engine/ui/Vec3.h"
#include "ui/framework/bindings/PropertyBinding.h"
#include "ui/framework/bindings/active/DelayedActivation.h"

namespace KivoGUI {

class ActiveBinding : public PropertyBinding {
    ENGINE_CLASS(ActiveBinding, PropertyBinding)
public:
    bool _inverse = false;
    float _activateDelaySeconds = 0.0f;
    float _deactivateDelaySeconds = 0.0f;
    bool _useSegues = false;
    bool _onlySegueOut = false;
    bool _onlySegueIn = false;

    bool UseSegues() const { return _useSegues; }
    void DisableSegues() { _useSegues = false; }
    void EnableSegues() { _useSegues = true; }

    virtual bool ConvertValue(const Engine::Value& val);
    // The base test without _inverse (shared with the other on/off bindings).
    static bool IsTruthy(const Engine::Value& val);

protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    void AddViewMemory(ListenerMemory& memory) const override;
    void DoActiveUpdate(bool state);
    void ChangeActivation(bool state);

    Engine::Ref<ViewModel> _targetViewModel;
    std::optional<bool> _previousValue;
    std::int64_t _transitionedInFrame = -1;

private:
    DelayedActivation pending_;
};

class StringEqualActiveBinding : public ActiveBinding {
    ENGINE_CLASS(StringEqualActiveBinding, ActiveBinding)
public:
    std::string _targetString;
    bool ConvertValue(const Engine::Value& val) override;
};

// The value as a 32-bit integer (enumerations travel as integers); none when
// it is not a number; throws for a number of another kind.
class IntEqualActiveBinding : public ActiveBinding {
    ENGINE_CLASS(IntEqualActiveBinding, ActiveBinding)
public:
    int _targetInt = 0;
    bool ConvertValue(const Engine::Value& val) override;
};

class IntLessActiveBinding : public ActiveBinding {
    ENGINE_CLASS(IntLessActiveBinding, ActiveBinding)
public:
    int _targetInt = 0;
    bool ConvertValue(const Engine::Value& val) override;
};

class InGreaterActiveBinding : public ActiveBinding {
    ENGINE_CLASS(InGreaterActiveBinding, ActiveBinding)
public:
    int _targetInt = 0;
    bool ConvertValue(const Engine::Value& val) override;
};

class IntComparisonActiveBinding : public ActiveBinding {
    ENGINE_CLASS(IntComparisonActiveBinding, ActiveBinding)
public:
    enum class ComparisonType { Equal = 0, LessThan = 1, GreaterThan = 2, LessThanOrEqual = 3, GreaterThanOrEqual = 4 };
    int _targetInt = 0;
    ComparisonType comparison = ComparisonType::Equal;
    bool ConvertValue(const Engine::Value& val) override;
};

// The value is a boxed std::pair<int, int> (exactly that type).
class MinMaxIntActiveBinding : public ActiveBinding {
    ENGINE_CLASS(MinMaxIntActiveBinding, ActiveBinding)
public:
    int _targetInt = 0;
    bool _isInclusive = false;
    bool ConvertValue(const Engine::Value& val) override;
};

}  // namespace KivoGUI
