#pragma once
// LeaderboardGames: the road every leaderboard row takes when its player is
// asked for a game: the games manager creates the game against the player's
// name, and the created game opens where the games are shown. Each row keeps
// its own search mark around it. Main thread.
#include <string>

#include "gameplay/ports/IGamesManager.h"

namespace Zidavo::Client::Competition {

// Asks the games manager for a game against the named player; without the
// manager the completion hears a networking error at once.
void CreateLeaderboardGame(const std::string& userName, IGamesManager::TurnReplyHandler onComplete);
// Opens a created game on the legacy board while the games are shown there
// (nothing when that board is not registered), else through the games
// manager. Nothing for a failure, a reply without a game, or without the
// manager. True when a board took the game.
bool OpenLeaderboardGame(const IGamesManager::ErrorPtr& error, const IGamesManager::GameResponsePtr& reply);

}  // namespace Zidavo::Client::Competition
