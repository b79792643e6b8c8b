#pragma once
// Count-up bindings: show an integer property of the view model in the
// object's label, counting up to each new value. A change shows
// `inactiveString` ("???") for `initialTransitionDelay` seconds, then counts
// from the start number to the value over `transitionTime` along the curve
// (clamped, so the count never passes either end; half to even), then shows
// the value. IntLerpAnimation drives a plain label, IntLerpAnimationText a
// styled one.
//
// Values: a 32-bit integer counts; none or a non-number leaves the
// placeholder; another number type (64-bit, floating) is refused with
// Engine::BadValueCast, which the binding logs, and the label keeps what it
// showed. An inactive object only resets the label; the count runs when it
// is enabled again.
#include <optional>
#include <string>

#include "ui/framework/animations/AnimationCurve.h"
#include "ui/framework/bindings/PropertyBinding.h"
#include "ui/widgets/text/TextLabel.h"

namespace Zidavo::Client {

class IntLerpAnimationBase : public KivoGUI::PropertyBinding {
    ENGINE_CLASS(IntLerpAnimationBase, KivoGUI::PropertyBinding)
public:
    float transitionTime = 1.0f;
    float initialTransitionDelay = 1.5f;
    bool alwaysStartFromStartingNumber = true;
    int startingNumber = 0;
    std::string inactiveString = "???";
    KivoGUI::AnimationCurve animationCurve = KivoGUI::AnimationCurve::Linear(0, 0, 1, 1);

    void Refresh();
    std::optional<int> TargetNumber() const { return _targetNumber; }
    int CurrentNumber() const { return _currentNumber; }

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void ReceiveValue(const Engine::Value& value) override;
    virtual TextLabel FindLabel() = 0;

private:
    Engine::Routine Count();

    std::optional<int> _targetNumber;
    int _currentNumber = 0;
    TextLabel _text;
    bool _labelFound = false;
};

class IntLerpAnimation : public IntLerpAnimationBase {
    ENGINE_CLASS(IntLerpAnimation, IntLerpAnimationBase)
protected:
    TextLabel FindLabel() override { return TextLabel::Plain(GetGameObject()); }
};

class IntLerpAnimationText : public IntLerpAnimationBase {
    ENGINE_CLASS(IntLerpAnimationText, IntLerpAnimationBase)
protected:
    TextLabel FindLabel() override { return TextLabel::Styled(GetGameObject()); }
};

}  // namespace Zidavo::Client
