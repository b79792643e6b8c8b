// `dice-client online` against dice-dev-server, the developers' storefront
// test scene (":storetest"): it opens the legacy list storefront also while
// the display setting asks for the current screens, and its rows are
// selected and left with the legacy screen's own words; it fills one
// storefront with another's listings; and it forgets the purchase counts,
// saying so once the file is written. A wrong use gets its usage.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;

TEST(OnlineStorefrontTestScene, ShowsTheLegacyStorefrontFillsAStorefrontAndPurgesThePurchaseCounts) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized")) << client.Output();

    // The display asks for the current screens; the scene shows the legacy one.
    client.Write(":StorefrontsDisplay\n");
    ASSERT_TRUE(client.WaitFor("Storefront Diplay = list_v2")) << client.Output();
    client.Write(":storetest\n");
    ASSERT_TRUE(client.WaitFor("Opening the legacy storefront on BonusRollStore...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Bonus Rolls (legacy):")) << client.Output();
    ASSERT_TRUE(client.WaitFor("5. BonusRolls150Sale")) << client.Output();
    client.Write("sel 2\n");
    ASSERT_TRUE(client.WaitFor("Selected: ")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();

    // The scratch-card storefront filled with the bonus-roll listings.
    client.Write(":storetest override ScratchersStore BonusRollStore\n");
    ASSERT_TRUE(client.WaitFor("ScratchersStore now lists the 6 listings of BonusRollStore; the store no longer refreshes."))
        << client.Output();
    client.Write(":storetest show ScratchersStore\n");
    ASSERT_TRUE(client.WaitFor("Opening the legacy storefront on ScratchersStore...")) << client.Output();
    ASSERT_TRUE(client.WaitFor(" (legacy):")) << client.Output();
    ASSERT_TRUE(client.WaitFor("5. BonusRolls150Sale")) << client.Output();
    ASSERT_TRUE(client.WaitFor("scratchers [")) << client.Output();
    ASSERT_TRUE(client.WaitFor(" (open)")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();

    // The purchase counts forgotten, said once written; a wrong use.
    client.Write(":storetest purge\n");
    ASSERT_TRUE(client.WaitFor("Purging the purchase counts...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Purchase counts purged.")) << client.Output();
    client.Write(":storetest override ScratchersStore\n");
    ASSERT_TRUE(client.WaitFor("Usage: storetest [show] [STOREFRONT] | override STOREFRONT FROM | purge")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
