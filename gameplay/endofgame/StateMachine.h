#pragma once
// A small state machine made of scene components: a StateMachine on an object
// and one State per state on it or below it. States decide when to move on;
// the machine only performs the move.
//
// A move exits the current state before entering the next, and pushes the
// entered state only after its OnEnter has run: while OnEnter runs there is
// no current state, so a GotoDefaultNextState asked for from inside OnEnter
// does nothing. A state that must move on from its entry does so on a later
// frame.

#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace Zidavo::Client {

class StateMachine;

class State : public Engine::Component {
    ENGINE_CLASS(State, Engine::Component)
public:
    // The state GotoDefaultNextState moves to from this one; none for a last state.
    State* DefaultNextState() const { return _defaultNextState.Get(); }
    void SetDefaultNextState(State* next) { _defaultNextState = Engine::Ref<State>(next); }
    StateMachine* Owner() const { return _owner.Get(); }

    void SetActive(bool active) { _active = active; }
    bool IsActive() const { return _active; }

    // A request, set by another state, that this state skip its presentation
    // when it is next entered; the state clears it itself.
    bool ShouldSkipOnEnter = false;

    virtual void AttachToOwner(StateMachine& owner);
    virtual void DetachFromOwner();
    virtual void OnEnter(State* previous) { (void)previous; }
    virtual void OnExit(State* next) { (void)next; }

private:
    Engine::Ref<State> _defaultNextState;
    Engine::Ref<StateMachine> _owner;
    bool _active = false;
};

class StateMachine : public Engine::Component {
    ENGINE_CLASS(StateMachine, Engine::Component)
public:
    void SetInitialState(State* state) { _initialState = Engine::Ref<State>(state); }
    State* InitialState() const { return _initialState.Get(); }

    void StartInitialState();
    void GotoState(State* nextState);
    void GotoDefaultNextState();
    // The top of the stack; none while a state's OnEnter runs.
    State* GetCurrentState() const;

    void EnterState(State& state, State* previousState);
    void ExitState(State& state, State* nextState);

protected:
    // States on this object and its active children are attached on the first
    // frame, then the machine waits for its start.
    void OnFirstFrame() override;

    virtual void RegisterForStartEvent() {}
    virtual void RegisterForAdditionalEvents() {}
    virtual void UnregisterForAdditionalEvents() {}

private:
    Engine::Ref<State> _initialState;
    std::vector<Engine::Ref<State>> _currentStates;
};

// Raised by the end-of-game overlay when its presentation is ready.
struct StartStateMachineEvent : Duvevoze::Common::IDomainEvent {};
// Raised by the end-of-game controls.
struct CloseEndOfGameEvent : Duvevoze::Common::IDomainEvent {};
struct RematchEndOfGameEvent : Duvevoze::Common::IDomainEvent {};

// The machine of the end-of-game overlay: starts on StartStateMachineEvent
// and stops following close and rematch once one of them arrives. The last
// state stays current; a later start runs the presentation again from the
// initial state.
class EndOfGameStateMachine : public StateMachine {
    ENGINE_CLASS(EndOfGameStateMachine, StateMachine)
public:
    bool IsFollowingCloseAndRematch() const { return static_cast<bool>(_closeHandler); }

protected:
    void RegisterForStartEvent() override;
    void RegisterForAdditionalEvents() override;
    void UnregisterForAdditionalEvents() override;

private:
    void OnClose(const CloseEndOfGameEvent&) { UnregisterForAdditionalEvents(); }
    void OnRematch(const RematchEndOfGameEvent&) { UnregisterForAdditionalEvents(); }

    // All three end with the machine (the start one is kept for its whole life).
    Duvevoze::Client::Services::DomainEventSubscription _startHandler;
    Duvevoze::Client::Services::DomainEventSubscription _closeHandler;
    Duvevoze::Client::Services::DomainEventSubscription _rematchHandler;
};

}  // namespace Zidavo::Client
