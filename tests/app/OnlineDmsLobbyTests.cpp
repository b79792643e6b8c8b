// `dice-client online` against dice-dev-server, the Vuzo Vadevi lobby and the
// expired-tower prompt as a player meets them: "dmslobby" lists the towers to
// enter, no defeats yet and the season's countdown; the first tower board
// explains itself; after a master is beaten the lobby lists the defeat and
// its reward and the game's two scores. A tower whose challenge the server runs out ("towers expire 1"
// on its console) brings the prompt when its challenge is pressed; "save"
// keeps the place for 20 rolls, charged on the server once; without the rolls
// "save" opens the shortage screen and leaves the prompt up, and "lose" gives
// the place up for nothing.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;

TEST(OnlineDmsLobby, TheLobbyListsTheTowersThenTheMasterBeatenOnTheFirstTowerBoard) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

    client.Write("dmslobby\n");
    ASSERT_TRUE(client.WaitFor("Vuzo Vadevi lobby")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Towers to enter:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("No masters defeated this season.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Season Ends in: 1")) << client.Output();
    client.Write("back\n");

    // The first tower game: its board explains it.
    client.Write("tower 1\n");
    ASSERT_TRUE(client.WaitFor("Tower: The Cliff")) << client.Output();
    client.Write("challenge\n");
    ASSERT_TRUE(client.WaitFor("Challenge: Aveno  |  Tier 1 Tier  |  0 Streak")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor(" against Aveno. Keys: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your first tower game: beat the master's score")) << client.Output();
    client.Write("ok\n");
    client.Write(":dmswin\n");
    ASSERT_TRUE(client.WaitFor("You beat Aveno!  |  you ")) << client.Output();
    const std::string won = client.RestOfLine();
    const std::string score = won.substr(0, won.find(' '));
    ASSERT_FALSE(score.empty()) << won;
    client.Write("ok\n");

    // The lobby lists the defeat with its reward and the game's own scores.
    client.Write("dmslobby\n");
    ASSERT_TRUE(client.WaitFor("  Masters defeated this season:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("    Aveno  |  Won " + score + ":")) << client.Output();
    const std::string master = client.RestOfLine();
    EXPECT_LT(std::atoi(master.c_str()), std::atoi(score.c_str())) << master;
    EXPECT_GE(std::atoi(master.c_str()), 100) << "within the master's range: " << master;
    // With the master's picture and the colours of its profile.
    EXPECT_NE(master.find("  |  picture "), std::string::npos) << master;
    EXPECT_TRUE(master.ends_with("  |  colours #38708B to #FAEBD7, edge #FF0000")) << master;
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    EXPECT_EQ(Dice::Testing::Online::Count(client.Output(), "Your first tower game:"), 1) << "once, on the first tower board";
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineDmsLobby, AnExpiredTowersSaveIsChargedOnceOnTheServer) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--allow-dev-credits"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
    client.Write(":credit BonusRoll 17\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls: 3 -> 20")) << client.Output();

    client.Write("tower 1\n");
    ASSERT_TRUE(client.WaitFor("Tower: The Cliff")) << client.Output();
    server.Write("towers expire 1\n");
    ASSERT_TRUE(server.WaitFor("towers: tower 1's challenge has expired for every player")) << server.Output();
    // The challenge finds it expired: the prompt instead of the game.
    client.Write("challenge\n");
    ASSERT_TRUE(client.WaitFor("Time ran out: The Cliff  |  tier 1 master 1")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Save Progress 20 Bonus Rolls")) << client.Output();
    client.Write("save\n");
    ASSERT_TRUE(client.WaitFor("Saving your place...")) << client.Output();
    const std::size_t saving = client.Consumed();
    ASSERT_TRUE(client.WaitFor("Bonus Rolls: 20 -> 0")) << client.Output();
    client.RewindTo(saving);  // the holding and the prompt's end come in either order
    ASSERT_TRUE(client.WaitFor("The Cliff: InProgress  |  tier 1 master 1")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 0 Bonus Rolls, ")) << "the server's holding" << client.Output();
    // Charged once: the place is kept now at the tower's usual price, which the server refuses with nothing left.
    client.Write("tower 1 reset keep\n");
    ASSERT_TRUE(client.WaitFor("Tower 1: not reset.")) << client.Output();
    client.Write("towers\n");
    ASSERT_TRUE(client.WaitFor("  1. The Cliff  |  id 1  |  InProgress  |  tier 1 master 1  |  active")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    EXPECT_EQ(Dice::Testing::Online::Count(client.Output(), "Time ran out: "), 1) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineDmsLobby, AnExpiredTowersSaveUnpaidLeavesThePromptAndItsPlaceIsGivenUpFree) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

    client.Write("tower 1\n");
    ASSERT_TRUE(client.WaitFor("Tower: The Cliff")) << client.Output();
    server.Write("towers expire 1\n");
    ASSERT_TRUE(server.WaitFor("towers: tower 1's challenge has expired for every player")) << server.Output();
    client.Write("challenge\n");
    ASSERT_TRUE(client.WaitFor("Time ran out: The Cliff  |  tier 1 master 1")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Save Progress 20 Bonus Rolls")) << client.Output();
    // 3 held of 20: the shortage screen for the 17 lacking, and nothing sent.
    client.Write("save\n");
    ASSERT_TRUE(client.WaitFor("Not enough: You need an additional 17 Bonus Rolls to save this game's progress. Get some now!"))
        << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Shortage screen closed.")) << client.Output();
    // The prompt is on top again, not busy: its other button answers.
    ASSERT_TRUE(client.WaitFor("Time ran out: The Cliff  |  tier 1 master 1")) << client.Output();
    client.Write("lose\n");
    ASSERT_TRUE(client.WaitFor("Giving up your place...")) << client.Output();
    const std::size_t losing = client.Consumed();
    ASSERT_TRUE(client.WaitFor("The Cliff: InProgress  |  tier 1 master 1")) << client.Output();
    client.RewindTo(losing);  // the holding asked for again and the prompt's end come in either order
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, ")) << "giving up is free" << client.Output();
    client.Write("towers\n");
    ASSERT_TRUE(client.WaitFor("  1. The Cliff  |  id 1  |  InProgress  |  tier 1 master 1  |  active")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    EXPECT_EQ(Dice::Testing::Online::Count(client.Output(), "Unable to "), 0) << client.Output();
    EXPECT_EQ(Dice::Testing::Online::Count(client.Output(), "Bonus Rolls: 3 -> "), 0) << "nothing charged" << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
