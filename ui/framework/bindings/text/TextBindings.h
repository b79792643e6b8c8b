#pragma once
// Text bindings: a value formatted into the basic Text or the StyledText on
// the binding's object (see ValueFormat.h for format, terminator and
// truncation), optionally swapped with a fade through the object's
// CanvasGroup, and the styled-text colour, alpha, font-size-state and
// underlay bindings.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/StyledText.h"
#include "ui/framework/bindings/PropertyBinding.h"

namespace KivoGUI {

class TextBinding : public PropertyBinding {
    ENGINE_CLASS(TextBinding, PropertyBinding)
protected:
    // The view first and the settings a raise reads next to it, beside the
    // base's last field: a raise reads them all from one or two lines.
    Engine::Ref<Engine::UI::Text> text;

public:
    int truncateLength = 0;
    std::string format;
    std::string terminator;
    std::string truncateSuffix;

protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    void AddViewMemory(ListenerMemory& memory) const override;
    void ApplyText(const Engine::Value& val);
};

// Fades the old text out and the new one in (each over _fadeAnimationTime)
// when a text arrives while the object is active; while inactive any value
// is shown at once; while active a value that is not text changes nothing.
class TextFadeBinding : public TextBinding {
    ENGINE_CLASS(TextFadeBinding, TextBinding)
public:
    float _fadeAnimationTime = 1.0f;

protected:
    void OnCreated() override;
    void OnActivated() override;
    void ReceiveValue(const Engine::Value& val) override;

private:
    Engine::Routine Fade(std::string newText);
    Engine::Ref<Engine::UI::CanvasGroup> _textGroup;
};

// Also takes a text buffer: a boxed std::shared_ptr<std::string> that the
// view model keeps writing into, shown as it stands (no formatting).
class StyledTextBinding : public PropertyBinding {
    ENGINE_CLASS(StyledTextBinding, PropertyBinding)
public:
    std::string format;
    std::string terminator;
    int truncateLength = 0;
    std::string truncateSuffix;

protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    void ApplyText(const Engine::Value& val);
    Engine::Ref<Engine::UI::StyledText> text;
};

class StyledTextFadeBinding : public StyledTextBinding {
    ENGINE_CLASS(StyledTextFadeBinding, StyledTextBinding)
public:
    // Lets a view model choose per change whether the new text fades in.
    struct FadeTextOptional {
        FadeTextOptional(std::string newText, bool fadeText) : NewText(std::move(newText)), FadeText(fadeText) {}
        std::string NewText;
        bool FadeText = false;
    };
    float _fadeAnimationTime = 1.0f;

protected:
    void OnCreated() override;
    void OnActivated() override;
    void ReceiveValue(const Engine::Value& val) override;

private:
    Engine::Routine Fade(std::string newText);
    Engine::Ref<Engine::UI::CanvasGroup> _textGroup;
};

class StyledTextAlphaBinding : public PropertyBinding {
    ENGINE_CLASS(StyledTextAlphaBinding, PropertyBinding)
protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::StyledText> textComponent;
};

class StyledTextColorBinding : public PropertyBinding {
    ENGINE_CLASS(StyledTextColorBinding, PropertyBinding)
protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::StyledText> textComponent;
};

class StyledTextFontSizeStateBinding : public PropertyBinding {
    ENGINE_CLASS(StyledTextFontSizeStateBinding, PropertyBinding)
public:
    struct FontSizeState {
        std::string stateName;
        float fontSize = 0.0f;
        bool canAutoSize = false;
        float minimumFontSize = 0.0f;
        float maximumFontSize = 0.0f;
    };
    std::vector<FontSizeState> _fontSizeStates;

protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::StyledText> _textComponent;
};

class StyledTextShaderUnderlayColorBinding : public PropertyBinding {
    ENGINE_CLASS(StyledTextShaderUnderlayColorBinding, PropertyBinding)
protected:
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::StyledText> _text;
};

// Colours travel as Engine::Color; a 32-bit colour is a boxed Color32.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    Engine::Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};
// A Color or Color32 value as a colour.
std::optional<Engine::Color> ColorOf(const Engine::Value& val);

}  // namespace KivoGUI
