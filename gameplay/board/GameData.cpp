/*
 * Turns a game record into the flat fields a board reads. Each kind of game data copies the shared
 * fields first and then picks the device player, because that choice works on the Player1 and
 * Player2 just copied. GameId and GameType are set on construction, and later updates leave those
 * two alone.
 */
#include "gameplay/board/GameData.h"

#include "gameplay/ports/ISignedInUser.h"
#include "records/competition/WageringRecords.h"

namespace Zidavo::Client {

void GameData::CreateDevicePlayerClientGameStateIfNull()
{
    // Without a device player there is nothing to fill. Otherwise the state is added to the player
    // record itself, which DevicePlayer shares with Player1 or Player2.
    if (!DevicePlayer) return;
    if (!DevicePlayer->State) DevicePlayer->State = RecordModel::Make<ClientGameState>();
    if (!DevicePlayer->State->GameBoard) DevicePlayer->State->GameBoard = CreateEmptyGameboard();
}

void GameData::CopyPlayersAndResult(const GameDto& gameDto)
{
    Player1 = gameDto.Player1;
    Player2 = gameDto.Player2;
    GameOverDate = gameDto.GameOverDate;
    IsAccepted = gameDto.IsGameAccepted;
    LastRoll = gameDto.LastRoll;
    CurrentPlayerId = gameDto.CurrentPlayerId;
    WinningPlayerId = gameDto.WinningPlayerId;
    GameOutcome = gameDto.Outcome;
}

Zidavo::Client::GameType GetGameDtoGameType(const GameDto& gameDto)
{
    switch (gameDto.GameMode) {
    case GameMode::PvP:
        // Ranked is tested before wagering: a PvP record that is ranked and also has a tier
        // becomes PvPRanked, while UpdateGameData still stores its tier.
        if (gameDto.IsRanked) return GameType::PvPRanked;
        if (gameDto.PvPWageringTier) return GameType::PvPWagering;
        return GameType::PvP;
    case GameMode::TreeClimb: return GameType::TreeClimb;
    case GameMode::SitAndGo: return GameType::FastPlay;
    case GameMode::Tournament: return GameType::Tournament;
    default: return GameType::Local;
    }
}

DefaultGameData::DefaultGameData(const GameDto& gameDto) { InitialiseFrom(gameDto); }

void DefaultGameData::InitialiseFrom(const GameDto& gameDto)
{
    GameId = gameDto.GameId.value_or("");
    GameType = GetGameDtoGameType(gameDto);
    UpdateGameData(gameDto);
}

void DefaultGameData::UpdateGameData(const GameDto& gameDto)
{
    CopyPlayersAndResult(gameDto);
    GameStatus = gameDto.Status;
    CreatedDate = gameDto.CreatedDate;
    IsGiftingGame = gameDto.Player1 ? gameDto.IsGiftingGame() : false;
    LastMoveDate = gameDto.LastMoveDate;
    // Must run after the players are copied and before the empty state is created, which goes to
    // whichever player is chosen here.
    SetDeviceAndOpponentPlayers();
    TournamentId = gameDto.TournamentId;
    SitAndGoTierId = gameDto.SitAndGoTierId;
    // Cleared first, so that a record without a tier does not keep the one from an earlier update.
    PvpWageringTier.reset();
    IsPhantom = gameDto.IsPhantom();
    TurnTimeLimitMinutes = gameDto.TurnTimeLimitMinutes;
    if (gameDto.PvPWageringTier) {
        PvpWageringTier = gameDto.PvPWageringTier->TierKey;
        // A wagering game always runs on a clock: one day when none is set.
        if (!TurnTimeLimitMinutes || *TurnTimeLimitMinutes == 0) TurnTimeLimitMinutes = 1440;
    }
    CreateDevicePlayerClientGameStateIfNull();
}

void DefaultGameData::SetDeviceAndOpponentPlayers()
{
    const std::optional<int> userId = SignedInUserId();
    // With nobody signed in, or when neither seat is theirs, both pointers keep their earlier
    // values; on the first load those are null.
    if (!userId) return;
    if (Player1 && Player1->UserId == *userId) {
        DevicePlayer = Player1;
        OpponentPlayer = Player2;
    } else if (Player2 && Player2->UserId == *userId) {
        DevicePlayer = Player2;
        OpponentPlayer = Player1;
    }
}

// A virtual call made in the base constructor would not reach this class. Deferred skips the
// base's update, and InitialiseFrom runs here once GameDto is set, so the overrides below take
// part.
PassAndPlayGameData::PassAndPlayGameData(Ptr<Duvevoze::Zidavo::Common::GameDto> gameDto)
    : DefaultGameData(Deferred{}), GameDto(std::move(gameDto))
{
    if (!GameDto) GameDto = RecordModel::Make<Duvevoze::Zidavo::Common::GameDto>();
    InitialiseFrom(*GameDto);
}

void PassAndPlayGameData::UpdateGameData(const Duvevoze::Zidavo::Common::GameDto& gameDto)
{
    // Keep the record being played: the update may come from a copy.
    if (!GameDto || GameDto.get() != &gameDto) GameDto = RecordModel::Make<Duvevoze::Zidavo::Common::GameDto>(gameDto);
    DefaultGameData::UpdateGameData(*GameDto);
}

void PassAndPlayGameData::UpdateGameData(Ptr<Duvevoze::Zidavo::Common::GameDto> gameDto)
{
    if (!gameDto) return;
    GameDto = std::move(gameDto);
    DefaultGameData::UpdateGameData(*GameDto);
}

void PassAndPlayGameData::SetDeviceAndOpponentPlayers()
{
    // Runs on every update, so the two seats swap as soon as CurrentPlayerId changes.
    if (Player1 && GameDto && Player1->UserId == GameDto->CurrentPlayerId) {
        DevicePlayer = Player1;
        OpponentPlayer = Player2;
    } else {
        DevicePlayer = Player2;
        OpponentPlayer = Player1;
    }
}

StubGameData::StubGameData(const GameDto& gameDto, Zidavo::Client::GameType gameType)
{
    GameId = gameDto.GameId.value_or("");
    GameType = gameType;
    // GameType comes from the caller here, not from the record's mode.
    UpdateGameData(gameDto);
}

void StubGameData::UpdateGameData(const GameDto& gameDto)
{
    CopyPlayersAndResult(gameDto);
    DevicePlayer = Player1;
    OpponentPlayer = Player2;
}

}  // namespace Zidavo::Client
