// `dice-client online` against dice-dev-server, the tree climb as a player
// meets it: the main menu's entry in the lobby's feature row, the lobby of
// the version in force (the second with every feature on, the first without
// "TreeClimbV2") with its column, a reward's details and the grand prize; a
// free game played to its end, its results (pending until the server settles
// them), and the climb from the score seen last pausing at the first
// milestone until its details close, the milestone's bonus rolls credited by
// the server; a paid entry one bonus roll short (the store) and then with
// enough (debited).
#include <gtest/gtest.h>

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
    std::filesystem::create_directories(data);
    return {Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--realtime", realtime, "--data", data.string()};
}

// Every feature the client builds but the second lobby's.
std::string TreeClimbTestFirstLobbyFeatures() {
    std::string names;
    for (const std::string& name : Dice::Testing::ConfigServerFake::ClientFeatures())
        if (name != "TreeClimbV2") names += (names.empty() ? "" : ",") + name;
    return names;
}

// Asks for the lobby's lists until the feature row names the tree climb's entry; its line.
std::string TreeClimbTestEntryRow(PtyProcess& client) {
    for (int attempt = 0; attempt < 30; ++attempt) {
        client.Write("l\n");
        if (!client.WaitFor("Features: ")) return "";
        const std::string row = client.RestOfLine();
        if (row.find("Tree climb: Winter Tree") != std::string::npos) return row;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return "";
}

TEST(OnlineTreeClimb, AFreeGameToItsResultsThenTheClimbPausesAtTheFirstMilestoneAndItsClaimIsCredited) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_TRUE(server.WaitFor("Realtime on ")) << server.Output();
    const std::string realtime = server.RestOfLine();
    PtyProcess client(TreeClimbTestClient(url, realtime, data.Path() / "player"));
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls")) << client.Output();

    // The entry: the tree's title, with the timed reward within reach.
    const std::string row = TreeClimbTestEntryRow(client);
    ASSERT_NE(row.find("Tree climb: Winter Tree"), std::string::npos) << client.Output();
    EXPECT_NE(row.find("| timed reward (tc)"), std::string::npos) << row;

    // The player has climbed to 4 and seen it.
    client.Write(":setScoreTc 4 4\n");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    client.Write("tc\n");
    ASSERT_TRUE(client.WaitFor("Opening the tree climb...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Tree climb: Winter Tree | ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("4 Snowflakes of 20 Snowflakes")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  1. Goal  20  | Paws")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  2. Milestone  15  | ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  3. Timed  12  | 5 Diamonds")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  4. Milestone  10  | 10 Diamonds")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  5. Milestone  5  | 5 Bonus Rolls")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  6. Start  0  granted")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  [Play for Free!] (\"tcplay\")")) << client.Output();

    // A milestone's details, then the grand prize.
    client.Write("tcinfo 5\n");
    ASSERT_TRUE(client.WaitFor("Tree climb reward: PRIZE | 5 Bonus Rolls | Reach 5 Snowflakes to earn:")) << client.Output();
    client.Write("close\n");
    client.Write("tcprize\n");
    ASSERT_TRUE(client.WaitFor("Tree climb dice: Grand Prize")) << client.Output();
    ASSERT_TRUE(client.WaitFor("4/20 Snowflakes")) << client.Output();
    client.Write("close\n");

    // A free game, played to its end.
    client.Write("tcplay\n");
    ASSERT_TRUE(client.WaitFor("Playing: Play for Free!")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    for (int category = 1; category <= 13; ++category) {
        ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, category)) << client.Output();
        if (category == 1) ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output();
    }
    // The results: pending until the server has settled the game, then its outcome and points.
    ASSERT_TRUE(client.WaitFor("Tree climb results: Winter Tree | You Scored")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Win 3 Snowflakes | 2nd 1 Snowflake | Tie 2 Snowflakes")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Tree climb results: Winter Tree | ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  This game: ")) << client.Output();

    // On to the lobby: the climb from 4 pauses at 5, whose reward was claimed.
    client.Write("tc\n");
    ASSERT_TRUE(client.WaitFor("Climb: from 4 to ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Climb: 5")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Climb paused at 5")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Tree climb reward: PRIZE | 5 Bonus Rolls | You earned a reward | reached")) << client.Output();
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Climb ended at ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Bonus Rolls: 3 -> 8")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineTreeClimb, TheFirstLobbyThenAPaidEntryShortOfBonusRollsAndThenWithEnough) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--allow-dev-credits", "--features", TreeClimbTestFirstLobbyFeatures()}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_TRUE(server.WaitFor("Realtime on ")) << server.Output();
    const std::string realtime = server.RestOfLine();
    PtyProcess client(TreeClimbTestClient(url, realtime, data.Path() / "player"));
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls")) << client.Output();
    ASSERT_NE(TreeClimbTestEntryRow(client).find("(tc)"), std::string::npos) << client.Output();

    client.Write("tc\n");
    ASSERT_TRUE(client.WaitFor("Tree climb: Winter Tree | ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("0 Snowflakes of 20 Snowflakes")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  6. Start  0  granted  glow")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  [Play for Free!] (\"tcplay\")")) << client.Output();

    // The free game, left at once: the next costs 5 bonus rolls.
    client.Write("tcplay\n");
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("[Play Again 5 Bonus Rolls]")) << client.Output();
    std::this_thread::sleep_for(std::chrono::seconds(4));  // the button is back 3 s after a tap
    client.Write("tcplay\n");
    ASSERT_TRUE(client.WaitFor("Playing: Play Again 5 Bonus Rolls")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Store")) << client.Output();
    client.Write("close\n");
    client.Write(":credit BonusRoll 2\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls: 3 -> 5")) << client.Output();
    client.Write("tcplay\n");
    ASSERT_TRUE(client.WaitFor("Playing: Play Again 5 Bonus Rolls")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Bonus Rolls: 5 -> 0")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
