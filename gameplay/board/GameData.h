#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/events/IDomainEvent.h"
#include "gameplay/board/GameType.h"
#include "gameplay/rules/GameRecords.h"

namespace Zidavo::Client {

// A flat, board-oriented view of one game: its players (and which of them
// plays on this device), status, outcome, dates, the opponent's last roll and
// the fields of the special modes. Each source of games has its own subclass.
// Boards read it; the sources and the submitters write it. Held by
// shared_ptr: the board, its submitter and the events share one instance.
class GameData {
public:
    virtual ~GameData() = default;

    std::string GameId;
    Ptr<PlayerDto> Player1;
    Ptr<PlayerDto> Player2;
    std::optional<Duvevoze::Common::DateTime> GameOverDate;
    bool IsAccepted = false;
    Ptr<LastRollDto> LastRoll;
    int CurrentPlayerId = 0;
    std::optional<int> WinningPlayerId;
    Zidavo::Client::GameType GameType = GameType::Unknown;
    Duvevoze::Common::GameOutcome GameOutcome = Duvevoze::Common::GameOutcome::Unknown;
    Duvevoze::Common::GameStatus GameStatus{};
    Duvevoze::Common::DateTime CreatedDate;
    std::optional<Duvevoze::Common::DateTime> LastMoveDate;
    bool IsGiftingGame = false;
    RecordModel::Text TournamentId;
    std::optional<int> SitAndGoTierId;
    std::optional<int> FreshStartCost;
    RecordModel::Text FreshStartCostKey;
    bool ShowFreshStartPrompt = false;
    Ptr<PlayerDto> DevicePlayer;
    Ptr<PlayerDto> OpponentPlayer;
    RecordModel::Text PvpWageringTier;
    bool IsPhantom = false;
    std::optional<int> TurnTimeLimitMinutes;

    virtual void UpdateGameData(const GameDto& gameDto) { (void)gameDto; }

    bool IsSoloGameMode() const
    {
        return GameType == GameType::Tournament || GameType == GameType::FastPlay || GameType == GameType::TreeClimb;
    }

    // Gives the device player an empty state when it has none, and an empty
    // board when its state has none.
    void CreateDevicePlayerClientGameStateIfNull();
    static RecordModel::Array<int32_t> CreateEmptyGameboard() { return ClientGameState::CreateEmptyGameboard(); }

protected:
    GameData() = default;
    // Copies the fields every kind of game data takes from the record as they
    // stand: the players, the last roll, whose turn it is and the result.
    void CopyPlayersAndResult(const GameDto& gameDto);
};

// The game type of a server record.
Zidavo::Client::GameType GetGameDtoGameType(const GameDto& gameDto);

// A game record from the server; the device player is the signed-in user.
class DefaultGameData : public GameData {
public:
    explicit DefaultGameData(const GameDto& gameDto);

    void UpdateGameData(const GameDto& gameDto) override;
    virtual void SetDeviceAndOpponentPlayers();

protected:
    struct Deferred {};
    // For subclasses that must keep state before the first update runs.
    explicit DefaultGameData(Deferred) {}
    void InitialiseFrom(const GameDto& gameDto);
};

// A local game that two people play on one device. The device player is the
// seat whose turn it is, so the board always shows the player to move.
class PassAndPlayGameData final : public DefaultGameData {
public:
    explicit PassAndPlayGameData(Ptr<Duvevoze::Zidavo::Common::GameDto> gameDto);

    // The whole local record, which the local submitter edits in place.
    Ptr<Duvevoze::Zidavo::Common::GameDto> GameDto;

    void UpdateGameData(const Duvevoze::Zidavo::Common::GameDto& gameDto) override;
    // Keeps `gameDto` itself as the record (the submitter passes its own).
    void UpdateGameData(Ptr<Duvevoze::Zidavo::Common::GameDto> gameDto);
    void SetDeviceAndOpponentPlayers() override;
};

// The factory's sample board: Player1 is the device player.
class StubGameData final : public GameData {
public:
    StubGameData(const GameDto& gameDto, Zidavo::Client::GameType gameType);
    void UpdateGameData(const GameDto& gameDto) override;
};

// A new game data of one game for the open board and its submitter.
struct GameDataUpdateEvent : Duvevoze::Common::IDomainEvent {
    std::shared_ptr<Zidavo::Client::GameData> GameData;
    GameDataUpdateContext UpdateContext = GameDataUpdateContext::Unknown;
};

}  // namespace Zidavo::Client
