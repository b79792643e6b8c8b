/*
 * Registers the games types first, then the player-info types, when called.
 */
#include "games/GamesWakeUp.h"

#include "games/players/PlayerInfoManager.h"
#include "games/store/GamesManager.h"

namespace Zidavo::Client {

void RegisterGamesWakeUpSteps()
{
    RegisterGamesTypes();
    RegisterPlayerInfoTypes();
}

}  // namespace Zidavo::Client
