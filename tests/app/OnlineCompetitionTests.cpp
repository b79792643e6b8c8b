// `dice-client online` against dice-dev-server, tournaments and fast play as
// a player meets them: the free daily from the lobby's feature row played to
// its standings; a premium entry paid through its dialog, the holding the
// server keeps read again by a new start; the store's shortage screen when
// the next entry costs more than is held; a fast-play entry ranked once
// its room completes, 30 s after the player's game, its standings opened from
// the lobby's waiting entry and from the list's entry; the lobby's season
// banner and a season row's player's stats; and the links and the results
// push that open fast play's and ranked play's screens.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

using Dice::Testing::Online::Client;

// On the open board of a game of one seat at its first turn: thirteen turns,
// turn k in category k. A fresh account's first turn reaches level 2.
bool PlayWholeGame(PtyProcess& client, bool firstTurnLevelsUp) {
    for (int turn = 1; turn <= 13; ++turn) {
        if (!Dice::Testing::PlayTurnInCategory(client, turn)) return false;
        if (turn == 1 && firstTurnLevelsUp && !Dice::Testing::ContinuePastLevelUp(client)) return false;
        if (turn < 13 && !client.WaitFor("Your turn " + std::to_string(turn + 1) + " of 13.")) return false;
    }
    return true;
}

