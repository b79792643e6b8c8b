// Alerts in `dice-client online` come up one at a time through the client's
// alert dialogs: an alert raised while another is on screen waits in the
// alert manager's queue, and comes up once the first has been answered; the
// words answer them through the dialogs' buttons ("x" its corner's close).
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;

TEST(OnlineAlerts, AnAlertRaisedWhileAnotherIsUpWaitsUntilTheFirstIsAnswered) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();

    // The dialog's own test alert, then a link's question behind it.
    client.Write(":alert Hello World\n");
    ASSERT_TRUE(client.WaitFor("! Hello: World [OK]")) << client.Output();
    client.Write(":link dice://game/random/start\n");
    ASSERT_TRUE(client.WaitFor("Raising DeepLink request for [dice://game/random/start]")) << client.Output();
    const std::size_t linked = client.Consumed();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Alert closed.")) << client.Output();
    EXPECT_EQ(client.Output().substr(linked, client.Consumed() - linked).find("New Game:"), std::string::npos)
        << "the question waits while the first alert is up" << client.Output();
    ASSERT_TRUE(client.WaitFor("New Game: Start a game against a random opponent? [Yes / No] (yes/no)")) << client.Output();
    client.Write("no\n");
    client.Write("whoami\n");
    ASSERT_TRUE(client.WaitFor("Signed in as ")) << client.Output();

    // The dialog's corner control closes it too.
    client.Write(":alert Corner Closed\n");
    ASSERT_TRUE(client.WaitFor("! Corner: Closed [OK] (x: its corner's close)")) << client.Output();
    client.Write("x\n");
    ASSERT_TRUE(client.WaitFor("Alert closed.")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
