/*
 * Converts local games between the live game record, the flat record kept in the store and the
 * summary shown in the games list. PrepareLocalGame builds a new game, takes its id from the games
 * manager and hands it back to be stored; the manager in turn calls Create to flatten it.
 * GenerateLocalGameDtoFromData goes the other way, and GenerateGameSummary makes the list entry.
 * Whose turn it is is not stored but counted from the two boards. Player 1 is the device's own
 * player, filled in anew at each rebuild, and player 2 has a fixed id and name. No state is held
 * here.
 */
#include "games/store/LocalGameDataExtensions.h"

#include <stdexcept>

#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/game/DeviceUser.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/rules/RollServices.h"
#include "games/store/GamesManager.h"
#include "records/model/Errors.h"
#include "records/user/AccountRecords.h"

using Duvevoze::Common::GameOutcome;
using Duvevoze::Common::GameStatus;
using Duvevoze::Zidavo::Common::ClientGameState;
using Duvevoze::Zidavo::Common::PlayerDto;

namespace {

// Dealt anew for each player made, also when a stored game is rebuilt: the flat record has no
// place set for dealt dice.
RecordModel::Array<int32_t> DealDice()
{
    auto dice = RecordModel::MakeArray<int32_t>();
    for (int face : Zidavo::Client::LocalRollService::GenerateRolledDice(LocalGameDataExtensions::DealtDicePerPlayer))
        dice->push_back(face);
    return dice;
}

// A state whose board is 13 unscored cells overwritten by the stored ones.
RecordModel::Ptr<ClientGameState> StateOf(const RecordModel::Array<int32_t>& stored, bool gameOver, int turnCount)
{
    auto state = RecordModel::Make<ClientGameState>();
    state->GameBoard = ClientGameState::CreateEmptyGameboard();
    // Both lengths bound the copy: a shorter stored board leaves the remaining cells unscored, and
    // cells beyond the state's own board are ignored. A null board, as for a new game, gives an
    // empty one.
    if (stored)
        for (std::size_t i = 0; i < state->GameBoard->size() && i < stored->size(); ++i) (*state->GameBoard)[i] = (*stored)[i];
    state->GameOver = gameOver;
    state->TurnCount = turnCount;
    return state;
}

RecordModel::Ptr<PlayerDto> DevicePlayer1()
{
    auto player = RecordModel::Make<PlayerDto>();
    player->UserId = LocalGameDataExtensions::DevicePlayerUserId();
    // Without an account the names, pictures and player type stay as the new record has them; only
    // the id has a stand-by value.
    if (const auto* user = Zidavo::Client::CurrentDeviceUser()) {
        player->Name = user->Name;
        player->DisplayName = user->DisplayName;
        Zidavo::Client::SetPictureUrls(*player, user->UserPicture.get());
        player->PlayerType = user->PlayerType;
    }
    player->EquippedVanityItems = RecordModel::Make<Duvevoze::Common::EquippedVanityItems>();
    player->GameBonusRollCount = 1;
    player->RolledDice = DealDice();
    player->StateVersion = 0;
    return player;
}

RecordModel::Ptr<PlayerDto> LocalPlayer2()
{
    auto player = RecordModel::Make<PlayerDto>();
    player->UserId = LocalGameDataExtensions::Player2UserId;
    player->Name = LocalGameDataExtensions::Player2Name;
    player->DisplayName = LocalGameDataExtensions::Player2Name;
    player->GameBonusRollCount = 1;
    player->RolledDice = DealDice();
    player->StateVersion = 0;
    return player;
}

// A cell of 0 is a played turn that scored nothing; only a negative cell is still open. The cells
// 25, 0, -1 count as 2, and a null board as 0.
int CountPlayed(const RecordModel::Array<int32_t>& board)
{
    int played = 0;
    if (board)
        for (int32_t cell : *board)
            if (cell >= 0) ++played;
    return played;
}

}  // namespace

// Pass-and-play needs no account: without one player 1 is id 1, as the
// boards' own local games have it. [dc:local-player-one-without-account]
int32_t LocalGameDataExtensions::DevicePlayerUserId()
{
    const auto* user = Zidavo::Client::CurrentDeviceUser();
    return user ? user->Id : 1;
}

RecordModel::Ptr<LocalGameDataExtensions::GameDto> LocalGameDataExtensions::PrepareLocalGame()
{
    using Duvevoze::Common::CommonServiceFactory;
    if (!CommonServiceFactory::ServiceExists<Zidavo::Client::GamesManager>())
        throw std::logic_error("A local game needs the games manager to take its id and keep it");
    return PrepareLocalGame(CommonServiceFactory::GetService<Zidavo::Client::GamesManager>());
}

