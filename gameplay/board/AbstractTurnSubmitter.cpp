/*
 * Holds what turn submitters share: the current game data, followed through GameDataUpdateEvent,
 * the submitting flag, the played-turn event and the forfeit prompt. Changing the flag raises the
 * start or end event. The played-turn event takes turn count and player totals from the held data,
 * so a derived submitter has to apply the new record before raising it.
 */
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/board/ITurnSubmitter.h"
#include "gameplay/support/LocalizedText.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;

AbstractTurnSubmitter::AbstractTurnSubmitter(std::shared_ptr<Zidavo::Client::GameData> gameData)
    : _gameData(std::move(gameData))
{
    // Without game data there is no game to follow, so no subscription is made.
    if (_gameData)
        _gameDataUpdated = DomainEvents::Subscribe<GameDataUpdateEvent>(
            [this](const GameDataUpdateEvent& evt) { UpdateGameData(evt); });
}

// The subscription ends with its member.
AbstractTurnSubmitter::~AbstractTurnSubmitter() = default;

void AbstractTurnSubmitter::Dispose() { _gameDataUpdated.Cancel(); }

void AbstractTurnSubmitter::UpdateGameData(const GameDataUpdateEvent& evt)
{
    // Updates for other games are ignored. A match swaps the pointer, so a caller holding the
    // earlier one keeps the old object.
    if (evt.GameData && _gameData && evt.GameData->GameId == _gameData->GameId) _gameData = evt.GameData;
}

void AbstractTurnSubmitter::SetCurrentlySubmittingTurn(bool value)
{
    // Repeating the current value raises nothing, so start and end events alternate.
    if (_isSubmittingTurn == value) return;
    _isSubmittingTurn = value;
    if (value)
        DomainEvents::Raise(GameboardEvents::TurnSubmitStartEvent::Instance());
    else
        DomainEvents::Raise(GameboardEvents::TurnSubmitEndEvent::Instance());
}

void AbstractTurnSubmitter::RaisePlayedTurnEvent(const std::string& gameId, RollCategory category, int score,
                                                 int vuzezuvBonus) const
{
    PlayedTurnEvent evt;
    evt.GameId = gameId;
    if (_gameData) {
        const auto& device = _gameData->DevicePlayer;
        const auto& opponent = _gameData->OpponentPlayer;
        evt.TurnNumber = device && device->State ? device->State->TurnCount : 0;
        evt.IsLocalGame = _gameData->GameType == GameType::Local;
        // A tie is not winning: 120 against 120 gives false, as does a missing player.
        evt.IsWinning = device && opponent && device->Score > opponent->Score;
        evt.PlayerDto = device;
    }
    // The score of this turn as passed in, not the player's total.
    evt.DevicePlayerScore = score;
    evt.HasVuzezuvBonus = vuzezuvBonus > 0;
    evt.IsUpperCell = RollCategoryExtensions::IsUpperCategory(category);
    DomainEvents::Raise(evt);
}

AlertEvent AbstractTurnSubmitter::ForfeitConfirmAlert()
{
    AlertEvent alert;
    alert.Title = GetLocalizedString("ForfeitConfirmDialogTitle", "Forfeiting", "Title of the forfeit confirmation");
    alert.Message = GetLocalizedString("ForfeitConfirmDialogMessage", "Are you sure you want to forfeit the game?",
                                       "Message of the forfeit confirmation");
    alert.ActionLabel = GetLocalizedString("Yes", "Yes", "Used on confirm dialogs to accept");
    alert.DeclineLabel = GetLocalizedString("No", "No", "Used on confirm dialogs to decline");
    alert.IsConfirm = true;
    return alert;
}

}  // namespace Zidavo::Client
