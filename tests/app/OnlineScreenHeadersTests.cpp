// `dice-client online` against dice-dev-server: a lobby screen (the
// tournament lobby) and a sub-menu screen (the weekly challenge) each print
// their own header line when they come up, with the counts the main menu's
// header shows, and "header back|store|dice" presses that header's buttons
// (the lobby screen's bar also shows its badge and opens its own overflow menu);
// on the main menu "header" lists the buttons its bar shows and taps them.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <regex>
#include <string>
#include <thread>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;

// Asks "header" until the main menu is on top again (back slides the screen out first).
bool BackOnTheMainMenu(PtyProcess& client) {
    for (int attempt = 0; attempt < 30; ++attempt) {
        client.Write("header\n");
        // The main menu's header lists the buttons its bar shows.
        if (client.WaitFor("Header buttons: awards, stats, google, store, overflow (", std::chrono::seconds(2))) return true;
    }
    return false;
}

TEST(OnlineScreenHeaders, ALobbyScreenAndASubMenuScreenEachShowAndPressTheirOwnHeader) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client(Client(url, data.Path() / "player"));
        ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
        // The main menu's header line: "NAME | Level 1 | XP 0 | Awards 0 | Bonus rolls N | Diamonds M".
        ASSERT_TRUE(client.WaitFor(" | Bonus rolls ")) << client.Output();
        const std::string counts = "Bonus rolls " + client.RestOfLine();
        ASSERT_TRUE(BackOnTheMainMenu(client)) << "the main menu's is the lobby line" << client.Output();
        // The main menu's bar: its awards button opens the awards screen.
        client.Write("header awards\n");
        ASSERT_TRUE(client.WaitFor("Awards screen: ")) << "the header's awards button" << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(BackOnTheMainMenu(client)) << client.Output();

        // A lobby screen: its own header, with back to the main menu.
        std::size_t opened = client.Consumed();
        client.Write("tlobby\n");
        ASSERT_TRUE(client.WaitFor("Tournament lobby")) << client.Output();
        client.RewindTo(opened);  // the header's line may come before the lobby's
        const std::string lobbyLine = "Header: " + counts + " | back | store | dice (\"header back\", \"header store\", \"header dice\")";
        ASSERT_TRUE(client.WaitFor(lobbyLine)) << client.Output();
        // Its own badge, as the bar's parts show it once the level is known:
        // the picture and frame, the level's badge picture, the pictures
        // beside the counts, and its overflow menu's button.
        std::string badge;
        for (int attempt = 0; attempt < 30 && badge.find(", level badge ") == std::string::npos; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::seconds(1));
            client.Write("header\n");
            ASSERT_TRUE(client.WaitFor(lobbyLine)) << client.Output();
            ASSERT_TRUE(client.WaitFor("Header badge: ")) << client.Output();
            badge = client.RestOfLine();
        }
        static const std::regex ownBadge(
            R"(level [0-9]+ \(bronze\), picture [^,]+, frame [^,]+, level badge Placeholder[^|]+ \| )"
            R"(icons: bonus rolls Placeholder[^,]+, diamonds Placeholder[^|]+ \| Get More \("header store"\) \| menu \("header overflow"\))");
        EXPECT_TRUE(std::regex_match(badge, ownBadge)) << badge << "\n" << client.Output();
        // Its overflow button opens its own menu, whose help button opens the help desk.
        client.Write("header overflow\n");
        ASSERT_TRUE(client.WaitFor("Header menu: settings, scratchers, help")) << "the lobby's own menu" << client.Output();
        client.Write("overflow help\n");
        ASSERT_TRUE(client.WaitFor("Opening the help desk...")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Header menu closed.")) << client.Output();
        client.Write("header overflow\n");
        ASSERT_TRUE(client.WaitFor("Header menu: settings, scratchers, help")) << client.Output();
        client.Write("overflow\n");
        ASSERT_TRUE(client.WaitFor("Header menu closed.")) << "\"overflow\" closes the lobby's own menu" << client.Output();
        client.Write("header store\n");
        ASSERT_TRUE(client.WaitFor("1. BonusRolls50 $4.99")) << "the header's store button" << client.Output();
        client.Write("close\n");
        ASSERT_TRUE(client.WaitFor(lobbyLine)) << "the lobby's header again, over the store" << client.Output();
        client.Write("header back\n");
        ASSERT_TRUE(BackOnTheMainMenu(client)) << client.Output();

        // A sub-menu screen: the lighter header, with the maze coins.
        opened = client.Consumed();
        client.Write("weekly\n");
        ASSERT_TRUE(client.WaitFor("Weekly challenge: ")) << client.Output();
        client.RewindTo(opened);
        const std::string subMenuLine = "Sub-menu header: " + counts +
                                        " | Maze coins 0 | back | store | dice (\"header back\", \"header store\", \"header dice\")";
        ASSERT_TRUE(client.WaitFor(subMenuLine)) << client.Output();
        client.Write("header dice\n");
        ASSERT_TRUE(client.WaitFor("Awards screen: Dice")) << "the header's dice button" << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor(subMenuLine)) << "the weekly challenge again" << client.Output();
        client.Write("header back\n");
        ASSERT_TRUE(BackOnTheMainMenu(client)) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The sub-menu header's maze coins follow the server's balance: 0 until a
// balance comes, then the maze's coins once the store (opened from that
// header) has asked the server for the running maze.
TEST(OnlineScreenHeaders, TheSubMenuHeadersMazeCoinsTakeTheBalanceTheStoreFetched) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();
    // The maze and the weekly challenge have started once the lobby's
    // feature row names the maze's entry and the week's points.
    bool started = false;
    for (int attempt = 0; attempt < 30 && !started; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::seconds(1));
        client.Write("l\n");
        ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
        const std::string row = client.RestOfLine();
        started = row.find("(maze)") != std::string::npos && row.find("Weekly: ") != std::string::npos;
    }
    ASSERT_TRUE(started) << client.Output();
    client.Write("weekly\n");
    ASSERT_TRUE(client.WaitFor("Sub-menu header: ")) << client.Output();
    EXPECT_NE(client.RestOfLine().find(" | Maze coins 0 | "), std::string::npos) << "no balance yet" << client.Output();
    client.Write("header store\n");
    ASSERT_TRUE(client.WaitFor("1. BonusRolls50 $4.99")) << "the sub-menu header's store button" << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();
    // A fresh player's maze holds 40 coins on the dev server.
    ASSERT_TRUE(client.WaitFor(" | Maze coins 40 | back | store | dice (")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
