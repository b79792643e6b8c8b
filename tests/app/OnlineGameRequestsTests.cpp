// The games manager's refusals of a game by user name, as `dice-client
// online` shows them against dice-dev-server through a pseudo-terminal: the
// server's answer picks the alert, and the dismissed alert leaves the lobby
// as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

struct UserNameRefusal {
    std::string name;  // "{me}": the player's own name
    std::string alert;
};

TEST(OnlineGameRequests, AGameByUserNameIsRefusedWithTheAlertOfTheServersAnswer) {
    const std::vector<UserNameRefusal> cases = {
        {"nosuchplayer",
         "! User Not Found: We could not find a user named: nosuchplayer. Please check spelling and try again. [OK]"},
        {"{me}", "! Unable to Start Game: You cannot start a game with yourself. [OK]"},
    };
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Dice::Testing::Online::Client(server.RestOfLine(), data.Path() / "player"));
    const std::string me = Dice::Testing::SignInGuestAndReadName(client);
    ASSERT_FALSE(me.empty()) << client.Output();
    ASSERT_TRUE(client.WaitFor("Turns: ")) << client.Output();
    for (const auto& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        client.Write("u " + (refusal.name == "{me}" ? me : refusal.name) + "\n");
        ASSERT_TRUE(client.WaitFor(refusal.alert)) << client.Output();
        client.Write("ok\n");
        ASSERT_TRUE(client.WaitFor("Alert closed.")) << client.Output();
    }
    client.Write("l\n");
    ASSERT_TRUE(client.WaitFor("Your turn:\r\n  (none)")) << "no game was made" << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
