// `dice-client online` against dice-dev-server, the week's community event as
// a player meets it: "community" lists it with the player's coins, the
// personal thresholds and the community's tiers; a finished game credits its
// coins on the server, a toast names the coins the game won, and the next
// listing has passed a threshold. "community
// 1" opens the event's screen (its help pages first, the first time), "ranks"
// its leaderboard over the accounts' coins, and "vs 1" asks the neighbour
// above for a game; a link to the event opens its screen too.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

using Dice::Testing::Online::Client;

TEST(OnlineCommunity, AFinishedGameMovesTheEventToANewThreshold) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--allow-dev-credits", "--community-coins"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

    client.Write("community\n");
    ASSERT_TRUE(client.WaitFor("Community events:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  1. Spring Roll-Off  |  ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("left  |  0 Community Coins  |  0 of 6 thresholds passed  |  100 to the next  |  "
                               "qualifies at 1350  |  community "))
        << client.Output();

    // Eighty coins of the developer's, then one game's forty: 120, past the first threshold (100).
    client.Write(":credit CommunityCoin 80\n");
    ASSERT_TRUE(client.WaitFor("Community Coins: 0 -> 80")) << client.Output();
    client.Write("daily\n");
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    for (int turn = 1; turn <= 13; ++turn) {
        ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, turn)) << client.Output();
        if (turn == 1) { ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output(); }
        if (turn < 13) {
            ASSERT_TRUE(client.WaitFor("Your turn " + std::to_string(turn + 1) + " of 13.")) << client.Output();
        }
    }
    // The last turn's reply names the coins won and the die the finished game
    // unlocked: each has its toast, whichever comes first.
    const auto afterLastTurn = client.Consumed();
    ASSERT_TRUE(client.WaitFor("* Spring Roll-Offyou won  40")) << client.Output();
    client.RewindTo(afterLastTurn);
    ASSERT_TRUE(client.WaitFor("* Custom Varo Unlocked! Stars")) << client.Output();
    // The toast's longer line: the award that unlocked the die.
    ASSERT_TRUE(client.WaitFor(" \u2014 Finish a game to unlock the Stars dice")) << client.Output();
    client.RewindTo(afterLastTurn);
    ASSERT_TRUE(client.WaitFor("Standings: Daily Tournament")) << client.Output();
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

    client.Write("community\n");
    ASSERT_TRUE(client.WaitFor("left  |  120 Community Coins  |  1 of 6 thresholds passed  |  130 to the next  |  "
                               "qualifies at 1350  |  community 40: 0 of 3 tiers (next 1000)  |  art ready"))
        << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A link to the event, path and parameter name in other letter case, opens
