#pragma once
// Questions about a bare game record: which player the device plays, whether
// the game is local or over, and the scratch cards its end brought.
#include "records/game/GameDto.h"

namespace Duvevoze::Common {
struct EndGameRewardContext;
}

namespace Duvevoze::Zidavo::Common {

struct GameExtensions {
    // Decided by Player1 alone: Player2 when a user is signed in and is not
    // Player1, else Player1 (so for a user who is neither player, Player2).
    static Ptr<PlayerDto> GetDevicePlayer(const GameDto* gameDto);
    static Ptr<PlayerDto> GetOpponentPlayer(const GameDto* gameDto);
    // The id begins with "-"; a record without an id is not local.
    static bool IsLocalGame(const GameDto* gameDto);
    // Resigned, Rejected, Won, Tied or Finalizing (Expired is not over here,
    // unlike the summary's rule).
    static bool IsGameOver(const GameDto* gameDto);
    static bool IsGameOverStatus(Duvevoze::Common::GameStatus status);
    // One line item: its quantity; more: the sum of those whose key contains
    // "Scratcher"; 0 without a context, scratchers or items.
    static int32_t ComputeScratchersRewardAmount(const Duvevoze::Common::EndGameRewardContext* endGameReward);
};

}  // namespace Duvevoze::Zidavo::Common
