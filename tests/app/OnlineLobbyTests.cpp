// The terminal lobby of `dice-client online` through a pseudo-terminal
// against dice-dev-server: after a turn that passes the move, the end-of-turn
// overlay comes in over the board with the games waiting for the player as
// next-game cells, and one opens from there; back in the lobby, "r" pulls the
// games list to refresh it. The main menu header's sale banner, while the
// dev server's maze-coin store runs its sale, is listed with the lobby.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

TEST(OnlineLobby, TheNextGamesAfterATurnListAGameWaitingAndOpenIt) {
    Dice::Testing::ScratchFolder data;  // one data folder per client below it
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const auto client = [&url, &data](const std::string& name) {
        const auto folder = data.Path() / name;
        std::filesystem::create_directories(folder);
        return std::vector<std::string>{Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                                        folder.string()};
    };
    PtyProcess first(client("first"));
    PtyProcess second(client("second"));
    const std::string firstName = Dice::Testing::SignInGuestAndReadName(first);
    const std::string rival = Dice::Testing::SignInGuestAndReadName(second);
    ASSERT_FALSE(rival.empty()) << second.Output();

    // Two games waiting for the first player: one against the house bot, one asked of the rival.
    first.Write("n\n");
    ASSERT_TRUE(first.WaitFor("against HouseBot")) << first.Output();
    // The account's first turn reaches level 2, whose overlay comes over the
    // board instead of the end-of-turn overlay: that turn is the house bot
    // game's, which then waits for its second.
    ASSERT_TRUE(first.WaitFor("  1. HouseBot")) << first.Output();
    first.Write("o 1\n");
    ASSERT_TRUE(first.WaitFor("Your turn 1 of 13.")) << first.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(first, 1)) << first.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(first)) << first.Output();
    ASSERT_TRUE(first.WaitFor("Your turn 2 of 13.")) << first.Output();
    first.Write("back\n");
    ASSERT_TRUE(first.WaitFor("Their turn:")) << first.Output();
    first.Write("u " + rival + "\n");
    ASSERT_TRUE(first.WaitFor("against " + rival)) << first.Output();
    ASSERT_TRUE(first.WaitFor("Your turn:")) << first.Output();
    ASSERT_TRUE(first.WaitFor(". " + rival + "  ")) << first.Output();  // only the rows list the rival
    const std::string row = first.Output().find("  1. " + rival + "  ") != std::string::npos ? "1" : "2";
    ASSERT_NE(first.Output().find("  " + row + ". " + rival + "  "), std::string::npos) << first.Output();

    // The turn against the rival passes the move: the house bot's game is next.
    first.Write("o " + row + "\n");
    ASSERT_TRUE(first.WaitFor("Your turn 1 of 13.")) << first.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(first, 1)) << first.Output();
    ASSERT_TRUE(first.WaitFor("End of turn: games waiting for you:")) << first.Output();
    // The overlay's own next-game cell: the opponent with their level, then the last move.
    ASSERT_TRUE(first.WaitFor("  1. HouseBot (level ")) << first.Output();
    const std::string nextRow = first.RestOfLine();
    EXPECT_NE(nextRow.find(")  "), std::string::npos) << nextRow;
    // The level badge beside the opponent's picture and frame.
    static const std::regex nextArt(R"(.*, picture [^,]+, frame [^,]+, badge [^)]+\)  .*)");
    EXPECT_TRUE(std::regex_match(nextRow, nextArt)) << nextRow;
    first.Write("o 1\n");
    ASSERT_TRUE(first.WaitFor("Loading the game...")) << "the cell's loading state while its game downloads" << first.Output();
    ASSERT_TRUE(first.WaitFor("against HouseBot. Keys:")) << first.Output();
    ASSERT_TRUE(first.WaitFor("Your turn 2 of 13.")) << first.Output();

    // Back in the lobby after the second turn, the push pre-prompt asks first.
    // Then "r" is a pull on the games list: the lists follow its refresh.
    first.Write("back\n");
    ASSERT_TRUE(Dice::Testing::DeclinePushPrompt(first)) << first.Output();
    first.Write("r\n");
    ASSERT_TRUE(first.WaitFor("Refreshing the games...")) << first.Output();
    ASSERT_TRUE(first.WaitFor("Their turn:")) << first.Output();
    ASSERT_TRUE(first.WaitFor(rival)) << "the game asked of the rival waits for them" << first.Output();

    // The rival's lobby lists that game with the first player's level, as the
    // server has it: their first turn reached level 2.
    ASSERT_FALSE(firstName.empty()) << first.Output();
    second.Write("r\n");
    ASSERT_TRUE(second.WaitFor(". " + firstName + "  |  ")) << second.Output();
    const std::string rivalRow = second.RestOfLine();
    EXPECT_NE(rivalRow.find("  |  level 2 ("), std::string::npos) << rivalRow;

    first.Write("quit\n");
    second.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The dev server's maze-coin store ends in three days: the banner shows its
