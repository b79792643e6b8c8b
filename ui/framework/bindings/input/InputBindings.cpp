/*
 * Links input controls to view model properties in both directions. ReceiveValue writes a
 * property's value into the control, and control events or CommitChanges read the control and pass
 * its state to SendValue. Receiving a value the control must show throws if the control is
 * missing, while sending without one does nothing. The slider needs a flag to tell its own updates
 * from the player's, because it listens to every value change. The slider limits and dropdown
 * options only receive.
 */
#include "ui/framework/bindings/input/InputBindings.h"

#include "ui/framework/bindings/collection/ValueSequence.h"
#include "ui/framework/bindings/layout/NumberValue.h"
#include "ui/framework/bindings/text/ValueFormat.h"

namespace KivoGUI {

namespace {
// Used on the receiving side, where a missing control is an error. The text in what ends up in the
// exception message, as in "the binding has no Slider".
template <class T>
T& InputRequired(const Engine::Ref<T>& ref, const char* what) {
    if (T* p = ref.Get()) return *p;
    throw std::runtime_error(std::string("the binding has no ") + what);
}
}  // namespace

// --- ToggleBinding ------------------------------------------------------------

void ToggleBinding::OnFirstFrame() {
    toggle = GetComponent<Engine::UI::Toggle>();
    PropertyBinding::OnFirstFrame();
}

// Needs no echo guard like the slider's, because this binding does not listen to the toggle's
// change event; it sends only on click, submit, deselect or commit.
void ToggleBinding::ReceiveValue(const Engine::Value& val) { InputRequired(toggle, "Toggle").SetIsOn(ToBool(val)); }

void ToggleBinding::SendState() {
    if (Engine::UI::Toggle* t = toggle.Get()) SendValue(Engine::Value(t->IsOn()));
}

void ToggleBinding::OnPointerClick(Engine::UI::PointerEventData& eventData) {
    (void)eventData;
    // With deselectOnTap false, a click on a toggle that is on first turns it off in the Toggle
    // component; this line turns it on again, and true is sent. The correction must come before
    // SendState, or false would go to the view model.
    if (!deselectOnTap)
        if (Engine::UI::Toggle* t = toggle.Get()) t->SetIsOn(true);
    SendState();
}

void ToggleBinding::OnSubmit(Engine::UI::BaseEventData&) { SendState(); }
void ToggleBinding::OnDeselect(Engine::UI::BaseEventData&) { SendState(); }
void ToggleBinding::CommitChanges() { SendState(); }

// --- SliderBinding ------------------------------------------------------------

void SliderBinding::OnFirstFrame() {
    slider = GetComponent<Engine::UI::Slider>();
    PropertyBinding::OnFirstFrame();
}

// The test of subscription_ keeps one connection when the binding is bound again; a second would
// send each change twice.
void SliderBinding::OnBound() {
    PropertyBinding::OnBound();
    Engine::UI::Slider* s = slider.Get();
    if (!s || subscription_) return;
    subscription_ = s->OnValueChanged().Connect([self = Engine::Ref<SliderBinding>(this)](float v) {
        if (self && !self->showing_) self->SendValue(Engine::Value(v));
    });
}

void SliderBinding::ReceiveValue(const Engine::Value& val) {
    Engine::UI::Slider& s = InputRequired(slider, "Slider");
    // Showing the view model's own value is not a change to send back.
    showing_ = true;
    // The flag must be cleared on failure too. If the conversion threw and showing_ stayed true,
    // the change handler would drop every later move by the player until another value arrived.
    try {
        s.SetValue(ToFloat(val));
    } catch (...) {
        showing_ = false;
        throw;
    }
    showing_ = false;
}

// Reads the slider directly and does not look at showing_, so submit, deselect and commit send the
// value even when it has not changed.
void SliderBinding::SendCurrent() {
    if (Engine::UI::Slider* s = slider.Get()) SendValue(Engine::Value(s->Value()));
}
void SliderBinding::OnSubmit(Engine::UI::BaseEventData&) { SendCurrent(); }
void SliderBinding::OnDeselect(Engine::UI::BaseEventData&) { SendCurrent(); }
void SliderBinding::CommitChanges() { SendCurrent(); }

void SliderMinBinding::OnFirstFrame() {
    slider = GetComponent<Engine::UI::Slider>();
    PropertyBinding::OnFirstFrame();
}
void SliderMinBinding::ReceiveValue(const Engine::Value& val) { InputRequired(slider, "Slider").SetMinValue(ToFloat(val)); }

void SliderMaxBinding::OnFirstFrame() {
    slider = GetComponent<Engine::UI::Slider>();
    PropertyBinding::OnFirstFrame();
}
void SliderMaxBinding::ReceiveValue(const Engine::Value& val) { InputRequired(slider, "Slider").SetMaxValue(ToFloat(val)); }

// --- DropdownOptionsBinding ---------------------------------------------------

void DropdownOptionsBinding::OnFirstFrame() {
    _dropdown = GetComponent<Engine::UI::Dropdown>();
    PropertyBinding::OnFirstFrame();
}

// A value that is not a sequence of texts returns before the dropdown is looked at, so it does not
// throw even without a dropdown. Otherwise the whole list is replaced, not added to.
void DropdownOptionsBinding::ReceiveValue(const Engine::Value& val) {
    auto texts = ValueSequence::Strings(val);
    if (!texts) return;
    InputRequired(_dropdown, "Dropdown").Options() = std::move(*texts);
}

// --- Input fields -------------------------------------------------------------

void InputFieldBinding::OnFirstFrame() {
    field = GetComponent<Engine::UI::InputField>();
    if (Engine::UI::InputField* f = field.Get())
        endEdit_ = f->OnEndEdit().Connect([self = Engine::Ref<InputFieldBinding>(this)](const std::string& text) {
            if (self) self->SendValue(Engine::Value(text));
        });
    PropertyBinding::OnFirstFrame();
}

// Null clears the field without applying the format, so any fixed text in the format does not
// appear for a missing value.
void InputFieldBinding::ReceiveValue(const Engine::Value& val) {
    Engine::UI::InputField& f = InputRequired(field, "input field");
    if (val.IsNull()) {
        f.SetText({});
        return;
    }
    // The format applies to the text form, so a numeric format leaves it as it is.
    const Engine::Value text(val.ToString());
    f.SetText(format.empty() ? text.ToString() : TextFormat::FormatValue(text, format));
}

// Sends the text as it stands, without waiting for the end of editing.
void InputFieldBinding::CommitChanges() {
    if (Engine::UI::InputField* f = field.Get()) SendValue(Engine::Value(f->Text()));
}

// Repeats the base class's setup with its own handler and calls PropertyBinding directly. Going
// through InputFieldBinding::OnFirstFrame would look up the field again and replace endEdit_ with
// a handler that sends no message.
void StyledTextInputFieldBinding::OnFirstFrame() {
    field = GetComponent<Engine::UI::StyledInputField>();
    if (Engine::UI::InputField* f = field.Get()) {
        endEdit_ = f->OnEndEdit().Connect([self = Engine::Ref<StyledTextInputFieldBinding>(this)](const std::string& text) {
            if (!self) return;
            // The value goes out before the message, so receivers are told after the write was
            // requested. If SendValue throws, the message is not sent.
            self->SendValue(Engine::Value(text));
            if (!self->_endEditMethod.empty())
                self->GetGameObject().SendMessageUpwards(self->_endEditMethod, {}, Engine::SendMessageOptions::DontRequireReceiver);
        });
        changed_ = f->OnValueChanged().Connect([self = Engine::Ref<StyledTextInputFieldBinding>(this)](const std::string& text) {
            if (self) self->SendValue(Engine::Value(text));
        });
    }
    PropertyBinding::OnFirstFrame();
}

}  // namespace KivoGUI
