/*
 * Turns each received value into a yes or no and shows or hides the binding's own game object by
 * it. ReceiveValue asks ConvertValue, for which the other classes here supply text, integer and
 * range tests; DoActiveUpdate drops repeats and applies the delay; ChangeActivation then runs a
 * transition on the view model or sets the active flag. _previousValue holds the last requested
 * state, and _transitionedInFrame lets a hide in the same frame as a show cancel the segue.
 */
#include "ui/framework/bindings/active/ActiveBinding.h"

#include <stdexcept>

#include "engine/World.h"
#include "ui/framework/bindings/collection/ValueSequence.h"
#include "ui/framework/segues/Segue.h"

namespace KivoGUI {

namespace {
// A 32-bit integer value; none for a value that is not a number. Other number
// kinds (and booleans, which count as numbers where the value came from) are
// an error, reported by the base as a processing warning.
std::optional<int> StrictInt(const Engine::Value& val) {
    switch (val.Kind()) {
        case Engine::ValueKind::Int: return val.As<int>();
        case Engine::ValueKind::Bool:
        case Engine::ValueKind::Int64:
        case Engine::ValueKind::Float:
        case Engine::ValueKind::Double: throw std::invalid_argument("the value is not a 32-bit integer");
        default: return std::nullopt;
    }
}
}  // namespace

bool ActiveBinding::IsTruthy(const Engine::Value& val) {
    if (val.IsNull()) return false;
    if (auto b = val.AsBoolExact()) return *b;
    if (const std::string* s = val.AsStringExact()) return !s->empty();
    std::vector<Engine::Value> items;
    // An empty sequence is false. What is left counts as true with no test for zero.
    if (ValueSequence::TryGet(val, items)) return !items.empty();
    return true;
}

// Comparing with != flips the result when _inverse is set, so null then shows the object.
bool ActiveBinding::ConvertValue(const Engine::Value& val) { return IsTruthy(val) != _inverse; }

void ActiveBinding::OnFirstFrame() {
    PropertyBinding::OnFirstFrame();
    // Taken only now, so the first value always switches the object directly.
    if (_useSegues) _targetViewModel = GetComponent<ViewModel>();
}

void ActiveBinding::ReceiveValue(const Engine::Value& val) { DoActiveUpdate(ConvertValue(val)); }

void ActiveBinding::AddViewMemory(ListenerMemory& memory) const {
    // The range ends just past _previousValue, so a field declared after it is not fetched ahead.
    memory.AddRange(&receiveDelaySeconds, &_previousValue + 1);
}

void ActiveBinding::DoActiveUpdate(bool state) {
    if (_previousValue && *_previousValue == state) return;
    // Stored before the delay runs out, so a repeat during the wait schedules nothing new. It is
    // the last request, not the object's real state: if other code toggles the object, an equal
    // value does not restore it.
    _previousValue = state;
    pending_.ScheduleOrRun(*this, state ? _activateDelaySeconds : _deactivateDelaySeconds,
                           [this, state] { ChangeActivation(state); });
}

void ActiveBinding::ChangeActivation(bool state) {
    Engine::GameObject& go = GetGameObject();
    ViewModel* target = _useSegues ? _targetViewModel.Get() : nullptr;
    const std::int64_t frame = GetWorld().GetTime().FrameCount();
    if (target) {
        if (state) {
            // With _onlySegueOut set, showing falls through to the plain SetActive below;
            // _onlySegueIn does the same for hiding.
            if (!_onlySegueOut) {
                target->Transition(nullptr, false);
                _transitionedInFrame = frame;
                return;
            }
        } else {
            if (_transitionedInFrame == frame)
                if (Segue* segue = target->GetComponent<Segue>()) segue->Cancel();
            if (!_onlySegueIn) {
                target->TransitionOut(false);
                return;
            }
        }
    }
    if (go.ActiveSelf() != state) go.SetActive(state);
}

bool StringEqualActiveBinding::ConvertValue(const Engine::Value& val) {
    // Null is false before _inverse is applied, unlike in the base class, so an inverted test does
    // not show the object for null. The integer and range tests keep the same rule.
    if (val.IsNull()) return false;
    return (val.ToString() == _targetString) != _inverse;
}

bool IntEqualActiveBinding::ConvertValue(const Engine::Value& val) {
    if (val.IsNull()) return false;
    auto n = StrictInt(val);
    if (!n) return false;
    return (*n == _targetInt) != _inverse;
}

bool IntLessActiveBinding::ConvertValue(const Engine::Value& val) {
    if (val.IsNull()) return false;
    auto n = StrictInt(val);
    if (!n) return false;
    return (*n < _targetInt) != _inverse;
}

bool InGreaterActiveBinding::ConvertValue(const Engine::Value& val) {
    if (val.IsNull()) return false;
    auto n = StrictInt(val);
    if (!n) return false;
    return (*n > _targetInt) != _inverse;
}

bool IntComparisonActiveBinding::ConvertValue(const Engine::Value& val) {
    if (val.IsNull() || !val.IsNumber()) return false;
    // The cast drops the fraction, so 2.9 equals a target of 2 and is not greater than it.
    const auto n = static_cast<std::int64_t>(*val.AsNumber());
    bool result = false;
    switch (comparison) {
        case ComparisonType::Equal: result = n == _targetInt; break;
        case ComparisonType::LessThan: result = n < _targetInt; break;
        case ComparisonType::GreaterThan: result = n > _targetInt; break;
        case ComparisonType::LessThanOrEqual: result = n <= _targetInt; break;
        case ComparisonType::GreaterThanOrEqual: result = n >= _targetInt; break;
        default: return _inverse;
    }
    return result != _inverse;
}

bool MinMaxIntActiveBinding::ConvertValue(const Engine::Value& val) {
    if (val.IsNull()) return false;
    auto pair = val.TryAs<std::pair<int, int>>();
    if (!pair) return false;
    // For the pair (1, 5) a target of 5 is inside only when _isInclusive is set; a target of 3 is
    // inside either way.
    const bool inside = _isInclusive ? (pair->first <= _targetInt && _targetInt <= pair->second)
                                     : (pair->first < _targetInt && _targetInt < pair->second);
    return inside != _inverse;
}

}  // namespace KivoGUI
