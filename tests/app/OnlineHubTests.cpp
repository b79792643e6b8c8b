// `dice-client online` against dice-dev-server, the events and rewards
// screen as a player meets it: "hub" lists its events tab through its cells
// (the lobby's events and banners, the community event), "tab 2" shows the
// rewards tab, whose "claim 1" claims the inbox's prize once through its
// cell, and "close" returns to the lobby; "rooms" folds the fast-play rooms
// to the first and opens them again.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;
using Dice::Testing::Online::Count;

TEST(OnlineHub, TheEventsTabListsEveryListAndTheRewardsTabClaimsOnce) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data.Path() / "player"));
    ASSERT_TRUE(SignInAsGuest(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Events: Weekly Challenge / Bonus Roll Bonanza | Rewards: 1 (events)")) << client.Output();
    // The featured die needs the catalogue and the content manifest: both in before the hub shows.
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path() / "player", "InAppPurchaseManager Initialized")) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path() / "player", "Downloadable content manifest ")) << client.Output();

    client.Write("hub\n");
    ASSERT_TRUE(client.WaitFor("Events and rewards: Events (tab 1 events, 2 rewards) · Rewards: 1")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  1. Weekly Challenge  |  Climb the weekly ladder  |  [Play]  |  Ends in: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Marquees:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Double Diamonds  |  Win a game, collect your payout  |  [Go]")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Community events:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Spring Roll-Off  |  Spring Roll-Off Event  |  Ends in: ")) << client.Output();
    // The store's die, featured by its listing.
    ASSERT_TRUE(client.WaitFor("Featured die:\r\n  Paws")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Tournaments:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Daily Tournament  |  Win: 10 Bonus Rolls  |  Ends in: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Fast play:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Quick Roll  |  Win: 3 Bonus Rolls  |  FREE  |  [Enter]")) << client.Output();

    client.Write("claim 1\n");
    ASSERT_TRUE(client.WaitFor("The rewards are on tab 2")) << client.Output();
    client.Write("tab 2\n");
    ASSERT_TRUE(client.WaitFor("Events and rewards: Rewards (tab 1 events, 2 rewards)")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Rewards to claim:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  1. Tournament prize  |  250 Bonus Rolls")) << client.Output();
    client.Write("claim 1\n");
    ASSERT_TRUE(client.WaitFor("Claiming Tournament prize...")) << client.Output();
    // The holdings' line comes when the inventory is in again, before or after the tab's.
    const std::size_t claiming = client.Consumed();
    ASSERT_TRUE(client.WaitFor("Claimed: 250 Bonus Rolls")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  (none)")) << client.Output();
    client.RewindTo(claiming);
    ASSERT_TRUE(client.WaitFor("Bonus Rolls: 3 -> 253")) << client.Output();
    client.Write("claim 1\n");
    ASSERT_TRUE(client.WaitFor("There is no reward to claim.")) << client.Output();
    client.Write("tab 1\n");
    ASSERT_TRUE(client.WaitFor("Events and rewards: Events (tab 1 events, 2 rewards) · Rewards: 0")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Events and rewards closed.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("| Rewards: 0 (events)")) << "the lobby again" << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    EXPECT_EQ(Count(client.Output(), "Claimed: "), 1) << client.Output();
    EXPECT_EQ(Count(client.Output(), "Bonus Rolls: 253 ->"), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A fast-play tier's [Enter] on the events tab enters it from its cell, as
// the button does: the free tier's game opens on the board.
TEST(OnlineHub, AFastPlayCellsEnterEntersTheTier) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data.Path() / "player"));
    ASSERT_TRUE(SignInAsGuest(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Events: Weekly Challenge / Bonus Roll Bonanza | Rewards: 1 (events)")) << client.Output();
    client.Write("hub\n");
    ASSERT_TRUE(client.WaitFor("  Quick Roll  |  Win: 3 Bonus Rolls  |  FREE  |  [Enter]")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"fastplay N\" presses [Enter] of the N-th fast-play tier)")) << client.Output();
    client.Write("fastplay 9\n");
    ASSERT_TRUE(client.WaitFor("fastplay N: N is a fast-play tier of the events tab printed.")) << client.Output();
    client.Write("fastplay 1\n");
    ASSERT_TRUE(client.WaitFor("Entering Quick Roll...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The fast-play rooms are a menu: "rooms" taps its button, which folds the
// list to its first room, and a second tap opens it out again; a folded
// room cannot be entered.
TEST(OnlineHub, TheFastPlayRoomsFoldToTheFirstAndOpenAgain) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data.Path() / "player"));
    ASSERT_TRUE(SignInAsGuest(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Events: Weekly Challenge / Bonus Roll Bonanza | Rewards: 1 (events)")) << client.Output();
    client.Write("hub\n");
    ASSERT_TRUE(client.WaitFor("  Quick Roll  |  Win: 3 Bonus Rolls  |  FREE  |  [Enter]")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Diamond Room  |  ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  (\"rooms\" folds the list to the first room)")) << client.Output();

    client.Write("rooms\n");
    ASSERT_TRUE(client.WaitFor("Events and rewards: Events")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Fast play:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Quick Roll  |  ")) << client.Output();
    const std::size_t folded = client.Consumed();
    ASSERT_TRUE(client.WaitFor("  (1 more: \"rooms\" opens the list)")) << client.Output();
    EXPECT_EQ(Count(client.Output().substr(folded, client.Consumed() - folded), "Diamond Room"), 0) << client.Output();
    client.Write("fastplay 2\n");
    ASSERT_TRUE(client.WaitFor("fastplay N: N is a fast-play tier of the events tab printed.")) << client.Output();

    client.Write("rooms\n");
    ASSERT_TRUE(client.WaitFor("  Diamond Room  |  ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  (\"rooms\" folds the list to the first room)")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
