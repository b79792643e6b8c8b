// `dice-client online` against `dice-dev-server --require-update`: the
// session open's update request is printed, "update" opens the store page and
// "update later" closes the offer.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

TEST(OnlineUpdate, ARequiredUpdateIsPrintedAndUOpensTheStorePage) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--require-update"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data", data.Path().string()});
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Update required: Update\r\nA new version of the game is ready.\r\n")) << client.Output();
    // The buttons' captions, from their keys through their post-processors.
    ASSERT_TRUE(client.WaitFor("Buttons: UPDATE, Maybe Later")) << client.Output();
    // No badge is packed for the player's language: the generic one shows.
    ASSERT_TRUE(client.WaitFor("Store badge: UpdateAppStoreBadge\r\n")) << client.Output();
    client.Write("update\n");
    // The store page opens outside the game, as the device's browser shows it.
    ASSERT_TRUE(client.WaitFor("Web page opened: https://store.example.com/apps/dice")) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "Opening outside the game: https://store.example.com/apps/dice"))
        << Dice::Testing::ReadClientLog(data.Path());
    client.Write("update later\n");
    ASSERT_TRUE(client.WaitFor("The update screen is closed.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
