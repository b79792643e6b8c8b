// Local pass-and-play games: a new game, the stored form, the game rebuilt
// from it with its outcome seen from player 1, and the lobby's summary.
#include "tests/games/GamesTestSupport.h"

#include "gameplay/board/LocalGameRecord.h"
#include "gameplay/rules/RollServices.h"

namespace GamesTest {
namespace {

using Duvevoze::Common::GameOutcome;
using Duvevoze::Common::GameStatus;
using E = LocalGameDataExtensions;

// Checks a pass-and-play game in its three shapes: the live game, the stored record and the lobby
// summary. The first two tests go through the store, which needs a signed-in user, a reload and a
// settled queue before it is asked for a game. The rest call the functions of E directly on
// records built by LocalGame, whose two numbers are the turns each player has taken. Whose turn it
// is isn't set on those records; it follows from counting played cells on the two boards.
TEST_F(GamesStoreTest, ANewLocalGameIsDealtAndStored)
{
    SignIn(7);
    games->ReloadData();
    Settle();
    // The store holds no local game yet, and the new one gets the id -1. The open-game tests see
    // the same id when the list already holds -5, so the id isn't simply one below the lowest.
    const auto game = E::PrepareLocalGame(*games);
    EXPECT_EQ(game->GameId, "-1");
    EXPECT_EQ(game->Status, GameStatus::Playing);
    EXPECT_EQ(game->Outcome, GameOutcome::Unknown);
    EXPECT_EQ(game->CurrentPlayerId, 7);
    EXPECT_EQ(game->Player1->UserId, 7);
    EXPECT_EQ(game->Player1->DisplayName, "Me");
    // Player 2 has no account, so the number -1 takes the place of a user id. It has nothing to do
    // with the game id "-1", which is text.
    EXPECT_EQ(game->Player2->UserId, -1);
    EXPECT_EQ(game->Player2->DisplayName, "Player 2");
    for (const auto& player : {game->Player1, game->Player2}) {
        // An unplayed cell is -1, not 0. A board filled with zeros would count as thirteen turns
        // already taken.
        EXPECT_EQ(*player->State->GameBoard, std::vector<int>(13, -1));
        EXPECT_EQ(player->State->TurnCount, 0);
        // The faces differ from game to game, so the test can pin down only how many dice there
        // are and their range of 1 to 6.
        ASSERT_EQ(player->RolledDice->size(), 20u);
        for (int face : *player->RolledDice) EXPECT_TRUE(face >= 1 && face <= 6) << face;
    }
    // The game can be found as soon as it is made. The file is read only after the next Settle,
    // which lets the work started by the call finish first.
    ASSERT_NE(games->FindLocalGame("-1"), nullptr);
    Settle();
    EXPECT_EQ(Stored<LocalGameData>(GamesManager::LocalGamesFileName)->size(), 1u);
}

// The boards ask the store for a new local game (a board opened without a
// game asks with no names): player 1 keeps the signed-in user's own names
// unless a caller names the seats.
TEST_F(GamesStoreTest, ABoardsNewLocalGameSeatsTheSignedInUser)
{
    SignIn(7);
    games->ReloadData();
    Settle();
    struct Row {
        std::string player1, player2;
        std::string name1, display1, name2;
    };
    // An empty player1 selects the overload without names. The single name2 column serves for both
    // the name and the display name of player 2, who has no separate user name.
    const Row rows[] = {
        {"", "", "me", "Me", "Player 2"},
        {"Ann", "Bob", "Ann", "Ann", "Bob"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.player1.empty() ? "no names" : row.player1);
        const Ptr<GameDto> game = row.player1.empty() ? Zidavo::Client::PrepareLocalGame()
                                                      : Zidavo::Client::PrepareLocalGame(row.player1, row.player2);
        ASSERT_TRUE(game && game->Player1 && game->Player2);
        // Both rows use the same store, so the second game's id depends on the first. Only the
        // leading minus sign, shared by the local ids here, is checked.
        EXPECT_EQ(game->GameId.value_or("").substr(0, 1), "-");
        EXPECT_NE(games->FindLocalGame(*game->GameId), nullptr) << "the store made it";
        EXPECT_EQ(game->Player1->UserId, 7);
        EXPECT_EQ(game->Player1->Name, row.name1);
        EXPECT_EQ(game->Player1->DisplayName, row.display1);
        EXPECT_EQ(game->Player2->Name, row.name2);
        EXPECT_EQ(game->Player2->DisplayName, row.name2);
    }
}

TEST(LocalGames, TurnsAndWhoseTurn)
{
    // Player 1 moves when the counts are equal, and player 2 moves while player 1 is ahead. At 13
    // to 12 player 1 has a full board, yet the game still waits for player 2's last turn.
    const struct {
        int player1Played, player2Played;
        bool isPlayer1Turn;
    } rows[] = {{0, 0, true}, {3, 2, false}, {3, 3, true}, {13, 12, false}};
    for (const auto& row : rows) {
        // The counts start at -1, a value no row expects, so an output that ParseGameboards left
        // unwritten would show.
        int p1 = -1, p2 = -1;
        bool player1 = false;
        E::ParseGameboards(*LocalGame("-1", row.player1Played, row.player2Played), p1, p2, player1);
        EXPECT_EQ(p1, row.player1Played);
        EXPECT_EQ(p2, row.player2Played);
        EXPECT_EQ(player1, row.isPlayer1Turn) << row.player1Played << ":" << row.player2Played;
    }
    // A cell of 0 is a category scored with nothing: it counts as played.
    auto zero = LocalGame("-1", 0, 0);
    (*zero->player1Gameboard)[4] = 0;
    // These start values are the reverse of what is expected for player 1. The one zero cell makes
    // the counts 1 to 0, which passes the turn to player 2.
    int p1 = 0, p2 = 0;
    bool player1 = true;
    E::ParseGameboards(*zero, p1, p2, player1);
    EXPECT_EQ(p1, 1);
    EXPECT_FALSE(player1);
}

TEST(LocalGames, OutcomesSeenFromPlayerOne)
{
    // No user signed in: player 1 has the device's stand-in id.
    const int device = E::DevicePlayerUserId();
    // A forfeit overrides the score: player 2 forfeits at 10 to 90 and player 1 still wins. In the
    // winner and resigning columns -1 is player 2, and an empty value means nobody.
    const struct {
        const char* name;
        int score1, score2;
        bool forfeit, player1Forfeit;
        GameStatus status;
        GameOutcome outcome;
        std::optional<int> winner, resigning;
    } rows[] = {
        {"150 to 150 is a tie", 150, 150, false, false, GameStatus::Tied, GameOutcome::Tied, std::nullopt, std::nullopt},
        {"140 to 150: player 2 wins", 140, 150, false, false, GameStatus::Won, GameOutcome::Lost, -1, std::nullopt},
        {"150 to 140: player 1 wins", 150, 140, false, false, GameStatus::Won, GameOutcome::Won, device, std::nullopt},
        {"player 2 forfeits", 10, 90, true, false, GameStatus::Resigned, GameOutcome::OpponentResigned, device, -1},
        {"player 1 forfeits", 90, 10, true, true, GameStatus::Resigned, GameOutcome::Resigned, -1, device},
    };
    for (const auto& row : rows) {
        // Both boards are full in every row, including the forfeits, so the differences between
        // rows come only from the scores and flags set below.
        auto data = LocalGame("-8", 13, 13);
        data->isGameOver = true;
        data->player1Score = row.score1;
        data->player2Score = row.score2;
        data->wasForfiet = row.forfeit;
        data->player1Forfiet = row.player1Forfeit;
        const auto game = E::GenerateLocalGameDtoFromData(*data);
        EXPECT_EQ(game->Status, row.status) << row.name;
        EXPECT_EQ(game->Outcome, row.outcome) << row.name;
        EXPECT_EQ(game->WinningPlayerId, row.winner) << row.name;
        EXPECT_EQ(game->ResigningPlayerId, row.resigning) << row.name;
        EXPECT_TRUE(game->GameOverDate.has_value()) << row.name;
        EXPECT_TRUE(game->Player1->State->GameOver) << row.name;

        const auto summary = E::GenerateGameSummary(*data);
        EXPECT_EQ(summary->Status, row.status) << row.name;
        if (row.forfeit) {
            EXPECT_EQ(summary->ResigningPlayerId, row.resigning) << row.name;
        }
        // Without a signed-in user a player-1 win names no winner in the summary.
        EXPECT_EQ(summary->WinningPlayerId, row.winner == device && !row.forfeit ? std::nullopt : row.winner) << row.name;
    }
}

TEST(LocalGames, ARebuiltGameCarriesTheStoredBoardsAndNewDice)
{
    // Three turns against two means that player 2 is to move. The checks on CurrentPlayerId and
    // IsYourTurn below both rest on this.
    auto data = LocalGame("-4", 3, 2);
    data->player1Score = 40;
    data->player2Score = 25;
    data->lastMove = "25 on Chance";
    data->player2LastRoll->Points = 25;
    const auto game = E::GenerateLocalGameDtoFromData(*data);
    EXPECT_EQ(game->GameId, "-4");
    EXPECT_EQ(game->CurrentPlayerId, -1) << "player 2 has not caught up";
    EXPECT_EQ(game->Status, GameStatus::Playing);
    EXPECT_EQ(game->Outcome, GameOutcome::Unknown);
    EXPECT_EQ(*game->Player1->State->GameBoard, *data->player1Gameboard);
    EXPECT_EQ(game->Player1->State->TurnCount, 3);
    EXPECT_EQ(game->Player2->State->TurnCount, 2);
    EXPECT_EQ(game->Player1->Score, 40);
    EXPECT_EQ(game->Player2->LastRoll, data->player2LastRoll);
    EXPECT_EQ(game->LastMove, "25 on Chance");
    EXPECT_EQ(game->Player2->RolledDice->size(), 20u);

    // Stored again, the record comes back equal.
    const auto again = E::Create(*game);
    ASSERT_NE(again, nullptr);
    // Comparing the dumps also covers fields not checked one by one above, such as player 2's
    // score of 25. A field dropped on the way out or back would show here.
    EXPECT_EQ(RecordModel::Dump(*again), RecordModel::Dump(*data));

    const auto summary = E::GenerateGameSummary(*data);
    EXPECT_EQ(summary->GameId, "-4");
    EXPECT_FALSE(summary->IsYourTurn);
    EXPECT_EQ(summary->LastRoll, data->player2LastRoll);
    // The summary shows a fixed title here, not the name of player 2.
    EXPECT_EQ(summary->OpponentName, "Local Match");
    EXPECT_EQ(summary->OpponentUserId, -1);
    EXPECT_EQ(summary->Status, GameStatus::Playing);
    // The lobby's summary carries no player objects for a local game, so code that draws it must
    // not reach through Player1.
    EXPECT_EQ(summary->Player1, nullptr);
    EXPECT_FALSE(summary->LastMoveDate.has_value());
}

TEST(LocalGames, AGameWithoutBothFullBoardsIsNotStored)
{
    CoreTests::LogCapture log;
    // The game starts out storable, with one turn each, so each refusal below comes from the one
    // thing changed before it.
    auto game = E::GenerateLocalGameDtoFromData(*LocalGame("-2", 1, 1));
    game->Player2->State->GameBoard = Board(0, 0, 12);
    EXPECT_EQ(E::Create(*game), nullptr);
    // With no State there is no board to measure, so Create has to test the state before it looks
    // at the board inside.
    game->Player2->State = nullptr;
    EXPECT_EQ(E::Create(*game), nullptr);
    // Each refusal returns null and also logs a line with the game's id, hence two lines for two
    // calls.
    EXPECT_EQ(log.CountContaining("Local game -2 is not stored"), 2);
}

}  // namespace
}  // namespace GamesTest
