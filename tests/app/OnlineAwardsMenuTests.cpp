// The awards screen of `dice-client online` through a pseudo-terminal
// against dice-dev-server: a first turn completes the day's goal and its
// toast shows with its prize picture, and "toast close" sends it away; "awards" lists the header, the day's goals and the sections,
// "goal N" tells what a goal asks, and "claim N" reaches the server (the XP and bonus rolls it credits come
// back); "dice" lists the collection (the classic die as "Classic"), "unlock N" buys the store die after a
// yes (5 diamonds fewer) and "equip N" makes it the die the server holds as
// equipped (a new session reads it back); a link opens the frames.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

// The number in "[N] " just before the last `text` of the output.
std::string RowBefore(const std::string& output, const std::string& text) {
    const auto at = output.rfind(text);
    if (at == std::string::npos) return "";
    const auto open = output.rfind('[', at);
    return open == std::string::npos ? "" : output.substr(open + 1, output.find(']', open) - open - 1);
}

TEST(OnlineAwardsMenu, ATurnsGoalToastsAndClaimBuyAndEquipReachTheServer) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const std::vector<std::string> command{Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                                           data.Path().string()};
    auto client = std::make_unique<PtyProcess>(command);
    const std::string name = Dice::Testing::SignInGuestAndReadName(*client);
    ASSERT_FALSE(name.empty()) << client->Output();

    // A whole game: its third turn completes the day's goal, whose toast shows.
    client->Write("g\n");
    ASSERT_TRUE(client->WaitFor("New game: 1 random opponent")) << client->Output();
    client->Write("1\n");
    ASSERT_TRUE(client->WaitFor("against HouseBot. Keys:")) << client->Output();
    for (int category = 1; category <= 13; ++category) {
        ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(*client, category)) << client->Output();
        if (category == 1) {
            ASSERT_TRUE(client->WaitFor("(\"ok\" continues)")) << client->Output();
            client->Write("ok\n");
            ASSERT_TRUE(client->WaitFor("Your turn 2 of 13.")) << client->Output();
        }
        if (category == 3) {
            ASSERT_TRUE(client->WaitFor("Daily Achievement")) << client->Output();
            // The banner's prize picture is told with its texts.
            ASSERT_TRUE(client->WaitFor("[picture: ")) << client->Output();
            // Its close button, pressed once it has come in, sends it away.
            ASSERT_TRUE(client->WaitFor("(\"toast\" taps it, \"toast close\" dismisses it)")) << client->Output();
            client->Write("toast close\n");
            ASSERT_TRUE(client->WaitFor("Closing the toast...")) << client->Output();
            ASSERT_TRUE(client->WaitFor("The toast is gone.")) << client->Output();
            client->Write("toast\n");
            ASSERT_TRUE(client->WaitFor("No toast is showing.")) << client->Output();
        }
    }
    ASSERT_TRUE(client->WaitFor("Game over: ")) << client->Output();
    ASSERT_TRUE(client->WaitFor("Head to head with HouseBot: ")) << client->Output();
    client->Write("close\n");

    // The awards screen: header, goals, sections; a claim reaches the server.
    client->Write("awards\n");
    ASSERT_TRUE(client->WaitFor("Awards screen: Awards")) << client->Output();
    ASSERT_TRUE(client->WaitFor(name + " | ")) << client->Output();
    ASSERT_TRUE(client->WaitFor(" XP needed to reach level ")) << client->Output();
    ASSERT_TRUE(client->WaitFor("Daily goals:")) << client->Output();
    ASSERT_TRUE(client->WaitFor("Section 1: ")) << client->Output();
    ASSERT_TRUE(client->WaitFor("] Finisher (1/1) · 25 XP · CLAIM")) << client->Output();
    const std::string listed = client->Output();
    const std::string row = RowBefore(listed, "] Finisher (1/1)");
    ASSERT_FALSE(row.empty()) << listed;
    const auto xpAt = listed.rfind(" | XP ");
    ASSERT_NE(xpAt, std::string::npos) << listed;
    const int xp = std::stoi(listed.substr(xpAt + 6));
    client->Write("claim " + row + "\n");
    ASSERT_TRUE(client->WaitFor("Claiming ")) << client->Output();
    // The claim's credit comes back in the header line.
    bool credited = false;
    for (int attempt = 0; attempt < 10 && !credited; ++attempt) {
        credited = client->WaitFor(" | XP ", std::chrono::seconds(2)) && std::stoi(client->RestOfLine()) > xp;
    }
    EXPECT_TRUE(credited) << client->Output();
    client->Write("more 1\n");
    // A tap on the day's first goal card (listed with the goals above) tells what it asks.
    EXPECT_NE(client->Output().find("[goal 1: "), std::string::npos) << client->Output();
    client->Write("goal 1\n");
    ASSERT_TRUE(client->WaitFor("Goal: ")) << client->Output();
    EXPECT_FALSE(client->RestOfLine().empty()) << client->Output();
    client->Write("tab 4\n");
    ASSERT_TRUE(client->WaitFor("Gifting is only available to Facebook connected users")) << client->Output();
    client->Write("no\n");
    ASSERT_TRUE(client->WaitFor("Awards screen: Rewards")) << client->Output();

    // The dice collection: the store die is bought after a yes, then worn.
    client->Write("tab 1\n");
    ASSERT_TRUE(client->WaitFor("Awards screen: Dice")) << client->Output();
    // The store's die is featured by its listing, above the collection.
    ASSERT_TRUE(client->WaitFor("Featured:")) << client->Output();
    ASSERT_TRUE(client->WaitFor("  [1] Paws")) << client->Output();
    // The classic die goes by its shown name.
    ASSERT_TRUE(client->WaitFor("] Classic")) << client->Output();
    ASSERT_TRUE(client->WaitFor("Locked:")) << client->Output();
    ASSERT_TRUE(client->WaitFor(" · 5 ")) << client->Output();
    const std::string store = RowBefore(client->Output(), " · 5 ");
    ASSERT_FALSE(store.empty()) << client->Output();
    const std::string before = client->Output();
    const auto diamondsAt = before.rfind(" | Diamonds ");
    ASSERT_NE(diamondsAt, std::string::npos) << before;
    const int diamonds = std::stoi(before.substr(diamondsAt + 12));
    client->Write("unlock " + store + "\n");
    ASSERT_TRUE(client->WaitFor("Buy Paws ?: Spend 5 Diamonds to buy Paws ?")) << client->Output();
    client->Write("yes\n");
    ASSERT_TRUE(client->WaitFor(" | Diamonds " + std::to_string(diamonds - 5))) << client->Output();
    ASSERT_TRUE(client->WaitFor("] Paws (new)")) << client->Output();
    const std::string owned = RowBefore(client->Output(), "] Paws (new)");
    client->Write("equip " + owned + "\n");
    ASSERT_TRUE(client->WaitFor("Equipping Paws")) << client->Output();
    ASSERT_TRUE(client->WaitFor("Paws (equipped)")) << client->Output();
    client->Write("back\n");
    client->Write("quit\n");
    EXPECT_EQ(client->Wait(), 0) << client->Output();

    // A new session reads the equipped die from the server.
    client = std::make_unique<PtyProcess>(command);
    ASSERT_TRUE(client->WaitFor("Session open.")) << client->Output();
    client->Write("dice\n");
    ASSERT_TRUE(client->WaitFor("Awards screen: Dice")) << client->Output();
    EXPECT_TRUE(client->WaitFor("Paws (equipped)")) << client->Output();
    // The item overlay opens on the classic die, turns its pages back to the
    // worn die and forth to the locked social die, and wears the classic die
    // again (an unequip on the server).
    ASSERT_TRUE(client->WaitFor("] Classic")) << client->Output();
    client->Write("view " + RowBefore(client->Output(), "] Classic") + "\n");
    ASSERT_TRUE(client->WaitFor("Item ")) << client->Output();
    const std::string opened = client->RestOfLine();
    EXPECT_NE(opened.find(": Classic · The classic Varo Duvevoze look (yours)"), std::string::npos) << opened;
    const int classic = std::stoi(opened);
    const std::string pages = " of " + opened.substr(opened.find(" of ") + 4, opened.find(':') - opened.find(" of ") - 4) + ": ";
    for (int page = classic - 1; page >= 1; --page) {
        client->Write("previous\n");
        ASSERT_TRUE(client->WaitFor("Item " + std::to_string(page) + pages)) << client->Output();
    }
    const std::string worn = client->RestOfLine();
    EXPECT_TRUE(worn.starts_with("Paws") && worn.ends_with("(equipped)")) << worn;
    client->Write("equip\n");
    ASSERT_TRUE(client->WaitFor("You are wearing it already.")) << client->Output();
    for (int page = 2; page <= classic + 1; ++page) {
        client->Write("next\n");
        ASSERT_TRUE(client->WaitFor("Item " + std::to_string(page) + pages)) << client->Output();
    }
    EXPECT_NE(client->RestOfLine().find("Social"), std::string::npos) << client->Output();
    ASSERT_TRUE(client->WaitFor("\"connect\"")) << client->Output();
    client->Write("equip\n");
    ASSERT_TRUE(client->WaitFor("That item is not yours yet.")) << client->Output();
    client->Write("previous\n");
    ASSERT_TRUE(client->WaitFor("Item " + std::to_string(classic) + pages + "Classic")) << client->Output();
    client->Write("equip\n");
    ASSERT_TRUE(client->WaitFor("Equipping Classic.")) << client->Output();
    client->Write("close\n");
    ASSERT_TRUE(client->WaitFor("Awards screen: Dice")) << client->Output();
    EXPECT_TRUE(client->WaitFor("] Classic (equipped)")) << client->Output();
    // A link opens the frames; the level-up's frame is there.
    client->Write(":link game://game/VanityFrames\n");
    ASSERT_TRUE(client->WaitFor("Awards screen: Frames")) << client->Output();
    EXPECT_TRUE(client->WaitFor("Legendary")) << client->Output();
    client->Write("quit\n");
    EXPECT_EQ(client->Wait(), 0) << client->Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
