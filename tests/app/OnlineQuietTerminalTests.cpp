// `dice-client online` through a pseudo-terminal (both of its streams, as a
// player's terminal shows them) against dice-dev-server: nothing but the
// screens' text reaches the terminal. The log (warnings and errors too)
// is in the data folder's file; rich text is plain text with commodities by
// their names; a hostile user name is shown, never run as terminal commands.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

namespace fs = std::filesystem;
using Dice::Testing::PtyProcess;


TEST(OnlineQuietTerminal, OnlyTheScreensTextReachesTheTerminal) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", server.RestOfLine(), "--data",
                       data.Path().string()});

    // The login prompt is the last line printed before the client waits: the
    // start's expected misses (the native migration, the advertising id,
    // the rating, the automatic Google attempt) are in the log only.
    ASSERT_TRUE(Dice::Testing::SkipTutorial(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Login: \"guest\" plays as a guest;")) << client.Output();
    ASSERT_TRUE(client.WaitFor("\n")) << client.Output();
    const std::size_t prompted = client.Consumed();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "Got no token or email from Google"))
        << Dice::Testing::ReadClientLog(data.Path());
    // What the client printed after the prompt comes before its answer to a
    // command typed now (the terminal echoes the command itself).
    client.Write("whoami\n");
    ASSERT_TRUE(client.WaitFor("Not signed in.")) << client.Output();
    EXPECT_EQ(client.Output().substr(prompted, client.Consumed() - prompted), "whoami\r\nNot signed in.")
        << "printed after the login prompt:\n" << client.Output();

    // A user name with a terminal command in it.
    client.Write("guest\n");
    ASSERT_TRUE(client.WaitFor("Choose a user name")) << client.Output();
    client.Write("name Ev\x1b[2Jil\n");
    ASSERT_TRUE(client.WaitFor("Signed in as ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, 1 Scratcher, 2 Common Scratchers, 10 Diamonds")) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized"));
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls (legacy):")) << client.Output();
    ASSERT_TRUE(client.WaitFor("1. BonusRolls50 $4.99")) << client.Output();
    client.Write("lack 3 BonusRoll enter the tournament\n");
    ASSERT_TRUE(client.WaitFor("Not enough: You need an additional 3 Bonus Rolls to enter the tournament.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();

    const std::string& shown = client.Output();
    // The terminal echoes the typed ESC as "^[" (it is the player's own
    // typing); the client itself never writes one.
    EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
    for (const char* part : {"[error]", "[warning]", "error:", "warning:", "Wake-up step", "Talvion", "Initialized",
                             "<size", "<sprite", "<color", "<b>", "</", "ZizizevEdud", "Title [", "[BonusRollStore]"})
        EXPECT_EQ(shown.find(part), std::string::npos) << part << " reached the terminal:\n" << shown;
    const std::string log = Dice::Testing::ReadClientLog(data.Path());
    EXPECT_NE(log.find("Wake-up step"), std::string::npos) << log;
    EXPECT_NE(log.find("InAppPurchaseManager Initialized"), std::string::npos) << log;
}

}  // namespace
