#pragma once

#include <cstdint>

#include "records/model/Enum.h"

namespace Zidavo::Client {

// The kind of game a board shows; chooses the submitter and roll service.
DICE_ENUM(GameType, int32_t,
          (Unknown, 0), (Tutorial, 1), (PvP, 2), (PvPWagering, 3), (PvPRanked, 4), (Tournament, 5),
          (DMS, 6),  // a Vuzo Vadevi tower game
          (FastPlay, 7), (LuckyDice, 8), (TreeClimb, 9), (Local, 10))

// Why a board's game data changed.
DICE_ENUM(GameDataUpdateContext, int32_t,
          (Unknown, 0), (GameDataRefresh, 1), (OpenNewGameboard, 2), (TurnSubmitted, 3), (NewOpponentTurn, 4),
          (TripleReplay, 5), (Forfeit, 6))

}  // namespace Zidavo::Client
