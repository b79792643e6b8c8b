// Alerts in `dice-client online` come up one at a time through the client's
// alert dialogs: an alert raised while another is on screen waits in the
// alert manager's queue, and comes up once the first has been answered; the
// words answer them through the dialogs' buttons ("x" its corner's close).
#include <gtest/gtest.h>

#include <chrono>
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
    // The dialog's picture beside its text: the robot of the shared images;
    // a test alert fills the small dialog.
    ASSERT_TRUE(client.WaitFor(" [picture: Placeholder_robot]\r\n")) << client.Output();
    client.Write(":link dice://game/random/start\n");
    ASSERT_TRUE(client.WaitFor("Raising DeepLink request for [dice://game/random/start]")) << client.Output();
    const std::size_t linked = client.Consumed();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Alert closed.")) << client.Output();
    EXPECT_EQ(client.Output().substr(linked, client.Consumed() - linked).find("New Game:"), std::string::npos)
        << "the question waits while the first alert is up" << client.Output();
    ASSERT_TRUE(client.WaitFor("New Game: Start a game against a random opponent? [Yes / No] (yes/no) "
                               "[picture: Placeholder_robot]"))
        << client.Output();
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

// Refreshes the games list until the lobby's "Your turn:" list starts with the
// game against `rival`; false when it never came.
bool AlertsRefreshUntilMyTurnAgainst(PtyProcess& client, const std::string& rival) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        client.Write("r\n");
        if (!client.WaitFor("Refreshing the games...", std::chrono::seconds(30))) continue;
        if (client.WaitFor("Your turn:\r\n  1. " + rival + "  ", std::chrono::seconds(10))) return true;
    }
    return false;
}

// A question's dialog as it stands: the challenge refuses the back key (only
// its buttons answer it), and a question's corner close closes it as the
// decline does.
TEST(OnlineAlerts, AChallengeQuestionStaysUpOnTheBackKeyAndAQuestionClosesByItsCorner) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess first(Client(url, data.Path() / "first"));
    PtyProcess second(Client(url, data.Path() / "second"));
    const std::string me = Dice::Testing::SignInGuestAndReadName(first);
    const std::string rival = Dice::Testing::SignInGuestAndReadName(second);
    ASSERT_FALSE(me.empty()) << first.Output();
    ASSERT_FALSE(rival.empty()) << second.Output();

    first.Write("u " + rival + "\n");
    ASSERT_TRUE(first.WaitFor("Your turn:\r\n  1. " + rival + "  ")) << first.Output();
    first.Write("o 1\n");
    ASSERT_TRUE(first.WaitFor("Your turn 1 of 13.")) << first.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(first, 3)) << first.Output();

    ASSERT_TRUE(AlertsRefreshUntilMyTurnAgainst(second, me)) << second.Output();
    second.Write("o 1\n");
    ASSERT_TRUE(second.WaitFor("has challenged you to a game. Do you accept? [Yes / No] (yes/no)")) << second.Output();
    second.Write("back\n");
    ASSERT_TRUE(second.WaitFor("The back key leaves this question up: \"yes\", \"no\" (\"close\" is \"no\"), "
                               "\"x\" its corner's close."))
        << second.Output();
    second.Write("yes\n");
    ASSERT_TRUE(second.WaitFor("Your turn 1 of 13.")) << second.Output();

    // A link's question closed by the dialog's corner: no game starts.
    first.Write("back\n");
    first.Write(":link dice://game/random/start\n");
    ASSERT_TRUE(first.WaitFor("New Game: Start a game against a random opponent? [Yes / No] (yes/no)")) << first.Output();
    first.Write("x\n");
    ASSERT_TRUE(first.WaitFor("Alert closed.")) << first.Output();
    first.Write("whoami\n");
    ASSERT_TRUE(first.WaitFor("Signed in as ")) << first.Output();

    first.Write("quit\n");
    second.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
