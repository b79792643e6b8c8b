// A game's chat history against dice-dev-server, from the rival's terminal:
// the chat opens on the newest page of the conversation, "earlier" asks for
// the messages sent before the oldest one held (a GET whose query names that
// date), and "clearchat" marks the conversation read and empties it (a PUT
// with the opponent, the cut-off and an unread count of 0), so that the
// server hands back only what is said after it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

// "note 07": two digits, so that no note's text holds another's.
std::string Note(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "note %02d", n);
    return text;
}

TEST(OnlineChatHistory, TheNewestPageThenEarlierMessagesThenACleanChat) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_TRUE(server.WaitFor("Realtime on ")) << server.Output();
    const std::string realtime = server.RestOfLine();
    const auto client = [&](const std::string& name) { return Dice::Testing::Online::Client(url, realtime, data.Path() / name); };
    PtyProcess first(client("first"));
    PtyProcess second(client("second"));
    const std::string me = Dice::Testing::SignInGuestAndReadName(first);
    const std::string rival = Dice::Testing::SignInGuestAndReadName(second);
    ASSERT_FALSE(me.empty()) << first.Output();
    ASSERT_FALSE(rival.empty()) << second.Output();
    ASSERT_TRUE(Dice::Testing::WaitForRealtimeChannels(first)) << first.Output();
    ASSERT_TRUE(Dice::Testing::WaitForRealtimeChannels(second)) << second.Output();

    // A game between the two, its first turn played, so that it stands first in the rival's list.
    first.Write("u " + rival + "\n");
    ASSERT_TRUE(first.WaitFor("against " + rival)) << first.Output();
    ASSERT_TRUE(first.WaitFor(". " + rival + "  ")) << first.Output();
    const std::string row = first.Output().find("  1. " + rival + "  ") != std::string::npos ? "1" : "2";
    first.Write("o " + row + "\n");
    ASSERT_TRUE(first.WaitFor("Your turn 1 of 13.")) << first.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(first, 1)) << first.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(first)) << first.Output();
    const std::size_t afterTurn = second.Consumed();
    if (!second.WaitFor("Your turn:\r\n  1. " + me + "  ", std::chrono::seconds(30))) {
        second.RewindTo(afterTurn);
        second.Write("r\n");
        ASSERT_TRUE(second.WaitFor("Your turn:\r\n  1. " + me + "  ", std::chrono::seconds(60))) << second.Output();
    }

    // Twenty-two lines, one more than a page and one: the page's date is in
    // whole seconds, so the first two are said a second before the rest.
    first.Write("chat\n");
    ASSERT_TRUE(first.WaitFor("Chat with " + rival + ":")) << first.Output();
    for (int n = 1; n <= 22; ++n) {
        if (n == 3) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        first.Write("say " + Note(n) + "\n");
        ASSERT_TRUE(first.WaitFor("me: " + Note(n), std::chrono::seconds(60))) << first.Output();
    }

    // The rival's chat opens on the newest twenty.
    second.Write("chat 1\n");
    const std::size_t opened = second.Consumed();
    ASSERT_TRUE(second.WaitFor("Chat with " + me + ":")) << second.Output();
    ASSERT_TRUE(second.WaitFor(me + ": " + Note(22), std::chrono::seconds(60))) << second.Output();
    const std::string page = second.Output().substr(opened);
    EXPECT_NE(page.find(me + ": " + Note(3)), std::string::npos) << page;
    EXPECT_EQ(page.find(me + ": " + Note(1)), std::string::npos) << "older than the page" << page;
    EXPECT_EQ(page.find(me + ": " + Note(2)), std::string::npos) << "older than the page" << page;

    // "earlier" brings the two said before the oldest held.
    second.Write("earlier\n");
    ASSERT_TRUE(second.WaitFor("  " + me + ": " + Note(1), std::chrono::seconds(60))) << second.Output();
    ASSERT_TRUE(second.WaitFor("  " + me + ": " + Note(2), std::chrono::seconds(60))) << second.Output();

    // "clearchat" empties the chat; what the server keeps for the rival is
    // only what comes after: a new line arrives alone.
    second.Write("clearchat\n");
    ASSERT_TRUE(second.WaitFor("The chat is empty.", std::chrono::seconds(60))) << second.Output();
    const std::size_t cleared = second.Consumed();
    first.Write("say after the clear\n");
    ASSERT_TRUE(first.WaitFor("me: after the clear")) << first.Output();
    ASSERT_TRUE(second.WaitFor("  " + me + ": after the clear", std::chrono::seconds(60))) << second.Output();
    const std::string afterClear = second.Output().substr(cleared);
    EXPECT_EQ(afterClear.find("note "), std::string::npos) << "the cleared lines came back" << afterClear;

    first.Write("quit\n");
    second.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
