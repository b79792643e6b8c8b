// `dice-client online` against dice-dev-server, the store reached from
// outside the screens: "store" links as another app opens them (":link URL",
// through the platform object) open the store or its maze coins, or buy the
// sale listing they name once the player agrees; and the storefront test
// scene (":storetest") lists and clears the purchase counts, which a restart
// keeps.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;
using Dice::Testing::Online::Count;

// What the client printed from `from` up to what has been waited for.
std::string Since(PtyProcess& client, std::size_t from) { return client.Output().substr(from, client.Consumed() - from); }

TEST(OnlineStoreLinks, StoreLinksOpenTheStoresAndBuyTheNamedSaleListingOnlyOnYes) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized")) << client.Output();

    // Another host is not the store's; the store's path in capitals is.
    const std::size_t opened = client.Consumed();
    client.Write(":link game://shop/open\n");
    ASSERT_TRUE(client.WaitFor("Raising DeepLink request for [game://shop/open]")) << client.Output();
    client.Write(":link game://store/OPEN\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls (legacy):")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Tabs: bonus (open)")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();
    EXPECT_EQ(Count(Since(client, opened), "(legacy):"), 1) << "one store opened" << Since(client, opened);

    // A listing of another storefront is no sale offer: nothing is asked,
    // also when the link names the sale listing after it. The sale listing's
    // name, in another case and partly escaped, is; "no" buys nothing, "yes"
    // buys it.
    const std::size_t asked = client.Consumed();
    client.Write(":link game://store/purchase?storelistingname=Diamonds10\n");
    client.Write(":link game://store/purchase?storelistingname=Diamonds10&StoreListingName=BonusRolls120\n");
    client.Write(":link game://store/purchase?StoreListingName=bonus%52olls120\n");
    const std::string question = "Buy BonusRolls120?: BonusRolls120 for $9.99. [Buy / Not now] (yes/no)";
    ASSERT_TRUE(client.WaitFor(question)) << client.Output();
    EXPECT_EQ(Count(Since(client, asked), "(yes/no)"), 1) << Since(client, asked);
    client.Write("no\n");
    client.Write("whoami\n");
    ASSERT_TRUE(client.WaitFor("Signed in as ")) << client.Output();
    client.Write(":link game://store/purchase?storelistingname=BonusRolls120\n");
    ASSERT_TRUE(client.WaitFor(question)) << client.Output();
    client.Write("yes\n");
    ASSERT_TRUE(client.WaitFor("Purchase credited: BonusRolls120")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 123 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
    EXPECT_EQ(Count(client.Output(), "Purchase credited"), 1) << client.Output();

    ASSERT_TRUE(client.WaitFor("(\"ok\" closes)")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Thanks closed.")) << client.Output();

    // The maze coins' link opens the store on the maze coins once the maze
    // runs (it starts after the content, and its tab shows from then on).
    std::string tabs;
    for (int attempt = 0; attempt < 30 && tabs.find(", maze") == std::string::npos; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::seconds(1));
        client.Write("store\n");
        ASSERT_TRUE(client.WaitFor("  Tabs: bonus (open)")) << client.Output();
        tabs = client.RestOfLine();
        client.Write("close\n");
        ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();
    }
    ASSERT_NE(tabs.find(", maze"), std::string::npos) << client.Output();
    client.Write(":link game://store/Maze/Open\n");
    ASSERT_TRUE(client.WaitFor("  Tabs: bonus, maze (open)")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineStoreLinks, TheStoreTestSceneListsAndClearsTheCountsAndTheyOutliveARestart) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client(Client(url, data));
        ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls,")) << client.Output();
        ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized")) << client.Output();
        client.Write(":storetest counts\n");
        ASSERT_TRUE(client.WaitFor("No purchases counted.")) << client.Output();
        client.Write("store\n");
        ASSERT_TRUE(client.WaitFor("1. BonusRolls50 $4.99")) << client.Output();
        client.Write("buy 1\n");
        ASSERT_TRUE(client.WaitFor("Purchase credited: BonusRolls50")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Inventory: 53 Bonus Rolls,")) << client.Output();
        client.Write(":storetest counts\n");
        ASSERT_TRUE(client.WaitFor("Purchases counted: BonusRolls50 1")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    {
        PtyProcess client(Client(url, data));
        ASSERT_TRUE(client.WaitFor("Inventory: 53 Bonus Rolls,")) << client.Output();
        client.Write(":storetest counts\n");
        ASSERT_TRUE(client.WaitFor("Purchases counted: BonusRolls50 1")) << "kept across the restart" << client.Output();
        client.Write(":storetest purge\n");
        ASSERT_TRUE(client.WaitFor("Purging the purchase counts...")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Purchase counts purged.")) << client.Output();
        client.Write(":storetest counts\n");
        ASSERT_TRUE(client.WaitFor("No purchases counted.")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    {
        PtyProcess client(Client(url, data));
        ASSERT_TRUE(client.WaitFor("Inventory: 53 Bonus Rolls,")) << client.Output();
        client.Write(":storetest counts\n");
        ASSERT_TRUE(client.WaitFor("No purchases counted.")) << "the cleared counts were written" << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
