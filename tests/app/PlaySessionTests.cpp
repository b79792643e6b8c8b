// Terminal sessions of the local pass-and-play game, driven through a pipe
// the way a shell feeds `dice-client play`.
#include <gtest/gtest.h>

#include <ext/stdio_filebuf.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/terminal/LocalConsoleGame.h"
#include "tests/app/ExecutableRun.h"
#include "tests/app/LegacyGameScript.h"
#include "tests/app/PipedSession.h"
#include "tests/app/TerminalScripts.h"

namespace {

using DiceTests::FullGameScript;
using Zidavo::Client::LocalConsoleGameOptions;
using Zidavo::Client::RunLocalConsoleGame;

// Runs one session reading `input` from the read end of a pipe.
std::string PlaySessionRunThroughPipe(const std::string& input, std::uint32_t seed = 7)
{
    LocalConsoleGameOptions options;
    options.Player1Name = "Ann";
    options.Player2Name = "Bob";
    options.Seed = seed;
    return Dice::Testing::RunThroughPipe(input, options);
}

int PlaySessionOccurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The dice seed 7 deals, one roll per turn, and each turn's score worked out
// by hand (turn k of each seat goes in category k):
//   Ann: 1 2 5 2 3 Ones 1 | 4 2 6 6 2 Twos 4 | 6 3 5 6 2 Threes 3 | 3 4 3 4 4 Fours 12 |
//        2 6 6 1 6 Fives 0 | 1 6 3 2 3 Sixes 6 (upper 26, no bonus) | 3 2 5 3 5 three of a
//        kind 0 | 3 6 1 2 4 four of a kind 0 | 1 2 4 4 5 full house 0 | 4 3 1 5 1 small
//        straight 0 | 2 1 4 2 6 large straight 0 | 2 4 1 3 6 five of a kind 0 |
//        3 3 3 6 2 Chance 17                                             -> 43
//   Bob: 5 6 5 2 3 Ones 0 | 3 5 2 3 1 Twos 2 | 2 3 6 3 3 Threes 9 | 5 4 5 5 5 Fours 4 |
//        1 3 1 5 5 Fives 10 | 3 6 2 5 6 Sixes 12 (upper 37) | lower six 0 |
//        5 3 2 2 6 Chance 18                                             -> 55
// The consequence screen: Ann plays on the device (Player1), so Bob's win reads as his.
constexpr const char* SeedSevenEnd = "Game over: Bob WON!\n  Ann: 43\n  Bob: 55\n";

TEST(PlaySession, PlaysAWholeGameToItsEnd)
{
    const std::string out = PlaySessionRunThroughPipe(FullGameScript());
    EXPECT_NE(out.find("Local game -"), std::string::npos);
    EXPECT_EQ(PlaySessionOccurrences(out, "Ann scored"), 13);
    EXPECT_EQ(PlaySessionOccurrences(out, "Bob scored"), 13);
    EXPECT_NE(out.find("Dice:  1:1   2:2   3:5   4:2   5:3 "), std::string::npos) << "the first roll of seed 7";
    EXPECT_NE(out.find(SeedSevenEnd), std::string::npos) << out;
    EXPECT_NE(out.find("Upper bonus"), std::string::npos);
    EXPECT_NE(out.find("rolls left: 2"), std::string::npos);
    EXPECT_EQ(out.find("! "), std::string::npos) << "no command of the script is refused";
    // Same seed, same game (each output from its own "Game over:": what comes
    // before it, such as the date line, need not have the same length).
    const std::string again = PlaySessionRunThroughPipe(FullGameScript());
    EXPECT_EQ(out.substr(out.find("Game over:")), again.substr(again.find("Game over:")));
}

TEST(PlaySession, RefusesBadKeysAndKeepsTheTurn)
{
    const std::string out = PlaySessionRunThroughPipe(
        "x\n"     // unknown
        "h 1\n"   // nothing rolled yet
        "s 3\n"   // nothing rolled yet
        "p\n"     // nothing rolled yet
        "r\n"
        "h 9\n"   // no such die
        "h 1 2\n"
        "s 0\n"   // no such category
        "s abc\n"
        "p\n"     // no category chosen
        "r\nr\nr\n"  // the fourth roll of a local game is refused
        "s 13\n"
        "p\n"
        "r\ns 13\np\n"  // Bob plays Chance
        "r\ns 13\n"     // Ann's Chance is already scored
        "q\n");
    EXPECT_NE(out.find("! Unknown command \"x\""), std::string::npos);
    EXPECT_NE(out.find("! Roll first: there are no dice to hold."), std::string::npos);
    EXPECT_NE(out.find("! Roll first, then choose a category."), std::string::npos);
    EXPECT_NE(out.find("! Roll first."), std::string::npos);
    EXPECT_NE(out.find("! \"9\" is not a die position (1-5); nothing changed."), std::string::npos);
    EXPECT_NE(out.find("1:"), std::string::npos);
    EXPECT_EQ(PlaySessionOccurrences(out, "! Choose a category by its number, 1 to 13: s 12"), 2);
    EXPECT_NE(out.find("! Tap on a score combination on the scoreboard before playing your dice"), std::string::npos);
    EXPECT_NE(out.find("! No rolls left this turn"), std::string::npos);
    EXPECT_NE(out.find("Ann scored Chance."), std::string::npos);
    EXPECT_NE(out.find("Bob scored Chance."), std::string::npos);
    EXPECT_NE(out.find("! Chance is already scored."), std::string::npos);
    EXPECT_NE(out.find("Bye. This game is not saved: the next play starts a new one."), std::string::npos);
}

// The terminal shows what the board screen shows: the tapped cell's tip with
// its message and play button, the pending score in the chosen cell only,
// the gauge, the button state and the sub-header.
TEST(PlaySession, ShowsTheTipAndTheBoardAsTheScreenDoes)
{
    const std::string out = PlaySessionRunThroughPipe(
        "s 2\n"     // before a roll: the tip asks for a roll
        "r\n"
        "s 2\n"     // Twos for 2 (seed 7 deals 1 2 5 2 3)
        "b\n"
        "s 1\np\n"  // Ann scores Ones
        "r\ns 1\np\n"  // Bob too
        "r\ns 1\n"  // Ann's Ones is scored: no play button
        "p\n"
        "q\n");
    EXPECT_NE(out.find("Tip: Twos: Any number of Twos (Score: Sum of Twos) *Roll your dice first [play: disabled]"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Tip: Twos: Any number of Twos (Score: Sum of Twos) [play: p]"), std::string::npos);
    EXPECT_NE(out.find("Chosen: Twos for 4. Play it with p."), std::string::npos);
    // The board after "s 2": the pending score shows in the Twos cell only.
    const std::string board = out.substr(out.find("Chosen: Twos"));
    EXPECT_NE(board.find(" 2 Twos                     *(4)"), std::string::npos) << board;
    EXPECT_NE(board.find(" 1 Ones                        -"), std::string::npos);
    EXPECT_NE(out.find("Upper (for bonus)        0/63        0/63"), std::string::npos);
    EXPECT_NE(out.find("Sub-header: default. Button: ShowRollFull."), std::string::npos);
    EXPECT_NE(out.find("*Combination committed! [no play button]"), std::string::npos);
    EXPECT_NE(out.find("! This category is already scored: its tip has no play button."), std::string::npos);
    // The seat to move comes first: after Ann's turn Bob's column leads.
    EXPECT_NE(out.find("                             Bob         Ann"), std::string::npos);
}

TEST(PlaySession, ForfeitAsksFirst)
{
    const std::string out = PlaySessionRunThroughPipe("r\nm\nf\nmaybe\nn\nb\nm\nf\ny\n");
    EXPECT_NE(out.find("Forfeiting: Are you sure you want to forfeit the game? (y/n)"), std::string::npos);
    EXPECT_NE(out.find("! Please answer y or n."), std::string::npos);
    EXPECT_NE(out.find("Game over: Bob WON!"), std::string::npos) << out;
}

TEST(PlaySession, EndOfInputLeavesCleanly)
{
    const std::string out = PlaySessionRunThroughPipe("r\nh 1\n");
    EXPECT_NE(out.find("Bye. This game is not saved: the next play starts a new one."), std::string::npos);
}

// The same game through the executable and a shell pipe, as a user plays it.
TEST(PlaySession, ExecutablePlaysThroughStandardInput)
{
    Dice::Testing::ScratchFolder folder;
    std::ofstream(folder.Path() / "script.txt") << Dice::Testing::FullGameScriptAnsweringPrompts();
    const auto run = Dice::Testing::RunClient("play --seed 7 --names Ann Bob --data " + folder.Quoted("data"), "",
                                              (folder.Path() / "script.txt").string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Local game -"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(SeedSevenEnd), std::string::npos) << run.output;
}

}  // namespace

namespace {

// The bonus section's tip, as a tap on the section opens it on screen.
TEST(PlaySession, TheUpperBonusTipPrintsTheRulesFigures)
{
    const std::string out = PlaySessionRunThroughPipe("u\n?\nq\n");
    EXPECT_NE(out.find("Upper bonus: Score 63 or more in the upper section to earn 35 bonus points!"), std::string::npos)
        << out;
    EXPECT_NE(out.find("  u              the upper-section bonus tip"), std::string::npos);
    EXPECT_EQ(out.find("Last turn:"), std::string::npos) << "a local game replays no opponent roll";
}

}  // namespace

namespace {

// The board menu: what it offers, its score-tips switch, the help drop-down's
// entries and the forfeit; a closed menu takes the board's keys again.
TEST(PlaySession, TheMenuOffersForfeitHelpAndTheScoreTipsSwitch)
{
    const std::string out = PlaySessionRunThroughPipe("?\nf\nr\nm\nz\nt\nt\nh\n9\n2\nm\nh\n3\nm\nx\nm\nf\ny\n");
    EXPECT_NE(out.find("  m              the board menu (chat, forfeit, help, score tips)"), std::string::npos);
    EXPECT_NE(out.find("! Unknown command \"f\""), std::string::npos) << "forfeit moved into the menu";
    EXPECT_NE(out.find("Menu:\n  f     forfeit the game\n  h     help\n  t     score tips: on\n  x     close the menu\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("  c     chat"), std::string::npos) << "a local game has no chat";
    EXPECT_NE(out.find("! The menu is open: choose one of its entries or x to close it."), std::string::npos);
    EXPECT_NE(out.find("Score tips: off\n"), std::string::npos);
    EXPECT_NE(out.find("Score tips: on\n"), std::string::npos);
    EXPECT_NE(out.find("Help:\n  1     the tutorial\n  2     score combinations (help article 262)\n"), std::string::npos);
    EXPECT_NE(out.find("! The help is open: choose 1, 2, 3 or x."), std::string::npos);
    EXPECT_NE(out.find("Would open help article 262."), std::string::npos);
    EXPECT_NE(out.find("Would open the help centre's article list."), std::string::npos);
    EXPECT_NE(out.find("Forfeiting: Are you sure you want to forfeit the game? (y/n)"), std::string::npos);
    EXPECT_NE(out.find("Game over: Bob WON!"), std::string::npos) << out;
}

// The hold-your-dice prompt of the assembled client: on the second unheld
// re-roll, only its controls while it is up, closed with never-show; the
// next run on the same data folder never shows it again.
TEST(PlaySession, TheHoldYourDicePromptClosedForGoodStaysClosedAfterARestart)
{
    Dice::Testing::ScratchFolder folder;
    const std::string play = "play --seed 7 --names Ann Bob --data " + folder.Quoted("data");
    // After the play, the menu's score-tips switch: its prompt over the open menu.
    std::ofstream(folder.Path() / "first.txt") << "r\nr\nr\ns 13\nn\nok\nr\ns 13\np\nm\nt\nok\nx\nq\n";
    const auto first = Dice::Testing::RunClient(play, "", (folder.Path() / "first.txt").string());
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("== HOLD YOUR DICE! ==\n"
                                "You can tap dice to hold them in between rolls and build a better combination\n"
                                "  ok    GOT IT\n"
                                "  n     never show again: off\n"
                                "  back  close\n"),
              std::string::npos)
        << first.output;
    EXPECT_NE(first.output.find("! A prompt is open: answer ok, n (never show again) or back."), std::string::npos);
    EXPECT_NE(first.output.find("Never show again: on"), std::string::npos);
    EXPECT_NE(first.output.find("Ann scored Chance."), std::string::npos) << "the roll and the play went on";
    EXPECT_NE(first.output.find("Score tips: off\n== SCORE TIPS ==\n"
                                "You just turned Score Tips OFF! You can always turn them back on from this menu.\n"),
              std::string::npos)
        << first.output;
    // (The run's other output may come between the two prompts of the terminal.)
    const auto tipsPrompt = first.output.find("== SCORE TIPS ==");
    const auto closed = first.output.find("prompt> ", tipsPrompt);
    EXPECT_NE(first.output.find("menu> ", closed), std::string::npos) << "closed, the menu is still open:\n" << first.output;

    std::ofstream(folder.Path() / "second.txt") << "r\nr\nr\ns 13\np\nq\n";
    const auto second = Dice::Testing::RunClient(play, "", (folder.Path() / "second.txt").string());
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("Resuming local game"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("HOLD YOUR DICE!"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("Bob scored Chance."), std::string::npos) << second.output;
}

}  // namespace
