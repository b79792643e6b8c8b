/*
 * Plays complete pass-and-play games on a real board and checks the resulting game record and
 * events. A fixture queues the dice for both seats, creates the record and opens the board on it;
 * the tests then play turns through the board and read the results from that same record. The
 * order is fixed: faces are queued before the record is prepared, because preparing it already
 * draws the first deals. Seats alternate, so turn t of 0 to 25 belongs to the first seat when t is
 * even and plays category t / 2.
 */
#include <gtest/gtest.h>

#include "gameplay/board/LocalGameRecord.h"
#include "gameplay/rules/DefaultRulesService.h"
#include "tests/gameplay/GameplayTestSupport.h"

namespace {

using namespace GameplayTest;
using C = RollCategory;

// One seat's script: the single roll of each of its 13 turns, and the
// category it plays it in (turn j plays category j).
using SeatScript = std::vector<std::vector<int>>;

// Members are built top to bottom and destroyed in reverse, so the fake manager and the scripted
// dice are in place before the cache and the record and outlast them both.
struct LocalGame {
    RegisteredGamesManager games;
    ScriptedDealing dealing;
    GameboardCache cache{std::make_shared<GameboardFactory>()};
    Ptr<GameDto> record;

    // Deals so that every turn's first roll is the script's: the seats' first
    // deals come with the new game, the later ones after each turn of a seat.
    LocalGame(const SeatScript& p1, const SeatScript& p2)
    {
        dealing.Deal(p1[0], LocalGameInitialDealtFaces);
        dealing.Deal(p2[0], LocalGameInitialDealtFaces);
        // After turn t the seat that just played is dealt the dice for its next turn. For t = 5
        // that is the second seat with next = 3, its fourth roll. Turns 24 and 25 give next = 13,
        // past the end of the script, so an empty roll pads that deal with ones.
        for (int turn = 0; turn < 26; ++turn) {
            const SeatScript& seat = turn % 2 == 0 ? p1 : p2;
            const int next = turn / 2 + 1;
            dealing.Deal(next < 13 ? seat[next] : std::vector<int>{}, LocalRollService::AmountOfRolls);
        }
        // Draws both seats' first deals from the queue, which is why all dealing is scripted
        // above.
        record = PrepareLocalGame("Ann", "Bob");
        cache.PrepareGameboard(std::make_shared<PassAndPlayGameData>(record));
    }

    // Asks the cache each time instead of keeping a reference, so a test gets whichever board is
    // current.
    Gameboard& Board() { return *cache.CurrentGameboard(); }

    // Rolls once, picks the category and submits. The board calls return something that tests
    // false on success. A failing ASSERT leaves only this helper, so a caller's loop carries on
    // with the next turn.
    void PlayTurn(RollCategory category)
    {
        Gameboard& board = Board();
        ASSERT_FALSE(board.TryToRoll());
        board.SetSelectedRollCategory(category);
        ASSERT_FALSE(board.TrySubmitTurn());
    }