// its screen as the list's entry does; its pages turn by the arrows and by a
// finger's swipe.
TEST(OnlineCommunity, TheEventsLinkOpensItsScreen) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
    client.Write("community\n");
    ASSERT_TRUE(client.WaitFor("  1. Spring Roll-Off  |  ")) << client.Output();

    client.Write(":link game://game/CommunityEvents/Open?EVENTKEY=Spring\n");
    ASSERT_TRUE(client.WaitFor("Raising DeepLink request for [game://game/CommunityEvents/Open?...]")) << client.Output();
    ASSERT_TRUE(client.WaitFor("How Spring Roll-Off works (3 pages):")) << client.Output();
    // The arrows turn the pages, kept between the first and the last.
    struct Turn {
        const char* word;
        const char* told;
    };
    const Turn helpTurns[] = {
        {"prev", "Page 1 of 3: Collect coins.  Dots: \u25CF \u25CB \u25CB"},
        {"next", "Page 2 of 3: Pass thresholds.  Dots: \u25CB \u25CF \u25CB"},
        {"next", "Page 3 of 3: Play together.  Dots: \u25CB \u25CB \u25CF"},
        {"next", "Page 3 of 3: Play together.  Dots: \u25CB \u25CB \u25CF"},
        {"prev", "Page 2 of 3: Pass thresholds.  Dots: \u25CB \u25CF \u25CB"},
    };
    for (const Turn& turn : helpTurns) {
        client.Write(std::string(turn.word) + "\n");
        ASSERT_TRUE(client.WaitFor(turn.told)) << turn.word << client.Output();
    }
    // A finger's flick drags the pages: let go, they snap to the page it brought in.
    for (const Turn& turn : {Turn{"swipe left", "Page 3 of 3: Play together.  Dots: \u25CB \u25CB \u25CF"},
                             Turn{"swipe right", "Page 2 of 3: Pass thresholds.  Dots: \u25CB \u25CF \u25CB"}}) {
        client.Write(std::string(turn.word) + "\n");
        ASSERT_TRUE(client.WaitFor(turn.told)) << turn.word << client.Output();
    }
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Community event: Spring Roll-Off  |  Current Event Ends: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("\"next\" and \"prev\" turn the pages")) << client.Output();
    for (const Turn& turn : {Turn{"next", "Page 2 of 2.  Dots: \u25CB \u25CF"}, Turn{"next", "Page 2 of 2.  Dots: \u25CB \u25CF"},
                             Turn{"prev", "Page 1 of 2.  Dots: \u25CF \u25CB"}, Turn{"swipe left", "Page 2 of 2.  Dots: \u25CB \u25CF"}}) {
        client.Write(std::string(turn.word) + "\n");
        ASSERT_TRUE(client.WaitFor(turn.told)) << turn.word << client.Output();
    }
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A screen of pages closed on a later page opens again on its first: its
// dots mark the first page and the next arrow brings the second.
TEST(OnlineCommunity, PagesOpenedAgainCountFromTheFirst) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
    const struct {
        const char* word;
        const char* told;
    } steps[] = {
        {":link game://game/CommunityEvents/Open?EVENTKEY=Spring", "How Spring Roll-Off works (3 pages):"},
        {"next", "Page 2 of 3: Pass thresholds.  Dots: \u25CB \u25CF \u25CB"},
        {"next", "Page 3 of 3: Play together.  Dots: \u25CB \u25CB \u25CF"},
        {"close", "Community event: Spring Roll-Off  |  "},
        {"rules", "How Spring Roll-Off works (3 pages):"},
        {"next", "Page 2 of 3: Pass thresholds.  Dots: \u25CB \u25CF \u25CB"},
        {"close", "Community event: Spring Roll-Off  |  "},
        {"next", "Page 2 of 2.  Dots: \u25CB \u25CF"},
        {"back", "Features: "},
        {":link game://game/CommunityEvents/Open?EVENTKEY=Spring", "Community event: Spring Roll-Off  |  "},
        {"prev", "Page 1 of 2.  Dots: \u25CF \u25CB"},
        {"next", "Page 2 of 2.  Dots: \u25CB \u25CF"},
    };
    for (const auto& step : steps) {
        client.Write(std::string(step.word) + "\n");
        ASSERT_TRUE(client.WaitFor(step.told)) << step.word << client.Output();
    }
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineCommunity, TheEventScreenItsHelpAndLeaderboardAskANeighbourForAGame) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--allow-dev-credits"}));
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
    ASSERT_FALSE(name.empty()) << first.Output();
    ASSERT_FALSE(neighbour.empty()) << second.Output();
    second.Write(":credit CommunityCoin 80\n");
    ASSERT_TRUE(second.WaitFor("Community Coins: 0 -> 80")) << second.Output();
    first.Write(":credit CommunityCoin 40\n");
    ASSERT_TRUE(first.WaitFor("Community Coins: 0 -> 40")) << first.Output();
    first.Write("community\n");
    ASSERT_TRUE(first.WaitFor("  1. Spring Roll-Off  |  ")) << first.Output();

    // The first time, the help pages come over the event.
    first.Write("community 1\n");
    ASSERT_TRUE(first.WaitFor("Opening Spring Roll-Off...")) << first.Output();
    ASSERT_TRUE(first.WaitFor("How Spring Roll-Off works (3 pages):")) << first.Output();
    ASSERT_TRUE(first.WaitFor("  1. Collect coins: Every finished game earns Community Coins.")) << first.Output();
    ASSERT_TRUE(first.WaitFor("  2. Pass thresholds: Your rewards \u2014 Each threshold you pass brings a reward."))
        << "the second page's body header" << first.Output();
    ASSERT_TRUE(first.WaitFor("  3. Play together: Everyone's coins unlock the community tiers.")) << first.Output();
    first.Write("close\n");
    ASSERT_TRUE(first.WaitFor("Community event: Spring Roll-Off  |  Current Event Ends: ")) << first.Output();
    ASSERT_TRUE(first.WaitFor("You: 40 Community Coins, 0 of 6 thresholds passed, 60 to the next reward (personal bar 11%).")) << first.Output();
    ASSERT_TRUE(first.WaitFor(" to qualify for rewards! Earn 1.31K")) << first.Output();
    ASSERT_TRUE(first.WaitFor("Everyone's goal: the community has 0 Community Coins (community bar 15%).")) << first.Output();
    // Below the first tier: the first two tiers are shown.
    ASSERT_TRUE(first.WaitFor("  Tier 1K")) << first.Output();
    ASSERT_TRUE(first.WaitFor(": 2 Bonus Rolls")) << first.Output();
    ASSERT_TRUE(first.WaitFor("  Tier 5K")) << first.Output();
    ASSERT_TRUE(first.WaitFor(": 5 Bonus Rolls")) << first.Output();
    ASSERT_TRUE(first.WaitFor("Completion die: ")) << first.Output();

    first.Write("ranks\n");
    ASSERT_TRUE(first.WaitFor("Leaderboards: Spring Roll-Off  |  Current Event Ends: ")) << first.Output();
    ASSERT_TRUE(first.WaitFor("  # 1 " + neighbour + "  80 Community Coins  (play)")) << first.Output();
    ASSERT_TRUE(first.WaitFor("  # 2 " + name + "  40 Community Coins  (you)")) << first.Output();
    first.Write("buddies\n");
    ASSERT_TRUE(first.WaitFor("Buddies:")) << first.Output();
    first.Write("global\n");
    ASSERT_TRUE(first.WaitFor("  # 1 " + neighbour)) << first.Output();
    first.Write("vs 1\n");
    ASSERT_TRUE(first.WaitFor("Asking " + neighbour + " for a game...")) << first.Output();
    ASSERT_TRUE(first.WaitFor("against " + neighbour)) << first.Output();

    first.Write("quit\n");
    second.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
