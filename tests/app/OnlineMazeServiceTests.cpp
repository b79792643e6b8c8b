// `dice-client online` against dice-dev-server, the maze event as the
// service brings it: once the content is in, the list and the account's
// maze are fetched, the maze runs and the main menu places its entry among
// the feature cells; with the list's entry hidden (--maze-hidden) no entry
// comes.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <unistd.h>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;

TEST(OnlineMazeService, TheRunningMazeJoinsTheMainMenusFeatureCells) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    EXPECT_FALSE(Dice::Testing::LobbyFeatureRowHolding(client, {"Maze"}).empty()) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineMazeService, AHiddenMazeHasNoEntry) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--maze-hidden"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
    // Long enough for the list, the maze and the art to have come.
    sleep(3);
    client.Write("l\n");
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
    EXPECT_EQ(client.RestOfLine().find("Maze"), std::string::npos) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
