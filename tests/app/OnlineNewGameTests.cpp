// The create-game and rematch screens of `dice-client online` through a
// pseudo-terminal against dice-dev-server: a random game from the
// create-game screen, then a rematch from the rematch list (searched, with
// its letter header), then the buddy removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;


TEST(OnlineNewGame, ARandomGameFromTheCreateGameScreenThenARematchFromTheList) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data", data.Path().string()});
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();

    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();  // the board opened
    client.Write("back\n");

    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("3\n");
    ASSERT_TRUE(client.WaitFor("Rematch:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("\n H\r\n")) << client.Output();  // the letter header
    ASSERT_TRUE(client.WaitFor("  1. HouseBot")) << client.Output();
    client.Write("/hou\n");
    ASSERT_TRUE(client.WaitFor("Rematch (search: hou):")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  1. HouseBot")) << client.Output();
    client.Write("play 1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();  // the rematch's board
    client.Write("back\n");

    client.Write("g\n");
    client.Write("3\n");
    ASSERT_TRUE(client.WaitFor("  1. HouseBot")) << client.Output();
    client.Write("d 1\n");
    ASSERT_TRUE(client.WaitFor("  (nobody)")) << client.Output();
    client.Write("quit\n");
}

}  // namespace
