// `dice-client online` against dice-dev-server, ranked play as a player meets
// it: a free Varo Duel from "duel", its confirmation and details, played
// against the house bot to its end (the duel's consequence screen, the win
// counted on the server's season, shown on the menu's main tab and on the
// ranked leaderboard); then a second duel whose ante the server takes, the
// holding read again by a new start. And a new player's way to the
// leaderboard and the prizes from the menu, and the duel's cell on the
// create-game screen.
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

TEST(OnlineRanked, AFreeDuelPlayedToItsEndThenAPaidOne) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client(Client(url, data.Path() / "player"));
        ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

        // The first duel of the season is free: no buy-in, the button says so.
        // The seasons can come in after the session on a loaded machine ("No
        // ranked season is running." until then): ask again until they have.
        bool asked = false;
        for (int attempt = 0; attempt < 20 && !asked; ++attempt) {
            const std::size_t before = client.Consumed();
            client.Write("duel\n");
            asked = client.WaitFor("Start a Varo Duel?", std::chrono::seconds(10));
            client.RewindTo(before);
            if (!asked) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        ASSERT_TRUE(asked) << client.Output();
        ASSERT_TRUE(client.WaitFor("Start a Varo Duel?\r\n  Forfeits occur after 30m of inactivity\r\n")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Winning a Varo Duel earns 2 Diamonds\r\n[Confirm - FREE!] (yes/no)")) << client.Output();
        client.Write("yes\n");
        ASSERT_TRUE(client.WaitFor("Starting the Varo Duel...")) << client.Output();
        ASSERT_TRUE(client.WaitFor(" vs HouseBot (")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Both players receive 1 Diamonds\r\n  Winner receives 2 Diamonds\r\n[OK] (ok)")) << client.Output();
        client.Write("ok\n");
        ASSERT_TRUE(client.WaitFor("against HouseBot. Keys: ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
        // The house bot plays right after each turn: the board stays open.
        const std::size_t played = client.Consumed();
        for (int turn = 1; turn <= 13; ++turn) {
            ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, turn)) << "turn " << turn << client.Output();
            if (turn == 1) { ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output(); }
            if (turn < 13) {
                ASSERT_TRUE(client.WaitFor("Your turn " + std::to_string(turn + 1) + " of 13.")) << client.Output();
            }
        }
        // The server's first game deals the same dice every run: a win, its rewards credited there.
        const std::size_t end = client.Consumed();
        ASSERT_TRUE(client.WaitFor("Diamonds: 10 -> 13")) << "1 for finishing, 2 for the win" << client.Output();
        client.RewindTo(end);
        ASSERT_TRUE(client.WaitFor("Varo Duel over: YOU WON! ")) << client.Output();
        // The duel's end comes as its game-over toast too, naming the winner, once.
        const std::size_t over = client.Consumed();
        client.RewindTo(played);
        ASSERT_TRUE(client.WaitFor("* Duel: ")) << client.Output();
        EXPECT_NE(client.RestOfLine().find(" wins!"), std::string::npos) << client.Output();
        EXPECT_EQ(client.Output().find("* Duel: ", client.Consumed()), std::string::npos) << "one toast" << client.Output();
        client.RewindTo(over);
        // The season's refresh counts the win: one of the two to the next level.
        // It may come before the result's last line or after it.
        const std::size_t shown = client.Consumed();
        ASSERT_TRUE(client.WaitFor(", wins 1/2 (50%)")) << client.Output();
        client.RewindTo(shown);
        ASSERT_TRUE(client.WaitFor("[Close] (close)")) << client.Output();
        ASSERT_TRUE(client.WaitFor("[Rure Rarur] (ranked)")) << "the result's ranked play button" << client.Output();
        client.Write("close\n");
        client.Write("l\n");
        ASSERT_TRUE(Dice::Testing::DeclinePushPrompt(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("  1. HouseBot  |  You won!  |  ")) << client.Output();
        EXPECT_NE(client.RestOfLine().find("  |  rank badge "), std::string::npos) << "a ranked cell's badge" << client.Output();

        // The menu's main tab: the win counted, the next duel's ante, the duel among the recent ones.
        client.Write("ranked\n");
        ASSERT_TRUE(client.WaitFor("Rure Rarur: Varo Duel Season - Climb to Master | ends in ")) << client.Output();
        ASSERT_TRUE(client.WaitFor(": 1 wins, average ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("\r\n  Picture: ")) << "the player's picture and frame" << client.Output();
        {
            const std::string shown = client.Output();
            const std::string line = shown.substr(shown.rfind("  Picture: "), 60);
            EXPECT_EQ(line.find("  Picture: -"), std::string::npos) << "a picture, the default at least: " << line;
            EXPECT_EQ(line.find("frame: -"), std::string::npos) << "a frame, the default at least: " << line;
        }
        ASSERT_TRUE(client.WaitFor(", progress 50%\r\n  [Play Ranked - 1 Bonus Rolls] (duel)\r\n")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Next FREE Varo Duel in: 03h 5")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Recent games:\r\n  1. HouseBot  |  You Won!  (finished)")) << client.Output();
        // The season's banner across the top, from the picture the server names.
        ASSERT_TRUE(client.WaitFor("  Banner: " + url + "/ranked-play/background.png\r\n")) << client.Output();
        // The leaderboard tab counts the duel; on the board the player stands among the house bots' last.
        client.Write("tab 2\n");
        ASSERT_TRUE(client.WaitFor("  1 Rure Rarur played this month")) << client.Output();
        client.Write("lb\n");
        ASSERT_TRUE(client.WaitFor("Near you:\r\n")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  1 Wins  (you)\r\n")) << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor("Rure Rarur: Varo Duel Season")) << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

        // The next free ante is hours away: the tier's ante, taken by the server.
        client.Write("duel\n");
        ASSERT_TRUE(client.WaitFor("Start a Varo Duel?\r\n  Starting a Varo Duel costs 1 Bonus Rolls\r\n")) << client.Output();
        ASSERT_TRUE(client.WaitFor("[Confirm: 1 Bonus Rolls] (yes/no)")) << client.Output();
        const std::size_t paid = client.Consumed();
        client.Write("yes\n");
        ASSERT_TRUE(client.WaitFor(" | Bonus rolls 2 | ")) << "the ante taken once the server made the duel" << client.Output();
        client.RewindTo(paid);
        ASSERT_TRUE(client.WaitFor("[OK] (ok)")) << client.Output();
        client.Write("ok\n");
        ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
        // Back in the lobby the duel's cell runs its turn clock down from the 30 minutes the server allows.
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor("Your turn:\r\n  1. HouseBot  |  ")) << client.Output();
        const std::string duelRow = client.RestOfLine();
        static const std::regex ticking(R"(.*  \|  Turn Clock: (29m [0-5][0-9]s|30m 00s) \(counting down\)  \|  .*)");
        EXPECT_TRUE(std::regex_match(duelRow, ticking)) << duelRow;
        EXPECT_NE(duelRow.find("  |  Winner gets "), std::string::npos) << "the tier's prize: " << duelRow;
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    {
        // A new start reads the holdings the server kept: the ante was paid there.
        PtyProcess client(Client(url, data.Path() / "player"));
        ASSERT_TRUE(client.WaitFor("Inventory: 2 Bonus Rolls, ")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A new player's way from "ranked" to the season's prizes and its leaderboard:
// the prizes tab (the first rank's progress, the tiers' sections, the time
// to the rank prizes), the leaderboard tab (the community's figures, how to
// reach the Master tier), "lb" to the board's first five, "more" to the next
// twenty, "back" to the menu and out.
TEST(OnlineRanked, TheLeaderboardAndThePrizesFromTheMenu) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

    client.Write("ranked\n");
    ASSERT_TRUE(client.WaitFor("Rure Rarur: Varo Duel Season - Climb to Master | ends in ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("[Play Ranked - FREE] (duel)")) << client.Output();
    client.Write("tab 3\n");
    ASSERT_TRUE(client.WaitFor("  Rank: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor(", wins 0/2 (0%)\r\n  2 Wins to Next Rank\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Reach Silver to win 10 ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Starts at 12 Total Wins\r\n  Earn up to 4 ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Reach Master to win 25 ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  0 players have reached Master Tier this season\r\n  Rank Prizes Awarded In: ")) << client.Output();
    // The prizes tab draws the season's banner of its own.
    ASSERT_TRUE(client.WaitFor("  Banner: " + url + "/ranked-play/background.png\r\n")) << client.Output();

    client.Write("tab 2\n");
    ASSERT_TRUE(client.WaitFor("  0 Rure Rarur played this month")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  0 Players have Reached Master Tier\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor(" by winning 3 matches in a row while at ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  [Leaderboard] (lb)  [Play] (duel)")) << client.Output();
    client.Write("lb\n");
    ASSERT_TRUE(client.WaitFor("Opening the ranked leaderboard...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Leaderboards: Rure Rarur | Season Ends: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  # 1 (online) House Bot 001  60 Wins\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  # 5 (online) House Bot 005  58 Wins\r\n  (more)\r\n")) << "the first page holds five" << client.Output();
    client.Write("more\n");
    ASSERT_TRUE(client.WaitFor("Loading the next players...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  # 25 (online) House Bot 025  48 Wins\r\n  (more)\r\n")) << "twenty more" << client.Output();
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("Rure Rarur: Varo Duel Season")) << "back on the menu" << client.Output();
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

    // Once the first game with a new buddy is made, the create-game screen
    // offers the duel with its cell's free entry and the winner's prize.
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    client.Write("back\n");
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor(", 5 Varo Duel (Start a FREE Varo Duel; Winner gets 2")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// Ranked play's cell on the events screen: the free first duel and the
// season's end; pressed, it opens Rure Rarur, where each tab's play button
// asks for a duel; back returns to the events screen.
TEST(OnlineRanked, TheEventsScreensCellOpensRureRarur) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

    // The season comes a moment after the sign-in: the screen is asked again until its cell shows.
    bool shown = false;
    for (int attempt = 0; attempt < 20 && !shown; ++attempt) {
        const std::size_t before = client.Consumed();
        client.Write("hub\n");
        ASSERT_TRUE(client.WaitFor("Events and rewards: Events")) << client.Output();
        shown = client.WaitFor("Rure Rarur:\r\n  Free Entry!  |  Ends in: ", std::chrono::seconds(3));
        if (!shown) client.RewindTo(before);
    }
    ASSERT_TRUE(shown) << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"rure\" opens it)")) << client.Output();
    client.Write("rure\n");
    ASSERT_TRUE(client.WaitFor("Opening Rure Rarur...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Rure Rarur: Varo Duel Season - Climb to Master | ends in ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("[Play Ranked - FREE] (duel)")) << client.Output();
    // Each tab's play button asks for the duel; declined, the menu stays.
    for (const char* tab : {"tab 3", "tab 2", "tab 1"}) {
        client.Write(std::string(tab) + "\n");
        client.Write("duel\n");
        ASSERT_TRUE(client.WaitFor("Start a Varo Duel?")) << tab << client.Output();
        ASSERT_TRUE(client.WaitFor("[Confirm - FREE!] (yes/no)")) << tab << client.Output();
        client.Write("no\n");
        ASSERT_TRUE(client.WaitFor("Rure Rarur: Varo Duel Season")) << tab << client.Output();
    }
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("Events and rewards: Events")) << "the events screen below the menu" << client.Output();
    ASSERT_TRUE(client.WaitFor("Rure Rarur:\r\n  Free Entry!")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Events and rewards closed.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
