#pragma once

#include <memory>
#include <string>

#include "core/events/IDomainEvent.h"
#include "gameplay/board/GameType.h"
#include "gameplay/rules/GameRecords.h"

#include "records/common/ForeignRecords.h"
#include "records/game/EndGameRewards.h"

namespace Zidavo::Client {

class DmsGameData;

// A finished game, for the end-of-game sequence and every feature that reacts
// to results. Type is DMS for a tower game and PvP for every other game.
struct GameOverEvent : Duvevoze::Common::IDomainEvent {
    Zidavo::Client::GameType Type = GameType::PvP;
    Ptr<Duvevoze::Zidavo::Common::GameDto> GameDto;
    Ptr<Duvevoze::Common::EndGameRewardContext> EndGameReward;
    Ptr<Duvevoze::Zidavo::Common::EndGameRewardsDto> RewardsDto;
    std::shared_ptr<Zidavo::Client::DmsGameData> DmsGameData;

    GameOverEvent(Ptr<Duvevoze::Zidavo::Common::GameDto> gameDto,
                  Ptr<Duvevoze::Common::EndGameRewardContext> endGameReward,
                  Ptr<Duvevoze::Zidavo::Common::EndGameRewardsDto> rewardsDto,
                  Zidavo::Client::GameType gameType = GameType::PvP)
        : Type(gameType), GameDto(std::move(gameDto)), EndGameReward(std::move(endGameReward)),
          RewardsDto(std::move(rewardsDto))
    {
    }
    explicit GameOverEvent(std::shared_ptr<Zidavo::Client::DmsGameData> dmsGameData)
        : Type(GameType::DMS), DmsGameData(std::move(dmsGameData))
    {
    }
};

// One accepted turn of the device player, raised by every submitter once the
// turn counts as played.
struct PlayedTurnEvent : Duvevoze::Common::IDomainEvent {
    std::string GameId;
    int TurnNumber = 0;
    bool IsLocalGame = false;
    bool IsWinning = false;  // strictly ahead; a tie is not winning
    Ptr<Duvevoze::Zidavo::Common::PlayerDto> PlayerDto;
    int DevicePlayerScore = 0;  // the category's points, without the five-of-a-kind bonus
    bool HasVuzezuvBonus = false;
    bool IsUpperCell = false;
};

// A wagering game was forfeited while the main menu was the current view
// (from a lobby cell, or from a board the player has left); the wagering
// lobby shows its outcome itself, so no game-over sequence follows.
struct ForfeitedPvpWageringGameEvent : Duvevoze::Common::IDomainEvent {};

}  // namespace Zidavo::Client
