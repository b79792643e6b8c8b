// `dice-client online` against dice-dev-server serving "StorefrontDisplay":
// the served value picks the storefront a player sees ("list_v2" the current
// one in list layout, any unknown value the current one in cards), and the
// developer's switch still steps through the values from the first.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;

struct ServedDisplay {
    const char* served;
    bool listLayout;
};

TEST(OnlineStorefrontDisplay, TheServedValueChoosesTheStorefront) {
    for (const ServedDisplay& c : {ServedDisplay{"list_v2", true}, ServedDisplay{"grid", false}}) {
        SCOPED_TRACE(c.served);
        Dice::Testing::ScratchFolder data;
        PtyProcess server(
            Dice::Testing::DevServerCommand(data, {"--experiment", std::string("StorefrontDisplay=") + c.served}));
        ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
        PtyProcess client(Client(server.RestOfLine(), data));
        ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds"))
            << client.Output();
        ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized")) << client.Output();

        const std::size_t opened = client.Consumed();
        client.Write("store\n");
        ASSERT_TRUE(client.WaitFor("Bonus Rolls:")) << client.Output();
        ASSERT_TRUE(client.WaitFor("5. BonusRolls150Sale")) << client.Output();
        client.Write("close\n");
        ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();
        const std::string shown = client.Output().substr(opened);
        EXPECT_EQ(shown.find("(legacy)"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("  Other listings: 1, 2, 4, 5") != std::string::npos, c.listLayout) << shown;

        // The switch starts from the first value whatever is served.
        client.Write(":StorefrontsDisplay\n");
        ASSERT_TRUE(client.WaitFor("Storefront Diplay = list_v2")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
        server.Signal(SIGINT);
        EXPECT_EQ(server.Wait(), 0) << server.Output();
    }
}

}  // namespace
