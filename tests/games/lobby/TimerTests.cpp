/*
 * Checks the times, turn lines and scores that a game cell shows for a game's summary. Each test
 * fills in a summary, shows it as a cell and reads the cell's texts and flags. Time has two
 * sources that must be moved together: `clock->now` is what the cell computes with, while stepping
 * frames is what makes its clock tick. After changing `clock->now`, a test therefore steps 70
 * frames before it reads a text again.
 */
#include "tests/games/lobby/CellFakes.h"

namespace GameCellTests {
namespace {

class TimerTest : public GameCellTest {};

TEST_F(TimerTest, SearchingGameShowsFindingAsTurnLineAndClock) {
    auto game = Summary("g1", GameStatus::Searching, false);
    GameCellViewModel& cell = ShowOne(game);
    EXPECT_EQ(TextOf(cell, "LocalizedTurnString"), "Currently finding you an opponent");
    EXPECT_EQ(TextOf(cell, "TurnClock"), "Currently finding you an opponent");
}

TEST_F(TimerTest, RankedTurnClockCountsDownAndExpiresAtTheDeadline) {
    auto game = Summary("g1", GameStatus::Playing, true);
    game->IsRanked = true;
    game->TurnTimeLimitMinutes = 60;
    // 54 min 51 s of the 60 min are gone, which leaves 5 min 09 s; the seconds are padded to two
    // digits.
    game->TimeLimitLastTurnDate = Now() - TimeSpan::FromMinutes(54) - TimeSpan::FromSeconds(51);
    GameCellViewModel& cell = ShowOne(game);
    EXPECT_EQ(TextOf(cell, "TurnClock"), "Turn Clock: <b>5m 09s</b>");
    EXPECT_TRUE(cell.IsRankedTimerCountdown());
    EXPECT_TRUE(FlagOf(cell, "IsRankedTimerCountdown")) << "the cell's countdown part shows";
    EXPECT_TRUE(cell.IsTurnClockRunning());

    // Nothing is left at this moment, and that already counts as expired: there is no "0s" for a
    // turn clock.
    clock->now = *game->TimeLimitLastTurnDate + TimeSpan::FromMinutes(60);  // exactly the deadline
    Step(70);  // more than a second: the clock ticks
    EXPECT_EQ(TextOf(cell, "TurnClock"), "Expired");
    EXPECT_FALSE(cell.IsRankedTimerCountdown());
}

TEST_F(TimerTest, TimeRemainingAtTheExpirationAndOneTickLater) {
    auto game = Summary("g1", GameStatus::Playing, true);
    game->TournamentId = "t1";
    // Unlike the turn clock, a tournament with exactly nothing left still reads "0s" and turns to
    // "Ended" only after that moment.
    game->Expiration = Now();
    GameCellViewModel& cell = ShowOne(game);
    EXPECT_EQ(TextOf(cell, "TimeRemaining"), "Ends in: 0s");
    EXPECT_TRUE(cell.IsTurnClockRunning());  // a tournament game given its summary ticks
    clock->now = clock->now + TimeSpan::FromSeconds(1);
    Step(70);
    EXPECT_EQ(TextOf(cell, "TimeRemaining"), "Ended");
}

TEST_F(TimerTest, LastTurnTimeIsTheFirstWordOfTheElapsedSpan) {
    struct Case {
        const char* name;
        // Added to the current time, so a negative span lies in the past. Only the largest unit is
        // shown, 3 days 4 hours as "3d", and a future move loses its sign: 5 min 07 s ahead gives
        // "5m".
        TimeSpan lastMoveFromNow;
        const char* shown;
    } cases[] = {
        {"3 days 4 hours ago", -(TimeSpan::FromDays(3) + TimeSpan::FromHours(4)), "3d"},
        {"42 seconds ago", -TimeSpan::FromSeconds(42), "42s"},
        {"5 minutes in the future", TimeSpan::FromMinutes(5) + TimeSpan::FromSeconds(7), "5m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = Summary();
        game->LastMoveDate = Now() + c.lastMoveFromNow;
        GameCellViewModel& cell = ShowOne(game);
        EXPECT_EQ(TextOf(cell, "LastTurnTime"), c.shown);
        EXPECT_TRUE(cell.ShowTimer());
        // Empties the list, so the next case gets a cell of its own.
        Show({});
    }
    // Without a last move there is no text at all, rather than an empty one, and no timer.
    GameCellViewModel& noMove = ShowOne(Summary());
    EXPECT_EQ(noMove.LastTurnTime(), std::nullopt);
    EXPECT_FALSE(noMove.ShowTimer());
}

TEST_F(TimerTest, TurnsRemainingAndScoresFromThePlayers) {
    auto game = Summary();
    // With 13 turns played, none are left, and the line still shows with a 0.
    game->Player1->TurnCount = 13;
    game->Player1->Score = 187;
    game->Player2->Score = 203;
    GameCellViewModel& cell = ShowOne(game);
    EXPECT_EQ(TextOf(cell, "TurnsRemaining"), "0 Turns left to play!");
    EXPECT_EQ(TextOf(cell, "FinalScore"), "187 to 203");
    EXPECT_EQ(TextOf(cell, "Score"), "Score: 187");
    Show({});
    auto alone = Summary();
    // A final score needs both players, so without the second there is no text.
    alone->Player2 = nullptr;
    GameCellViewModel& solo = ShowOne(alone);
    EXPECT_EQ(solo.FinalScore(), std::nullopt);
    EXPECT_FALSE(solo.HasOpponent());
}

TEST_F(TimerTest, ATickThatFindsTheGameOverStopsTheClock) {
    auto game = Summary("g1", GameStatus::Playing, false);
    game->IsRanked = true;
    game->TurnTimeLimitMinutes = 60;
    game->TimeLimitLastTurnDate = Now();
    GameCellViewModel& cell = ShowOne(game);
    ASSERT_TRUE(cell.IsTurnClockRunning());
    // The test and the cell share one summary, so the cell finds the change at its next tick
    // without being shown again.
    game->Status = GameStatus::Won;  // the store updates the summary in place
    clock->now = clock->now + TimeSpan::FromSeconds(30);
    Step(70);
    EXPECT_FALSE(cell.IsTurnClockRunning());
    EXPECT_EQ(TextOf(cell, "TurnClock"), "Turn Clock: <b>59m 30s</b>");  // the last values were raised
    // A clock still running would now read 59m 00s. The unchanged text shows that the tick which
    // found the game over was the last.
    clock->now = clock->now + TimeSpan::FromSeconds(30);
    Step(70);
    EXPECT_EQ(TextOf(cell, "TurnClock"), "Turn Clock: <b>59m 30s</b>");  // and no more
}

// A finished tournament game counts to its tournament's end, tick after tick.
TEST_F(TimerTest, AFinishedTournamentGameKeepsCountingToTheTournamentsEnd) {
    auto game = Summary("g1", GameStatus::Won, false);
    game->TournamentId = "t1";
    // 2 h less 30 s gives 1h 59m 30s, and the next 30 s give 1h 59m 00s. The status is the one
    // that stops a ranked game's clock, but the tournament keeps this one going.
    game->Expiration = Now() + TimeSpan::FromHours(2);
    GameCellViewModel& cell = ShowOne(game);
    ASSERT_TRUE(cell.IsTurnClockRunning());
    clock->now = clock->now + TimeSpan::FromSeconds(30);
    Step(70);
    EXPECT_EQ(TextOf(cell, "TimeRemaining"), "Ends in: 1h 59m 30s");
    clock->now = clock->now + TimeSpan::FromSeconds(30);
    Step(70);
    EXPECT_TRUE(cell.IsTurnClockRunning());
    EXPECT_EQ(TextOf(cell, "TimeRemaining"), "Ends in: 1h 59m 00s");
}

TEST_F(TimerTest, TurnLineWithLastRollAndTimeSinceAndLocalLastMove) {
    auto game = Summary();
    game->LastMove = "rolled";
    game->LastMoveDate = Now() - TimeSpan::FromMinutes(5);
    game->LastRoll = std::make_shared<Duvevoze::Zidavo::Common::LastRollDto>();
    game->LastRoll->Points = 25;
    game->LastRoll->Category = Duvevoze::Zidavo::Common::RollCategory::FullHouse;
    GameCellViewModel& cell = ShowOne(game);
    EXPECT_EQ(TextOf(cell, "LocalizedTurnString"), "25 on Full House, 5 minutes ago");
    Show({});
    auto noRoll = Summary();
    // A last move's text without a roll isn't enough: the line says that no turns were made.
    noRoll->LastMove = "something";
    noRoll->LastMoveDate = Now();
    EXPECT_EQ(TextOf(ShowOne(noRoll), "LocalizedTurnString"), "No turns have been made");
    Show({});
    auto local = Summary("-2");
    // Here the last move's text is shown as it stands, with no roll and no time since.
    local->LastMove = "Anna scored 12";
    local->Player2->UserId = -1;
    GameCellViewModel& localCell = ShowOne(local);
    EXPECT_EQ(TextOf(localCell, "LocalizedTurnString"), "Anna scored 12");
    EXPECT_TRUE(localCell.HasOpponent());
    EXPECT_FALSE(FlagOf(localCell, "ShowLevel"));
}

}  // namespace
}  // namespace GameCellTests
