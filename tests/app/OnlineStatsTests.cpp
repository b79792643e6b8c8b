// `dice-client online` through a pseudo-terminal against dice-dev-server:
// "stats" prints the player's own stats page from what the server holds,
// "stats N" the head-to-head page against the opponent of game N (with the
// rivalry the two games made), a won game's end its 10 diamonds, "rivals"
// the rivals carousel, the rematch list the buddies' presence, and the
// end-of-game overlay of a later game
// its rivalry card; "xp" pages through the seeded XP
// ranking with "more" and "prev", and "vs N" asks a neighbour of the ranking
// for a game; with wagering on, the page's wagering figures open the
// wagering lobby, and its die and frame the collections.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

// A whole game against the house bot; in the account's first game the first
// turn brings the level-up overlay, and the lobby then asks for notifications.
void PlayAGameAgainstTheHouse(PtyProcess& client, bool firstGame) {
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    for (int category = 1; category <= 13; ++category) {
        ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, category)) << client.Output();
        if (firstGame && category == 1) {
            ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output();
        }
    }
    ASSERT_TRUE(client.WaitFor("Game over: ")) << client.Output();
    const std::size_t overAt = client.Consumed();
    const std::string outcome = client.RestOfLine();
    ASSERT_TRUE(client.WaitFor("Head to head with HouseBot: ")) << client.Output();
    // The game's end pays its winner 10 diamonds, which the screen names from
    // the game's reward terms; a loss or a tie against the house bot names none.
    const std::string screen = client.Output().substr(overAt, client.Consumed() - overAt);
    if (outcome.find("YOU WON") != std::string::npos)
        EXPECT_NE(screen.find("Rewards: 10 diamonds"), std::string::npos) << screen;
    else
        EXPECT_EQ(screen.find("diamonds"), std::string::npos) << screen;
    client.Write("close\n");
    client.Write("l\n");
    ASSERT_TRUE(client.WaitFor("Finished:")) << client.Output();
    // Back in the lobby after the account's first turns: the push pre-prompt.
    if (firstGame) {
        ASSERT_TRUE(Dice::Testing::DeclinePushPrompt(client)) << client.Output();
    }
}