RecordModel::Ptr<LocalGameDataExtensions::GameDto> LocalGameDataExtensions::PrepareLocalGame(Zidavo::Client::GamesManager& games)
{
    auto game = RecordModel::Make<GameDto>();
    game->GameId = games.GetNextLocalGameID();
    game->Player1 = DevicePlayer1();
    game->Player1->State = StateOf(nullptr, false, 0);
    game->Player2 = LocalPlayer2();
    game->Player2->State = StateOf(nullptr, false, 0);
    // Player 1 begins, which agrees with ParseGameboards: two empty boards give player 1 the turn.
    game->CurrentPlayerId = game->Player1->UserId;
    game->Status = GameStatus::Playing;
    game->Outcome = GameOutcome::Unknown;
    // Comes last because Create refuses a game that lacks an id's seats or boards. If the local
    // games' file is being read, the storing waits and then records this same object as it stands
    // by that time.
    games.UpdateCachedLocalGame(game, false);
    return game;
}

// A record without both seats and full boards cannot be stored or rebuilt:
// it is refused here rather than written. [dc:local-game-incomplete-not-stored]
RecordModel::Ptr<LocalGameDataExtensions::LocalGameData> LocalGameDataExtensions::Create(const GameDto& game)
{
    // The order matters: the players are tested before their states, and the states before their
    // boards, so no null is followed.
    if (!game.Player1 || !game.Player2 || !game.Player1->State || !game.Player2->State ||
        !HasCells(game.Player1->State->GameBoard) || !HasCells(game.Player2->State->GameBoard)) {
        const auto log = Duvevoze::Common::LogManager::GetLogger("GamesManager");
        Duvevoze::Common::LoggerExtensions::Error(
            *log, "Local game " + game.GameId.value_or("") + " is not stored: it needs both players with full boards");
        return nullptr;
    }
    auto data = Create(game.GameId.value_or(""), game.Player1->State->GameBoard, game.Player2->State->GameBoard,
                       game.Player1->LastRoll, game.Player2->LastRoll,
                       Duvevoze::Zidavo::Common::GameExtensions::IsGameOver(&game), game.LastMove.value_or(""),
                       game.Player1->Score, game.Player2->Score);
    // Both marks are read from the game itself. UpdateCachedLocalGame may still set them
    // afterwards when its caller reports a forfeit.
    data->wasForfiet = game.Status == GameStatus::Resigned;
    data->player1Forfiet = game.ResigningPlayerId.has_value() && *game.ResigningPlayerId == DevicePlayerUserId();
    return data;
}

// Asks for at least BoardCells cells, not exactly that many; a null board fails.
bool LocalGameDataExtensions::HasCells(const RecordModel::Array<int32_t>& board)
{
    return board && board->size() >= LocalGameData::BoardCells;
}

RecordModel::Ptr<LocalGameDataExtensions::LocalGameData> LocalGameDataExtensions::Create(
    const std::string& gameId, const RecordModel::Array<int32_t>& player1Gameboard,
    const RecordModel::Array<int32_t>& player2Gameboard, Ptr<LastRollDto> player1LastRoll,
    Ptr<LastRollDto> player2LastRoll, bool isGameOver, const std::string& lastMove, int player1TotalScore,
    int player2TotalScore)
{
    auto data = RecordModel::Make<LocalGameData>();
    data->gameIdString = gameId;
    data->SetPlayer1Gameboard(player1Gameboard);
    data->SetPlayer2Gameboard(player2Gameboard);
    data->player1LastRoll = std::move(player1LastRoll);
    data->player2LastRoll = std::move(player2LastRoll);
    data->isGameOver = isGameOver;
    data->lastMove = lastMove;
    data->player1Score = player1TotalScore;
    data->player2Score = player2TotalScore;
    return data;
}

void LocalGameDataExtensions::ParseGameboards(const LocalGameData& data, int& player1TurnCount, int& player2TurnCount,
                                              bool& isPlayer1Turn)
{
    player1TurnCount = CountPlayed(data.player1Gameboard);
    player2TurnCount = CountPlayed(data.player2Gameboard);
    // The turn follows from the counts because player 1 begins and the two alternate. Counts of 0
    // and 0 give player 1, 1 and 0 give player 2, and 1 and 1 give player 1 again.
    isPlayer1Turn = player2TurnCount >= player1TurnCount;
}

bool LocalGameDataExtensions::HasFullBoards(const LocalGameData& data)
{
    return HasCells(data.player1Gameboard) && HasCells(data.player2Gameboard);
}

