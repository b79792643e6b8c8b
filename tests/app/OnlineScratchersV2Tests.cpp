// `dice-client online --experiment IsScratchersV2Enabled=true` against
// dice-dev-server: the second version's scratch cards as a player meets them.
// The header's button opens the lobby on the new account's three cards
// (Common, Super, Mega); the front card's help side and back; its cells
// uncovered one and then all, the card redeemed and its rewards credited by
// the server and shown on the rewards screen; collected, the stack moves up;
// the other two redeemed at once, the all-rewards screen swiped through and
// closed with the lobby; the awards list's scratchers cell, with no card
// left, opens the store; the holdings come back from the server at the next
// start.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

std::vector<std::string> ScratchersV2Client(const std::string& url, const std::filesystem::path& data) {
    auto command = Dice::Testing::Online::Client(url, data);
    command.push_back("--experiment");
    command.push_back("IsScratchersV2Enabled=true");
    return command;
}

TEST(OnlineScratchersV2, AStackWorkedCardByCardThenRedeemedAllTheRewardsCreditedOnTheServer) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client(ScratchersV2Client(url, data.Path() / "player"));
        ASSERT_TRUE(SignInAsGuest(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls")) << client.Output();

        client.Write("scratchers\n");
        ASSERT_TRUE(client.WaitFor("Scratcher lobby: 3 scratchers | quick | Redeem All")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Stack:  1. Common (front)  2. Super (behind)  3. Mega (compact)")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  1: ?  |  2: ?  |  3: ?")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Status: Intact")) << client.Output();
        client.Write("howto\n");
        ASSERT_TRUE(client.WaitFor("How to play: ")) << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor("Back to the card.")) << client.Output();
        // Turned back once the flip has ended.
        ASSERT_TRUE(client.WaitFor("  Status: Intact")) << client.Output();

        // One cell, then the rest: the card reveals itself at its third match.
        client.Write("scratch 1\n");
        ASSERT_TRUE(client.WaitFor("  1: ")) << client.Output();
        const std::string firstCell = client.RestOfLine();
        ASSERT_FALSE(firstCell.empty());
        EXPECT_NE(firstCell[0], '?') << "cell 1 uncovered: " << firstCell;
        EXPECT_NE(firstCell.find("  |  2: ?"), std::string::npos) << "only cell 1: " << firstCell;
        client.Write("scratch all\n");
        ASSERT_TRUE(client.WaitFor("  Status: Revealed")) << client.Output();
        // Common: a match of 5 Bonus Rolls and an instant 10 Stars, paid by the server.
        ASSERT_TRUE(client.WaitFor("Bonus Rolls: 3 -> 8")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Rewards:")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  top: 5 BonusRoll (rays)")) << client.Output();
        ASSERT_TRUE(client.WaitFor("(\"collect\" collects them)")) << client.Output();
        client.Write("collect\n");
        ASSERT_TRUE(client.WaitFor("Collecting...")) << client.Output();
        // The prizes fly from their slots to the header's counters, and land.
        const std::size_t collecting = client.Consumed();
        ASSERT_TRUE(client.WaitFor("The prizes fly to the header: 5 BonusRoll from the top")) << client.Output();
        ASSERT_TRUE(client.WaitFor("The prizes have landed on their counters.")) << client.Output();
        client.RewindTo(collecting);
        ASSERT_TRUE(client.WaitFor("Scratcher lobby: 2 scratchers | quick | Redeem All")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Stack:  1. Super (front)  2. Mega (behind)")) << client.Output();

        // Super (2 Diamonds) and Mega (a vanity die) at once.
        client.Write("redeemall\n");
        ASSERT_TRUE(client.WaitFor("Redeeming every card...")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Diamonds: 10 -> 12")) << client.Output();
        ASSERT_TRUE(client.WaitFor("All rewards:")) << client.Output();
        // The reveal ends on the last cell; then a swipe to the left centres the first.
        bool revealing = true;
        for (int i = 0; i < 60 && revealing; ++i) {
            client.Write("left\n");
            revealing = client.WaitFor("The rewards are still coming in.", std::chrono::seconds(2));
        }
        ASSERT_FALSE(revealing) << client.Output();
        ASSERT_TRUE(client.WaitFor("  > 2 ZizizevEdud")) << client.Output();
        // The vanity die by its name, as its cell shows it.
        ASSERT_TRUE(client.WaitFor("    Paws")) << client.Output();
        ASSERT_TRUE(client.WaitFor("\r\n  A glare sweeps across each prize.\r\n")) << client.Output();
        client.Write("close\n");
        ASSERT_TRUE(client.WaitFor("Your turn:")) << "the lobby closed with the rewards" << client.Output();
        // The awards list's scratchers cell counts none left, and opens the store.
        client.Write("awards\n");
        ASSERT_TRUE(client.WaitFor("Scratchers: You have: 0 Scratchers")) << client.Output();
        client.Write("scratchercell\n");
        ASSERT_TRUE(client.WaitFor("Scratchers (legacy):")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Scratcher V2")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    {
        // Another start: the holdings are the server's, and no card is left.
        PtyProcess client(ScratchersV2Client(url, data.Path() / "player"));
        ASSERT_TRUE(client.WaitFor("Inventory: 8 Bonus Rolls")) << client.Output();
        const std::string inventory = client.RestOfLine();
        EXPECT_NE(inventory.find("1 Paws"), std::string::npos) << inventory;
        EXPECT_NE(inventory.find("10 Stars"), std::string::npos) << inventory;
        EXPECT_NE(inventory.find("12 Diamonds"), std::string::npos) << inventory;
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
}

}  // namespace
