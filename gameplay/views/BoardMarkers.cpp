/*
 * Drives three independent pieces of the board: the turn marker, the bonus animation and the width
 * of the bonus section. The first two subscribe to events on creation, and their handlers hold an
 * Engine::Ref that they test, since the component may be gone when an event arrives. Marker moves
 * started by events pass through a routine that waits for the animator. The width is set on
 * activation and whenever the opponent flag changes.
 */
#include "gameplay/views/BoardMarkers.h"

#include "engine/GameObject.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/views/CommonGameboardViewModel.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "ui/framework/app/KivoApplication.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
namespace E = GameboardEvents;

}  // namespace

// ---------------------------------------------------------------- turn marker

void CurrentPlayerMarker::OnCreated()
{
    _animator = Engine::Ref<Engine::UI::Animator>(GetGameObject().GetComponent<Engine::UI::Animator>());
    const Engine::Ref<CurrentPlayerMarker> self(this);
    // Three events move the marker: the board's entry places it without animation, the end of the
    // opponent's dice animation moves it to the player, and a submitted turn moves it to the
    // opponent.
    _subscriptions.push_back(
        DomainEvents::Subscribe<E::OnGameboardWillTransitionInEvent>([self](const E::OnGameboardWillTransitionInEvent& evt) {
            if (!self) return;
            const Gameboard* board = CurrentBoardOfCache();
            // While the opponent's roll is still to be replayed the marker stays on the opponent.
            const bool playerTurn = !evt.WillAnimateOpponentRoll && board && board->IsPlayerTurn();
            // On the application host: the marker may still be inactive.
            KivoGUI::KivoApplication::StartApplicationRoutine(self->CheckStartingPlayer(true, playerTurn));
        }));
    _subscriptions.push_back(DomainEvents::Subscribe<E::OpponentDiceAnimationEndedEvent>([self](const auto&) {
        const Gameboard* board = CurrentBoardOfCache();
        // An inactive marker skips the move here, because this routine runs on the marker itself
        // and not on the application host.
        if (!self || !board || !board->IsPlayerTurn() || !self->IsActiveAndEnabled()) return;
        self->StartRoutine(self->CheckStartingPlayer(false, true));
    }));
    _subscriptions.push_back(DomainEvents::Subscribe<E::GameboardRefreshEvent>([self](const E::GameboardRefreshEvent& evt) {
        // Other kinds of refresh leave the marker where it is; only a submitted turn passes it on.
        if (!self || evt.UpdateContext != GameDataUpdateContext::TurnSubmitted || !self->IsActiveAndEnabled()) return;
        self->StartRoutine(self->CheckStartingPlayer(false, false));
    }));
}

Engine::Routine CurrentPlayerMarker::CheckStartingPlayer(bool skipTransition, bool isDevicePlayerTurn)
{
    // It may run on the application host: after the first step only `self` is used.
    const Engine::Ref<CurrentPlayerMarker> self(this);
    // The wait also ends when the marker is gone; otherwise a routine on the application host
    // would wait for an animator that can no longer become active.
    auto active = Engine::WaitUntil([self] { return !self || (self->_animator && self->_animator->IsActiveAndEnabled()); });
    co_await active;
    if (self) self->ChangeTurnMarker(skipTransition, isDevicePlayerTurn);
}

void CurrentPlayerMarker::ChangeTurnMarker(bool skipTransition, bool isPlayerTurn)
{
    const Gameboard* board = CurrentBoardOfCache();
    // Local games leave the marker untouched. A missing board does not stop the move, since the
    // side to show is passed in.
    if (!_animator || (board && board->GameType() == GameType::Local)) return;
    // A trigger places the marker at once; a change of the bool animates it.
    if (skipTransition) _animator->SetTrigger(isPlayerTurn ? AnimationTriggerCurrentPlayer : AnimationTriggerOpponent);
    // Set after a trigger as well, so the bool agrees with the placed marker and the next change
    // of turn is a real change of value.
    _animator->SetBool(PlayerTurnAttribute, isPlayerTurn);
}

// ---------------------------------------------------------------- bonus celebration

void BonusAnimationAdapter::OnCreated()
{
    _animation = Engine::Ref<Engine::UI::LegacyAnimation>(GetGameObject().GetComponent<Engine::UI::LegacyAnimation>());
    _onBonus = DomainEvents::Subscribe<E::BonusAttainedEvent>(
        [self = Engine::Ref<BonusAnimationAdapter>(this)](const E::BonusAttainedEvent& evt) {
            // Both settings must match the event, so adapters for the player, the opponent and the
            // tutorial can listen to the same event while only the fitting one plays.
            if (!self || evt.IsDevicePlayer != self->_isDevicePlayer || evt.IsTutorial != self->_isTutorial) return;
            if (self->_animation) self->_animation->Play(self->clipName);
        });
}

// ---------------------------------------------------------------- bonus section width

void BonusSectionLayoutAdapter::OnCreated()
{
    _layoutElement = Engine::Ref<Engine::UI::LayoutElement>(GetGameObject().GetComponent<Engine::UI::LayoutElement>());
}

void BonusSectionLayoutAdapter::OnActivated()
{
    Engine::Component::OnActivated();
    // Applies the width for the current flag, which SetHasAnOpponent would not do for a flag that
    // still has its initial value.
    UpdateLayout();
}

void BonusSectionLayoutAdapter::SetHasAnOpponent(bool value)
{
    // The flag starts as false, so a first call with false returns here and does not count as a
    // layout update.
    if (value == _hasAnOpponent) return;
    _hasAnOpponent = value;
    UpdateLayout();
}

void BonusSectionLayoutAdapter::UpdateLayout()
{
    if (!_layoutElement) return;
    ++_layoutUpdates;
    // With the default widths, the section gets 0.33 beside an opponent column and 0.66 without
    // one.
    _layoutElement->flexibleWidth = _hasAnOpponent ? _minFlexibleWidth : _maxFlexibleWidth;
}

}  // namespace Zidavo::Client
