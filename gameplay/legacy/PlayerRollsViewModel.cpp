/*
 * Shows one player's row of five dice and drives the helpers that animate single dice. A
 * PlayerRolledEvent brings in the faces and the skin; the row stores them, refreshes its textures
 * at once or after a delay, and fires a trigger for the dice that are not held. An opponent's row
 * also checks that the roll belongs to the game on the board, and later tells the PvP board that
 * the roll has been shown. The two helpers listen for PlayerRollsSkipAnimEvent and choose between
 * the animated and the immediate way of appearing.
 */
#include "gameplay/legacy/PlayerRollsViewModel.h"

#include <algorithm>

#include "core/events/DomainEvents.h"
#include "gameplay/game/Game.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/app/KivoApplication.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;

void PlayerRollsViewModel::Describe(Engine::ClassBuilder<PlayerRollsViewModel>& c)
{
    c.Property("DieTexture1", [](const PlayerRollsViewModel& v) { return v.DieTexture(0); })
        .Property("DieTexture2", [](const PlayerRollsViewModel& v) { return v.DieTexture(1); })
        .Property("DieTexture3", [](const PlayerRollsViewModel& v) { return v.DieTexture(2); })
        .Property("DieTexture4", [](const PlayerRollsViewModel& v) { return v.DieTexture(3); })
        .Property("DieTexture5", [](const PlayerRollsViewModel& v) { return v.DieTexture(4); })
        // The binding surface has a sixth texture; the rows hold five dice, so it shows none.
        .Property("DieTexture6", [](const PlayerRollsViewModel&) { return SpritePtr(); })
        .Method("PlayerRolled", [](PlayerRollsViewModel& v, Engine::Value message) {
            // A message of another type, or a null event, is ignored.
            if (const auto evt = message.TryAs<std::shared_ptr<PlayerRolledEvent>>(); evt && *evt) v.PlayerRolled(**evt);
        });
}

void PlayerRollsViewModel::OnCreated()
{
    ViewModel::OnCreated();
    if (_isDevicePlayer) {
        const Engine::Ref<PlayerRollsViewModel> self(this);
        // Only the device player's row follows held dice. The tutorial flags must match, so that a
        // tutorial does not change the row of a real game, or the reverse.
        RegisterVersionChangeHandler<PlayerHeldDiceChangedEvent>([self](const PlayerHeldDiceChangedEvent& evt) {
            if (!self || evt.isTutorial != self->_isTutorial) return;
            self->_diceHeld = evt.DiceHeld;
            self->RaiseAllPropertiesChanged();
        });
    }
    // Hidden until the first roll; a tutorial row is shown by its tutorial.
    if (_activateOnRolled && !_isTutorial) GetGameObject().SetActive(false);
}

void PlayerRollsViewModel::OnActivated()
{
    ViewModel::OnActivated();
    // The board may have moved to another game while the row was hidden, so the opponent's last
    // roll is checked again and the row may hide itself straight away.
    if (_prevEvent && !_prevEvent->IsDevicePlayer) CheckIsDifferentGame(*_prevEvent);
    // Makes the next roll show its faces without the reroll delay.
    _isFirstRoll = true;
}

SpritePtr PlayerRollsViewModel::DieTexture(int index) const
{
    if (!_dieSkin || index < 0 || index >= 5) return nullptr;
    const int face = _rolls[static_cast<size_t>(index)];
    // Faces run from 1 to 6 and the sprite arrays from 0, so a held 4 uses HeldFaces[3]. A face of
    // 0, or any other value outside the range, shows no sprite.
    if (face < 1 || face > 6) return nullptr;
    const auto f = static_cast<size_t>(face - 1);
    return _diceHeld[static_cast<size_t>(index)] ? _dieSkin->HeldFaces[f] : _dieSkin->Faces[f];
}

// Returns true only when it has just hidden the row. False therefore covers the same game, a board
// that is absent or inactive, and a row that was already hidden.
bool PlayerRollsViewModel::CheckIsDifferentGame(const PlayerRolledEvent& evt)
{
    BaseGameBoardViewModel* board = nullptr;
    if (evt.Game && evt.Game->IsDms()) board = FindLegacyBoard(LegacyBoardKind::Dms);
    else if (evt.Game && (evt.Game->IsTournament() || evt.Game->IsFastPlay()))
        board = FindLegacyBoard(LegacyBoardKind::Tournament);
    // The tree climb's games have a board of their own too. [dc:rolls-row-tree-climb-board]
    else if (evt.Game && evt.Game->IsTreeClimb()) board = FindLegacyBoard(LegacyBoardKind::TreeClimb);
    else if (_isTutorial) board = FindLegacyBoard(LegacyBoardKind::Tutorial);
    else board = FindService<PVPGameBoardViewModel>();
    if (!board || !board->GetGame() || !board->GetGameObject().ActiveInHierarchy()) return false;
    const auto& shown = board->GetGame()->GameId;
    // An event that carries no game counts as a different one.
    const bool different = !evt.Game || shown != evt.Game->GameId;
    if (!different || !GetGameObject().ActiveInHierarchy()) return false;
    GetGameObject().SetActive(false);
    return true;
}

