// `dice-client online` through a pseudo-terminal against dice-dev-server: the
// new board replays the opponent's turn the player has not seen yet, its
// banner naming the opponent, the points and the category; a replay that has
// run its time is not shown again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

namespace fs = std::filesystem;
using Dice::Testing::PtyProcess;

// Pulls the games list until the lobby's "Your turn:" list starts with the
// game against `rival`; false when it never came.
bool ReplayRefreshUntilMyTurnAgainst(PtyProcess& client, const std::string& rival) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        client.Write("r\n");
        if (!client.WaitFor("Refreshing the games...", std::chrono::seconds(30))) continue;
        if (client.WaitFor("Your turn:\r\n  1. " + rival + "  ", std::chrono::seconds(10))) return true;
    }
    return false;
}

// On the open board at the player's turn: one roll, `category` chosen and
// played; the points the board said the choice was worth ("" when it failed).
std::string ReplayPlayTurnReadingPoints(PtyProcess& client, int category) {
    client.Write("r\n");
    if (!client.WaitFor("Dice:")) return "";
    client.Write("s " + std::to_string(category) + "\n");
    if (!client.WaitFor(" for ")) return "";
    const std::string rest = client.RestOfLine();  // "7. Play it with p."
    client.Write("p\n");
    if (!client.WaitFor("Turn sent.")) return "";
    return rest.substr(0, rest.find('.'));
}

TEST(OnlineOpponentReplay, TheOpponentsUnseenTurnIsReplayedOnceWithItsBanner) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const auto command = [&url, &data](const std::string& name) {
        const auto folder = data.Path() / name;
        fs::create_directories(folder);
        return std::vector<std::string>{Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                                        folder.string()};
    };
    PtyProcess first(command("first"));
    PtyProcess second(command("second"));
    const std::string me = Dice::Testing::SignInGuestAndReadName(first);
    const std::string rival = Dice::Testing::SignInGuestAndReadName(second);
    ASSERT_FALSE(me.empty()) << first.Output();
    ASSERT_FALSE(rival.empty()) << second.Output();

    // The first player opens the game and plays Threes.
    first.Write("u " + rival + "\n");
    ASSERT_TRUE(first.WaitFor("Your turn:\r\n  1. " + rival + "  ")) << first.Output();
    first.Write("o 1\n");
    ASSERT_TRUE(first.WaitFor("Your turn 1 of 13.")) << first.Output();
    const std::string points = ReplayPlayTurnReadingPoints(first, 3);
    ASSERT_FALSE(points.empty()) << first.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(first)) << first.Output();

    // The challenged player accepts: the board replays the first player's
    // turn over it, in the words of the board's banner.
    ASSERT_TRUE(ReplayRefreshUntilMyTurnAgainst(second, me)) << second.Output();
    const std::size_t opened = second.Consumed();
    second.Write("o 1\n");
    ASSERT_TRUE(second.WaitFor("has challenged you to a game. Do you accept?")) << second.Output();
    second.Write("yes\n");
    ASSERT_TRUE(second.WaitFor("Your turn 1 of 13.")) << second.Output();
    second.RewindTo(opened);
    ASSERT_TRUE(second.WaitFor("Last turn: " + me + " played " + points + " on Threes.")) << second.Output();

    // The replay stays its few seconds and leaves; back in the lobby and on
    // the board again, that turn counts as seen.
    // (5 s of game time; 12 s of real time leaves room for slow frames.)
    std::this_thread::sleep_for(std::chrono::seconds(12));
    second.Write("back\n");
    ASSERT_TRUE(second.WaitFor("Your turn:\r\n  1. " + me + "  ")) << second.Output();
    const std::size_t reopened = second.Consumed();
    second.Write("o 1\n");
    ASSERT_TRUE(second.WaitFor("Your turn 1 of 13.")) << second.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(second, 1)) << second.Output();
    EXPECT_EQ(second.Output().find("Last turn:", reopened), std::string::npos) << second.Output().substr(reopened);

    first.Write("quit\n");
    second.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
