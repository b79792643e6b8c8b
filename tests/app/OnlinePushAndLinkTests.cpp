// The developer's pushes and links against dice-dev-server: the server's
// console answers each "push USER TYPE JSON" line with one line (a push for a
// user no device listens for is held until the app opens), and ":link URL"
// in a developer build's terminal reaches the deep-link manager as another
// app's link would, through the platform object; ":deeplink URL" is the
// manager's own command.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

using Dice::Testing::Online::Client;

// The signed-in user's id, as "whoami" prints it.
std::string UserId(PtyProcess& client) {
    client.Write("whoami\n");
    if (!client.WaitFor("(user ")) return {};
    const std::string rest = client.RestOfLine();
    return rest.substr(0, rest.find_first_not_of("0123456789"));
}

TEST(OnlinePushConsole, EachLineIsAnsweredAndAPushForAnAbsentDeviceIsHeld) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    server.Write("push 4242 Turn {}\n");
    ASSERT_TRUE(server.WaitFor("push: no user 4242")) << server.Output();
    server.Write("shout\n");
    ASSERT_TRUE(server.WaitFor("Unknown command: shout (commands: push USER TYPE JSON, equip USER VanityDice|VanityFrames KEY, experiments, weekly USER POINTS, recovery CODE USER, recovery expire CODE, refuse ROUTE CODE, towers expire N, games age GAMEID HOURS, replays free on|off, socialfriend NAME, content republish NAME, collector STATUS ...)")) << server.Output();

    std::string id;
    {
        PtyProcess client(Client(url, data));
        ASSERT_TRUE(SignInAsGuest(client)) << client.Output();
        id = UserId(client);
        ASSERT_FALSE(id.empty()) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Write("push " + id + " Turning {}\n");
    ASSERT_TRUE(server.WaitFor("push: unknown type Turning")) << server.Output();
    server.Write("push " + id + " Turn {\"GameId\":\"g-1\",\"Sender\":\"Bo\"}\n");
    ASSERT_TRUE(server.WaitFor("Push Turn to user " + id + " (")) << server.Output();
    ASSERT_TRUE(server.WaitFor("): held until the app opens")) << server.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineLink, ALinkReachesTheDeepLinkManagerAndTextThatIsNoLinkIsRefused) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data));
    ASSERT_TRUE(SignInAsGuest(client)) << client.Output();
    client.Write(":link nowhere\n");
    ASSERT_TRUE(client.WaitFor("Failed to parse deep link uri [nowhere]: ")) << client.Output();
    // The manager's line is the answer; the query, which may carry tokens, is left out of it and of the log.
    client.Write(":link dice://nowhere/open?token=t-1\n");
    ASSERT_TRUE(client.WaitFor("Raising DeepLink request for [dice://nowhere/open?...]")) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "Raising DeepLink request for [dice://nowhere/open?...]"))
        << Dice::Testing::ReadClientLog(data.Path());
    EXPECT_EQ(Dice::Testing::ReadClientLog(data.Path()).find("t-1"), std::string::npos);
    EXPECT_EQ(client.Output().find("The command did not run"), std::string::npos) << client.Output();
    // The manager's own command raises a link as the game's buttons do: a
    // relative text raises nothing, a link opens its destination.
    client.Write(":deeplink /eventLobby/open\n");
    client.Write(":deeplink game://game/EVENTLOBBY/open\n");
    ASSERT_TRUE(client.WaitFor("Raising DeepLink request for [game://game/EVENTLOBBY/open]")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Events and rewards: ")) << client.Output();
    EXPECT_EQ(client.Output().find("Raising DeepLink request for [/eventLobby"), std::string::npos) << client.Output();
    // A link to the app store's web page opens outside the game, in the device's browser.
    client.Write(":deeplink https://play.google.com/store/apps/details?id=com.example.dice\n");
    ASSERT_TRUE(client.WaitFor("Web page opened: https://play.google.com/store/apps/details?id=com.example.dice"))
        << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
