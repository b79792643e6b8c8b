/*
 * Keeps one reference for each of the overlay's control objects, switches them on and off by type,
 * and turns button taps into domain events. Showing and hiding both pass through SetControlActive,
 * which finds the object with GetControlByType, so the switch there and the one in SetControl must
 * map the same type to the same field. The click handlers touch no control themselves; what a tap
 * leads to is left to the event's subscribers.
 */
#include "gameplay/endofgame/EndGameControlsManager.h"

#include "gameplay/endofgame/StateMachine.h"
#include "gameplay/views/GameboardViewEvents.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;

void EndGameControlsManager::Describe(Engine::ClassBuilder<EndGameControlsManager>& c)
{
    c.Method("OnClickSkip", &EndGameControlsManager::OnClickSkip)
        .Method("OnClickClose", &EndGameControlsManager::OnClickClose)
        .Method("OnClickContinue", &EndGameControlsManager::OnClickContinue)
        .Method("OnClickClaim", &EndGameControlsManager::OnClickClaim)
        .Method("OnClickRematch", &EndGameControlsManager::OnClickRematch);
}

void EndGameControlsManager::SetControl(EndGameControlType type, Engine::GameObject* control)
{
    Engine::Ref<Engine::GameObject> ref(control);
    switch (type) {
    case EndGameControlType::Skip: _skipButton = ref; break;
    case EndGameControlType::Continue: _continueButton = ref; break;
    case EndGameControlType::Rematch: _rematchButton = ref; break;
    case EndGameControlType::RewardShelf: _rewardShelf = ref; break;
    case EndGameControlType::Close: _closeButton = ref; break;
    // A value outside the enum is dropped here, so it can't overwrite one of the references.
    default: break;
    }
}

Engine::GameObject* EndGameControlsManager::GetControlByType(EndGameControlType type) const
{
    switch (type) {
    case EndGameControlType::Skip: return _skipButton.Get();
    case EndGameControlType::Continue: return _continueButton.Get();
    case EndGameControlType::Rematch: return _rematchButton.Get();
    case EndGameControlType::RewardShelf: return _rewardShelf.Get();
    case EndGameControlType::Close: return _closeButton.Get();
    default: return nullptr;
    }
}

void EndGameControlsManager::SetControlActive(EndGameControlType type, bool active)
{
    // A type whose object was never set gives null and the call does nothing, so a page may show
    // or hide a control that its scene lacks.
    if (auto* control = GetControlByType(type)) control->SetActive(active);
}

void EndGameControlsManager::HideAll()
{
    // The types are written out by hand: a new control type has to be added here as well as in
    // both switches, or it stays visible after HideAll.
    for (auto type : {EndGameControlType::Skip, EndGameControlType::Continue, EndGameControlType::Rematch,
                      EndGameControlType::RewardShelf, EndGameControlType::Close})
        Hide(type);
}

void EndGameControlsManager::OnClickSkip() { DomainEvents::Raise(SkipEndOfGameEvent{}); }
void EndGameControlsManager::OnClickClose() { DomainEvents::Raise(CloseEndOfGameEvent{}); }
void EndGameControlsManager::OnClickContinue() { DomainEvents::Raise(ContinueEndOfGameEvent{}); }
void EndGameControlsManager::OnClickClaim() { DomainEvents::Raise(GameboardEvents::OpenEndOfGameEvent{}); }
void EndGameControlsManager::OnClickRematch() { DomainEvents::Raise(RematchEndOfGameEvent{}); }

}  // namespace Zidavo::Client
