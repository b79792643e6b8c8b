#pragma once
// Small on/off bindings: BoolActiveBinding (two lists of objects),
// AnchorBoolBinding (two anchor sets), InteractiveBinding (a control's
// interactable switch), and StatesActiveBinding, which follows the named
// activation states of the view models above it.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Subscription.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/bindings/PropertyBinding.h"

namespace KivoGUI {

// Only a bool value counts: the first list takes it, the second its negation.
class BoolActiveBinding : public PropertyBinding {
    ENGINE_CLASS(BoolActiveBinding, PropertyBinding)
public:
    std::vector<Engine::Ref<Engine::GameObject>> activeOnTrueObjects;
    std::vector<Engine::Ref<Engine::GameObject>> activeOnFalseObjects;

protected:
    void ReceiveValue(const Engine::Value& val) override;
};

// The anchors "when false" are the rectangle's own at creation.
class AnchorBoolBinding : public PropertyBinding {
    ENGINE_CLASS(AnchorBoolBinding, PropertyBinding)
public:
    bool _inverse = false;
    Engine::Vec2 _anchorMinWhenTrue;
    Engine::Vec2 _anchorMaxWhenTrue;
    Engine::Vec2 _anchorMinWhenFalse;
    Engine::Vec2 _anchorMaxWhenFalse;

    virtual bool ConvertValue(const Engine::Value& val);

protected:
    void OnCreated() override;
    void ReceiveValue(const Engine::Value& val) override;

private:
    Engine::Ref<Engine::UI::RectTransform> _rect;
};

// The value must be a bool; the Selectable on the object takes it.
class InteractiveBinding : public PropertyBinding {
    ENGINE_CLASS(InteractiveBinding, PropertyBinding)
public:
    bool inverse = false;

protected:
    void ReceiveValue(const Engine::Value& val) override;
};

class StatesActiveBinding : public Engine::Component {
    ENGINE_CLASS(StatesActiveBinding, Engine::Component)
public:
    std::vector<std::string> activeOnStates;

protected:
    void OnFirstFrame() override;

private:
    // `changed`: a state of the nearest view model that is changing now (the
    // view model announces a change before its set holds it).
    void UpdateActive(const std::string* changed = nullptr, bool changedActive = false);
    // One per view model above: the state changes of every one of them count.
    std::vector<Engine::Subscription> stateChanges;
    Engine::Ref<ViewModel> viewModel;
};

}  // namespace KivoGUI
