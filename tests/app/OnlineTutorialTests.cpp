// The scripted tutorial through a pseudo-terminal: a new player of
// `dice-client online` is offered it (or skips it for the login screen and
// signs in), plays it against Lady Tumblewick to its consequence screen (on
// the new board, a new player's board) and is then offered the login, and a
// cached account is never offered it; `dice-client tutorial` plays it offline
// on either board.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/NewBoardTutorialScript.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

// The guided game's taps, with what each brings up. The free play puts the
// dice into the boxes left after the guided turns; the last box is Chance.
struct Tap {
    std::string line;
    std::string then;
};

std::vector<Tap> GuidedTurns()
{
    return {
        {"next", "Roll your dice to score points!"},
        {"r", "Play your dice combination in a single box."},
        {"s 6", "This combo is worth 24 points!"},
        {"p", "You're winning 24-0!"},
        {"next", "Only 18! You're winning 24-18!"},
        {"next", "Here in the UPPER SECTION"},
        {"", "Buttons: Next (bouncing)\r\n"},  // Next comes back a second later
        {"next", "Roll up to 3 times"},
        {"r", "You can tap dice to hold them"},
        {"h 1 2", "Dice:  1:5*  2:5*"},
        {"r", "Dice:  1:5*  2:5*  3:4  4:3  5:5"},
        {"h 5", "5:5*"},
        {"r", "Play your combo on Fives."},
        {"s 5", "*(20)"},
        {"p", "Next\r\n"},
        {"next", "Here in the LOWER SECTION"},
        {"r", "Dice:  1:5  2:1  3:2  4:5  5:3"},
        {"h 1 4", "4:5*"},
        {"r", "Dice:  1:5*  2:5  3:4  4:5*  5:1"},
        {"h 2", "2:5*"},
        {"r", "3 or 4 of a Kind scores ALL your dice!"},
        {"s 8", "*(26)"},
        {"p", "Totals: You 70, Lady Tumblewick 88."},
        {"", "Buttons: Roll (bouncing)\r\n"},  // turn 4 begins by itself
        {"r", "1-2-3! Not far from a Large Straight"},
        {"h 1 2 3", "3:3*"},
        {"r", "You rolled a 4!"},
        {"h 4", "4:4*"},
        {"r", "1-2-3-4-5! A Large Straight is worth 40 points!"},
        {"s 11", "*(40)"},
        {"p", "5 of a Kind! I score 50 Points"},
        {"r", "Dice:  1:4  2:4  3:1  4:2  5:4"},
        {"h 1 2 5", "5:4*"},
        {"r", "Dice:  1:4*  2:4*  3:3  4:4  5:4*"},
        {"h 4", "4:4*"},
        {"r", "A 5 of a Kind is the best combo!"},
        {"s 12", "*(50)"},
        {"p", "Totals: You 160, Lady Tumblewick 163."},
    };
}

// A finger waits for the dice to land before the next tap (the board takes
// no roll while the last one still rolls).
void Type(PtyProcess& client, const std::string& line)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    client.Write(line + "\n");
}

// The Roll button shown and on (the free play hands it back a few seconds
// into each turn).
bool WaitForRollOn(PtyProcess& client)
{
    for (int line = 0; line < 40; ++line) {
        if (!client.WaitFor("Buttons: Roll", std::chrono::seconds(30))) return false;
        if (client.RestOfLine().find("(off)") == std::string::npos) return true;
    }
    return false;
}

// Waits for each tap's answer before the next tap; the free play waits for
// the Roll button to come back on each turn.
void PlayTheTutorial(PtyProcess& client)
{
    for (const Tap& tap : GuidedTurns()) {
        if (!tap.line.empty()) Type(client, tap.line);
        ASSERT_TRUE(client.WaitFor(tap.then, std::chrono::seconds(30))) << tap.line << "\n" << client.Output();
    }
    const int boxes[] = {1, 2, 3, 4, 7, 9, 10};
    for (int turn = 0; turn < 7; ++turn) {
        ASSERT_TRUE(WaitForRollOn(client)) << turn << "\n" << client.Output();
        Type(client, "r");
        ASSERT_TRUE(client.WaitFor("rolls left: 2", std::chrono::seconds(30))) << client.Output();
        Type(client, "s " + std::to_string(boxes[turn]));
        ASSERT_TRUE(client.WaitFor("*(", std::chrono::seconds(30))) << client.Output();
        Type(client, "p");
        // The last one leads straight into the last turn, whose message comes first.
        if (turn < 6) {
            ASSERT_TRUE(client.WaitFor(std::to_string(7 - turn) + " turns left", std::chrono::seconds(30))) << client.Output();
        }
    }
    const std::vector<Tap> last = {
        {"r", "rolls left: 2"},
        {"h 1 2 3", "3:6*"},
        {"r", "rolls left: 1"},
        {"h 5", "5:6*"},
        {"r", "You need a BONUS ROLL!"},
        {"r", "Playing an additional 5 of Kind in another box scores 50 bonus points!"},
        {"s 13", "*("},
        {"p", "Game over: "},
    };
    ASSERT_TRUE(client.WaitFor("in the last box", std::chrono::seconds(30))) << client.Output();
    for (const Tap& tap : last) {
        Type(client, tap.line);
        ASSERT_TRUE(client.WaitFor(tap.then, std::chrono::seconds(30))) << tap.line << "\n" << client.Output();
    }
}

