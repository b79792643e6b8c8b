// The not-logged-in curtain over the lobby of `dice-client online` through a
// pseudo-terminal against dice-dev-server: while nobody is signed in the
// lobby's lists are covered; the sign-in takes the curtain away, and a later
// sign-out does not bring it back.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

// "l" until `text` follows: the first "l" over another screen only goes back
// down to the lobby, which may still be moving in.
bool ListLobbyUntil(PtyProcess& client, const std::string& text) {
    for (int tries = 0; tries < 4; ++tries) {
        client.Write("l\n");
        if (client.WaitFor(text, std::chrono::seconds(10))) return true;
    }
    return false;
}

TEST(OnlineCurtain, TheLobbyIsCoveredUntilASignInAndStaysUncoveredAfterASignOut) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Dice::Testing::Online::Client(server.RestOfLine(), data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SkipTutorial(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
    ASSERT_TRUE(ListLobbyUntil(client, "The lobby is covered until a player is signed in.")) << client.Output();

    client.Write("login\n");
    client.Write("guest\n");
    ASSERT_TRUE(client.WaitFor("Choose a user name")) << client.Output();
    client.Write("name\n");
    ASSERT_TRUE(client.WaitFor("Your turn:\r\n")) << client.Output();  // the lists, uncovered
    ASSERT_TRUE(client.WaitFor("Turns: ")) << client.Output();

    client.Write("logout\n");
    ASSERT_TRUE(client.WaitFor("Signed out.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(yes/no)")) << client.Output();  // the device's account offered back
    client.Write("no\n");
    ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
    const std::size_t signedOut = client.Consumed();
    ASSERT_TRUE(ListLobbyUntil(client, "Turns: ")) << client.Output();
    EXPECT_EQ(client.Output().find("The lobby is covered", signedOut), std::string::npos) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
