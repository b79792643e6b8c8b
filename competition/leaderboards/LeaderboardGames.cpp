/*
 * Turns a leaderboard row's request into a game: one function asks the games manager to create it,
 * the other opens the reply on the board in use.
 */
#include "competition/leaderboards/LeaderboardGames.h"

#include <memory>

#include "gameplay/game/Game.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/GameCellServices.h"
#include "games/store/GamesManager.h"
#include "records/game/GameReplies.h"
#include "services/net/Envelope.h"

namespace Zidavo::Client::Competition {

void CreateLeaderboardGame(const std::string& userName, IGamesManager::TurnReplyHandler onComplete) {
    auto* games = FindService<GamesManager>();
    if (!games) return onComplete(Duvevoze::Client::Services::GeneralErrors::NetworkingError(), nullptr);
    games->CreateGame(userName, std::move(onComplete));
}

bool OpenLeaderboardGame(const IGamesManager::ErrorPtr& error, const IGamesManager::GameResponsePtr& reply) {
    // The manager is looked up anew because the reply comes later, when it may be gone.
    auto* games = FindService<GamesManager>();
    if (error || !reply || !reply->Game || !games) return false;
    if (games->CurrentGameBoardMode() == GamesManager::GameboardMode::legacyGameboard) {
        auto* legacy = FindService<ICellLegacyBoards>();
        if (!legacy) return false;
        legacy->ShowGame(ICellLegacyBoards::Board::PvP, std::make_shared<Game>(reply.get()));
        return true;
    }
    // The manager's own answer is returned here, while the legacy path reports true once
    // `ShowGame` was called.
    return games->TryToOpenGame(reply);
}

}  // namespace Zidavo::Client::Competition
