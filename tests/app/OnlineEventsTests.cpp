// `dice-client online` against dice-dev-server, the events as a player meets
// them: the main menu's events cell in the lobby's feature row, the event
// lobby's cells and an event's details screen, the reward inbox whose prize
// is claimed once (also across a restart), and a finished game's payout
// collected from its completed-game cell, once.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

using Dice::Testing::Online::Count;

using Dice::Testing::Online::Client;

TEST(OnlineEvents, TheEventLobbyAndTheInboxWhosePrizeIsClaimedOnce) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client(Client(url, data.Path() / "player"));
        ASSERT_TRUE(SignInAsGuest(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Events: Weekly Challenge / Bonus Roll Bonanza | Rewards: 1 (events)")) << client.Output();

        client.Write("events\n");
        ASSERT_TRUE(client.WaitFor("  1. Weekly Challenge  |  Climb the weekly ladder  |  [Play]  |  Ends in: ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  2. Bonus Roll Bonanza  |  Extra rolls all weekend  |  [View]  |  Ends in: ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Marquees:")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Double Diamonds  |  Win a game, collect your payout  |  [Go]")) << client.Output();

        // The second event has no link of its own: its button opens the details screen.
        client.Write("event 2\n");
        ASSERT_TRUE(client.WaitFor("Event: Bonus Roll Bonanza")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Every game you finish this weekend pays out diamonds to the winner.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("[View] (ok)")) << client.Output();
        client.Write("close\n");
        ASSERT_TRUE(client.WaitFor("Event closed.")) << client.Output();
        // Back on the events and rewards screen, which "close" leaves for the lobby.
        ASSERT_TRUE(client.WaitFor("Events and rewards: Events")) << client.Output();
        client.Write("close\n");
        ASSERT_TRUE(client.WaitFor("Events and rewards closed.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Features: ")) << "the lobby is on top again" << client.Output();

        // The inbox is the screen's rewards tab; a claim goes through the reward's cell.
        client.Write("inbox\n");
        ASSERT_TRUE(client.WaitFor("Events and rewards: Rewards")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  1. Tournament prize  |  250 Bonus Rolls")) << client.Output();
        client.Write("inbox claim 1\n");
        const std::size_t claiming = client.Consumed();
        ASSERT_TRUE(client.WaitFor("Claimed: 250 Bonus Rolls")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  (none)")) << "the tab follows the inbox" << client.Output();
        client.RewindTo(claiming);
        ASSERT_TRUE(client.WaitFor("Bonus Rolls: 3 -> 253")) << client.Output();
        client.Write("inbox claim 1\n");
        ASSERT_TRUE(client.WaitFor("There is no reward to claim")) << client.Output();
        client.Write("inbox\n");
        ASSERT_TRUE(client.WaitFor("Rewards to claim:")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  (none)")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
        EXPECT_EQ(Count(client.Output(), "Bonus Rolls: 253 ->"), 0) << client.Output();
    }
    {
        // Another start: the prize was the server's to give once.
        PtyProcess client(Client(url, data.Path() / "player"));
        ASSERT_TRUE(client.WaitFor("Inventory: 253 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
        ASSERT_TRUE(client.WaitFor("| Rewards: 0 (events)")) << client.Output();
        client.Write("inbox\n");
        ASSERT_TRUE(client.WaitFor("Rewards to claim:")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  (none)")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A game the rival forfeits after a turn each is the player's win: its payout (10 diamonds)
// waits under "Rewards to collect" until collected, and is collected once,
// also after a refresh and a restart.
TEST(OnlineEvents, AWonGamesPayoutIsCollectedOnce) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess rival(Client(url, data.Path() / "rival"));
    const std::string rivalName = Dice::Testing::SignInGuestAndReadName(rival);
    ASSERT_FALSE(rivalName.empty()) << rival.Output();
    {
        PtyProcess player(Client(url, data.Path() / "player"));
        const std::string playerName = Dice::Testing::SignInGuestAndReadName(player);
        ASSERT_FALSE(playerName.empty()) << player.Output();
        ASSERT_TRUE(player.WaitFor("Inventory: 3 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << player.Output();

        // A game both have accepted (a turn each), then the rival forfeits it: the player has won.
        player.Write("u " + rivalName + "\n");
        ASSERT_TRUE(player.WaitFor("against " + rivalName)) << player.Output();
        ASSERT_TRUE(player.WaitFor("  1. " + rivalName)) << player.Output();
        for (PtyProcess* mover : {&player, &rival}) {
            if (mover == &rival) {
                rival.Write("r\n");
                ASSERT_TRUE(rival.WaitFor("  1. " + playerName)) << rival.Output();
            }
            mover->Write("o 1\n");
            if (mover == &rival) {  // the challenge, accepted
                ASSERT_TRUE(rival.WaitFor("Do you accept? [Yes / No] (yes/no)")) << rival.Output();
                rival.Write("yes\n");
            }
            ASSERT_TRUE(mover->WaitFor("Your turn 1 of 13.")) << mover->Output();
            ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(*mover, 1)) << mover->Output();
            ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(*mover)) << mover->Output();
            mover->Write("back\n");
            ASSERT_TRUE(mover->WaitFor("Their turn:")) << mover->Output();
        }
        rival.Write("x 1\n");
        ASSERT_TRUE(rival.WaitFor("(yes/no)")) << rival.Output();
        rival.Write("yes\n");
        ASSERT_TRUE(rival.WaitFor("Forfeited.")) << rival.Output();

        player.Write("r\n");
        ASSERT_TRUE(player.WaitFor("Rewards to collect:")) << player.Output();
        ASSERT_TRUE(player.WaitFor("  payout 1: " + rivalName)) << player.Output();
        {
            // The finished game's cell: the rival's level badge, in its level's colour.
            const std::string row = player.RestOfLine();
            EXPECT_NE(row.find(", badge "), std::string::npos) << row;
            EXPECT_NE(row.find(" (bronze))"), std::string::npos) << row;
        }
        player.Write("payout 1\n");
        ASSERT_TRUE(player.WaitFor("Collecting the payout...")) << player.Output();
        ASSERT_TRUE(player.WaitFor("Diamonds: 10 -> 20")) << player.Output();
        player.Write("r\n");
        ASSERT_TRUE(player.WaitFor("Refreshing the games...")) << player.Output();
        ASSERT_TRUE(player.WaitFor("Finished:")) << player.Output();
        player.Write("payout 1\n");
        ASSERT_TRUE(player.WaitFor("No game has a payout to collect.")) << player.Output();
        player.Write("quit\n");
        EXPECT_EQ(player.Wait(), 0) << player.Output();
        EXPECT_EQ(Count(player.Output(), "Diamonds: 20 ->"), 0) << player.Output();
    }
    {
        PtyProcess player(Client(url, data.Path() / "player"));
        // The Legendary frame is the first level's reward.
        ASSERT_TRUE(player.WaitFor("Inventory: 3 Bonus Rolls, 1 Scratcher, 1 Legendary, 3 Common Scratchers, 20 Diamonds")) << player.Output();
        ASSERT_TRUE(player.WaitFor("Finished:")) << player.Output();
        player.Write("payout 1\n");
        ASSERT_TRUE(player.WaitFor("No game has a payout to collect.")) << player.Output();
        player.Write("quit\n");
        EXPECT_EQ(player.Wait(), 0) << player.Output();
        EXPECT_EQ(Count(player.Output(), "Diamonds: 20 ->"), 0) << player.Output();
    }
    rival.Write("quit\n");
    EXPECT_EQ(rival.Wait(), 0) << rival.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
