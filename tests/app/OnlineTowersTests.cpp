// `dice-client online` against dice-dev-server, the towers as a player meets
// them: "towers" lists the open tower and the expired one; a fresh start and
// a resurrection are charged on the server and on the device alike (the
// holdings a new start reads say the same); a fresh start the player cannot
// pay opens the store's shortage screen and sends nothing.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

using Dice::Testing::Online::Client;

TEST(OnlineTowers, TheTowersListedThenChangedAndChargedOnTheServer) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client(Client(url, data.Path() / "player"));
        ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

        client.Write("towers\n");
        ASSERT_TRUE(client.WaitFor("Towers:")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  1. The Cliff  |  id 1  |  NotStarted  |  tier 1 master 1  |  active  |  playable  |  "
                                   "0 of 12 defeated  |  cycle 0  |  streak chest 0  |  fresh start after a loss: 2 Bonus Rolls  |  "
                                   "keep position: 2 Bonus Rolls"))
            << client.Output();
        ASSERT_TRUE(client.WaitFor("  2. Last Season  |  id 2  |  Expired  |  tier 1 master 1  |  not active  |  playable  |  "
                                   "0 of 3 defeated"))
            << client.Output();

        // The fresh start's price is the game's: one roll, taken on the server and on the device.
        client.Write("tower 1 rewind\n");
        ASSERT_TRUE(client.WaitFor("Tower 1: a fresh start.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Bonus Rolls: 3 -> 2")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Inventory: 2 Bonus Rolls, ")) << client.Output();
        client.Write("towers\n");
        ASSERT_TRUE(client.WaitFor("  1. The Cliff  |  id 1  |  InProgress  |  ")) << client.Output();

        // The resurrection costs two.
        client.Write("tower 1 resurrect\n");
        ASSERT_TRUE(client.WaitFor("Tower 1: back in the climb.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Bonus Rolls: 2 -> 0")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    {
        // A new start reads the holdings the server kept.
        PtyProcess client(Client(url, data.Path() / "player"));
        ASSERT_TRUE(client.WaitFor("Inventory: ")) << client.Output();
        const std::string holdings = client.RestOfLine();
        EXPECT_EQ(holdings.find("3 Bonus Rolls"), std::string::npos) << client.Output();
        EXPECT_EQ(holdings.find("2 Bonus Rolls"), std::string::npos) << client.Output();
        ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
        // A fresh start with nothing to pay it: the store's shortage screen, and nothing sent.
        const std::size_t before = client.Consumed();
        client.Write("tower 1 rewind\n");
        ASSERT_TRUE(client.WaitFor("You need an additional 1 Bonus Rolls to make a fresh start on this game.")) << client.Output();
        client.RewindTo(before);
        ASSERT_TRUE(client.WaitFor("Tower 1: no fresh start.")) << client.Output();
        client.Write("close\n");
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
