// `dice-client online` against dice-dev-server, the developer's fake credit
// ":simulateIAP KEY AMOUNT": the thanks popup shows what it added, the count
// with its thousands grouped (a ticket flagged as a scratcher of unknown kind
// as a scratcher), and "ok" closes it. The popup hides in the
// store's screens, so the store is opened once first.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;

TEST(OnlinePurchaseThanks, AFakeCreditShowsTheThanksWithItsGroupedCount) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();

    // The thanks wait hidden in the store's screens, loaded with the store.
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized")) << client.Output();
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls (legacy):")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();

    client.Write(":simulateIAP BonusRoll 1200\n");
    ASSERT_TRUE(client.WaitFor("Thank you! Added:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  1,200 Bonus Rolls")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"ok\" closes)")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Thanks closed.")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Nothing to close.")) << client.Output();

    // A ticket the catalogue flags as a scratcher of unknown kind has no
    // picture of its own nor of its category: it shows as a scratcher.
    client.Write(":simulateIAP MysteryTicket 2\n");
    ASSERT_TRUE(client.WaitFor("Thank you! Added:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  2 Scratchers\r\n")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Thanks closed.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
