// The screens `dice-client online` reaches through the root view stack, as
// taps would, through a pseudo-terminal against dice-dev-server: the
// create-game screen pushed and popped again with the lobby still following
// the games; the end-of-turn overlay over the board after a turn that passes
// the move; the end-of-game overlay after the last turn; and the
// connectivity screen's banners while the server is down (a pull meanwhile
// says it failed) and once it is back.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;


class OnlineNavigation : public ::testing::Test {
protected:
    void SetUp() override {
        // On a port it can come back to: one test stops it and starts it again.
        _server = std::make_unique<PtyProcess>(
            Dice::Testing::DevServerCommand(_data, {"--port", Dice::Testing::RestartablePort()}));
        ASSERT_TRUE(_server->Started());
        ASSERT_TRUE(_server->WaitFor("Serving on ")) << _server->Output();
        _url = _server->RestOfLine();
    }

    std::vector<std::string> Client(const std::string& name) {
        const auto folder = _data.Path() / name;
        std::filesystem::create_directories(folder);
        return {Dice::Testing::ClientExecutable().string(), "online", "--server", _url, "--data", folder.string()};
    }

    // A guest signs in and its first lobby is listed.
    static void SignIn(PtyProcess& client) {
        ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Their turn:")) << client.Output();
    }

    // On the open board at the player's turn: one roll, the category, the turn sent.
    static void PlayTurn(PtyProcess& client, int category) {
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor("Dice:")) << client.Output();
        client.Write("s " + std::to_string(category) + "\n");
        client.Write("p\n");
        ASSERT_TRUE(client.WaitFor("Turn sent.")) << client.Output();
    }

    static std::string NameOf(PtyProcess& client) {
        client.Write("whoami\n");
        EXPECT_TRUE(client.WaitFor("Signed in as ")) << client.Output();
        const std::string line = client.RestOfLine();
        return line.substr(0, line.find(' '));
    }

    static void Quit(PtyProcess& client) {
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }

    // Two players each play a turn of one game between them; the first
    // player's second turn then shows the end-of-turn overlay with no other
    // game waiting, which offers the other modes.
    void ReachTheOverlayWithNoOtherGame(PtyProcess& first, PtyProcess& second, const std::string& me,
                                        const std::string& rival) {
        // Each player's first turn reaches level 2, whose overlay comes over the
        // board instead of the end-of-turn overlay: the first player's second
        // turn is the one that shows it.
        first.Write("u " + rival + "\n");
        ASSERT_TRUE(first.WaitFor("  1. " + rival)) << first.Output();
        first.Write("o 1\n");
        ASSERT_TRUE(first.WaitFor("Your turn 1 of 13.")) << first.Output();
        PlayTurn(first, 1);
        ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(first)) << first.Output();
        second.Write("r\n");
        ASSERT_TRUE(second.WaitFor("  1. " + me)) << second.Output();
        second.Write("o 1\n");
        ASSERT_TRUE(second.WaitFor("Do you accept?")) << second.Output();
        second.Write("yes\n");
        ASSERT_TRUE(second.WaitFor("Your turn 1 of 13.")) << second.Output();
        PlayTurn(second, 1);
        ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(second)) << second.Output();

        first.Write("back\n");
        ASSERT_TRUE(first.WaitFor("Their turn:")) << first.Output();
        bool mine = false;
        for (int pull = 0; pull < 20 && !mine; ++pull) {
            first.Write("r\n");
            mine = first.WaitFor("Your turn:\r\n  1. " + rival, std::chrono::seconds(3));
        }
        ASSERT_TRUE(mine) << first.Output();
        first.Write("o 1\n");
        ASSERT_TRUE(first.WaitFor("Your turn 2 of 13.")) << first.Output();
        PlayTurn(first, 2);
        ASSERT_TRUE(first.WaitFor("End of turn: no other game waits for you.")) << first.Output();
    }

    Dice::Testing::ScratchFolder _data;
    std::unique_ptr<PtyProcess> _server;
    std::string _url;
};

TEST_F(OnlineNavigation, TheCreateGameScreenIsPoppedWhenLeftAndTheLobbyKeepsFollowingTheGames) {
    PtyProcess client(Client("player"));
    SignIn(client);

    client.Write("n\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. \"o N\" opens it.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  1. HouseBot")) << client.Output();

    // Pushed over the lobby by the lobby's control; a game made meanwhile
    // shows in the lobby once the screen is left.
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("n\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. \"o N\" opens it.")) << client.Output();
    client.Write("l\n");
    ASSERT_TRUE(client.WaitFor("Your turn:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  2. HouseBot")) << "the second game is listed" << client.Output();

    // "g" opens it again; while the new account's find-a-buddy hint is on it the
    // back key waits (the terminal says so), and "l" leaves it.
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("The hint waits for its button: press 1.")) << client.Output();
    client.Write("l\n");
    ASSERT_TRUE(client.WaitFor("Your turn:")) << client.Output();
    client.Write("n\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. \"o N\" opens it.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  3. HouseBot")) << client.Output();
    Quit(client);
}

