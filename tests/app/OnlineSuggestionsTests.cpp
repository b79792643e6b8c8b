// The suggested opponents end to end: `dice-client online` against
// dice-dev-server. The lobby's feature row shows the match of the day with
// its reward; "motd" starts that game, which opens on the board, and the
// match of the day then rests: its cell leaves the row. A second player who
// signs in later is offered the first one as a suggested match, and
// "suggested" starts a game against them.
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

// Reads the lobby's feature row until it holds `part` (the cells come in as replies arrive).
bool RowShows(PtyProcess& client, const std::string& part) {
    for (int attempt = 0; attempt < 30; ++attempt) {
        client.Write("l\n");
        if (!client.WaitFor("Features: ")) return false;
        if (client.RestOfLine().find(part) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return false;
}

TEST(OnlineSuggestions, ASuggestedMatchStartsAGameAgainstAnotherPlayer) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const auto client = [&](const std::string& name) {
        const auto folder = data.Path() / name;
        std::filesystem::create_directories(folder);
        return std::vector<std::string>{Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                                        folder.string()};
    };
    PtyProcess first(client("first"));
    const std::string me = Dice::Testing::SignInGuestAndReadName(first);
    ASSERT_FALSE(me.empty()) << first.Output();
    PtyProcess second(client("second"));
    const std::string rival = Dice::Testing::SignInGuestAndReadName(second);
    ASSERT_FALSE(rival.empty()) << second.Output();
    ASSERT_TRUE(RowShows(second, "Suggested match: " + me + " (suggested)")) << second.Output();
    second.Write("suggested\n");
    ASSERT_TRUE(second.WaitFor("Starting a game against " + me + ".")) << second.Output();
    ASSERT_TRUE(second.WaitFor("Your turn 1 of 13.")) << "the new game opens on the board" << second.Output();
    second.Write("quit\n");
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    first.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
}

}  // namespace