TEST(OnlineTutorial, ANewPlayerSkipsItForTheLoginAndACachedAccountIsNeverOfferedIt)
{
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    std::vector<std::string> command{Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                                     data.Path().string()};
    {
        PtyProcess first(command);
        // The tutorial's offer, "skip", then the login screen's guest.
        const std::string name = Dice::Testing::SignInGuestAndReadName(first);
        EXPECT_FALSE(name.empty());
        EXPECT_NE(first.Output().find("Tutorial: \"tutorial\" plays a guided game against Lady Tumblewick; \"skip\" goes "
                                      "to the login screen."),
                  std::string::npos)
            << first.Output();
        first.Write("quit\n");
        EXPECT_EQ(first.Wait(), 0) << first.Output();
    }
    {
        PtyProcess second(command);
        ASSERT_TRUE(second.WaitFor("Signed in as ")) << second.Output();
        ASSERT_TRUE(second.WaitFor("Session open.")) << second.Output();
        second.Write("tutorial\n");
        ASSERT_TRUE(second.WaitFor("\n")) << second.Output();
        EXPECT_EQ(second.Output().find("Tutorial: "), std::string::npos) << second.Output();
        second.Write("quit\n");
        EXPECT_EQ(second.Wait(), 0) << second.Output();
    }
}

// A new player is on the new board: the tutorial runs the new board's script.
TEST(OnlineTutorial, ANewPlayerPlaysTheGuidedGameToItsConsequenceScreen)
{
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", server.RestOfLine(), "--data",
                       data.Path().string()});
    ASSERT_TRUE(client.WaitFor("Tutorial: \"tutorial\" plays a guided game")) << client.Output();
    client.Write("tutorial\n");
    ASSERT_TRUE(client.WaitFor("The tutorial: a guided game against Lady Tumblewick.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Buttons: Next (bouncing)\r\n")) << client.Output();
    ASSERT_GT(Dice::Testing::PlayTheNewBoardTutorial(client), 0);
    ASSERT_TRUE(client.WaitFor("  close    end the tutorial")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("The tutorial is over.")) << client.Output();
    // The guest is offered the login screen next.
    ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

TEST(OfflineTutorial, TheNewBoardsScriptPlaysToItsResultWithTheScriptedTotals)
{
    Dice::Testing::ScratchFolder data;
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "tutorial", "--board", "new", "--seed", "1", "--data",
                       data.Path().string()});
    ASSERT_TRUE(client.WaitFor("The tutorial: a guided game against Lady Tumblewick.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Message: The goal of the game is to score more points than your opponent!")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Buttons: Next (bouncing)\r\n")) << client.Output();
    ASSERT_GT(Dice::Testing::PlayTheNewBoardTutorial(client), 0);
    ASSERT_TRUE(client.WaitFor("end> ")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Bye.")) << client.Output();
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

TEST(OfflineTutorial, TheNewBoardShowsItsUpperBonusTipAndTheOpponentsRollPopup)
{
    Dice::Testing::ScratchFolder data;
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "tutorial", "--board", "new", "--seed", "1", "--data",
                       data.Path().string()});
    ASSERT_TRUE(client.WaitFor("Buttons: Next (bouncing)\r\n")) << client.Output();
    // 63 is three of each face in the upper section; the bonus is 35.
    Type(client, "u");
    ASSERT_TRUE(client.WaitFor("Upper bonus tip: Score 63 or more in the upper section to earn 35 bonus points! (needs 63, earns "
                               "35; u closes it)"))
        << client.Output();
    Type(client, "u");
    ASSERT_TRUE(client.WaitFor("tutorial> ")) << client.Output();
    for (const Tap& tap : std::vector<Tap>{{"next", "Score points by rolling"},
                                           {"next", "Buttons: Roll (bouncing)"},
                                           {"r", "Play your dice combination in a single box."},
                                           {"s 6", "This combo is worth 24 points!"},
                                           {"p", "You're winning 24-0!"},
                                           {"next", "Opponent's last move: Lady Tumblewick played 18 on Sixes"},
                                           {"", "Roll popup: Lady Tumblewick rolled 6 3 6 2 6."}}) {
        if (!tap.line.empty()) Type(client, tap.line);
        ASSERT_TRUE(client.WaitFor(tap.then, std::chrono::seconds(30))) << tap.line << "\n" << client.Output();
    }
    client.Write("q\n");
    ASSERT_TRUE(client.WaitFor("Bye.")) << client.Output();
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

// A roll the script refuses (the dice it asks for not held) brings up the
// hold hint for a few seconds: the terminal shows it as it appears, then the
// message it covered once it is taken down, and the guided game goes on.
TEST(OfflineTutorial, ARefusedRollShowsTheHoldHintWhileItIsUp)
{
    Dice::Testing::ScratchFolder data;
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "tutorial", "--seed", "3", "--data", data.Path().string()});
    ASSERT_TRUE(client.WaitFor("The tutorial: a guided game against Lady Tumblewick.")) << client.Output();
    for (const Tap& tap : GuidedTurns()) {
        if (!tap.line.empty()) Type(client, tap.line);
        ASSERT_TRUE(client.WaitFor(tap.then, std::chrono::seconds(30))) << tap.line << "\n" << client.Output();
        if (tap.then == "You can tap dice to hold them") break;
    }
    ASSERT_TRUE(client.WaitFor("tutorial> ")) << client.Output();
    Type(client, "r");
    ASSERT_TRUE(client.WaitFor("Tap the dice to hold them between rolls.", std::chrono::seconds(30))) << client.Output();
    ASSERT_TRUE(client.WaitFor("You can tap dice to hold them", std::chrono::seconds(30))) << "the message back:\n" << client.Output();
    ASSERT_TRUE(client.WaitFor("tutorial> ")) << client.Output();
    Type(client, "h 1 2");
    ASSERT_TRUE(client.WaitFor("Dice:  1:5*  2:5*", std::chrono::seconds(30))) << client.Output();
    Type(client, "r");
    ASSERT_TRUE(client.WaitFor("Dice:  1:5*  2:5*  3:4  4:3  5:5", std::chrono::seconds(30))) << "the roll is taken now:\n" << client.Output();
    Type(client, "q");
    ASSERT_TRUE(client.WaitFor("Bye.")) << client.Output();
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