TEST_F(OnlineNavigation, TheEndOfTurnOverlayOffersNoOtherGameWhenNoneWaits) {
    PtyProcess first(Client("first"));
    PtyProcess second(Client("second"));
    SignIn(first);
    SignIn(second);
    const std::string me = NameOf(first);
    const std::string rival = NameOf(second);
    ReachTheOverlayWithNoOtherGame(first, second, me, rival);
    if (HasFatalFailure()) return;
    // With no other game it promotes the other modes: the day's tournament's
    // first entry is free on the developer server.
    ASSERT_TRUE(first.WaitFor(" Try ")) << first.Output();
    const std::string offered = first.RestOfLine();
    EXPECT_NE(offered.find("the daily tournament"), std::string::npos) << first.Output();
    // The match-of-the-day card proposes the developer server's house bot,
    // its prize, and its picture and frame once it has filled them.
    ASSERT_NE(offered.find("the match of the day"), std::string::npos) << first.Output();
    ASSERT_TRUE(first.WaitFor(". The match of the day: HouseBot, level ")) << first.Output();
    const std::string card = first.RestOfLine();
    EXPECT_NE(card.find("Try to Earn 25 "), std::string::npos) << card;
    EXPECT_NE(card.find(" | picture: "), std::string::npos) << card;
    EXPECT_EQ(card.find("picture: none"), std::string::npos) << card;
    EXPECT_NE(card.find(", frame: "), std::string::npos) << card;
    EXPECT_EQ(card.find("frame: none"), std::string::npos) << card;
    // The board's back control takes the board off the stack, and the overlay with it.
    first.Write("back\n");
    ASSERT_TRUE(first.WaitFor("Their turn:")) << first.Output();
    ASSERT_TRUE(first.WaitFor("  1. " + rival)) << first.Output();
    Quit(first);
    Quit(second);
}

// The overlay lists its offers, each as its card reads it; "play N" is the
// card's play control: the match of the day's game against the house bot
// opens on the board, and the overlay goes with the board it covered.
TEST_F(OnlineNavigation, TheEndOfTurnOffersAreListedAndTheMatchOfTheDayIsPlayedFromThem) {
    PtyProcess first(Client("first"));
    PtyProcess second(Client("second"));
    SignIn(first);
    SignIn(second);
    const std::string me = NameOf(first);
    const std::string rival = NameOf(second);
    ReachTheOverlayWithNoOtherGame(first, second, me, rival);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(first.WaitFor(". Fast play: the tournament lobby")) << first.Output();
    ASSERT_TRUE(first.WaitFor("Keys: play N takes offer N")) << first.Output();
    const std::string output = first.Output();
    const auto card = output.rfind(". The match of the day: HouseBot");
    ASSERT_NE(card, std::string::npos) << output;
    const std::string number = output.substr(output.rfind("  ", card) + 2, card - output.rfind("  ", card) - 2);
    first.Write("play " + number + "\n");
    ASSERT_TRUE(first.WaitFor("Taking offer " + number + ".")) << first.Output();
    ASSERT_TRUE(first.WaitFor("Your turn 1 of 13.")) << "the house bot's game opens" << first.Output();
    Quit(first);
    Quit(second);
}

TEST_F(OnlineNavigation, TheEndOfGameOverlayFollowsTheLastTurn) {
    {
        // The overlay's feature asks for a later client than this build's
        // own version; the override is kept for the next start.
        PtyProcess first(Client("player"));
        SignIn(first);
        first.Write(":setversion 4.33.0\n");
        Quit(first);
    }
    PtyProcess client(Client("player"));
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Their turn:")) << client.Output();
    client.Write("n\n");
    ASSERT_TRUE(client.WaitFor("  1. HouseBot")) << client.Output();
    client.Write("o 1\n");
    for (int turn = 1; turn <= 13; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(client.WaitFor("Your turn " + std::to_string(turn) + " of 13.")) << client.Output();
        client.Write("r\ns " + std::to_string(turn) + "\np\n");
        ASSERT_TRUE(client.WaitFor("Turn sent.")) << client.Output();
        if (turn == 1) {
            // The level-up popup comes over a blurred board, which clears once it has gone.
            const std::size_t beforePopup = client.Consumed();
            ASSERT_TRUE(client.WaitFor("The screen behind the popup blurs.")) << client.Output();
            client.RewindTo(beforePopup);
            ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output();
            ASSERT_TRUE(client.WaitFor("The screen behind is clear again.")) << client.Output();
            client.RewindTo(beforePopup);
        }
    }
    ASSERT_TRUE(client.WaitFor("== End of game: ")) << client.Output();
    // Each final score shows its placeholder, then counts up to the total.
    const std::size_t beforeTally = client.Consumed();
    ASSERT_TRUE(client.WaitFor("'s score: ???")) << client.Output();
    ASSERT_TRUE(client.WaitFor("'s score counts up to ")) << client.Output();
    client.RewindTo(beforeTally);
    ASSERT_TRUE(client.WaitFor("Controls:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("[x close]")) << client.Output();
    client.Write("x\n");
    ASSERT_TRUE(client.WaitFor("The end-of-game overlay is closed.")) << client.Output();
    Quit(client);
}

TEST_F(OnlineNavigation, TheConnectivityScreenShowsTheServerGoneAndBack) {
    PtyProcess client(Client("player"));
    SignIn(client);
    const std::string port = _url.substr(_url.rfind(':') + 1);
    _server->Signal(SIGINT);
    ASSERT_EQ(_server->Wait(), 0) << _server->Output();

    client.Write("n\n");  // a request that cannot be answered
    ASSERT_TRUE(client.WaitFor("offline, reconnecting")) << client.Output();
    // A pull meanwhile ends without the games list: it says so instead of listing the old games as new.
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("Refreshing the games...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("! The games could not be refreshed")) << client.Output();

    _server = std::make_unique<PtyProcess>(Dice::Testing::DevServerCommand(_data, {"--port", port}));
    ASSERT_TRUE(_server->WaitFor("Serving on ")) << _server->Output();
    ASSERT_TRUE(client.WaitFor("back online")) << client.Output();
    Quit(client);
}

}  // namespace
