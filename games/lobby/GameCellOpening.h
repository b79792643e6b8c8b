#pragma once
// What every lobby cell does when it opens a game: which board, how a failed
// fetch is told, and the open-game alert.
#include <string>

#include "gameplay/support/AlertEvent.h"
#include "games/store/GamesManager.h"

namespace Zidavo::Client {

// Any board mode but the legacy board opens through the games manager.
bool NewBoard(GamesManager& games);
// An error, or no reply, or a reply without a game.
bool FetchFailed(const GamesManager::ErrorPtr& error, const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& reply);
// The open-game alert (a warning logged when there was no error).
void ShowOpenGameError(const GamesManager::ErrorPtr& error);
// The open-game alert when the board did not take the game (`opened` is the
// games manager's answer): a screen over the lobby or a change under way.
void AlertUnlessOpened(bool opened);

}  // namespace Zidavo::Client
