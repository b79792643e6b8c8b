#pragma once
// The three forms of a local pass-and-play game and the conversions between
// them: the game record the board plays (GameDto, and the Game built on it),
// the stored form (LocalGameData: the two boards, last rolls, scores, last
// move and end state, in "LocalGames-v4.dat") and the lobby's summary
// (GameInfoDto). Player 1 is the device user, player 2 "Player 2" (id -1);
// outcomes are seen from player 1.
//
//   Ptr<GameDto> game = LocalGameDataExtensions::PrepareLocalGame();   // id "-1" ... "-20", stored
//   auto stored = LocalGameDataExtensions::Create(*game);
//   auto rebuilt = LocalGameDataExtensions::GenerateLocalGameDtoFromData(*stored);
#include <memory>
#include <string>

#include "gameplay/game/Game.h"
#include "records/game/GameReplies.h"
#include "records/local/LocalRecords.h"

namespace Zidavo::Client {
class GamesManager;
}

struct LocalGameDataExtensions {
    using LocalGameData = Zidavo::Client::LocalDtos::LocalGameData;
    using GameDto = Duvevoze::Zidavo::Common::GameDto;
    using GameInfoDto = Duvevoze::Zidavo::Common::GameInfoDto;
    using LastRollDto = Duvevoze::Zidavo::Common::LastRollDto;
    template <class T>
    using Ptr = RecordModel::Ptr<T>;

    static constexpr int DealtDicePerPlayer = 20;
    static constexpr int Player2UserId = -1;
    static constexpr const char* Player2Name = "Player 2";
    static constexpr const char* SummaryOpponentName = "Local Match";

    // A new local game with a fresh id, 20 dealt dice per player and empty
    // boards, player 1 to move, already stored in the games manager (the
    // registered one; std::logic_error without one).
    static Ptr<GameDto> PrepareLocalGame();
    static Ptr<GameDto> PrepareLocalGame(Zidavo::Client::GamesManager& games);

    // The stored form of a local game. Both players and their states must be
    // present: none (with an error logged) otherwise.
    static Ptr<LocalGameData> Create(const GameDto& game);
    static Ptr<LocalGameData> Create(const std::string& gameId, const RecordModel::Array<int32_t>& player1Gameboard,
                                     const RecordModel::Array<int32_t>& player2Gameboard,
                                     Ptr<LastRollDto> player1LastRoll, Ptr<LastRollDto> player2LastRoll,
                                     bool isGameOver, const std::string& lastMove, int player1TotalScore,
                                     int player2TotalScore);

    // Turns played per player (cells 0 or more) and whether player 1 moves
    // (player 2 has caught up).
    static void ParseGameboards(const LocalGameData& localGameData, int& player1TurnCount, int& player2TurnCount,
                                bool& isPlayer1Turn);
    // Both boards are there with at least 13 cells: the record can be rebuilt.
    static bool HasFullBoards(const LocalGameData& localGameData);

    // The game record of a stored game, with newly dealt dice. A board of
    // fewer than 13 cells: RecordModel::RecordConversionError naming the id.
    static Ptr<GameDto> GenerateLocalGameDtoFromData(const LocalGameData& localGameData);
    static std::shared_ptr<Zidavo::Client::Game> GenerateLocalGameFromData(const LocalGameData& localGameData);
    // The lobby's summary: no players, no version, no dates.
    static Ptr<GameInfoDto> GenerateGameSummary(const LocalGameData& localGameData);

    // The id player 1 of a local game has: the signed-in user's, or 1 on a
    // device without an account (as the board's own local games use).
    static int32_t DevicePlayerUserId();

private:
    static bool HasCells(const RecordModel::Array<int32_t>& board);
};
