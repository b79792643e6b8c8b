// The realtime channel end to end: two terminals of `dice-client online`
// against dice-dev-server with its realtime channel. The second player's
// lobby follows the first player's request and turn without a key pressed,
// and ":realtime" says what the channel is doing.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

TEST(OnlineRealtime, TheOpponentsLobbyFollowsTheRequestAndTheTurnWithoutAKey) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_TRUE(server.WaitFor("Realtime on ")) << server.Output();
    const std::string realtime = server.RestOfLine();
    ASSERT_EQ(realtime.rfind("ws://127.0.0.1:", 0), 0u) << realtime;
    const auto client = [&](const std::string& name) { return Dice::Testing::Online::Client(url, realtime, data.Path() / name); };
    PtyProcess first(client("first"));
    PtyProcess second(client("second"));
    const std::string me = Dice::Testing::SignInGuestAndReadName(first);
    const std::string rival = Dice::Testing::SignInGuestAndReadName(second);
    ASSERT_FALSE(me.empty()) << first.Output();
    ASSERT_FALSE(rival.empty()) << second.Output();
    const auto signedIn = second.Consumed();
    const std::string channel = Dice::Testing::WaitForRealtimeChannels(second).value_or("no answer");
    EXPECT_EQ(channel.rfind("private-", 0), 0u) << channel << second.Output();
    EXPECT_NE(channel.find("(subscribed)"), std::string::npos) << second.Output();
    EXPECT_NE(second.Output().find("Realtime: connected, socket id "), std::string::npos) << second.Output();
    EXPECT_EQ(second.Output().find("/app/"), std::string::npos) << "the key's path never shows";
    // The rival's lobby is listed before the request (on a loaded machine the
    // first listing can come late, and would already hold the new game).
    second.RewindTo(signedIn);
    ASSERT_TRUE(second.WaitFor("Finished:")) << second.Output();

    // The request to play reaches the rival's lobby, nobody pressed a key there.
    first.Write("u " + rival + "\n");
    ASSERT_TRUE(first.WaitFor("against " + rival)) << first.Output();
    ASSERT_TRUE(second.WaitFor("The games changed on the server:", std::chrono::seconds(60))) << second.Output();

    // The first player's turn: the game moves to the rival's own turn.
    ASSERT_TRUE(first.WaitFor(". " + rival + "  ")) << first.Output();
    const std::string row = first.Output().find("  1. " + rival + "  ") != std::string::npos ? "1" : "2";
    first.Write("o " + row + "\n");
    ASSERT_TRUE(first.WaitFor("Your turn 1 of 13.")) << first.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(first, 1)) << first.Output();
    ASSERT_TRUE(second.WaitFor("The games changed on the server:", std::chrono::seconds(60))) << second.Output();
    // The terminal's lines end in "\r\n" (the pseudo-terminal's).
    EXPECT_TRUE(second.WaitFor("Your turn:\r\n  1. " + me + "  ", std::chrono::seconds(60))) << second.Output();

    first.Write("quit\n");
    second.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
