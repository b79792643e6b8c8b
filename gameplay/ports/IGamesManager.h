#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/rules/GameRecords.h"
#include "records/envelope/Error.h"
#include "records/gamestate/TurnRecords.h"
#include "records/local/LocalRecords.h"

namespace Duvevoze::Zidavo::Common {
struct GameGetResponse;
struct GameInfoDto;
struct MutateGameResponse;
}

namespace Zidavo::Client {

class Game;
class GameData;

// What the boards and the turn submitters need of the games manager (the
// owner of all games): the cache of turns in progress, turn submission, triple
// replays, downloads, declines and the local-games file. The games manager
// registers itself under this interface; the boards work without one (no
// turn survives leaving the board, and online turns cannot be sent).
class IGamesManager {
public:
    using ErrorPtr = std::shared_ptr<const Duvevoze::Common::Error>;
    using GameResponsePtr = Ptr<Duvevoze::Zidavo::Common::GameGetResponse>;
    // handler(error or none, reply or none)
    using TurnReplyHandler = std::function<void(ErrorPtr, GameResponsePtr)>;
    // callback(reply or none, error or none)
    using TripleReplayCallback = std::function<void(GameResponsePtr, ErrorPtr)>;

    virtual ~IGamesManager() = default;

    // Calls back with the game's cached turn in progress, or none; may call
    // back on a later frame while the cache file is still being read.
    virtual void GetGameTurnDto(const std::string& gameId,
                                std::function<void(Ptr<LocalDtos::GameTurnDto>)> callback) = 0;
    // Replaces the game's cached turn (ignored for an empty game id).
    virtual void UpdateCachedGameTurnDtos(Ptr<LocalDtos::GameTurnDto> gameTurnDto) = 0;
    virtual void RemoveCachedGameTurnDtos(const std::string& gameId) = 0;
    // The legacy board's cached turn in progress (its rolls record): callback
    // with the game's record or none. Defaults keep nothing.
    virtual void GetGameRollsData(const std::string& gameId,
                                  std::function<void(Ptr<LocalDtos::GameRollData>)> callback)
    {
        (void)gameId;
        callback(nullptr);
    }
    virtual void UpdateCachedGameRolls(Ptr<LocalDtos::GameRollData> data) { (void)data; }
    virtual void RemoveCachedGameRolls(const std::string& gameId) { (void)gameId; }

    // Sends the device player's client game state of `gameData` as a turn
    // (or a resignation) and hands the reply to `handler`.
    virtual void SubmitTurn(const GameData& gameData, bool declined, bool resigned, bool usedBonusRoll,
                            bool disableRollValidation, TurnReplyHandler handler) = 0;
    virtual void ActivatePvPTripleReplay(const std::string& gameId, Ptr<PlayerDto> player,
                                         TripleReplayCallback callback) = 0;
    // The tower game's triple replay: callback(reply or none, error or none).
    virtual void ActivateDMSTripleReplay(
        const std::string& towerId, const std::string& gameId, Ptr<PlayerDto> player,
        std::function<void(Ptr<Duvevoze::Zidavo::Common::MutateGameResponse>, ErrorPtr)> callback) = 0;
    virtual void DownloadGame(const std::string& gameId, TurnReplyHandler handler) = 0;
    virtual void DeclineGameRequest(const std::string& gameId, TurnReplyHandler callback) = 0;
    // Stores a local pass-and-play game in the local-games file.
    virtual void UpdateCachedLocalGame(Ptr<GameDto> localGame, bool didForfiet) = 0;
    // A new local pass-and-play game between the two seats, made by the owner
    // of the local games: its id the next local id, stored at once, so that
    // it is resumed and replaced as every other local game. None by default
    // (the caller's game is then kept nowhere).
    virtual Ptr<GameDto> NewLocalGame(const std::string& player1Name, const std::string& player2Name)
    {
        (void)player1Name;
        (void)player2Name;
        return nullptr;
    }
    // The games list's summary of a game the board changed on the device (nothing by default).
    virtual void UpdateGameSummary(const std::shared_ptr<Game>& game) { (void)game; }
    // The games list's summaries of the one-to-one games whose turn is the
    // device player's (none by default), and their ids.
    virtual std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>> YourTurnPVPGames() const { return {}; }
    std::vector<std::string> YourTurnPVPGameIds() const;
    // Announces the games list again, as it is held (nothing by default).
    virtual void RefreshGames() {}
    // Syncs the games list with the server (nothing by default).
    virtual void UpdateGameSummaries() {}
    // Opens a downloaded game on the board of the current board mode; false
    // when it could not (the default).
    virtual bool TryToOpenGame(const GameResponsePtr& gameGetResponse)
    {
        (void)gameGetResponse;
        return false;
    }
    // Opens the stored local game `localGameId` on the new board, or a new
    // local game when the id is empty; false when it could not (the default).
    virtual bool TryToOpenLocalGame(const std::string& localGameId)
    {
        (void)localGameId;
        return false;
    }
    // The current board mode is the legacy board (the default).
    virtual bool UsesLegacyGameboard() { return true; }
    // Asks the player to confirm, then forfeits `game` for the device player: onForfeit(the game)
    // after a yes, onDismiss after a no. The default resigns the game on the device (a local
    // game is stored); the games manager sends an online forfeit.
    virtual void ForfeitFromBoard(std::shared_ptr<Game> game, std::function<void(std::shared_ptr<Game>)> onForfeit,
                                  std::function<void()> onDismiss);
    // The board the player plays on (the games manager's board choice).
    enum class BoardMode { Legacy = 0, New = 1, Undefined = 2 };
    virtual BoardMode CurrentBoardMode() { return BoardMode::New; }
};

// The registered games manager, or nullptr.
IGamesManager* FindGamesManager();
// The registered games manager's board; the new board without one.
IGamesManager::BoardMode CurrentBoardMode();

}  // namespace Zidavo::Client
