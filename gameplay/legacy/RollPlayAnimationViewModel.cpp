/*
 * Switches a popup's animator between named states and announces the current state so that
 * bindings can follow it. SetState plays a joined transition when one is listed and otherwise the
 * target state directly, while a numbered timer tracks whether a transition is still running.
 */
#include "gameplay/legacy/RollPlayAnimationViewModel.h"

#include <algorithm>

#include "engine/Routine.h"
#include "ui/framework/app/KivoApplication.h"

namespace Zidavo::Client {

void RollPlayAnimationViewModel::Describe(Engine::ClassBuilder<RollPlayAnimationViewModel>& c)
{
    c.Property("CurrentState", [](const RollPlayAnimationViewModel& v) { return v.CurrentState(); });
}

namespace {
Engine::Routine EndTransitionLater(Engine::Ref<RollPlayAnimationViewModel> panel, std::function<void()> end)
{
    co_await Engine::WaitSeconds(RollPlayAnimationViewModel::TransitionSeconds);
    if (panel) end();
}
}  // namespace

void RollPlayAnimationViewModel::SetState(const std::string& state, bool useTransition)
{
    Engine::UI::Animator* animator = _rollPlayPopupAnimator.Get();
    // Without an animator the state stays as it was and nothing is announced.
    if (!animator) return;
    // Going from "RollFull" to "RollPlay" looks for "RollFullToRollPlay" among the listed names.
    const std::string joined = _currentState + "To" + state;
    const bool listed = std::find(_possibleStates.begin(), _possibleStates.end(), joined) != _possibleStates.end();
    if (listed && useTransition && _currentState != state) {
        animator->Play(joined);
        _inTransition = true;
        const uint64_t transition = ++_transition;
        const Engine::Ref<RollPlayAnimationViewModel> self(this);
        // On the application host: the transition ends even if the panel is hidden meanwhile.
        KivoGUI::KivoApplication::StartApplicationRoutine(EndTransitionLater(self, [self, transition] {
            // Only the latest transition may clear the flag; a timer from an earlier one holds a
            // lower number and leaves it set.
            if (self->_transition == transition) self->_inTransition = false;
        }));
    } else if (!_inTransition || _currentState != state) {
        animator->Play(state);
    }
    _currentState = state;
    // The roll button follows the state through its binding.
    RaisePropertyChanged("CurrentState", _currentState);
}

void RollPlayAnimationViewModel::ResetAnimState()
{
    // The animator is not touched here; only the stored state and its bindings go back to the
    // default.
    _currentState = _defaultState;
    RaisePropertyChanged("CurrentState", _currentState);
}

bool RollButtonActive(const Engine::Value& value, bool inverse)
{
    if (value.IsNull()) return false;
    const auto text = value.TryAs<std::string>();
    // Text other than the two roll states, or a value that is not text, counts as not rolling, so
    // the inverse shows it.
    const bool roll = text && (*text == "RollFull" || *text == "RollPlay");
    return inverse ? !roll : roll;
}

}  // namespace Zidavo::Client