    void PlayAll()
    {
        // Integer division gives both seats the same category in a round: turns 0 and 1 play
        // category 0, turns 24 and 25 play category 12.
        for (int turn = 0; turn < 26; ++turn) PlayTurn(static_cast<C>(turn / 2));
    }
};

// Thirteen copies, one for each turn, since the fixture indexes the script from 0 to 12.
SeatScript Same(std::vector<int> roll) { return SeatScript(13, roll); }

TEST(LocalGame, Player1WinsAfterTwentySixTurns)
{
    // Ann rolls five sixes every turn: Sixes 30, both of a kind 30, five of a
    // kind 50, then Chance 30 with the extra five-of-a-kind bonus of 50.
    LocalGame game(Same({6, 6, 6, 6, 6}), Same({1, 2, 3, 4, 5}));
    // Created after the game, so the events of setting up the board are not in it.
    EventLog log;
    game.PlayAll();

    const GameDto& r = *game.record;
    // 30 + 30 + 30 + 50 + 80 = 220; an upper section of 30 is short of the 63 that earns the upper
    // bonus.
    EXPECT_EQ(r.Player1->Score, 220);
    EXPECT_EQ(r.Player1->State->Cell(12), 80);
    // The faces 1 to 5 score once each, the straights 30 and 40, and Chance 15, which makes 100.
    EXPECT_EQ(r.Player2->Score, 1 + 2 + 3 + 4 + 5 + 30 + 40 + 15);
    EXPECT_EQ(r.Status, GameStatus::Won);
    EXPECT_EQ(r.Outcome, GameOutcome::Won);
    EXPECT_EQ(r.WinningPlayerId, r.Player1->UserId);
    EXPECT_TRUE(r.Player1->State->GameOver);
    EXPECT_TRUE(r.Player2->State->GameOver);
    EXPECT_TRUE(r.GameOverDate.has_value());
    ASSERT_EQ(log.gameOvers.size(), 1u);
    // Compares pointers: the event carries the very record the test holds, not a copy.
    EXPECT_EQ(log.gameOvers[0].GameDto, game.record);
    EXPECT_EQ(log.gameOvers[0].Type, GameType::PvP);
    EXPECT_EQ(log.playedTurns.size(), 26u);
    // Index 24 is Ann's thirteenth turn, with Bob's last still to come. Her score there is the
    // plain 30 of Chance; the extra 50 is flagged separately, although cell 12 holds 80.
    EXPECT_TRUE(log.playedTurns[24].IsWinning);
    EXPECT_TRUE(log.playedTurns[24].HasVuzezuvBonus);
    EXPECT_EQ(log.playedTurns[24].DevicePlayerScore, 30);
    EXPECT_TRUE(game.Board().IsGameOver());
    EXPECT_FALSE(game.games->localGames.empty());
    EXPECT_EQ(game.games->localGames.back(), game.record);
}

TEST(LocalGame, Player2WinsWithUpperBonus)
{
    // Bob's upper section reaches exactly 63 (3 each of 1..6 = 63) and earns 35.
    SeatScript bob(13, std::vector<int>{1, 2, 3, 4, 5});
    // The last two dice are the next faces, wrapping after 6, so they never add to the upper cell:
    // face 5 gives 5, 5, 5, 6, 1 and face 6 gives 6, 6, 6, 1, 2.
    for (int face = 1; face <= 6; ++face) bob[face - 1] = {face, face, face, face % 6 + 1, (face + 1) % 6 + 1};
    // Upper cells: 1*3=3, 2*3=6, 3*3=9, 4*3=12, 5*3=15, 6*3=18 -> 63.
    LocalGame game(Same({1, 1, 2, 2, 3}), bob);
    game.PlayAll();
    const GameDto& r = *game.record;
    EXPECT_EQ(r.Player2->State->GetUpperScoreForBonus(), 63);
    // 63 + 35 + 85 = 183, where the lower 85 comes from the straights, 30 and 40, and Chance, 15.
    EXPECT_EQ(r.Player2->Score, r.Player2->State->GetUpperScore() + 35 + r.Player2->State->GetLowerScore());
    EXPECT_GT(r.Player2->Score, r.Player1->Score);
    EXPECT_EQ(r.Status, GameStatus::Won);
    EXPECT_EQ(r.Outcome, GameOutcome::Lost);  // told from Player 1's side
    EXPECT_EQ(r.WinningPlayerId, r.Player2->UserId);
}

// Equal totals: a tie, which has no winner.
TEST(LocalGame, EqualTotalsAreATieWithoutWinner)
{
    // Each seat scores 20 in the upper section, 70 for the straights and 20 for Chance, 110 in
    // all.
    LocalGame game(Same({2, 3, 4, 5, 6}), Same({2, 3, 4, 5, 6}));
    EventLog log;
    game.PlayAll();
    const GameDto& r = *game.record;
    EXPECT_EQ(r.Player1->Score, r.Player2->Score);
    EXPECT_EQ(r.Status, GameStatus::Tied);
    EXPECT_EQ(r.Outcome, GameOutcome::Tied);
    EXPECT_FALSE(r.WinningPlayerId.has_value());
    EXPECT_TRUE(r.Player1->State->GameOver);
    EXPECT_TRUE(r.Player2->State->GameOver);
    EXPECT_EQ(log.gameOvers.size(), 1u);
    // Being level on the last turn does not count as winning.
    EXPECT_FALSE(log.playedTurns.back().IsWinning);
}

// Stops one turn short of the end: after 25 turns the first seat is done, yet the game must stay
// open for the second seat's thirteenth turn.
TEST(LocalGame, TurnPassesToTheOtherSeatUntilBothHaveThirteen)
{
    LocalGame game(Same({1, 2, 3, 4, 5}), Same({1, 2, 3, 4, 5}));
    for (int turn = 0; turn < 25; ++turn) game.PlayTurn(static_cast<C>(turn / 2));
    const GameDto& r = *game.record;
    EXPECT_EQ(r.Player1->State->TurnCount, 13);
    EXPECT_EQ(r.Player2->State->TurnCount, 12);
    EXPECT_EQ(r.Outcome, GameOutcome::Unknown);
    EXPECT_EQ(r.CurrentPlayerId, r.Player2->UserId);
    EXPECT_EQ(r.Player2->GameBonusRollCount, 1);
    // The device player is whichever seat is to move, so the board's turn count is now Bob's 12
    // and not Ann's 13.
    EXPECT_EQ(game.Board().DevicePlayer(), r.Player2);
    EXPECT_EQ(game.Board().TurnCount(), 12);
    ASSERT_TRUE(r.LastRoll);
    // The last roll is still that of turn 24, Ann's Chance: 1 + 2 + 3 + 4 + 5 = 15.
    EXPECT_EQ(r.LastRoll->Category, C::Chance);
    EXPECT_EQ(r.LastRoll->Points, 15);
    EXPECT_EQ(r.LastMove, "15 on Chance");
    // Ann's timestamp counter matches her 13 submitted turns.
    EXPECT_EQ(Duvevoze::Zidavo::Common::ReadTimestampCounter(r.Player1->State->Timestamp), 13u);
    EXPECT_TRUE(game.games->turns.empty());  // the cached turn goes with the submission
}

TEST(LocalGame, EventOrderOfOneTurn)
{
    // Registered before the board, the log sees every event when it is
    // raised, ahead of the handlers that raise further events.
    EventLog log;
    LocalGame game(Same({1, 2, 3, 4, 5}), Same({1, 2, 3, 4, 5}));
    // Drops whatever opening the board raised, so the list below starts with the roll.
    log.Clear();
    game.Board().TryToRoll();
    game.Board().ToggleDieHeld(0);
    game.Board().SetSelectedRollCategory(C::LargeStraight);
    game.Board().TrySubmitTurn();
    // The whole sequence must match, so an extra or repeated event fails as well. The second
    // SelectedCellChanged follows TurnSubmitEnd, when the board has moved on and no category is
    // selected any more.
    const std::vector<std::string> expected = {
        "NewDevicePlayerRoll", "DiceStateChanged", "SelectedCellChanged", "TurnSubmitStart", "PlayedTurn",
        "GameDataUpdate",      "GameboardRefresh", "TurnSubmitEnd",       "SelectedCellChanged"};
    EXPECT_EQ(log.names, expected);
    EXPECT_EQ(log.updates, std::vector<GameDataUpdateContext>{GameDataUpdateContext::TurnSubmitted});
    EXPECT_EQ(log.playedTurns[0].TurnNumber, 1);
    EXPECT_TRUE(log.playedTurns[0].IsLocalGame);
    EXPECT_FALSE(log.playedTurns[0].IsUpperCell);
    // The board now shows Bob's fresh turn.
    EXPECT_EQ(game.Board().DevicePlayerName(), "Bob");
    EXPECT_EQ(game.Board().CurrentRollSequence(), 0);
    EXPECT_FALSE(game.Board().SelectedRollCategory());
}

// A forfeit waits for the player's answer to a confirm alert, and the board counts as submitting
// meanwhile. Dismissing must release it with the record untouched; accepting ends the game against
// the seat to move.
TEST(LocalGame, ForfeitBySecondSeatAndCancelledForfeit)
{
    LocalGame game(Same({1, 2, 3, 4, 5}), Same({1, 2, 3, 4, 5}));
    game.PlayTurn(C::Chance);  // Bob to move
    EventLog log;
    game.Board().ForfeitGame();
    ASSERT_EQ(log.alerts.size(), 1u);
    ASSERT_TRUE(log.alerts[0].IsConfirm);
    EXPECT_TRUE(game.Board().IsSubmittingTurn());
    log.alerts[0].OnDismiss();
    EXPECT_EQ(log.Count("TurnSubmitStart"), 1);
    EXPECT_EQ(log.Count("TurnSubmitEnd"), 1);
    EXPECT_EQ(game.record->Status, GameStatus::Playing);

    // Without this, alerts.at(0) below would be the alert already dismissed.
    log.Clear();
    game.Board().ForfeitGame();
    log.alerts.at(0).OnAccept();
    const GameDto& r = *game.record;
    EXPECT_EQ(r.Status, GameStatus::Resigned);
    // Outcome is told from the first seat's side even though the second seat was the device player
    // when it forfeited.
    EXPECT_EQ(r.Outcome, GameOutcome::OpponentResigned);
    EXPECT_EQ(r.ResigningPlayerId, r.Player2->UserId);
    EXPECT_EQ(r.WinningPlayerId, r.Player1->UserId);
    EXPECT_EQ(log.gameOvers.size(), 1u);
    EXPECT_EQ(log.updates, std::vector<GameDataUpdateContext>{GameDataUpdateContext::Forfeit});
    EXPECT_TRUE(game.Board().IsGameOver());
    EXPECT_FALSE(game.Board().IsSubmittingTurn());

    // A finished game cannot be forfeited again.
    log.Clear();
    game.Board().ForfeitGame();
    EXPECT_TRUE(log.alerts.empty());
}

// A pass-and-play game ignores the request silently: not even an alert is raised.
TEST(LocalGame, TripleReplayIsRefused)
{
    LocalGame game(Same({1, 2, 3, 4, 5}), Same({1, 2, 3, 4, 5}));
    EventLog log;
    game.Board().PlayTripleReplay();
    EXPECT_TRUE(log.names.empty());
}

// Runs without scripted dealing, so it checks how many faces each seat holds and not which ones.
TEST(LocalGame, NewLocalGameRecord)
{
    const Ptr<GameDto> record = PrepareLocalGame();
    ASSERT_TRUE(record->GameId);
    EXPECT_EQ(record->GameId->front(), '-');
    EXPECT_EQ(record->Player2->UserId, -1);
    EXPECT_EQ(record->CurrentPlayerId, record->Player1->UserId);
    EXPECT_EQ(record->Player1->RolledDice->size(), 20u);
    EXPECT_EQ(record->Player2->RolledDice->size(), 20u);
    EXPECT_EQ(*record->Player1->State->GameBoard, RecordModel::ArrayOf<int32_t>(13, -1));
    // A second game must get its own id, because the manager's caches are keyed by it.
    EXPECT_NE(*PrepareLocalGame()->GameId, *record->GameId);
}

}  // namespace
