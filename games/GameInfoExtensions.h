#pragma once
// Questions about a game summary.
#include "records/game/GameReplies.h"

namespace Duvevoze::Zidavo::Common {

struct GameInfoExtensions {
    // The summary's id begins with "-" (a pass-and-play game on this device).
    static bool IsLocalGame(const GameInfoDto* gameInfo)
    {
        return gameInfo && gameInfo->GameId && !gameInfo->GameId->empty() && gameInfo->GameId->front() == '-';
    }
};

}  // namespace Duvevoze::Zidavo::Common
