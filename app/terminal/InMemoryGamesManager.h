#pragma once

#include <map>
#include <string>

#include "gameplay/ports/IGamesManager.h"

namespace Zidavo::Client {

// A games manager for games that never leave the device: keeps the cached
// turns in progress and the local games in memory. It stands where the games
// manager's cache files will be, so the board saves and restores its turn in
// progress through the same operations.
class InMemoryGamesManager final : public IGamesManager {
public:
    void GetGameTurnDto(const std::string& gameId, std::function<void(Ptr<LocalDtos::GameTurnDto>)> callback) override;
    void UpdateCachedGameTurnDtos(Ptr<LocalDtos::GameTurnDto> gameTurnDto) override;
    void RemoveCachedGameTurnDtos(const std::string& gameId) override;
    // The legacy board's turn in progress, kept in memory like the turns above.
    void GetGameRollsData(const std::string& gameId,
                          std::function<void(Ptr<LocalDtos::GameRollData>)> callback) override
    {
        const auto found = _rolls.find(gameId);
        callback(found == _rolls.end() ? nullptr : found->second);
    }
    void UpdateCachedGameRolls(Ptr<LocalDtos::GameRollData> data) override
    {
        if (data && data->gameId && !data->gameId->empty()) _rolls[*data->gameId] = std::move(data);
    }
    void RemoveCachedGameRolls(const std::string& gameId) override { _rolls.erase(gameId); }
    void SubmitTurn(const GameData& gameData, bool declined, bool resigned, bool usedBonusRoll,
                    bool disableRollValidation, TurnReplyHandler handler) override;
    void ActivatePvPTripleReplay(const std::string& gameId, Ptr<PlayerDto> player,
                                 TripleReplayCallback callback) override;
    void ActivateDMSTripleReplay(
        const std::string& towerId, const std::string& gameId, Ptr<PlayerDto> player,
        std::function<void(Ptr<Duvevoze::Zidavo::Common::MutateGameResponse>, ErrorPtr)> callback) override;
    void DownloadGame(const std::string& gameId, TurnReplyHandler handler) override;
    void DeclineGameRequest(const std::string& gameId, TurnReplyHandler callback) override;
    void UpdateCachedLocalGame(Ptr<GameDto> localGame, bool didForfiet) override;

    // A new local game between the two seats on the new board (a stored one by its id).
    bool TryToOpenLocalGame(const std::string& localGameId) override;
    bool UsesLegacyGameboard() override { return LegacyBoard; }
    BoardMode CurrentBoardMode() override { return LegacyBoard ? BoardMode::Legacy : BoardMode::New; }

    // The board the session plays on and the names of its two seats.
    bool LegacyBoard = false;
    std::string Player1Name = "Player 1";
    std::string Player2Name = "Player 2";

    const std::map<std::string, Ptr<LocalDtos::GameTurnDto>>& CachedTurns() const { return _turns; }
    Ptr<GameDto> LocalGame(const std::string& gameId) const;

private:
    std::map<std::string, Ptr<LocalDtos::GameTurnDto>> _turns;
    std::map<std::string, Ptr<LocalDtos::GameRollData>> _rolls;
    std::map<std::string, Ptr<GameDto>> _localGames;
};

}  // namespace Zidavo::Client
