#pragma once
// Text input fields. SetText changes the text from code (no events); the
// player's editing is TypeText (each keystroke raises OnValueChanged with the
// new text) and EndEdit (raises OnEndEdit with the final text).
// StyledInputField is the same control for styled (rich) text.
// The placeholder (a hint label) is enabled exactly while the text is empty.
#include <string>

#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace Engine::UI {

// The on-screen keyboard an input field opens.
enum class TouchScreenKeyboardType {
    Default = 0, ASCIICapable = 1, NumbersAndPunctuation = 2, URL = 3, NumberPad = 4, PhonePad = 5,
    NamePhonePad = 6, EmailAddress = 7, Social = 9, Search = 10,
};

class InputField : public Selectable {
    ENGINE_CLASS(InputField, Selectable)
public:
    // Takes the keyboard focus and opens the on-screen keyboard.
    void ActivateInputField() { focused_ = true; ++activations_; }
    void DeactivateInputField() { focused_ = false; }
    bool IsFocused() const { return focused_; }
    int ActivationCount() const { return activations_; }
    TouchScreenKeyboardType keyboardType = TouchScreenKeyboardType::Default;

    const std::string& Text() const { return text_; }
    void SetText(std::string text) {
        text_ = std::move(text);
        ShowPlaceholderWhileEmpty();
    }
    // The player types `characters`, one keystroke each.
    void TypeText(const std::string& characters) {
        for (char ch : characters) {
            text_.push_back(ch);
            ShowPlaceholderWhileEmpty();
            onValueChanged_.Invoke(text_);
        }
    }
    // The player replaces the whole text (a paste): one change.
    void ReplaceText(std::string text) {
        text_ = std::move(text);
        ShowPlaceholderWhileEmpty();
        onValueChanged_.Invoke(text_);
    }
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* label) {
        placeholder_ = Ref<Graphic>(label);
        ShowPlaceholderWhileEmpty();
    }
    void EndEdit() { onEndEdit_.Invoke(text_); }
    Signal<const std::string&>& OnValueChanged() { return onValueChanged_; }
    Signal<const std::string&>& OnEndEdit() { return onEndEdit_; }

private:
    void ShowPlaceholderWhileEmpty() {
        if (auto* label = placeholder_.Get()) label->SetEnabled(text_.empty());
    }

    bool focused_ = false;
    int activations_ = 0;
    std::string text_;
    Ref<Graphic> placeholder_;
    Signal<const std::string&> onValueChanged_;
    Signal<const std::string&> onEndEdit_;
};

class StyledInputField : public InputField {
    ENGINE_CLASS(StyledInputField, InputField)
};

}  // namespace Engine::UI