TEST(OnlineStats, StatsShowsTheGamesPlayedAndTheirScores) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                       data.Path().string()});
    const std::string name = Dice::Testing::SignInGuestAndReadName(client);
    ASSERT_FALSE(name.empty());

    client.Write("stats\n");
    ASSERT_TRUE(client.WaitFor("Pages: 1 [Me].")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Stats of " + name)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Wins 0, games 0, highest score 0")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Last 0 Games - Avg. Score 0")) << client.Output();
    client.Write("back\n");

    PlayAGameAgainstTheHouse(client, true);
    PlayAGameAgainstTheHouse(client, false);

    client.Write("stats\n");
    // The house bot is a rival now: its head-to-head page follows the player's own.
    ASSERT_TRUE(client.WaitFor("Pages: 1 [Me] 2 HouseBot.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Stats of " + name)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Level ")) << client.Output();
    EXPECT_NE(client.RestOfLine().find("XP to the next level"), std::string::npos) << client.Output();
    // The page's XP panel: the player's name and XP, and the XP still to go.
    ASSERT_TRUE(client.WaitFor("XP panel: " + name + " | ")) << client.Output();
    {
        const std::string panel = client.RestOfLine();
        EXPECT_NE(panel.find(" XP; "), std::string::npos) << panel;
        EXPECT_NE(panel.find(" XP needed to reach level "), std::string::npos) << panel;
        EXPECT_EQ(panel.find('<'), std::string::npos) << panel;  // plain words, no colour marks
    }
    ASSERT_TRUE(client.WaitFor(", games 2, highest score ")) << client.Output();
    EXPECT_GT(std::stoi(client.RestOfLine()), 0);
    ASSERT_TRUE(client.WaitFor("Lifetime points ")) << client.Output();
    EXPECT_GT(std::stoi(client.RestOfLine()), 0);
    // The ladder's season runs on the server: its panel, no master beaten yet.
    ASSERT_TRUE(client.WaitFor("Tower season: 0 crowns, average score 0, 0 masters defeated.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Last 2 Games - Avg. Score ")) << client.Output();
    EXPECT_GT(std::stoi(client.RestOfLine()), 0);
    // The chart's bars against the best of the games: that one is full.
    ASSERT_TRUE(client.WaitFor("  #################### ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Hands played:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Five of a Kind ")) << client.Output();
    {
        const std::string bar = client.RestOfLine();
        EXPECT_EQ(bar.find_first_not_of("#."), 20u) << bar;
        EXPECT_EQ(bar.back(), '%') << bar;
    }
    // The XP panel's button: the XP ranking, with the player in it.
    client.Write("xp\n");
    ASSERT_TRUE(client.WaitFor("XP ranking:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  (you)")) << client.Output();
    client.Write("back\n");
    client.Write("back\n");

    // Back in the lobby after the second game: the push pre-prompt again.
    ASSERT_TRUE(Dice::Testing::DeclinePushPrompt(client)) << client.Output();
    // The rivalries come with the version that has them; the two games made
    // the house bot a rival, which the rivals carousel shows once the
    // rivalries have loaded.
    client.Write(":setversion 4.33.5\n");
    bool listed = false;
    for (int attempt = 0; attempt < 30 && !listed; ++attempt) {
        client.Write("rivals\n");
        listed = client.WaitFor("  1. HouseBot, rank 0  (play: rivals 1)", std::chrono::seconds(2));
    }
    ASSERT_TRUE(listed) << client.Output();
    // The overlay's rivalry card comes with multi-card display, the client's
    // developer switch (off by default); the switch's command is there once
    // the end-of-game manager has started with the version.
    bool multiCard = false;
    for (int attempt = 0; attempt < 30 && !multiCard; ++attempt) {
        client.Write(":ToggleMultiCardDisplay\n");
        multiCard = client.WaitFor("Multi card display set to: True", std::chrono::seconds(2));
    }
    ASSERT_TRUE(multiCard) << client.Output();
    // The opponent of a finished game, as the board's stats button shows it:
    // the head-to-head page with the rivalry.
    client.Write("stats 1\n");
    ASSERT_TRUE(client.WaitFor("Head-to-head stats with HouseBot")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Wins: you ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Average score: you ")) << client.Output();
    EXPECT_GT(std::stoi(client.RestOfLine()), 0);
    ASSERT_TRUE(client.WaitFor("Streak: ")) << client.Output();
    EXPECT_NE(client.RestOfLine().find(" trophy)"), std::string::npos);
    ASSERT_TRUE(client.WaitFor(", games 2, highest combined ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Categories (you / HouseBot):")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Upper bonus ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Rivalry: rank 0")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Track: [x][x][ ][ ][ ] win streak ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Type \"playrival\" to Play HouseBot")) << client.Output();
    client.Write("page 1\n");
    ASSERT_TRUE(client.WaitFor("Pages: 1 [Me] 2 HouseBot")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Stats of " + name)) << client.Output();
    ASSERT_TRUE(client.WaitFor(", games 2, highest score ")) << client.Output();

    // A third game at this version ends on the end-of-game overlay, whose
    // rivalry card shows the house bot's track.
    // The rematch list first: the house bot played a turn a moment ago, so
    // its row carries the presence marker.
    client.Write("back\n");
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("3\n");
    ASSERT_TRUE(client.WaitFor("  1. (online) HouseBot")) << client.Output();
    {
        // The row's user id and its rival mark, now that the house bot is a rival.
        const std::string row = client.RestOfLine();
        EXPECT_NE(row.find(" | id "), std::string::npos) << row;
        EXPECT_NE(row.find(" | rival"), std::string::npos) << row;
        // Its badge, the rivalry art's template for a buddy's row.
        EXPECT_NE(row.find(" | rival (badge BuddyListCardRivalryState)"), std::string::npos) << row;
        // The first track's games left, and what completing it brings.
        EXPECT_NE(row.find(" | rivalry: "), std::string::npos) << row;
        EXPECT_NE(row.find(" | first rivalry: +2"), std::string::npos) << row;
    }
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    // The game's XP may bring a level-up overlay in the middle: "ok" continues.
    // Its text may have come just before the turn began: looked for from the
    // previous turn on, then the turn played again from what follows.
    std::size_t previousTurn = client.Consumed();
    const auto playTurn = [&client, &previousTurn](int category) {
        const std::size_t start = client.Consumed();
        bool played = Dice::Testing::PlayTurnInCategory(client, category);
        if (!played) {
            client.RewindTo(previousTurn);
            const bool continued = Dice::Testing::ContinuePastLevelUp(client);
            client.RewindTo(client.Output().size());
            played = continued && Dice::Testing::PlayTurnInCategory(client, category);
        }
        previousTurn = start;
        return played;
    };
    for (int category = 1; category <= 13; ++category) ASSERT_TRUE(playTurn(category)) << client.Output();
    ASSERT_TRUE(client.WaitFor("== End of game: ")) << client.Output();
    const std::size_t overlayStart = client.Consumed();
    ASSERT_TRUE(client.WaitFor("Rivalry with HouseBot: rank 0. Track: [x][x]")) << client.Output();
    EXPECT_NE(client.RestOfLine().find(" win streak "), std::string::npos) << client.Output();
    // The game reply's rivalry group makes the overlay's rivalry card, whose
    // showing starts the track's animation (the terminal prints the track
    // once, not its fill as it moves).
    client.RewindTo(overlayStart);
    ASSERT_TRUE(client.WaitFor(": Rivalry: no rewards")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The tower season panel's button: the season's leaderboard as the server
// ranks it (the house's three climbers above a new player), and, with the
// social network connected, the buddies' list: the house bot of the player's game.
TEST(OnlineStats, TheTowerSeasonPanelOpensTheSeasonsLeaderboard) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                       data.Path().string()});
    const std::string name = Dice::Testing::SignInGuestAndReadName(client);
    ASSERT_FALSE(name.empty());
    // The buddies' list is asked for with the social network connected.
    client.Write("settings\n");
    ASSERT_TRUE(client.WaitFor("Social network: not connected")) << client.Output();
    client.Write("settings connect\n");
    ASSERT_TRUE(client.WaitFor("(yes/no)")) << client.Output();
    client.Write("yes\n");
    ASSERT_TRUE(client.WaitFor("Social network connected.")) << client.Output();
    client.Write("settings close\n");
    ASSERT_TRUE(client.WaitFor("Settings closed.")) << client.Output();
    // A game makes the house bot a buddy, one that has climbed no tower.
    PlayAGameAgainstTheHouse(client, true);

    // The ladder's season is fetched after sign-in: the panel shows once it is held.
    bool shown = false;
    for (int attempt = 0; attempt < 10 && !shown; ++attempt) {
        client.Write("stats\n");
        shown = client.WaitFor("Tower season: 0 crowns, average score 0, 0 masters defeated. (towerseason: its leaderboard)",
                               std::chrono::seconds(3));
        if (!shown) client.Write("back\n");
    }
    ASSERT_TRUE(shown) << client.Output();
    client.Write("towerseason\n");
    ASSERT_TRUE(client.WaitFor("Opening the tower season's leaderboard...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Leaderboards: Season Ends In: ")) << client.Output();
    // Most masters beaten first; the new player, with none, last.
    ASSERT_TRUE(client.WaitFor("  #1 ")) << client.Output();
    EXPECT_NE(client.RestOfLine().find("House Climber 1  9"), std::string::npos) << client.Output();
    ASSERT_TRUE(client.WaitFor("  #2 ")) << client.Output();
    EXPECT_NE(client.RestOfLine().find("House Climber 2  6"), std::string::npos) << client.Output();
    ASSERT_TRUE(client.WaitFor("  #3 ")) << client.Output();
    EXPECT_NE(client.RestOfLine().find("House Climber 3  3"), std::string::npos) << client.Output();
    ASSERT_TRUE(client.WaitFor("  #4 " + name + "  0")) << client.Output();
    EXPECT_NE(client.RestOfLine().find("(you)"), std::string::npos) << client.Output();
    ASSERT_TRUE(client.WaitFor("Type \"buddies\" for your friends,")) << client.Output();

    // The buddies' board ranks the player and the house bot; the list shows the buddy.
    client.Write("buddies\n");
    ASSERT_TRUE(client.WaitFor("Buddies:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  #2 ")) << client.Output();
    EXPECT_NE(client.RestOfLine().find("HouseBot  0"), std::string::npos) << client.Output();
    client.Write("back\n");
    client.Write("quit\n");
}