// title or the countdown to that end, whichever face it is on when listed;
// the storefronts arrive after the sign-in, so the lobby is listed again
// until they have. The promotions module's banner opens its event.
TEST(OnlineLobby, TheHeaderAndModulesShowTheSaleTheTurnsAndPromotionsAndTheOverflowMenuOpensSettingsAndHelp) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Dice::Testing::Online::Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("New game: ")) << client.Output();
    std::string banner;
    for (int attempt = 0; attempt < 30 && banner.empty(); ++attempt) {
        client.Write("l\n");
        ASSERT_TRUE(client.WaitFor("New game: ")) << client.Output();
        // The line before this listing's "New game: ".
        const std::string output = client.Output();
        const std::size_t newGame = output.rfind("New game: ");
        const std::size_t previous = newGame == 0 ? std::string::npos : output.rfind("New game: ", newGame - 1);
        const std::size_t at = output.rfind("Sale: ", newGame);
        if (at != std::string::npos && (previous == std::string::npos || at > previous))
            banner = output.substr(at + 6, output.find_first_of("\r\n", at) - at - 6);
        else std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    static const std::regex faces(R"(SPECIAL OFFER|[0-9]+d [0-9]{2}h [0-9]{2}m)");
    EXPECT_TRUE(std::regex_match(banner, faces)) << banner << "\n" << client.Output();
    // Below the banner, the stores on sale and when the first sale ends.
    static const std::regex stores(R"(On sale: (the bonus-roll store and )?the maze store, ends in [0-9]+d [0-9]{2}h [0-9]{2}m)");
    EXPECT_TRUE(std::regex_search(client.Output(), stores)) << client.Output();
    // The lobby's modules after the lists: the turn count of the games under
    // way, and the event manager's promotion banner once its lobby is in.
    static const std::regex turns(R"(Turns: [0-9]+ \([0-9]+ games? under way\))");
    EXPECT_TRUE(std::regex_search(client.Output(), turns)) << client.Output();
    bool promoted = client.Output().find("Promotions: Double Diamonds") != std::string::npos;
    for (int attempt = 0; attempt < 30 && !promoted; ++attempt) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        client.Write("l\n");
        ASSERT_TRUE(client.WaitFor("New game: ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("under way)")) << client.Output();
        promoted = client.Output().find("Promotions: Double Diamonds") != std::string::npos;
    }
    EXPECT_TRUE(promoted) << client.Output();
    // The banner as its carousel cell shows it (its subtitle, its countdown,
    // its button); a tap on its button opens the event it advertises.
    static const std::regex promotion(
        R"(Promotions: Double Diamonds - Win a game, collect your payout, ends in [0-9][^\[\r\n]* \[Go\] \(promotion 1\))");
    EXPECT_TRUE(std::regex_search(client.Output(), promotion)) << client.Output();
    // Its background picture, from the address the server names, once downloaded.
    static const std::regex withBackground(R"(Promotions: Double Diamonds [^\r\n]*, background [^\[\r\n]+ \[Go\])");
    bool pictured = std::regex_search(client.Output(), withBackground);
    for (int attempt = 0; attempt < 30 && !pictured; ++attempt) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        client.Write("l\n");
        ASSERT_TRUE(client.WaitFor("under way)")) << client.Output();
        pictured = std::regex_search(client.Output(), withBackground);
    }
    EXPECT_TRUE(pictured) << client.Output();
    // The carousel turns by itself, each banner in view for its own time (the
    // first names 5 s, the second none, so the carousel's own 8 s), and comes
    // back to the first after the last: listed again and again, the banner in
    // view goes 1, 2, 1.
    std::string shown;
    for (int attempt = 0; attempt < 40 && !(shown.size() >= 3 && shown.compare(shown.size() - 3, 3, "121") == 0); ++attempt) {
        client.Write("l\n");
        ASSERT_TRUE(client.WaitFor("Promotion in view: ")) << client.Output();
        const std::string inView = client.RestOfLine();
        ASSERT_FALSE(inView.empty()) << client.Output();
        if (shown.empty() || shown.back() != inView.front()) shown.push_back(inView.front());
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    EXPECT_EQ(shown.substr(shown.size() - std::min<std::size_t>(3, shown.size())), "121") << shown << client.Output();
    EXPECT_NE(client.Output().find("Promotion in view: 1 (Double Diamonds), for 5 s."), std::string::npos) << client.Output();
    EXPECT_NE(client.Output().find("Promotion in view: 2 (Bonanza Weekend), for 8 s."), std::string::npos) << client.Output();
    // The second banner hides its countdown and shows its button's default text.
    EXPECT_NE(client.Output().find("; Bonanza Weekend - Extra rolls for every game [Enter] (promotion 2)"), std::string::npos)
        << client.Output();
    client.Write("promotion 3\n");
    ASSERT_TRUE(client.WaitFor("promotion N: N is a banner of \"Promotions\" (1 to 2).")) << client.Output();
    client.Write("promotion 1\n");
    ASSERT_TRUE(client.WaitFor("Opening the promotion...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Event: Weekly Challenge")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Event closed.")) << client.Output();
    // The second follows its link, to the events lobby.
    client.Write("promotion 2\n");
    ASSERT_TRUE(client.WaitFor("Opening the promotion...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Events and rewards: Events")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Events and rewards closed.")) << client.Output();

    // The header's overflow button opens and closes its menu; the menu's
    // settings button closes it and opens the settings screen, its help
    // button the help desk.
    EXPECT_EQ(client.Output().find("Header menu"), std::string::npos) << "closed from the start" << client.Output();
    client.Write("overflow settings\n");
    ASSERT_TRUE(client.WaitFor("Say \"overflow\" to open the header's menu")) << "closed: no buttons" << client.Output();
    client.Write("overflow\n");
    ASSERT_TRUE(client.WaitFor("Header menu: settings, scratchers, help")) << client.Output();
    client.Write("overflow\n");
    ASSERT_TRUE(client.WaitFor("Header menu closed.")) << client.Output();
    // A touch that begins outside the open menu and its button closes it.
    client.Write("overflow\n");
    ASSERT_TRUE(client.WaitFor("Header menu: settings, scratchers, help")) << client.Output();
    client.Write("overflow away\n");
    ASSERT_TRUE(client.WaitFor("Touched the screen outside the header's menu.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Header menu closed.")) << client.Output();
    client.Write("overflow\n");
    ASSERT_TRUE(client.WaitFor("Header menu: settings, scratchers, help")) << client.Output();
    client.Write("overflow settings\n");
    ASSERT_TRUE(client.WaitFor("Header menu closed.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Settings: sound on")) << client.Output();
    client.Write("settings close\n");
    ASSERT_TRUE(client.WaitFor("Settings closed.")) << client.Output();
    client.Write("overflow\n");
    ASSERT_TRUE(client.WaitFor("Header menu: settings, scratchers, help")) << client.Output();
    client.Write("overflow help\n");
    ASSERT_TRUE(client.WaitFor("Opening the help desk...")) << client.Output();
    const std::size_t opening = client.Consumed();
    ASSERT_TRUE(client.WaitFor("Header menu closed.")) << client.Output();
    // This host grants the help desk its storage: the FAQ list opens, with no refusal.
    client.RewindTo(opening);
    ASSERT_TRUE(client.WaitFor("Help desk: the FAQ list opened (this host has no help-desk content).")) << client.Output();
    EXPECT_EQ(client.Output().find("grant us required permissions"), std::string::npos) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

// The finished games' edit mode: "e" slides their cells open to show the
// delete control (the cells follow the menu's edit flag), "hide N" removes
// one, and "e" again is done. A finger swipes one cell open or closed by
// itself: let go most of the way across, it settles at the nearer end.
TEST(OnlineLobby, EditModeOpensTheFinishedGamesCellsAndHidesOne) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Dice::Testing::Online::Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("New game: ")) << client.Output();
    client.Write("n\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. \"o N\" opens it.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  1. HouseBot")) << "listed" << client.Output();
    client.Write("x 1\n");
    ASSERT_TRUE(client.WaitFor("(yes/no)")) << client.Output();
    client.Write("yes\n");
    ASSERT_TRUE(client.WaitFor("Forfeited.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Finished:\r\n  1. HouseBot")) << client.Output();
    client.Write("swipe 1\n");
    ASSERT_TRUE(client.WaitFor("Game 1's cell is open: its delete control shows (\"hide 1\").")) << client.Output();
    client.Write("swipe 1 right\n");
    ASSERT_TRUE(client.WaitFor("Game 1's cell is closed.")) << client.Output();
    client.Write("swipe 1 up\n");
    ASSERT_TRUE(client.WaitFor("Say \"swipe N\" (open) or \"swipe N right\" (closed).")) << client.Output();
    client.Write("e\n");
    ASSERT_TRUE(client.WaitFor("Editing the finished games (1 open to delete)")) << client.Output();
    client.Write("e\n");
    ASSERT_TRUE(client.WaitFor("Done editing.")) << client.Output();
    client.Write("e\n");
    ASSERT_TRUE(client.WaitFor("Editing the finished games (1 open to delete)")) << client.Output();
    client.Write("hide 1\n");
    ASSERT_TRUE(client.WaitFor("Finished:\r\n  (none)")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

// The new-game cell's subtitle changes at each return to the lobby: a guest,
// not connected to the social network, reads its connect line and the
// default line in turn (no game to offer a rematch for).
TEST(OnlineLobby, TheNewGameSubtitleAlternatesAtEachReturnToTheLobby) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Dice::Testing::Online::Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("New game: ")) << client.Output();
    const auto listed = [&client] {
        client.Write("l\n");
        EXPECT_TRUE(client.WaitFor("New game: ")) << client.Output();
        std::string line = client.RestOfLine();
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        return line;
    };
    // Over the lobby and back: the settings screen, opened and closed.
    const auto leaveAndReturn = [&client, &listed](const std::string& before) {
        client.Write("settings\n");
        EXPECT_TRUE(client.WaitFor("settings close.")) << client.Output();
        client.Write("settings close\n");
        EXPECT_TRUE(client.WaitFor("Settings closed.")) << client.Output();
        // The lobby's transition in runs in the client's frames after the close.
        std::string now = listed();
        for (int attempt = 0; attempt < 20 && now == before; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            now = listed();
        }
        return now;
    };
    const std::string first = listed();
    const std::string second = leaveAndReturn(first);
    const std::string third = leaveAndReturn(second);
    const std::vector<std::string> lines{"Connect to Facebook for more!", "New Matches for you!"};
    EXPECT_NE(second, third) << client.Output();
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), second) != lines.end()) << second << "\n" << client.Output();
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), third) != lines.end()) << third << "\n" << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

}  // namespace

