// `dice-client online` through a pseudo-terminal against dice-dev-server:
// "stats" prints the player's own stats page from what the server holds.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

// A whole game against the house bot; in the account's first game the first
// turn brings the level-up overlay.
void PlayAGameAgainstTheHouse(PtyProcess& client, bool firstGame) {
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    for (int category = 1; category <= 13; ++category) {
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor("Dice:")) << client.Output();
        client.Write("s " + std::to_string(category) + "\n");
        ASSERT_TRUE(client.WaitFor("Chosen: ")) << client.Output();
        client.Write("p\n");
        ASSERT_TRUE(client.WaitFor("Turn sent.")) << client.Output();
        if (firstGame && category == 1) {
            ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output();
        }
    }
    ASSERT_TRUE(client.WaitFor("Game over: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Head to head with HouseBot: ")) << client.Output();
    client.Write("close\n");
    client.Write("l\n");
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
    ASSERT_TRUE(client.WaitFor("Stats of " + name)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Wins 0, games 0, highest score 0")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Last 0 Games - Avg. Score 0")) << client.Output();

    PlayAGameAgainstTheHouse(client, true);
    PlayAGameAgainstTheHouse(client, false);

    client.Write("stats\n");
    ASSERT_TRUE(client.WaitFor("Stats of " + name)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Level ")) << client.Output();
    EXPECT_NE(client.RestOfLine().find("XP to the next level"), std::string::npos) << client.Output();
    ASSERT_TRUE(client.WaitFor(", games 2, highest score ")) << client.Output();
    EXPECT_GT(std::stoi(client.RestOfLine()), 0);
    ASSERT_TRUE(client.WaitFor("Last 2 Games - Avg. Score ")) << client.Output();
    EXPECT_GT(std::stoi(client.RestOfLine()), 0);
    ASSERT_TRUE(client.WaitFor("Hands played:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  Five of a Kind ")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineStats, XpPagesThroughTheSeededRanking) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                       data.Path().string()});
    const std::string name = Dice::Testing::SignInGuestAndReadName(client);
    ASSERT_FALSE(name.empty());

    client.Write("more\n");
    ASSERT_TRUE(client.WaitFor("Type \"xp\" to see the ranking first.")) << client.Output();
    client.Write("xp\n");
    ASSERT_TRUE(client.WaitFor("#1 Dev01 2,960 XP L6")) << client.Output();
    ASSERT_TRUE(client.WaitFor("#20 Dev20 2,200 XP L6")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Type \"more\" for the next players.")) << client.Output();
    client.Write("more\n");
    ASSERT_TRUE(client.WaitFor("#21 Dev21 2,160 XP L6")) << client.Output();
    client.Write("more\n");
    ASSERT_TRUE(client.WaitFor("#60 Dev60 600 XP L4")) << client.Output();
    // The accounts come after the seeded players; the new one has no XP yet.
    ASSERT_TRUE(client.WaitFor("Type \"more\" for the next players.")) << client.Output();
    client.Write("more\n");
    ASSERT_TRUE(client.WaitFor(" " + name + " 0 XP L1  (you)")) << client.Output();
    client.Write("more\n");
    ASSERT_TRUE(client.WaitFor("No more players.")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