TEST(OnlineStats, XpPagesThroughTheSeededRankingAndAsksANeighbourForAGame) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const auto client = [&url, &data](const std::string& folderName) {
        const auto folder = data.Path() / folderName;
        std::filesystem::create_directories(folder);
        return std::vector<std::string>{Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                                        folder.string()};
    };
    PtyProcess first(client("first"));
    PtyProcess second(client("second"));
    const std::string name = Dice::Testing::SignInGuestAndReadName(first);
    const std::string neighbour = Dice::Testing::SignInGuestAndReadName(second);
    ASSERT_FALSE(name.empty());
    ASSERT_FALSE(neighbour.empty());

    first.Write("prev\n");
    ASSERT_TRUE(first.WaitFor("No leaderboard is open.")) << first.Output();
    first.Write("xp\n");
    ASSERT_TRUE(first.WaitFor("XP ranking:")) << first.Output();
    // The seeded players are online; the player's own row carries no mark.
    ASSERT_TRUE(first.WaitFor("#1 (online) Dev01 2,960 XP L6")) << first.Output();
    ASSERT_TRUE(first.WaitFor("#5 (online) Dev05 2,800 XP L6")) << first.Output();
    // The accounts come after the seeded players; neither has XP yet.
    ASSERT_TRUE(first.WaitFor("Near you:")) << first.Output();
    ASSERT_TRUE(first.WaitFor(" " + name + " 0 XP L1  (you)")) << first.Output();
    ASSERT_TRUE(first.WaitFor("Type \"more\" for the next players")) << first.Output();
    first.Write("more\n");
    ASSERT_TRUE(first.WaitFor("#6 (online) Dev06 2,760 XP L6")) << first.Output();
    ASSERT_TRUE(first.WaitFor("#25 (online) Dev25 2,000 XP L6")) << first.Output();
    first.Write("more\n");
    ASSERT_TRUE(first.WaitFor("#26 (online) Dev26 1,960 XP L6")) << first.Output();
    first.Write("prev\n");
    ASSERT_TRUE(first.WaitFor("#6 (online) Dev06 2,760 XP L6")) << first.Output();
    first.Write("prev\n");
    ASSERT_TRUE(first.WaitFor("#1 (online) Dev01 2,960 XP L6")) << first.Output();
    first.Write("prev\n");
    ASSERT_TRUE(first.WaitFor("This is the top of the ranking.")) << first.Output();
    first.Write("buddies\n");
    ASSERT_TRUE(first.WaitFor("Buddies:")) << first.Output();
    // No buddy is ranked (no social network): the tab's list is filled with
    // its seven blank rows.
    ASSERT_TRUE(first.WaitFor("  No buddies ranked")) << first.Output();
    for (int blank = 0; blank < 7; ++blank) ASSERT_TRUE(first.WaitFor("\n  #- ---")) << blank << first.Output();
    first.Write("global\n");
    ASSERT_TRUE(first.WaitFor("XP ranking:")) << first.Output();

    // The neighbour's row is one of the playable ones around the player.
    ASSERT_TRUE(first.WaitFor(" " + neighbour + " 0 XP L1  (play: vs ")) << first.Output();
    const std::string rest = first.RestOfLine();
    const std::string rank = rest.substr(0, rest.find(')'));
    // A row's player's stats, and back to the ranking.
    first.Write("who 1\n");
    ASSERT_TRUE(first.WaitFor("Pages: 1 [Dev01].")) << first.Output();
    ASSERT_TRUE(first.WaitFor("Stats of Dev01")) << first.Output();
    first.Write("back\n");
    // Back on the ranking, its rows may not be in again yet: until they are,
    // "vs" finds no row and says so.
    ASSERT_TRUE(Dice::Testing::ChooseUntilShown(first, "vs " + rank, "Asking " + neighbour + " for a game..."))
        << first.Output();
    ASSERT_TRUE(first.WaitFor("against " + neighbour)) << first.Output();

    first.Write("quit\n");
    second.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// With wagering open to the player (the run's experiment turns its switch