namespace {

// With the presence switch on, a lobby row shows the opponent's presence
// before their name once the games list carries it: the house bot, who
// answered a moment ago, is online. Off, the row shows the name alone.
TEST(OnlineLobby, ARowShowsTheOpponentsPresenceWhileThePresenceSwitchIsOn) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Dice::Testing::Online::Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("New game: ")) << client.Output();
    client.Write("n\n");
    ASSERT_TRUE(client.WaitFor("  1. HouseBot")) << client.Output();
    client.Write("o 1\n");
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, 1)) << client.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 2 of 13.")) << client.Output();
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("Your turn:")) << client.Output();
    // The switch is off at first: the refreshed row names the bot alone.
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("Refreshing the games...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn:\r\n  1. HouseBot  |")) << client.Output();

    client.Write("settings\n");
    ASSERT_TRUE(client.WaitFor("Account settings loaded: ")) << client.Output();
    client.Write("settings presence on\n");
    ASSERT_TRUE(client.WaitFor("Settings changed.")) << client.Output();
    client.Write("settings close\n");
    ASSERT_TRUE(client.WaitFor("Settings closed.")) << client.Output();
    bool online = false;
    for (int attempt = 0; attempt < 20 && !online; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::seconds(1));
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor("Refreshing the games...")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Your turn:\r\n  1. ")) << client.Output();
        online = client.RestOfLine().rfind("(online) HouseBot  |", 0) == 0;
    }
    EXPECT_TRUE(online) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace

