// The end of a local terminal game: the consequence screen's outcome line,
// names and totals for a win, a tie and a forfeit, its rematch (a new local
// game on the same board, and play goes on) and its close (the game ends),
// on both boards, through a pipe as a shell feeds `dice-client play`.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/terminal/LocalConsoleGame.h"
#include "gameplay/rules/RollServices.h"
#include "tests/app/LegacyGameScript.h"
#include "tests/app/PipedSession.h"

namespace {

using DiceTests::FullGameScript;
using Zidavo::Client::LocalConsoleGameOptions;
using Zidavo::Client::LocalRollService;

// Ann against Bob; no seed keeps the dealing the test installed.
std::string RunThroughPipe(const std::string& input, bool legacyBoard, std::optional<std::uint32_t> seed)
{
    LocalConsoleGameOptions options;
    options.Player1Name = "Ann";
    options.Player2Name = "Bob";
    options.Seed = seed;
    options.LegacyBoard = legacyBoard;
    return Dice::Testing::RunThroughPipe(input, options);
}

// Every deal is 1 2 3 4 5 over and over (the deals are multiples of five
// faces), so both seats roll the same straight every turn and tie.
class StraightDealing {
public:
    StraightDealing()
    {
        LocalRollService::SetFaceSource([this](int, int) { return _next++ % 5 + 1; });
    }
    ~StraightDealing() { LocalRollService::SetFaceSource(nullptr); }

private:
    int _next = 0;
};

// What comes after `marker` (empty when it is missing).
std::string After(const std::string& text, const std::string& marker)
{
    const auto at = text.find(marker);
    return at == std::string::npos ? std::string() : text.substr(at);
}

class GameEndTerminal : public ::testing::TestWithParam<bool> {};

TEST_P(GameEndTerminal, AWinShowsTheScreensTextsAndARematchPlaysOn)
{
    const bool legacy = GetParam();
    const std::string out = RunThroughPipe(FullGameScript() + "again\nrematch\nr\ns 1\np\nq\n", legacy, 7);
    const std::string end = After(out, "Game over:");
    ASSERT_FALSE(end.empty()) << out;
    // Seed 7 on the new board: Ann 43, Bob 55 (worked out by hand in the play
    // session's tests); the classic board deals Ann's later turns otherwise.
    if (!legacy) EXPECT_EQ(end.rfind("Game over: Bob WON!\n  Ann: 43\n  Bob: 55\n", 0), 0u) << end;
    else EXPECT_EQ(end.rfind("Game over: Bob WON!\n  Ann: 34\n  Bob: 67\n", 0), 0u) << end;
    EXPECT_NE(end.find("  rematch  play again\n  close    leave the game (back)\nend> "), std::string::npos) << end;
    EXPECT_NE(end.find("! The game is over: answer rematch or close."), std::string::npos) << end;
    // The rematch is a new local game on the same board, and its first turn is played.
    const std::string rematch = After(end, "Rematch: local game -");
    ASSERT_FALSE(rematch.empty()) << end;
    EXPECT_EQ(rematch.find("on the classic board") != std::string::npos, legacy) << rematch;
    EXPECT_NE(rematch.find("Ann scored Ones."), std::string::npos) << rematch;
    EXPECT_NE(rematch.find("Bye. This game is not saved"), std::string::npos) << rematch;
}

TEST_P(GameEndTerminal, ATieShowsBothEqualTotals)
{
    StraightDealing straights;
    const std::string out = RunThroughPipe(FullGameScript() + "close\n", GetParam(), std::nullopt);
    // Each seat: 1 + 2 + 3 + 4 + 5 + 0 in the upper section, 30 and 40 for the
    // straights, 15 for Chance, nothing else: 100.
    EXPECT_NE(out.find("Game over: YOU TIED\n  Ann: 100\n  Bob: 100\n"), std::string::npos) << out;
    EXPECT_EQ(After(out, "end> "), "end> Bye.\n") << "close ends the game";
}

TEST_P(GameEndTerminal, AForfeitShowsTheWinnerAndCloseEndsTheGame)
{
    const bool legacy = GetParam();
    // The new board's forfeit is in its menu; the classic board has its own key.
    const std::string forfeit = legacy ? "r\nf\ny\n" : "r\nm\nf\ny\n";
    const std::string out = RunThroughPipe(forfeit + "back\n", legacy, 7);
    EXPECT_NE(out.find("Game over: Bob WON!\n  Ann: 0\n  Bob: 0\n"), std::string::npos) << out;
    EXPECT_EQ(After(out, "end> "), "end> Bye.\n") << out;
    // The end of the input on the screen ends the game too.
    const std::string ended = RunThroughPipe(forfeit, legacy, 7);
    EXPECT_EQ(After(ended, "end> "), "end> \nBye.\n") << ended;
}

INSTANTIATE_TEST_SUITE_P(Boards, GameEndTerminal, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "LegacyBoard" : "NewBoard"; });

}  // namespace
