// `dice-client online` through a pseudo-terminal against dice-dev-server:
// the header's level and XP follow the server's progress (a first turn
// completes a goal, whose stars reach the second level), the consequence
// screen's level and head-to-head, the claim of the finished game's award
// from "awards" (its XP and bonus rolls reach the server and come back), and the developer words that print what
// the awards and stats managers hold.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

// The XP of the header line that begins with `prefix`, read up to the next " |".
int XpAfter(PtyProcess& client, const std::string& prefix) {
    EXPECT_TRUE(client.WaitFor(prefix)) << client.Output();
    const std::string rest = client.RestOfLine();
    return std::stoi(rest.substr(0, rest.find(' ')));
}

TEST(OnlineProgress, TheHeadersLevelAndXpMoveAfterATurn) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                       data.Path().string()});
    const std::string name = Dice::Testing::SignInGuestAndReadName(client);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(XpAfter(client, name + " | Level 1 | XP "), 0);

    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, 13)) << client.Output();
    // The first turn's goal gives 100 stars, and the chance its points.
    const int xp = XpAfter(client, name + " | Level 2 | XP ");
    EXPECT_GT(xp, 100);
    EXPECT_LT(xp, 300);

    // What the awards manager holds, and a level-up as the overlay would get it.
    client.Write(":levelup 2\n");
    ASSERT_TRUE(client.WaitFor("Level up: level 2 (Level  2)")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Level 2, XP " + std::to_string(xp) + " of 300 for the next level")) << client.Output();
    client.Write(":levelup 0\n");
    ASSERT_TRUE(client.WaitFor("This new level does not exist")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The account's user id, as "whoami" gives it.
std::string UserIdOf(PtyProcess& client) {
    client.Write("whoami\n");
    EXPECT_TRUE(client.WaitFor("(user ")) << client.Output();
    const std::string rest = client.RestOfLine();
    return rest.substr(0, rest.find_first_not_of("0123456789"));
}

TEST(OnlineProgress, TheConsequenceScreenShowsTheLevelAndTheHeadToHeadAndStatsPrintsWhatIsHeld) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                       data.Path().string()});
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty());
    const std::string id = UserIdOf(client);
    ASSERT_FALSE(id.empty());

    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    for (int category = 1; category <= 13; ++category) {
        ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, category)) << client.Output();
        if (category == 1) {
            // The first turn reaches level 2, whose frame the level-up overlay shows over the board.
            ASSERT_TRUE(client.WaitFor("You reached Level 2 & unlocked the Legendary frame.")) << client.Output();
            ASSERT_TRUE(client.WaitFor("(\"ok\" continues)")) << client.Output();
            client.Write("ok\n");
            ASSERT_TRUE(client.WaitFor("Your turn 2 of 13.")) << client.Output();
        }
    }
    ASSERT_TRUE(client.WaitFor("Game over: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your level: ")) << client.Output();
    EXPECT_GE(std::stoi(client.RestOfLine()), 2);
    ASSERT_TRUE(client.WaitFor("Head to head with HouseBot: ")) << client.Output();
    EXPECT_NE(client.RestOfLine().find(" of 1 played"), std::string::npos) << client.Output();
    client.Write("close\n");

    // The finished game's award waits for its claim.
    const std::string before = client.Output();
    const auto rollsAt = before.rfind(" | Bonus rolls ");
    ASSERT_NE(rollsAt, std::string::npos) << before;
    const int rolls = std::stoi(before.substr(rollsAt + 15));
    client.Write("awards\n");
    ASSERT_TRUE(client.WaitFor("] Finisher (1/1) · 25 XP · CLAIM")) << client.Output();
    const std::string listed = client.Output();
    const auto row = listed.rfind('[', listed.rfind("] Finisher (1/1)"));
    ASSERT_NE(row, std::string::npos);
    client.Write("claim " + listed.substr(row + 1, listed.find(']', row) - row - 1) + "\n");
    ASSERT_TRUE(client.WaitFor("Claiming Finisher.")) << client.Output();
    EXPECT_TRUE(client.WaitFor(" | Bonus rolls " + std::to_string(rolls + 2))) << client.Output();
    client.Write("awards\n");
    // Claimed, the metric's next achievement takes its row.
    EXPECT_TRUE(client.WaitFor("] Seasoned (1/5) · 50 XP")) << client.Output();

    // Each asks the server again and prints what is held: fast play fetched
    // the player's own at wake-up, so the first may already print them.
    client.Write(":stats " + id + "\n");
    ASSERT_TRUE(client.WaitFor("No statistics held for user " + id + " yet; fetching them.", std::chrono::seconds(5)) ||
                client.WaitFor("Statistics of user " + id + ":"))
        << client.Output();
    bool printed = false;
    for (int attempt = 0; attempt < 20 && !printed; ++attempt) {
        client.Write(":stats " + id + "\n");
        printed = client.WaitFor("  TotalGames 1", std::chrono::seconds(3));
    }
    EXPECT_TRUE(printed) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
