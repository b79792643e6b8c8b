// The suggested opponents end to end: `dice-client online` against
// dice-dev-server. The lobby's feature row shows the match of the day with
// its reward; "motd" starts that game, which opens on the board, and the
// match of the day then rests: its cell leaves the row.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

TEST(OnlineSuggestions, AMatchOfTheDayGameFromTheLobby) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", server.RestOfLine(), "--data",
                       data.Path().string()});
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();

    // The cell comes in once the suggestions are in; "l" prints the row again.
    bool shown = false;
    for (int attempt = 0; attempt < 30 && !shown; ++attempt) {
        client.Write("l\n");
        ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
        const std::string row = client.RestOfLine();
        shown = row.find("Match of the day: Start a game with: HouseBot | Earn 25 Bonus Rolls for playing! (motd)") !=
                std::string::npos;
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    ASSERT_TRUE(shown) << client.Output();

    client.Write("motd\n");
    ASSERT_TRUE(client.WaitFor("Starting the match of the day.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << "the new game opens on the board" << client.Output();
    // Resting now: the cell is out and the word answers plainly.
    client.Write("motd\n");
    ASSERT_TRUE(client.WaitFor("There is no match of the day.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

}  // namespace