// A Roll after the last roll of a guided turn is one the board's own rules
// refuse: the script stays on the step that asks for a box, and the turn
// plays as guided afterwards.
TEST(OfflineTutorial, ARollAfterTheLastRollLeavesTheTurnWaitingForItsBox)
{
    Dice::Testing::ScratchFolder data;
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "tutorial", "--seed", "3", "--data", data.Path().string()});
    ASSERT_TRUE(client.WaitFor("The tutorial: a guided game against Lady Tumblewick.")) << client.Output();
    for (const Tap& tap : GuidedTurns()) {
        if (!tap.line.empty()) Type(client, tap.line);
        ASSERT_TRUE(client.WaitFor(tap.then, std::chrono::seconds(30))) << tap.line << "\n" << client.Output();
        if (tap.then == "3 or 4 of a Kind scores ALL your dice!") break;
    }
    ASSERT_TRUE(client.WaitFor("tutorial> ")) << client.Output();
    Type(client, "r");  // nothing changes, so nothing is shown again
    ASSERT_TRUE(client.WaitFor("tutorial> ")) << client.Output();
    Type(client, "s 8");
    ASSERT_TRUE(client.WaitFor("Pending: Four of a Kind 26.", std::chrono::seconds(30)))
        << "the box is still open to the tap:\n" << client.Output();
    Type(client, "p");
    ASSERT_TRUE(client.WaitFor("Totals: You 70, Lady Tumblewick 88.", std::chrono::seconds(30))) << client.Output();
    Type(client, "q");
    ASSERT_TRUE(client.WaitFor("Bye.")) << client.Output();
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

TEST(OfflineTutorial, TheTutorialCommandPlaysTheGuidedGameOnTheDevice)
{
    Dice::Testing::ScratchFolder data;
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "tutorial", "--seed", "3", "--data", data.Path().string()});
    ASSERT_TRUE(client.WaitFor("The tutorial: a guided game against Lady Tumblewick.")) << client.Output();
    PlayTheTutorial(client);
    ASSERT_TRUE(client.WaitFor("end> ")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Bye.")) << client.Output();
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

// The tutorial's link opens the guided game over the lobby: its host is the
// game's own, its path matched whatever the case; a link to another host
// with the same path is not the tutorial's.
TEST(OnlineTutorial, TheTutorialLinkInCapitalsOpensTheGuidedGameAndAnotherHostsDoesNot)
{
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Dice::Testing::Online::Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("New game: ")) << client.Output();
    client.Write(":deeplink game://elsewhere/tutorial/open\n");
    ASSERT_TRUE(client.WaitFor("Raising DeepLink request for [game://elsewhere/tutorial/open]")) << client.Output();
    // A few frames on (the lobby answers its list), still no tutorial.
    client.Write("l\n");
    ASSERT_TRUE(client.WaitFor("New game: ")) << client.Output();
    EXPECT_EQ(client.Output().find("The tutorial: a guided game against"), std::string::npos) << client.Output();
    client.Write(":deeplink game://game/TUTORIAL/OPEN\n");
    ASSERT_TRUE(client.WaitFor("Raising DeepLink request for [game://game/TUTORIAL/OPEN]")) << client.Output();
    ASSERT_TRUE(client.WaitFor("The tutorial: a guided game against Lady Tumblewick.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