// on), the player's own page shows the wagering figures, whose button opens
// the wagering lobby with its tiers; the page's die and frame open the
// player's collections.
TEST(OnlineStats, ThePagesWageringDieAndFrameButtonsOpenTheirScreens) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    auto command = Dice::Testing::Online::Client(url, data.Path() / "player");
    command.insert(command.end(), {"--experiment", "IsPvPWageringEnabled=true"});
    PtyProcess client(command);
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    // Wagering is open once the main menu's button announces a tier.
    ASSERT_TRUE(client.WaitFor("Ziru Zurudud: New tier unlocked: ")) << client.Output();

    client.Write("stats\n");
    ASSERT_TRUE(client.WaitFor("Wagering: Enter Wagering Lobby (wager).")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Wagering games 0, won 0, average score 0 (wlobby).")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your die and frame: \"die\" and \"frame\" open your collections.")) << client.Output();
    client.Write("wlobby\n");
    ASSERT_TRUE(client.WaitFor("Opening the wagering lobby.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Ziru Zurudud - Stake your bonus rolls\r\n  Bonus rolls: 3\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  1. Bronze: WAGERING FEE: Free | ")) << "the lobby took its tiers" << client.Output();
    // Back on the stats page, under the lobby.
    client.Write("back\n");
    client.Write("die\n");
    ASSERT_TRUE(client.WaitFor("Awards screen: Dice")) << client.Output();
    client.Write("back\n");
    client.Write("frame\n");
    ASSERT_TRUE(client.WaitFor("Awards screen: Frames")) << client.Output();
    // The page asked for again while it shows the player: printed as it stands.
    client.Write("back\n");
    client.Write("stats\n");
    ASSERT_TRUE(client.WaitFor("Pages: 1 [Me].")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Wagering games 0, won 0, average score 0 (wlobby).")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