namespace {

// A pull on the lobby's games list as a finger makes it, distance by
// distance: short of 95 % of the threshold the loading cell fades in with
// the pull and goes when the finger lets go, nothing refreshed; beyond it the
// cell shows opaque, takes its place in the list while the games refresh,
// and goes once the refresh has ended. A fresh player's their-turn list is
// empty, as the menu's flag tells it.
TEST(OnlineLobby, APullFadesTheLoadingCellInAndOnlyAPullPastTheThresholdRefreshes) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Dice::Testing::Online::Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Their turn:\r\n  (none)")) << client.Output();

    struct ShortPull {
        const char* units;
        const char* shown;
    };
    // 60 / 130 and 123 / 130 of a full pull: the cell's fade follows the pull.
    for (const ShortPull& pull : {ShortPull{"60", "A pull of 60 units: the loading cell shows at the list's top, 46 % opaque"},
                                  ShortPull{"123", "A pull of 123 units: the loading cell shows at the list's top, 95 % opaque"}}) {
        client.Write(std::string("r ") + pull.units + "\n");
        ASSERT_TRUE(client.WaitFor(pull.shown)) << client.Output();
        ASSERT_TRUE(client.WaitFor("; let go short of the refresh, the cell has gone.")) << client.Output();
    }
    EXPECT_EQ(client.Output().find("Refreshing the games"), std::string::npos) << client.Output();

    for (const char* wrong : {"r 0", "r -5", "r far", "r 12 13", "r 1001"}) {
        client.Write(std::string(wrong) + "\n");
        ASSERT_TRUE(client.WaitFor("Say \"r\" (a full pull) or \"r UNITS\" (a pull of 1 to 1000 units).")) << wrong << client.Output();
    }

    client.Write("r 124\n");
    ASSERT_TRUE(client.WaitFor("Refreshing the games... (the loading cell shows at the list's top, 100 % opaque, 80 units high)"))
        << client.Output();
    ASSERT_TRUE(client.WaitFor("The loading cell has gone from the list's top.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn:")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
