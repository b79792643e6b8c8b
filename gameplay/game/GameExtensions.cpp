/*
 * Answers questions about a bare game record without changing or caching anything. The device
 * player and opponent both rest on one test of the signed-in user against Player1, so they always
 * pick opposite entries.
 */
#include "gameplay/game/GameExtensions.h"

#include "gameplay/game/DeviceUser.h"
#include "records/rewards/EndGameRewardContext.h"
#include "records/user/AccountRecords.h"

namespace Duvevoze::Zidavo::Common {

using Duvevoze::Common::GameStatus;

namespace {

// A user is signed in and is not Player1.
bool SignedInUserIsNotPlayer1(const GameDto& gameDto)
{
    // A missing Player1 counts as not the user, making Player2 the device player; signed out, the
    // test is false and Player1 is.
    const auto* user = ::Zidavo::Client::CurrentDeviceUser();
    return user && (!gameDto.Player1 || user->Id != gameDto.Player1->UserId);
}

}  // namespace

Ptr<PlayerDto> GameExtensions::GetDevicePlayer(const GameDto* gameDto)
{
    if (!gameDto) return nullptr;
    return SignedInUserIsNotPlayer1(*gameDto) ? gameDto->Player2 : gameDto->Player1;
}

Ptr<PlayerDto> GameExtensions::GetOpponentPlayer(const GameDto* gameDto)
{
    if (!gameDto) return nullptr;
    return SignedInUserIsNotPlayer1(*gameDto) ? gameDto->Player1 : gameDto->Player2;
}

bool GameExtensions::IsLocalGame(const GameDto* gameDto)
{
    // "-42" is local and "42" is not. The empty check must precede front(), which needs at least
    // one character.
    return gameDto && gameDto->GameId && !gameDto->GameId->empty() && gameDto->GameId->front() == '-';
}

bool GameExtensions::IsGameOverStatus(GameStatus status)
{
    switch (status) {
    case GameStatus::Resigned:
    case GameStatus::Rejected:
    case GameStatus::Won:
    case GameStatus::Tied:
    case GameStatus::Finalizing: return true;
    // A status added later counts as still running until it is listed above.
    default: return false;
    }
}

bool GameExtensions::IsGameOver(const GameDto* gameDto) { return gameDto && IsGameOverStatus(gameDto->Status); }

int32_t GameExtensions::ComputeScratchersRewardAmount(const Duvevoze::Common::EndGameRewardContext* endGameReward)
{
    // The context's own count is the rule: one line counts whatever its key.
    return endGameReward ? endGameReward->CountScratchers() : 0;
}

}  // namespace Duvevoze::Zidavo::Common