RecordModel::Ptr<LocalGameDataExtensions::GameDto> LocalGameDataExtensions::GenerateLocalGameDtoFromData(const LocalGameData& data)
{
    // Throws rather than filling the gap with open cells, which would change the turn counts. The
    // store tests boards on loading and on storing, so its own records pass.
    if (!HasFullBoards(data))
        throw RecordModel::RecordConversionError("Local game " + data.gameIdString.value_or("") +
                                                 " cannot be rebuilt: a stored board has fewer than 13 cells");
    int player1Turns = 0;
    int player2Turns = 0;
    bool isPlayer1Turn = true;
    ParseGameboards(data, player1Turns, player2Turns, isPlayer1Turn);

    auto game = RecordModel::Make<GameDto>();
    game->GameId = data.gameIdString;
    game->Player1 = DevicePlayer1();
    game->Player1->Score = data.player1Score;
    game->Player1->LastRoll = data.player1LastRoll;
    game->Player1->State = StateOf(data.player1Gameboard, data.isGameOver, player1Turns);
    game->Player2 = LocalPlayer2();
    game->Player2->Score = data.player2Score;
    game->Player2->LastRoll = data.player2LastRoll;
    game->Player2->State = StateOf(data.player2Gameboard, data.isGameOver, player2Turns);
    // Set for finished games too: with 13 turns each, the equal counts name player 1.
    game->CurrentPlayerId = isPlayer1Turn ? game->Player1->UserId : Player2UserId;
    game->LastMove = data.lastMove;

    if (!data.isGameOver) {
        game->Status = GameStatus::Playing;
        game->Outcome = GameOutcome::Unknown;
        return game;
    }
    // Create records no end date, so a finished game gets the time of this rebuild.
    game->GameOverDate = Zidavo::Client::ApproximateServerTime();
    const int32_t device = DevicePlayerUserId();
    // A forfeit is decided before the scores are looked at: if player 1 resigns while leading 120
    // to 80, player 2 is still the winner.
    if (data.wasForfiet) {
        game->Status = GameStatus::Resigned;
        if (data.player1Forfiet) {
            game->ResigningPlayerId = device;
            game->WinningPlayerId = Player2UserId;
            game->Outcome = GameOutcome::Resigned;
        } else {
            game->ResigningPlayerId = Player2UserId;
            game->WinningPlayerId = device;
            game->Outcome = GameOutcome::OpponentResigned;
        }
    } else if (data.player1Score == data.player2Score) {
        game->Status = GameStatus::Tied;
        game->Outcome = GameOutcome::Tied;
    } else {
        game->Status = GameStatus::Won;
        // Status says only that somebody won, while Outcome is seen from player 1. Scores of 150
        // and 200 give Status Won, Outcome Lost and Player2UserId as the winner.
        const bool player1Won = data.player1Score > data.player2Score;
        game->WinningPlayerId = player1Won ? game->Player1->UserId : Player2UserId;
        game->Outcome = player1Won ? GameOutcome::Won : GameOutcome::Lost;
    }
    return game;
}

std::shared_ptr<Zidavo::Client::Game> LocalGameDataExtensions::GenerateLocalGameFromData(const LocalGameData& data)
{
    const Ptr<GameDto> dto = GenerateLocalGameDtoFromData(data);
    return std::make_shared<Zidavo::Client::Game>(dto.get(), nullptr, nullptr);
}

RecordModel::Ptr<LocalGameDataExtensions::GameInfoDto> LocalGameDataExtensions::GenerateGameSummary(const LocalGameData& data)
{
    int player1Turns = 0;
    int player2Turns = 0;
    bool isPlayer1Turn = true;
    ParseGameboards(data, player1Turns, player2Turns, isPlayer1Turn);

    auto summary = RecordModel::Make<GameInfoDto>();
    summary->GameId = data.gameIdString;
    // The roll shown is that of the player whose turn it is, not of the one who has just played.
    summary->LastRoll = isPlayer1Turn ? data.player1LastRoll : data.player2LastRoll;
    summary->LastMove = data.lastMove;
    summary->IsYourTurn = isPlayer1Turn;
    summary->OpponentDisplayName = SummaryOpponentName;
    summary->OpponentName = SummaryOpponentName;
    summary->OpponentUserId = Player2UserId;

    const auto* user = Zidavo::Client::CurrentDeviceUser();
    const int32_t device = DevicePlayerUserId();
    // Tested in the same order as in GenerateLocalGameDtoFromData, so that the list entry and the
    // opened game agree on the status: unfinished, forfeit, tie, then win by score.
    if (!data.isGameOver) {
        summary->Status = GameStatus::Playing;
    } else if (data.wasForfiet) {
        summary->Status = GameStatus::Resigned;
        summary->ResigningPlayerId = data.player1Forfiet ? device : Player2UserId;
        summary->WinningPlayerId = data.player1Forfiet ? Player2UserId : device;
    } else if (data.player1Score == data.player2Score) {
        summary->Status = GameStatus::Tied;
    } else {
        summary->Status = GameStatus::Won;
        if (data.player1Score < data.player2Score) summary->WinningPlayerId = Player2UserId;
        else if (user) summary->WinningPlayerId = user->Id;
    }
    return summary;
}
