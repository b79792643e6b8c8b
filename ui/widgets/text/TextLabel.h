/*
 * Hides which of two component types shows a text. The factories look the component up once and
 * keep a reference; later reads and writes try the plain label first, then the styled one. With
 * neither present, Set does nothing and Get returns an empty string, so callers need no check of
 * their own.
 */
#pragma once
// The text label of an object, plain (Engine::UI::Text) or styled
// (Engine::UI::StyledText): the number widgets write either kind.
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/StyledText.h"

namespace Zidavo::Client {

class TextLabel {
public:
    TextLabel() = default;
    // The object's plain label, else its styled one.
    static TextLabel On(Engine::GameObject& object) {
        TextLabel label;
        label._plain = object.GetComponent<Engine::UI::Text>();
        // Searched only when no plain label was found, so at most one of the two references is
        // ever set.
        if (!label._plain) label._styled = object.GetComponent<Engine::UI::StyledText>();
        return label;
    }
    static TextLabel Plain(Engine::GameObject& object) {
        TextLabel label;
        label._plain = object.GetComponent<Engine::UI::Text>();
        return label;
    }
    static TextLabel Styled(Engine::GameObject& object) {
        TextLabel label;
        label._styled = object.GetComponent<Engine::UI::StyledText>();
        return label;
    }
    // Tells a missing label apart from one whose text is empty, which Get cannot do.
    explicit operator bool() const { return _plain || _styled; }
    void Set(std::string text) const {
        if (auto* plain = _plain.Get()) plain->SetText(std::move(text));
        else if (auto* styled = _styled.Get()) styled->SetText(std::move(text));
    }
    std::string Get() const {
        if (auto* plain = _plain.Get()) return plain->GetText();
        if (auto* styled = _styled.Get()) return styled->GetText();
        return {};
    }

private:
    Engine::Ref<Engine::UI::Text> _plain;
    Engine::Ref<Engine::UI::StyledText> _styled;
};

}  // namespace Zidavo::Client
