// The vanity items of `dice-client online` through a pseudo-terminal against
// dice-dev-server: a die and a frame the server holds as equipped for one
// player (its console's "equip") show on that player's board and on the
// other player's board of the same game; ":vanity" lists the items; a level
// that rewards a frame shows the level-up overlay and unlocks the frame.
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

TEST(OnlineVanity, TheDieAndFrameTheServerHoldsShowOnBothPlayersBoards) {
    Dice::Testing::ScratchFolder data;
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
    auto first = std::make_unique<PtyProcess>(client("first"));
    const std::string wearer = Dice::Testing::SignInGuestAndReadName(*first);
    ASSERT_FALSE(wearer.empty()) << first->Output();
    server.Write("equip " + wearer + " VanityDice Paws.VanityDice\n");
    ASSERT_TRUE(server.WaitFor("wears Paws.VanityDice as VanityDice")) << server.Output();
    server.Write("equip " + wearer + " VanityFrames Legendary.VF.1\n");
    ASSERT_TRUE(server.WaitFor("wears Legendary.VF.1 as VanityFrames")) << server.Output();

    // The other player's board shows what the wearer wears.
    PtyProcess second(client("second"));
    const std::string rival = Dice::Testing::SignInGuestAndReadName(second);
    ASSERT_FALSE(rival.empty()) << second.Output();
    second.Write("u " + wearer + "\n");
    ASSERT_TRUE(second.WaitFor("against " + wearer)) << second.Output();
    ASSERT_TRUE(second.WaitFor("  1. " + wearer)) << second.Output();
    second.Write("o 1\n");
    ASSERT_TRUE(second.WaitFor("You: classic die, classic frame. " + wearer + ": Paws die, Legendary 1 frame."))
        << second.Output();

    // The wearer, started again, reads its own from the server.
    first->Write("quit\n");
    first = std::make_unique<PtyProcess>(client("first"));
    ASSERT_TRUE(first->WaitFor("Session open.")) << first->Output();
    // The frames are listed once the vanity content has come in, which can
    // follow the session on a loaded machine ("unlocked: none" until then).
    bool listed = false;
    for (int attempt = 0; attempt < 30 && !listed; ++attempt) {
        first->Write(":vanity\n");
        ASSERT_TRUE(first->WaitFor("Frames:")) << first->Output();
        ASSERT_TRUE(first->WaitFor("  unlocked: ")) << first->Output();
        listed = first->RestOfLine().rfind("classic", 0) == 0;
        if (!listed) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    ASSERT_TRUE(listed) << first->Output();
    ASSERT_TRUE(first->WaitFor("  locked: ")) << first->Output();
    first->Write("l\n");
    ASSERT_TRUE(first->WaitFor(rival)) << first->Output();
    first->Write("o 1\n");
    ASSERT_TRUE(first->WaitFor("Do you accept?")) << first->Output();
    first->Write("yes\n");
    ASSERT_TRUE(first->WaitFor("You: Paws die, Legendary 1 frame. " + rival + ": classic die, classic frame."))
        << first->Output();

    first->Write("quit\n");
    second.Write("quit\n");
}

// The second level rewards the first Legendary frame: the level-up overlay
// shows it with its headline and, once continued, ":vanity" lists the frame
// as unlocked at once, before the server's inventory is read again.
TEST(OnlineVanity, AFrameRewardingLevelUpShowsTheOverlayAndUnlocksTheFrameAtOnce) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                       data.Path().string()});
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();

    // The first turn's goal gives 100 stars: level 2, claimed by the client.
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, 13)) << client.Output();

    ASSERT_TRUE(client.WaitFor("CONGRATULATIONS!")) << client.Output();
    ASSERT_TRUE(client.WaitFor("You reached Level 2 & unlocked the Legendary frame.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"ok\" continues)")) << client.Output();
    client.Write("ok\n");
    client.Write(":vanity\n");
    ASSERT_TRUE(client.WaitFor("Frames:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  unlocked: ")) << client.Output();
    const std::string unlocked = client.RestOfLine();
    EXPECT_NE(unlocked.find("Legendary 1"), std::string::npos) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
