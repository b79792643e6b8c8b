/*
 * Runs a number from its current to its target value and writes each step to the text label. The
 * routine, the binding and the interrupt store the number in _currentValue and then call Show,
 * which sets the text. Finishing and being interrupted end alike: the target is on the label and
 * the tween is complete.
 */
#include "ui/widgets/animation/TweeningIntOverText.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace Zidavo::Client {

void TweeningIntOverText::Describe(Engine::ClassBuilder<TweeningIntOverText>& c) {
    c.Property("CurrentValue", &TweeningIntOverText::CurrentValue, [](TweeningIntOverText& t, int value) {
        t.SetCurrentValue(value);
        t.Show(value);
    });
}

void TweeningIntOverText::OnCreated() {
    TweenAnimatable::OnCreated();
    _targetComponent = TextLabel::On(GetGameObject());
}

void TweeningIntOverText::Show(int value) { _targetComponent.Set(std::to_string(value)); }

void TweeningIntOverText::ResetTween() {
    TweenAnimatable::ResetTween();
    Show(_currentValue);
}

void TweeningIntOverText::OnInterrupted() {
    _currentValue = _targetValue;
    Show(_currentValue);
    SetIsComplete(true);
}

Engine::Routine TweeningIntOverText::AnimationRoutine() {
    // Kept apart because _currentValue is overwritten every frame, while the curve needs a fixed
    // start.
    const float from = static_cast<float>(_currentValue);
    float duration = Duration();
    // Going from 20 to 120 at 50 units per second takes 2 s. The subtraction is done in double
    // because the difference of two ints can overflow an int. With UnitsPerSecond at 0, Duration()
    // stands.
    if (_hasVariableDuration && UnitsPerSecond != 0)
        duration = static_cast<float>(std::abs(static_cast<double>(_targetValue) - _currentValue)) /
                   static_cast<float>(UnitsPerSecond);
    float t = 0.0f;
    while (t < duration) {
        t += DeltaTime();
        const float eased = _animationCurve.Evaluate(t / duration);
        // nearbyint rounds half to even under the default rounding mode.
        _currentValue = static_cast<int>(std::nearbyint(from + (static_cast<float>(_targetValue) - from) * eased));
        Show(_currentValue);
        co_await Engine::WaitFrame();
    }
    // Sets the exact end even when the loop never ran (a duration of 0) or the curve does not end
    // at 1.
    _currentValue = _targetValue;
    Show(_currentValue);
    SetIsComplete(true);
}

}  // namespace Zidavo::Client
