/*
 * Turns a received integer into a routine that writes the numbers in between to a label. New
 * values and activation both go through Refresh, which resets the label and, on an active object
 * with a target, replaces the running count, so two counts never write the same label.
 */
#include "ui/widgets/text/IntLerpAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Zidavo::Client {

void IntLerpAnimationBase::ReceiveValue(const Engine::Value& value) {
    PropertyBinding::ReceiveValue(value);
    switch (value.Kind()) {
    case Engine::ValueKind::Int:
        _targetNumber = value.As<int>();
        break;
    case Engine::ValueKind::Bool:
    case Engine::ValueKind::Int64:
    case Engine::ValueKind::Float:
    case Engine::ValueKind::Double:
        // A number of another width: refused, the label keeps what it showed.
        throw Engine::BadValueCast(std::string("IntLerpAnimation takes a 32-bit integer, not a ") + value.KindName());
    default:
        _targetNumber.reset();
        break;
    }
    Refresh();
}

void IntLerpAnimationBase::Refresh() {
    if (!_labelFound) {
        _text = FindLabel();
        _labelFound = true;
    }
    _text.Set(inactiveString);
    if (alwaysStartFromStartingNumber) _currentNumber = startingNumber;
    if (GetGameObject().ActiveInHierarchy() && _targetNumber) {
        StopAllRoutines();
        StartRoutine(Count());
    }
}

void IntLerpAnimationBase::OnActivated() {
    PropertyBinding::OnActivated();
    Refresh();
}

void IntLerpAnimationBase::OnDeactivated() {
    StopAllRoutines();
    PropertyBinding::OnDeactivated();
}

Engine::Routine IntLerpAnimationBase::Count() {
    const int target = *_targetNumber;
    const float from = static_cast<float>(_currentNumber);
    co_await Engine::WaitSeconds(initialTransitionDelay);
    float elapsed = 0.0f;
    // A zero transitionTime still gets one pass, because elapsed starts equal to it.
    while (elapsed <= transitionTime) {
        // A count of no length shows the end at once instead of dividing by zero. [dc:count-up-zero-time]
        const float c = std::clamp(animationCurve.Evaluate(transitionTime > 0 ? elapsed / transitionTime : 1.0f), 0.0f, 1.0f);
        // Counting from 0 to 10 with c at 0.25 gives 2.5, which shows as 2.
        _text.Set(std::to_string(static_cast<int>(std::nearbyint(from + (static_cast<float>(target) - from) * c))));
        elapsed += GetWorld().GetTime().DeltaTime();
        co_await Engine::WaitFrame();
    }
    // Stored only on completion, so with alwaysStartFromStartingNumber off, a count cut short
    // leaves the next one starting from the earlier number.
    _currentNumber = target;
    _text.Set(std::to_string(target));
}

}  // namespace Zidavo::Client