TEST(OnlineCompetition, TheFreeDailyToItsStandingsThenAPaidEntryThenAShortage) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client(Client(url, data.Path() / "player"));
        ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
        // The main menu's daily cell in the lobby's feature row: the day ends at the server's midnight, so
        // the last hour reads "Less than an hour to enter for free!" instead of "N hours left ...".
        ASSERT_TRUE(client.WaitFor("Daily Tournament \u2014 ")) << client.Output();
        ASSERT_TRUE(client.WaitFor(" to enter for free! (daily)")) << client.Output();
        // The menu's own mark of the free entry, under the feature row once the lobby has heard of it.
        const std::string freeEntry = "Waiting for you: a free daily tournament entry (\"daily\")";
        bool marked = client.Output().find(freeEntry) != std::string::npos;
        for (int attempt = 0; attempt < 30 && !marked; ++attempt) {
            client.Write("l\n");
            ASSERT_TRUE(client.WaitFor("New game: ")) << client.Output();
            marked = client.Output().find(freeEntry) != std::string::npos;
            if (!marked) std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        EXPECT_TRUE(marked) << client.Output();

        client.Write("tournaments\n");
        ASSERT_TRUE(client.WaitFor("  1. Daily Tournament  |  Win: 10 Bonus Rolls  |  FREE  |  Ends in: ")) << client.Output();
        // The time left as the cells write a duration: "5d 03h 07m", "2h 00m 09s", "4m 07s" or "59s".
        const std::regex duration(R"(^(\d{1,3}(,\d{3})*d \d{2}h \d{2}m|\d{1,2}h \d{2}m \d{2}s|\d{1,2}m \d{2}s|\d{1,2}s)\s*$)");
        const std::string dailyLeft = client.RestOfLine();
        EXPECT_TRUE(std::regex_match(dailyLeft, duration)) << "\"" << dailyLeft << "\"";
        ASSERT_TRUE(client.WaitFor("  2. Bonus Roll Classic  |  Win: 20 Bonus Rolls  |  2 Bonus Rolls  |  Ends in: "))
            << client.Output();
        const std::string classicLeft = client.RestOfLine();
        EXPECT_TRUE(std::regex_match(classicLeft, duration)) << "\"" << classicLeft << "\"";
        ASSERT_TRUE(client.WaitFor("  3. Diamond Cup  |  Win: 10 Diamonds  |  ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  1. Quick Roll  |  ")) << client.Output();

        // The free daily, entered from its cell and played alone to its end.
        client.Write("daily\n");
        ASSERT_TRUE(client.WaitFor("Entering Daily Tournament...")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
        ASSERT_TRUE(PlayWholeGame(client, /*firstTurnLevelsUp=*/true)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Standings: Daily Tournament")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Score: ")) << client.Output();
        // The next entry costs a roll, until the day's end.
        ASSERT_TRUE(client.WaitFor("[Enter again: 1 Bonus Rolls - Closes in ")) << client.Output();
        // The tournament's leaderboard: 120 house bots and the player, who is far
        // down (past place 100, where the place moves into the name column).
        client.Write("lb\n");
        ASSERT_TRUE(client.WaitFor("Leaderboards: Daily Tournament")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  #1 House Bot 001  ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  (more)")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Near you:")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  (you)")) << client.Output();
        ASSERT_TRUE(client.WaitFor("\"me\" (View My Score)")) << client.Output();
        client.Write("me\n");
        ASSERT_TRUE(client.WaitFor("Scrolled to your row: #1")) << "a place past 100" << client.Output();
        ASSERT_TRUE(client.WaitFor("[View Leaders] (me)")) << client.Output();
        client.Write("more\n");
        ASSERT_TRUE(client.WaitFor("Loading the next players...")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  #15 House Bot ")) << "the next ten places" << client.Output();
        client.Write("buddies\n");
        ASSERT_TRUE(client.WaitFor("Buddies:")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Link your social network to see your friends here.")) << client.Output();
        client.Write("inviteall\n");
        ASSERT_TRUE(client.WaitFor("Nobody to invite.")) << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor("Standings: Daily Tournament")) << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

        // The premium tournament asks first, then takes its two rolls.
        client.Write("tournaments\n");
        ASSERT_TRUE(client.WaitFor("  1. Daily Tournament  |  Win: 10 Bonus Rolls  |  1 Bonus Rolls  |  ")) << client.Output();
        client.Write("t 2\n");
        ASSERT_TRUE(client.WaitFor("Tournament: Bonus Roll Classic  (premium)")) << client.Output();
        ASSERT_TRUE(client.WaitFor("[Enter 2 Bonus Rolls] (enter)")) << client.Output();
        client.Write("enter\n");
        ASSERT_TRUE(client.WaitFor("Enter Bonus Roll Classic?")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Tournament buy-in: 2 Bonus Rolls")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Grand Prize: 20 Bonus Rolls")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Pay and play? (yes/no)")) << client.Output();
        client.Write("yes\n");
        ASSERT_TRUE(client.WaitFor("Entry confirmed.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    {
        // A new start reads the holdings the server kept: the entry was paid there.
        PtyProcess client(Client(url, data.Path() / "player"));
        ASSERT_TRUE(client.WaitFor("Inventory: 1 Bonus Roll, ")) << client.Output();
        EXPECT_NE(client.RestOfLine().find("1 Legendary, "), std::string::npos) << client.Output();
        ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
        // The paid entry's game waits in the lobby: its cell names the tournament,
        // pictures its icon and counts down to the tournament's close.
        std::string tournamentRow;
        for (int attempt = 0; attempt < 30 && tournamentRow.find("Bonus Roll Classic") == std::string::npos; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
            client.Write("l\n");
            ASSERT_TRUE(client.WaitFor("Your turn:\r\n")) << client.Output();
            tournamentRow = client.RestOfLine();
        }
        EXPECT_NE(tournamentRow.find("  |  Bonus Roll Classic"), std::string::npos) << tournamentRow;
        EXPECT_NE(tournamentRow.find("  |  tournament icon "), std::string::npos) << tournamentRow;
        const std::size_t endsAt = tournamentRow.find("  |  Ends in: ");
        ASSERT_NE(endsAt, std::string::npos) << tournamentRow;
        static const std::regex weekLeft(R"(  \|  Ends in: [0-9]d [0-9]{2}h [0-9]{2}m  \|  .*)");
        EXPECT_TRUE(std::regex_match(tournamentRow.substr(endsAt), weekLeft)) << "the week's close: " << tournamentRow;
        client.Write("tournaments\n");
        ASSERT_TRUE(client.WaitFor("  2. Bonus Roll Classic  |  ")) << client.Output();
        client.Write("t 2\n");
        ASSERT_TRUE(client.WaitFor("[Enter 2 Bonus Rolls] (enter)")) << client.Output();
        // One roll short: the store's shortage screen, and nothing sent.
        client.Write("enter\n");
        ASSERT_TRUE(client.WaitFor("Not enough: You need an additional 1 Bonus Rolls to enter this tournament.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  1. BonusRolls50 $4.99 | 50 Bonus Rolls")) << client.Output();
        client.Write("close\n");
        ASSERT_TRUE(client.WaitFor("Tournament: Bonus Roll Classic")) << "the tournament is on top again" << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
        EXPECT_EQ(client.Output().find("Entry confirmed."), std::string::npos) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineCompetition, AFastPlayEntryIsRankedOnceItsRoomCompletes) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client(Client(url, data.Path() / "player"));
        ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
        client.Write("tournaments\n");
        ASSERT_TRUE(client.WaitFor("Fast play tiers:")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  1. Quick Roll  |  Three players, one game each: the best score wins.  |  FREE  |  rooms of 3"))
            << client.Output();
        ASSERT_TRUE(client.WaitFor("  2. Diamond Room  |  Three players play for diamonds.  |  5 Diamonds  |  rooms of 3"))
            << client.Output();
        // The tournament lobby from the main menu: its sections, then a tier's details and its Enter.
        client.Write("tlobby\n");
        ASSERT_TRUE(client.WaitFor("Tournament lobby")) << client.Output();
        // The lobby's banner names the running season, its name arched across it.
        ASSERT_TRUE(client.WaitFor("  Tournament Season  (season running)  (arched across the banner)")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Season Ends In: ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  |  Trophies: ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Tournaments:")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  1. Daily Tournament  |  ")) << "the free entry first" << client.Output();
        ASSERT_TRUE(client.WaitFor("Fast play:")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  1. Quick Roll  |  Win: 3 Bonus Rolls  |  3 Players Maximum  |  FREE")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  2. Diamond Room  |  ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("\"back\" returns to the main menu.")) << client.Output();
        // The season's leaderboard: 120 house bots' trophies above the player's one.
        client.Write("season\n");
        ASSERT_TRUE(client.WaitFor("Leaderboards: Season Ends In: ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  #1 House Bot 001  129")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  (more)")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Near you:")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  (you)")) << client.Output();
        client.Write("more\n");
        ASSERT_TRUE(client.WaitFor("  #40 House Bot 040  90")) << "the next twenty" << client.Output();
        // A row shows its player's stats, as tapping it does.
        client.Write("who 1\n");
        ASSERT_TRUE(client.WaitFor("Fetching the stats...")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Stats of House Bot 001")) << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor("Leaderboards: Season Ends In: ")) << "the season's board under the stats" << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor("Tournament lobby")) << client.Output();
        // The first entry of the day is free.
        client.Write("fp 1\n");
        ASSERT_TRUE(client.WaitFor("Fast play: Quick Roll")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  3 Players")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Grand Prize: 3 Bonus Rolls  (lifetime wins: ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Top 2 Prize: 1 Bonus Roll")) << client.Output();
        ASSERT_TRUE(client.WaitFor("[Enter FREE!] (enter)")) << client.Output();
        client.Write("enter\n");
        ASSERT_TRUE(client.WaitFor("Entering Quick Roll...")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
        ASSERT_TRUE(PlayWholeGame(client, /*firstTurnLevelsUp=*/true)) << client.Output();
        // The room's standings replace the board: the last player is still playing.
        ASSERT_TRUE(client.WaitFor("Standings: Fast Play: Quick Roll")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Rank:  of 2")) << "no place yet" << client.Output();
        ASSERT_TRUE(client.WaitFor("  The results are pending.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Grand prize: 3")) << client.Output();
        ASSERT_TRUE(client.WaitFor("[Enter again: 1")) << "the next entry's price" << client.Output();
        // The room's leaderboard: three players, the player's row among them.
        client.Write("lb\n");
        ASSERT_TRUE(client.WaitFor("Leaderboards: Fast Play: Quick Roll")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  #1 ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  #3 ")) << client.Output();
        // The other players' rows carry their presence.
        EXPECT_NE(client.Output().find(" (online) House Player "), std::string::npos) << client.Output();
        ASSERT_TRUE(client.WaitFor("  (you)")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  #- ---")) << "placeholders fill the short board" << client.Output();
        ASSERT_TRUE(client.WaitFor("\"me\" (View My Score)")) << client.Output();
        client.Write("me\n");
        ASSERT_TRUE(client.WaitFor("Scrolled to your row: #")) << client.Output();
        ASSERT_TRUE(client.WaitFor("[View Leaders] (me)")) << client.Output();
        // A room of three has no further page: the row that loads more gives way to a placeholder.
        client.Write("more\n");
        ASSERT_TRUE(client.WaitFor("Loading the next players...")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Leaderboards: Fast Play: Quick Roll")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Type \"me\" (View Leaders)")) << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor("Standings: Fast Play: Quick Roll")) << client.Output();
        // Below the standings, the details the tier was entered from (the next entry costs a roll), then the lobby.
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor("[Enter 1 Bonus Rolls] (enter)")) << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor("Tournament lobby")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Waiting for results:")) << "the room waits for its last player" << client.Output();
        // The waiting entry's cell opens the room's standings.
        ASSERT_TRUE(client.WaitFor("  r1. Quick Roll  |  Players Completed: ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("\"results N\" opens entry rN,")) << client.Output();
        client.Write("results 1\n");
        ASSERT_TRUE(client.WaitFor("Opening Quick Roll...")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Standings: Fast Play: Quick Roll")) << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor("Tournament lobby")) << "the standings were opened over the lobby" << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
        // The player's game is over; the room waits for its last player.
        client.Write("tournaments\n");
        ASSERT_TRUE(client.WaitFor("  1. Quick Roll  |  Three players, one game each: the best score wins.  |  1 Bonus Roll  |  rooms of 3"))
            << "the next entry costs a roll" << client.Output();
        ASSERT_TRUE(client.WaitFor("Fast play entries:")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  e1. Quick Roll  |  ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Players Completed: 2/3")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    // The room is ranked 30 s after the player's game ended.
    std::this_thread::sleep_for(std::chrono::seconds(31));
    {
        PtyProcess client(Client(url, data.Path() / "player"));
        ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
        // The start fetches the entries again (the file it kept shows the room waiting).
        bool completed = false;
        for (int attempt = 0; attempt < 20 && !completed; ++attempt) {
            client.Write("tournaments\n");
            completed = client.WaitFor("Players Completed: 3/3", std::chrono::seconds(3));
        }
        ASSERT_TRUE(completed) << client.Output();
        client.Write("tournaments\n");
        ASSERT_TRUE(client.WaitFor("Fast play entries:")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  e1. Quick Roll  |  Standing: ")) << client.Output();
        const std::string ranked = client.RestOfLine();
        EXPECT_NE(ranked.find("  |  Players Completed: 3/3"), std::string::npos) << ranked;
        const char place = ranked.empty() ? ' ' : ranked.front();
        EXPECT_TRUE(place == '1' || place == '2' || place == '3') << ranked;
        // The entry's cell opens the room's standings, now with the player's place.
        ASSERT_TRUE(client.WaitFor("(\"entry N\" presses entry eN")) << client.Output();
        client.Write("entry 1\n");
        ASSERT_TRUE(client.WaitFor("Opening Quick Roll...")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Standings: Fast Play: Quick Roll")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  Rank: " + std::string(1, place) + " of ")) << "the place the list showed" << client.Output();
        // The lobby's cell of the finished game names its tier, its standing in the room and the tier's icon.
        client.Write("back\n");
        client.Write("l\n");
        ASSERT_TRUE(client.WaitFor("  |  Quick Roll Fast Play  |  ")) << client.Output();
        const std::string roomRow = "  |  " + client.RestOfLine();
        EXPECT_NE(roomRow.find("  |  Standing: " + std::string(1, place) + "/3  |  "), std::string::npos) << roomRow;
        EXPECT_NE(roomRow.find("  |  fast play icon "), std::string::npos) << roomRow;
        EXPECT_NE(roomRow.find(", tier Quick Roll"), std::string::npos) << "the tier's own name beside its icon" << roomRow;
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The ways into fast play and ranked play from outside the menus: another
// app's links to a tier (opened, or entered when free) and to Rure Rarur, and
// the tapped results push of a room, which opens that room's standings; a
// results push that arrives while the app runs opens nothing.
TEST(OnlineCompetition, FastPlayAndRankedLinksAndTheResultsPushOpenTheirScreens) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const auto folder = data.Path() / "player";
    PtyProcess client(Client(url, folder));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
    client.Write("whoami\n");
    ASSERT_TRUE(client.WaitFor("(user ")) << client.Output();
    const std::string rest = client.RestOfLine();
    const std::string id = rest.substr(0, rest.find_first_not_of("0123456789"));
    ASSERT_FALSE(id.empty()) << client.Output();

    // Until the manager holds the server's entries a link to a tier is dropped: asked again until it opens.
    bool opened = false;
    for (int attempt = 0; attempt < 20 && !opened; ++attempt) {
        const std::size_t before = client.Consumed();
        client.Write(":link game://game/FASTPLAY/open?tierid=2\n");
        opened = client.WaitFor("Fast play: Diamond Room", std::chrono::seconds(3));
        client.RewindTo(before);
    }
    ASSERT_TRUE(opened) << "the path in any case" << client.Output();
    ASSERT_TRUE(client.WaitFor("Fast play: Diamond Room")) << client.Output();
    ASSERT_TRUE(client.WaitFor("[Enter 5 ")) << client.Output();
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

    // A tier id that is no number, and one no tier has: the log says so (and
    // the tournament lobby, which opens a link it cannot take to a tier, shows itself).
    client.Write(":link game://game/fastPlay/open?tierid=two\n");
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(folder, "FastPlay tierId in deeplink couldn't be parsed as a number"))
        << Dice::Testing::ReadClientLog(folder);
    ASSERT_TRUE(client.WaitFor("Tournament lobby")) << client.Output();
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
    client.Write(":link game://game/fastPlay/enter?tierid=9\n");
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(folder, "Deeplink requested for tier that doesn't exist"))
        << Dice::Testing::ReadClientLog(folder);

    // A link that enters a costing tier opens its details, where the player presses Enter.
    client.Write(":link game://game/fastPlay/enter?tierid=2\n");
    ASSERT_TRUE(client.WaitFor("Fast play: Diamond Room")) << client.Output();
    ASSERT_TRUE(client.WaitFor("[Enter 5 ")) << client.Output();
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

    // A link that enters the free tier creates the game and opens its board.
    client.Write(":link game://game/fastPlay/enter?tierid=1\n");
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();

    // The server's first room of this player; its results push, first while the app runs, then tapped.
    const std::string room = "room-" + id + "-1";
    const std::string push = "{\"Type\":600,\"GameId\":\"" + room + "\",\"RecipientId\":" + id + "}";
    client.Write(":push " + push + "\n");
    ASSERT_TRUE(client.WaitFor("Push: SitAndGoResults, game " + room + ", by a notification received while running."))
        << client.Output();
    const std::size_t pushed = client.Consumed();
    // Time for a refresh of the entries that such a push must not start; then a line to read up to.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    client.Write("whoami\n");
    ASSERT_TRUE(client.WaitFor("(user ")) << client.Output();
    EXPECT_EQ(client.Output().find("Standings: Fast Play", pushed), std::string::npos)
        << "the push while running opens nothing" << client.Output();
    client.Write(":tappush " + push + "\n");
    ASSERT_TRUE(client.WaitFor("Standings: Fast Play: Quick Roll")) << client.Output();
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << "the board below the standings" << client.Output();

    // Rure Rarur by its link: another host's link of the same path opens nothing.
    client.Write(":link game://other/rankedPlay/open\n");
    ASSERT_TRUE(client.WaitFor("Raising DeepLink request for [game://other/rankedPlay/open")) << client.Output();
    const std::size_t otherHost = client.Consumed();
    client.Write("whoami\n");
    ASSERT_TRUE(client.WaitFor("(user ")) << client.Output();
    EXPECT_EQ(client.Output().find("Rure Rarur: ", otherHost), std::string::npos) << client.Output();
    client.Write(":link game://game/RankedPlay/Open\n");
    ASSERT_TRUE(client.WaitFor("Rure Rarur: Varo Duel Season - Climb to Master | ends in ")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}


}  // namespace
