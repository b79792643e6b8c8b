// The terminal lobby of `dice-client online` through a pseudo-terminal
// against dice-dev-server: after a turn that passes the move, the end-of-turn
// overlay comes in over the board with the games waiting for the player as
// next-game cells, and one opens from there; back in the lobby, "r" pulls the
// games list to refresh it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

TEST(OnlineLobby, TheNextGamesAfterATurnListAGameWaitingAndOpenIt) {
    Dice::Testing::ScratchFolder data;  // one data folder per client below it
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
    PtyProcess first(client("first"));
    PtyProcess second(client("second"));
    Dice::Testing::SignInGuestAndReadName(first);
    const std::string rival = Dice::Testing::SignInGuestAndReadName(second);
    ASSERT_FALSE(rival.empty()) << second.Output();

    // Two games waiting for the first player: one against the house bot, one asked of the rival.
    first.Write("n\n");
    ASSERT_TRUE(first.WaitFor("against HouseBot")) << first.Output();
    // The account's first turn reaches level 2, whose overlay comes over the
    // board instead of the end-of-turn overlay: that turn is the house bot
    // game's, which then waits for its second.
    ASSERT_TRUE(first.WaitFor("  1. HouseBot")) << first.Output();
    first.Write("o 1\n");
    ASSERT_TRUE(first.WaitFor("Your turn 1 of 13.")) << first.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(first, 1)) << first.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(first)) << first.Output();
    ASSERT_TRUE(first.WaitFor("Your turn 2 of 13.")) << first.Output();
    first.Write("back\n");
    ASSERT_TRUE(first.WaitFor("Their turn:")) << first.Output();
    first.Write("u " + rival + "\n");
    ASSERT_TRUE(first.WaitFor("against " + rival)) << first.Output();
    ASSERT_TRUE(first.WaitFor("Your turn:")) << first.Output();
    ASSERT_TRUE(first.WaitFor(". " + rival + "  ")) << first.Output();  // only the rows list the rival
    const std::string row = first.Output().find("  1. " + rival + "  ") != std::string::npos ? "1" : "2";
    ASSERT_NE(first.Output().find("  " + row + ". " + rival + "  "), std::string::npos) << first.Output();

    // The turn against the rival passes the move: the house bot's game is next.
    first.Write("o " + row + "\n");
    ASSERT_TRUE(first.WaitFor("Your turn 1 of 13.")) << first.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(first, 1)) << first.Output();
    ASSERT_TRUE(first.WaitFor("End of turn: games waiting for you:")) << first.Output();
    ASSERT_TRUE(first.WaitFor("  1. HouseBot")) << first.Output();
    first.Write("o 1\n");
    ASSERT_TRUE(first.WaitFor("against HouseBot. Keys:")) << first.Output();
    ASSERT_TRUE(first.WaitFor("Your turn 2 of 13.")) << first.Output();

    // Back in the lobby after the second turn, the push pre-prompt asks first.
    // Then "r" is a pull on the games list: the lists follow its refresh.
    first.Write("back\n");
    ASSERT_TRUE(Dice::Testing::DeclinePushPrompt(first)) << first.Output();
    first.Write("r\n");
    ASSERT_TRUE(first.WaitFor("Refreshing the games...")) << first.Output();
    ASSERT_TRUE(first.WaitFor("Their turn:")) << first.Output();
    ASSERT_TRUE(first.WaitFor(rival)) << "the game asked of the rival waits for them" << first.Output();

    first.Write("quit\n");
    second.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
