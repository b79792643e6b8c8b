// `dice-client online` against dice-dev-server, the week's community event as
// a player meets it: "community" lists it with the player's coins, the
// personal thresholds and the community's tiers; a finished game credits its
// coins on the server, and the next listing has passed a threshold.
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
        if (turn == 1) ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output();
        if (turn < 13) ASSERT_TRUE(client.WaitFor("Your turn " + std::to_string(turn + 1) + " of 13.")) << client.Output();
    }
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

}  // namespace
