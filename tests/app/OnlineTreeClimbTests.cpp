// `dice-client online` against dice-dev-server, the tree climb as a player
// meets it: the main menu's entry in the lobby's feature row, the lobby of
// the version in force (the second with every feature on, the first without
// "TreeClimbV2") with its column and a reward's details; a free game played to
// its end on the board, its results (pending until the server settles them,
// then the outcome and its points), and the climb from the score seen last
// pausing at the first milestone until its details close, the milestone's
// bonus rolls credited by the server; on the classic board, a paid entry two
// bonus rolls short (the store, with the shortfall) and then with enough
// (debited); the grand prize's dice screen with its faces, the scroll to the
// timed reward and the stats page from the lobby.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "devserver/ConfigServerFake.h"
#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

std::vector<std::string> TreeClimbTestClient(const std::string& url, const std::string& realtime,
                                             const std::filesystem::path& data) {
    return Dice::Testing::Online::Client(url, realtime, data);
}

// Every feature the client builds but the second lobby's.
std::string TreeClimbTestFirstLobbyFeatures() {
    std::string names;
    for (const std::string& name : Dice::Testing::ConfigServerFake::ClientFeatures())
        if (name != "TreeClimbV2") names += (names.empty() ? "" : ",") + name;
    return names;
}

// Pulls the lists until the finished games hold one (the server settles a
// tree-climb game at the player's next games list); `row` takes its row.
bool TreeClimbTestFinishedListed(PtyProcess& client, std::string* row = nullptr) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        client.Write("r\n");
        if (!client.WaitFor("Finished:")) return false;
        client.RestOfLine();  // the heading's own line
        const std::string line = client.RestOfLine();
        if (row) *row = line;
        if (line.find("1. HouseBot  |  ") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return false;
}

