/*
 * Raises the forfeit confirmation alert with the player's two answers attached as handlers. The
 * game changes only when the accept handler runs; a dismissal leaves it untouched and just calls
 * onDismiss.
 */
#include <memory>

#include "core/events/DomainEvents.h"
#include "gameplay/board/ITurnSubmitter.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/support/AlertEvent.h"

namespace Zidavo::Client {

void IGamesManager::ForfeitFromBoard(std::shared_ptr<Game> game, std::function<void(std::shared_ptr<Game>)> onForfeit,
                                     std::function<void()> onDismiss)
{
    AlertEvent alert = AbstractTurnSubmitter::ForfeitConfirmAlert();
    // The handler holds its own copies of the game pointer and the callback, because the answer
    // can come after this function has returned.
    alert.OnAccept = [game, onForfeit] {
        const auto me = game ? game->DevicePlayer() : nullptr;
        const auto opponent = game ? game->OpponentPlayer() : nullptr;
        // Without a game or either seat nothing is recorded, yet onForfeit still runs, so it must
        // accept a null game.
        if (me && opponent) {
            game->Status = GameStatus::Resigned;
            game->ResigningPlayerId = me->UserId;
            game->WinningPlayerId = opponent->UserId;
            game->LastMoveDate = game->GameOverDate = ApproximateServerTime();
            // Outcome is told from Player1's side: if Player1 has id 7 and the device player is 7,
            // it is Resigned; if the device player is 9, it is OpponentResigned.
            const bool player1Resigned = game->Player1 && game->Player1->UserId == me->UserId;
            game->Outcome = player1Resigned ? GameOutcome::Resigned : GameOutcome::OpponentResigned;
            if (IGamesManager* games = FindGamesManager(); games && game->IsLocalGame())
                games->UpdateCachedLocalGame(game, true);
        }
        if (onForfeit) onForfeit(game);
    };
    alert.OnDismiss = [onDismiss] {
        if (onDismiss) onDismiss();
    };
    Duvevoze::Client::Services::DomainEvents::Raise(alert);
}

}  // namespace Zidavo::Client