void PlayerRollsViewModel::PlayerRolled(const PlayerRolledEvent& evt)
{
    if (evt.IsDevicePlayer != _isDevicePlayer) return;
    if (!_isDevicePlayer && CheckIsDifferentGame(evt)) return;
    _dieSkin = evt.DieSkin;
    _rolls = evt.Rolls;
    // On a reroll the old faces stay visible for _rerollDelaySeconds, although _rolls already
    // holds the new ones. This test comes before the transition below, so a hidden row has its
    // textures refreshed before it appears.
    if (_isFirstRoll || !GetGameObject().ActiveInHierarchy() || _rerollDelaySeconds == 0.0f) RaiseAllPropertiesChanged();
    else StartRoutine(RaiseAllPropertiesChangedDeferred());
    if (_activateOnRolled && !GetGameObject().ActiveSelf()) Transition(nullptr, false);
    // A delayed call: it outlives the row's deactivation, not its destruction.
    if (!_isDevicePlayer)
        KivoGUI::KivoApplication::StartApplicationRoutine(
            RollCompleteLater(Engine::Ref<PlayerRollsViewModel>(this), _opponentRollDuration));
    if (!evt.SkipAnimation)
        for (int i = 0; i < 5; ++i)
            if (!_diceHeld[static_cast<size_t>(i)]) RaiseTrigger("Roll" + std::to_string(i));
    _isFirstRoll = false;
    // Kept so that OnActivated can compare this roll's game with the board's.
    _prevEvent = evt;
}

Engine::Routine PlayerRollsViewModel::RaiseAllPropertiesChangedDeferred()
{
    co_await Engine::WaitSeconds(_rerollDelaySeconds);
    RaiseAllPropertiesChanged();
}

Engine::Routine PlayerRollsViewModel::RollCompleteLater(Engine::Ref<PlayerRollsViewModel> row, float seconds)
{
    co_await Engine::WaitSeconds(seconds);
    // The row may have been destroyed during the wait, so the reference is tested before use.
    if (row) row->RollComplete();
}

void PlayerRollsViewModel::RollComplete()
{
    auto* board = FindService<PVPGameBoardViewModel>();
    // Passing true tells the board that the opponent's roll was shown, as opposed to the check
    // made in SetGame.
    if (board && board->GetGame() && board->GetGameObject().ActiveInHierarchy()) board->CheckForBubble(true);
}

// ---- per-die helpers ----

void PlayerRolledReanimateOnEnable::OnCreated()
{
    ReanimateOnEnable::OnCreated();
    // The event changes only the flag; it takes effect the next time the object is activated.
    _onSkip = DomainEvents::Subscribe<PlayerRollsSkipAnimEvent>(
        [self = Engine::Ref<PlayerRolledReanimateOnEnable>(this)](const PlayerRollsSkipAnimEvent& evt) {
            if (self) self->_animatonEnabled = !evt.SkipRollAnimation;
        });
}

void PlayerRolledReanimateOnEnable::OnActivated()
{
    if (_animatonEnabled) ReanimateOnEnable::OnActivated();
    else Engine::Component::OnActivated();
}

void PlayerRollsActivateChildrenWithDelay::OnCreated()
{
    ActivateChildrenWithDelay::OnCreated();
    _gameboardViewModel = Engine::Ref<BaseGameBoardViewModel>(GetComponentInParent<BaseGameBoardViewModel>(true));
    _onSkip = DomainEvents::Subscribe<PlayerRollsSkipAnimEvent>(
        [self = Engine::Ref<PlayerRollsActivateChildrenWithDelay>(this)](const PlayerRollsSkipAnimEvent& evt) {
            if (self) self->OnSkipAnim(evt);
        });
}

void PlayerRollsActivateChildrenWithDelay::OnActivated()
{
    if (_staggeredActivationEnabled) {
        ActivateChildrenWithDelay::OnActivated();
        return;
    }
    Engine::Component::OnActivated();
    // Stops a staggered reveal that may still be running, then switches on all the children in one
    // go, from last to first.
    StopAllRoutines();
    const auto children = GetGameObject().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->SetActive(true);
}

void PlayerRollsActivateChildrenWithDelay::OnSkipAnim(const PlayerRollsSkipAnimEvent& evt)
{
    // Stored before the checks below, so a hidden die also uses the new mode when it is next
    // activated.
    _staggeredActivationEnabled = !evt.SkipRollAnimation;
    if (!GetGameObject().ActiveInHierarchy()) return;
    const auto die = static_cast<size_t>(_dieIndex);
    // A held die keeps its place and is not revealed again. An index beyond the end of HeldDice
    // counts as not held.
    if (die < evt.HeldDice.size() && evt.HeldDice[die] != 0) return;
    const BaseGameBoardViewModel* board = _gameboardViewModel.Get();
    if (!board || !board->GetGame() || board->GetGame()->GameId.value_or("") != evt.GameID) return;
    const auto children = GetGameObject().Children();
    if (evt.SkipRollAnimation || children.empty() || !children.front()->ActiveSelf()) return;
    // Hides the first child and drops any reveal in progress, so the new one starts from a hidden
    // die and does not overlap the old.
    children.front()->SetActive(false);
    StopAllRoutines();
    StartRoutine(Reveal());
}

}  // namespace Zidavo::Client
