#pragma once
// TweeningIntOverText: counts the number on its text label from CurrentValue
// to TargetValue over Duration (or, with a variable duration, at
// UnitsPerSecond), rounding half to even (2.5 shows 2, 3.5 shows 4).
// TargetValue is read every frame, so raising it mid-count bends the count
// toward the new value; the count still ends on the time fixed at its start.
// Numbers are written in invariant digits without grouping.
#include "ui/widgets/animation/TweenAnimatable.h"
#include "ui/widgets/text/TextLabel.h"

namespace Zidavo::Client {

class TweeningIntOverText : public TweenAnimatable {
    ENGINE_CLASS(TweeningIntOverText, TweenAnimatable)
public:
    // "CurrentValue" is writable for a binding to the number counted; the
    // label shows a written value at once. [dc:counter-shows-written-value]
    static void Describe(Engine::ClassBuilder<TweeningIntOverText>& c);

    KivoGUI::AnimationCurve _animationCurve = KivoGUI::AnimationCurve::Linear(0, 0, 1, 1);
    bool _hasVariableDuration = false;
    int UnitsPerSecond = 0;

    bool HasVariableDuration() const { return _hasVariableDuration; }
    int TargetValue() const { return _targetValue; }
    void SetTargetValue(int v) { _targetValue = v; }
    int CurrentValue() const { return _currentValue; }
    void SetCurrentValue(int v) { _currentValue = v; }

    void ResetTween() override;

protected:
    void OnCreated() override;
    Engine::Routine AnimationRoutine() override;
    void OnInterrupted() override;

private:
    void Show(int value);

    int _targetValue = 0;
    int _currentValue = 0;
    TextLabel _targetComponent;
};

}  // namespace Zidavo::Client
