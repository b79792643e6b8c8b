/*
 * Moves a set of scene-component states along, one current state at a time. The first frame gives
 * the states found their owner and subscribes to the start event; a start subscribes to close and
 * rematch and enters the initial state through GotoState, which performs later moves as well.
 */
#include "gameplay/endofgame/StateMachine.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;

void State::AttachToOwner(StateMachine& owner) { _owner = Engine::Ref<StateMachine>(&owner); }

void State::DetachFromOwner() { _owner = nullptr; }

void StateMachine::OnFirstFrame()
{
    Engine::Component::OnFirstFrame();
    for (State* state : GetComponentsInChildren<State>(false)) state->AttachToOwner(*this);
    RegisterForStartEvent();
}

void StateMachine::StartInitialState()
{
    RegisterForAdditionalEvents();
    // On a repeated start the last state is still current, so GotoState exits it first.
    GotoState(_initialState.Get());
}

void StateMachine::GotoState(State* nextState)
{
    State* previous = nullptr;
    if (!_currentStates.empty()) {
        previous = _currentStates.back().Get();
        // Popped before OnExit runs, so GetCurrentState does not return the state being left.
        _currentStates.pop_back();
        if (previous) ExitState(*previous, nextState);
    }
    if (nextState) EnterState(*nextState, previous);
}

void StateMachine::GotoDefaultNextState()
{
    State* current = GetCurrentState();
    // A state with no default next state stays current instead of being exited into nothing.
    if (!current || !current->DefaultNextState()) return;
    GotoState(current->DefaultNextState());
}

State* StateMachine::GetCurrentState() const { return _currentStates.empty() ? nullptr : _currentStates.back().Get(); }

void StateMachine::EnterState(State& state, State* previousState)
{
    // Set before OnEnter, and cleared after OnExit in ExitState, so the state counts as active
    // during both calls.
    state.SetActive(true);
    state.OnEnter(previousState);
    _currentStates.emplace_back(&state);
}

void StateMachine::ExitState(State& state, State* nextState)
{
    state.OnExit(nextState);
    state.SetActive(false);
}

void EndOfGameStateMachine::RegisterForStartEvent()
{
    _startHandler = DomainEvents::Subscribe<StartStateMachineEvent>(
        [self = Engine::Ref<EndOfGameStateMachine>(this)](const StartStateMachineEvent&) {
            if (self) self->StartInitialState();
        });
}

void EndOfGameStateMachine::RegisterForAdditionalEvents()
{
    _closeHandler = DomainEvents::Subscribe<CloseEndOfGameEvent>(
        [self = Engine::Ref<EndOfGameStateMachine>(this)](const CloseEndOfGameEvent& e) {
            if (self) self->OnClose(e);
        });
    _rematchHandler = DomainEvents::Subscribe<RematchEndOfGameEvent>(
        [self = Engine::Ref<EndOfGameStateMachine>(this)](const RematchEndOfGameEvent& e) {
            if (self) self->OnRematch(e);
        });
}

void EndOfGameStateMachine::UnregisterForAdditionalEvents()
{
    // Runs from inside the close or rematch handler itself; the start subscription is left alone
    // so that a new start can subscribe again.
    _closeHandler.Cancel();
    _rematchHandler.Cancel();
}

}  // namespace Zidavo::Client
