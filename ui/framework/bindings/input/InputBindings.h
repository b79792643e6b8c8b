#pragma once
// Two-way bindings of input controls: the control shows the property, and
// the player's changes go back through SendValue (converted to the
// property's type: for an int property a text that is not a number writes 0).
// Conversion and write errors of SendValue reach the control's event (or the
// caller of CommitChanges); they are not caught here.
#include <string>

#include "engine/Subscription.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/NavigationEvents.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "ui/framework/bindings/PropertyBinding.h"

namespace KivoGUI {

// A click sends the toggle's state after the click (the Toggle component
// before this binding flips it); with deselectOnTap false a click never
// leaves it off.
class ToggleBinding : public PropertyBinding,
                      public Engine::UI::IPointerClickHandler,
                      public Engine::UI::ISubmitHandler,
                      public Engine::UI::IDeselectHandler {
    ENGINE_CLASS(ToggleBinding, PropertyBinding)
public:
    bool deselectOnTap = true;
    void CommitChanges() override;
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
    void OnSubmit(Engine::UI::BaseEventData& eventData) override;
    void OnDeselect(Engine::UI::BaseEventData& eventData) override;

protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;

private:
    void SendState();
    Engine::Ref<Engine::UI::Toggle> toggle;
};

// Every change of the slider is sent back, except the one made while showing
// a value from the view model (the slider does not echo its own value).
class SliderBinding : public PropertyBinding, public Engine::UI::ISubmitHandler, public Engine::UI::IDeselectHandler {
    ENGINE_CLASS(SliderBinding, PropertyBinding)
public:
    void CommitChanges() override;
    void OnSubmit(Engine::UI::BaseEventData& eventData) override;
    void OnDeselect(Engine::UI::BaseEventData& eventData) override;

protected:
    void OnFirstFrame() override;
    void OnBound() override;
    void ReceiveValue(const Engine::Value& val) override;

private:
    void SendCurrent();
    Engine::Ref<Engine::UI::Slider> slider;
    Engine::Subscription subscription_;
    bool showing_ = false;
};

class SliderMinBinding : public PropertyBinding {
    ENGINE_CLASS(SliderMinBinding, PropertyBinding)
protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::Slider> slider;
};

class SliderMaxBinding : public PropertyBinding {
    ENGINE_CLASS(SliderMaxBinding, PropertyBinding)
protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::Slider> slider;
};

// A sequence of texts replaces the options; anything else is ignored.
class DropdownOptionsBinding : public PropertyBinding {
    ENGINE_CLASS(DropdownOptionsBinding, PropertyBinding)
protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::Dropdown> _dropdown;
};

class InputFieldBinding : public PropertyBinding {
    ENGINE_CLASS(InputFieldBinding, PropertyBinding)
public:
    std::string format;
    void CommitChanges() override;

protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::InputField> field;
    Engine::Subscription endEdit_;
};

// Also sends every keystroke, and after the end of editing sends the
// message _endEditMethod up through the parents (no receiver required).
class StyledTextInputFieldBinding : public InputFieldBinding {
    ENGINE_CLASS(StyledTextInputFieldBinding, InputFieldBinding)
public:
    std::string _endEditMethod;

protected:
    void OnFirstFrame() override;

private:
    Engine::Subscription changed_;
};

}  // namespace KivoGUI