TEST(OnlineTreeClimb, AFreeGameToItsResultsThenTheClimbPausesAtTheFirstMilestoneAndItsClaimIsCredited) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_TRUE(server.WaitFor("Realtime on ")) << server.Output();
    const std::string realtime = server.RestOfLine();
    const std::filesystem::path folder = data.Path() / "player";
    PtyProcess client(TreeClimbTestClient(url, realtime, folder));
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();

    // The entry: the tree's title, its time left, the timed reward within reach.
    const std::string row = Dice::Testing::LobbyFeatureRowHolding(client, {"Tree climb: Winter Tree", " | Ends in 6d 2"});
    ASSERT_NE(row.find("Tree climb: Winter Tree | "), std::string::npos) << client.Output();
    EXPECT_NE(row.find("m | timed reward (tc)"), std::string::npos) << row;

    // The player has climbed to 4 and has seen it.
    client.Write(":setScoreTc 4 4\n");
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(folder, "SetScore response.IsSuccess: True")) << client.Output();
    client.Write("tc\n");
    ASSERT_TRUE(client.WaitFor("Opening the tree climb...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Tree climb: Winter Tree | ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("| 4 Snowflakes of 20 Snowflakes")) << client.Output();
    // The column top down: kind, points, reward (and the timed one's time left).
    ASSERT_TRUE(client.WaitFor("  1. Goal  20  | Paws dice\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  2. Milestone  15  | Legendary frame\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  3. Timed  12  | 5 Diamonds | ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  4. Milestone  10  | 10 Diamonds\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  5. Milestone  5  | 5 Bonus Rolls\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  6. Start  0\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  [Play for Free!] (\"tcplay\")")) << client.Output();

    // The details of a milestone and of the timed reward; a cell without a reward.
    client.Write("tcinfo 5\n");
    ASSERT_TRUE(client.WaitFor("Tree climb reward: PRIZE | 5 Bonus Rolls | Reach 5 Snowflakes to earn: (\"close\" closes it)"))
        << client.Output();
    client.Write("close\n");
    client.Write("tcinfo 3\n");
    ASSERT_TRUE(client.WaitFor("Tree climb reward: TIME-LIMITED REWARD | 5 Diamonds | Reach 12 Snowflakes to earn: | 4"))
        << client.Output();
    ASSERT_TRUE(client.WaitFor(" left (\"close\" closes it)")) << client.Output();
    client.Write("close\n");
    client.Write("tcinfo 6\n");
    ASSERT_TRUE(client.WaitFor("That cell holds no reward.")) << client.Output();

    // A free game, played to its end on the board.
    client.Write("tcplay\n");
    ASSERT_TRUE(client.WaitFor("Playing: Play for Free!")) << client.Output();
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    for (int category = 1; category <= 13; ++category) {
        ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, category)) << client.Output();
        if (category == 1) { ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output(); }
    }
    // The results, pending: the server decides the game later.
    ASSERT_TRUE(client.WaitFor("Tree climb results: Winter Tree | You Scored")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Win 3 Snowflakes | 2nd 1 Snowflakes | Tie 2 Snowflakes")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Result pending")) << client.Output();
    ASSERT_TRUE(client.WaitFor("[Back to Winter Tree] (\"tc\"), \"back\"")) << client.Output();
    // On to the lobby: no points yet.
    client.Write("tc\n");
    ASSERT_TRUE(client.WaitFor("Tree climb: Winter Tree | ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("| 4 Snowflakes of 20 Snowflakes")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"tcinfo N\" a cell's reward")) << client.Output();
    const std::size_t left = client.Consumed();
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("Tree climb closed.")) << client.Output();
    // The lobby after the account's second turn asks for notifications.
    ASSERT_TRUE(Dice::Testing::DeclinePushPrompt(client)) << client.Output();
    client.RewindTo(left);

    // The server settles the game at the next list; opened from it, its results.
    std::string settledRow;
    ASSERT_TRUE(TreeClimbTestFinishedListed(client, &settledRow)) << client.Output();
    // The game's cell counts down with its tree (a week from its start, an hour ago).
    EXPECT_NE(settledRow.find("  |  Ends in: 6d 2"), std::string::npos) << settledRow;
    EXPECT_NE(settledRow.find("  |  tree climb icon "), std::string::npos) << settledRow;
    const std::size_t settled = client.Consumed();
    client.Write("o 1\n");
    ASSERT_TRUE(client.WaitFor("Tree climb results: Winter Tree | You ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  This game: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor(" | Your points count toward Winter Tree.")) << client.Output();

    // The lobby climbs from 4 and pauses at 5, whose bonus rolls the server credited.
    client.Write("tc\n");
    ASSERT_TRUE(client.WaitFor("  5. Milestone  5  | 5 Bonus Rolls  granted")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Climb: from 4 to ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Climb paused at 5: the reward's details (\"close\" climbs on).")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Tree climb reward: PRIZE | 5 Bonus Rolls | You earned a reward | reached")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Climb goes on.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Climb ended at ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  [Play Again 5 Bonus Rolls] (\"tcplay\")")) << client.Output();
    client.RewindTo(settled);
    ASSERT_TRUE(client.WaitFor("| Bonus rolls 8 |")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineTreeClimb, TheFirstLobbyThenOnTheClassicBoardAPaidEntryShortOfBonusRollsThenWithEnough) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(
        Dice::Testing::DevServerCommand(data, {"--allow-dev-credits", "--features", TreeClimbTestFirstLobbyFeatures()}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_TRUE(server.WaitFor("Realtime on ")) << server.Output();
    const std::string realtime = server.RestOfLine();
    PtyProcess client(TreeClimbTestClient(url, realtime, data.Path() / "player"));
    const std::string name = Dice::Testing::SignInGuestAndReadName(client);
    ASSERT_FALSE(name.empty()) << client.Output();
    ASSERT_NE(Dice::Testing::LobbyFeatureRowHolding(client, {"Tree climb: Winter Tree", "(tc)"}).find("(tc)"), std::string::npos) << client.Output();
    // The classic board, as a signed-in player's client chooses it.
    client.Write(":setgameboardversion 0\n");

    // The first lobby: the player at the foot of the tree.
    client.Write("tc\n");
    ASSERT_TRUE(client.WaitFor("Tree climb: Winter Tree | ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("| 0 Snowflakes of 20 Snowflakes")) << client.Output();
    // A guest without a picture of its own shows the default one, in the
    // classic (default) avatar frame.
    ASSERT_TRUE(client.WaitFor("  You: " + name + " | picture: default | frame: default\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  5. Milestone  5  | 5 Bonus Rolls\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  6. Start  0  glow\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  [Play for Free!] (\"tcplay\")")) << client.Output();

    // The free game on the classic board, its first turn played, then left.
    client.Write("tcplay\n");
    ASSERT_TRUE(client.WaitFor("Tree-climb game against HouseBot on the classic board (prize ?\?\?).")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("Dice: ")) << client.Output();
    client.Write("s 1\n");
    ASSERT_TRUE(client.WaitFor("Chosen: Ones for ")) << client.Output();
    client.Write("p\n");
    ASSERT_TRUE(client.WaitFor("Sending the turn: Ones...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Turn sent.")) << client.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output();
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("Board closed.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();

    // The next game costs 5 bonus rolls and the player holds 3: the store, with the shortfall.
    client.Write("tc\n");
    ASSERT_TRUE(client.WaitFor("  [Play Again 5 Bonus Rolls] (\"tcplay\") | Free game in ")) << client.Output();
    client.Write("tcplay\n");
    ASSERT_TRUE(client.WaitFor("Playing: Play Again 5 Bonus Rolls")) << client.Output();
    ASSERT_TRUE(client.WaitFor("You need an additional 2 Bonus Rolls to enter this Tree Climb game.")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Shortage screen closed.")) << client.Output();
    // With enough: paid (debited by the server) and the game opens.
    client.Write(":credit BonusRoll 2\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls: 3 -> 5")) << client.Output();
    client.Write("tcplay\n");
    ASSERT_TRUE(client.WaitFor("Playing: Play Again 5 Bonus Rolls")) << client.Output();
    const std::size_t paid = client.Consumed();
    ASSERT_TRUE(client.WaitFor("Tree-climb game against HouseBot on the classic board (prize ?\?\?).")) << client.Output();
    client.RewindTo(paid);
    ASSERT_TRUE(client.WaitFor("| Bonus rolls 0 |")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The lobby's other words: the grand prize on the dice screen (the goal's
// dice, the score towards it, the unlock text and, once they are in, the
// dice's six faces), the scroll to the timed reward, and the player's own
// stats page.
TEST(OnlineTreeClimb, TheGrandPrizeWithItsFacesTheTimedRewardAndTheStatsPageFromTheLobby) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_TRUE(server.WaitFor("Realtime on ")) << server.Output();
    const std::string realtime = server.RestOfLine();
    PtyProcess client(TreeClimbTestClient(url, realtime, data.Path() / "player"));
    const std::string name = Dice::Testing::SignInGuestAndReadName(client);
    ASSERT_FALSE(name.empty()) << client.Output();
    ASSERT_NE(Dice::Testing::LobbyFeatureRowHolding(client, {"Tree climb: Winter Tree", "(tc)"}).find("(tc)"), std::string::npos) << client.Output();
    client.Write("tc\n");
    ASSERT_TRUE(client.WaitFor("  Timed reward: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"tcinfo N\" a cell's reward")) << client.Output();

    client.Write("tcprize\n");
    ASSERT_TRUE(client.WaitFor("The grand prize...")) << client.Output();
    // The die's store grade from the commodity manifest.
    ASSERT_TRUE(client.WaitFor("Tree climb dice: Grand Prize | Paws (rarity 3)")) << client.Output();
    ASSERT_TRUE(client.WaitFor(" | 0/20 Snowflakes")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Reach 20 Snowflakes to unlock this awesome Varo set! (\"close\" closes it)")) << client.Output();
    // The dice's six faces, from its downloaded package.
    ASSERT_TRUE(client.WaitFor("  Faces: 1 Paws.VanityDice/die_unselected_1.png, 2 Paws.VanityDice/die_unselected_2.png, "))
        << client.Output();
    ASSERT_TRUE(client.WaitFor("5 Paws.VanityDice/die_unselected_5.png, 6 Paws.VanityDice/die_unselected_6.png\r\n"))
        << client.Output();
    client.Write("close\n");

    client.Write("tctimed\n");
    ASSERT_TRUE(client.WaitFor("Scrolling to the timed reward...")) << client.Output();

    client.Write("tcstats\n");
    ASSERT_TRUE(client.WaitFor("Your stats page")) << client.Output();
    client.Write("stats\n");
    ASSERT_TRUE(client.WaitFor("Stats of " + name)) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A player who has a picture sees it on the tree-climb lobby: the first run
// uploads one from the social stand-in's photos; the next run's lobby loads
// the account's medium picture from the server.
TEST(OnlineTreeClimb, TheLobbyShowsTheSignedInPlayersPicture) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--picture-polls", "0"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_TRUE(server.WaitFor("Realtime on ")) << server.Output();
    const std::string realtime = server.RestOfLine();
    const std::filesystem::path folder = data.Path() / "player";
    std::string name;
    {
        PtyProcess client(TreeClimbTestClient(url, realtime, folder));
        name = Dice::Testing::SignInGuestAndReadName(client);
        ASSERT_FALSE(name.empty()) << client.Output();
        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor("Picture: none")) << client.Output();
        ASSERT_TRUE(Dice::Testing::GivePictureFromTheFirstPhoto(client, url)) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    PtyProcess client(TreeClimbTestClient(url, realtime, folder));
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    // The session's opening keeps the account's picture.
    client.Write("settings\n");
    ASSERT_TRUE(client.WaitFor("Picture: " + url)) << client.Output();
    client.Write("settings close\n");
    ASSERT_NE(Dice::Testing::LobbyFeatureRowHolding(client, {"Tree climb: Winter Tree", "(tc)"}).find("(tc)"), std::string::npos) << client.Output();
    client.Write("tc\n");
    ASSERT_TRUE(client.WaitFor("Tree climb: Winter Tree | ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  You: " + name + " | picture: " + url + "/pictures/")) << client.Output();
    EXPECT_NE(client.RestOfLine().find("/1/medium.jpg"), std::string::npos) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
