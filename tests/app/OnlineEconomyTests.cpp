// `dice-client online` against dice-dev-server, the economy as a player
// meets it: the holdings arrive after sign-in, ":inventory" lists them, and a
// developer credit the server refuses is corrected on the device; with the
// server's developer credits allowed, the credit stays across a restart.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

namespace fs = std::filesystem;
using Dice::Testing::PtyProcess;

fs::path DevServer() { return Dice::Testing::ClientExecutable().parent_path().parent_path() / "tests" / "dice-dev-server"; }

std::vector<std::string> Client(const std::string& url, const Dice::Testing::ScratchFolder& data) {
    return {Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data", data.Path().string()};
}

TEST(OnlineEconomy, TheInventoryFollowsTheServer) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server({DevServer().string()});
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();

    PtyProcess client(Client(url, data));
    ASSERT_TRUE(SignInAsGuest(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: BonusRoll 3, ZizizevEdud 10")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Commodities: 4 known.")) << client.Output();
    client.Write(":inventory\n");
    ASSERT_TRUE(client.WaitFor("ZizizevEdud: 10")) << client.Output();

    // Not a reward the server issued: refused, and the device follows the server.
    client.Write(":credit BonusRoll 5\n");
    ASSERT_TRUE(client.WaitFor("BonusRoll: 3 -> 8")) << client.Output();
    ASSERT_TRUE(client.WaitFor("The transaction was rejected by a policy.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("BonusRoll: 8 -> 3")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: BonusRoll 3, ZizizevEdud 10")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineEconomy, AnAllowedDeveloperCreditStaysAcrossARestart) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server({DevServer().string(), "--allow-dev-credits"});
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client(Client(url, data));
        ASSERT_TRUE(SignInAsGuest(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Inventory: BonusRoll 3,")) << client.Output();
        client.Write(":credit BonusRoll 5\n");
        ASSERT_TRUE(client.WaitFor("BonusRoll: 3 -> 8")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Inventory: BonusRoll 8, ZizizevEdud 10")) << "the server's reply" << client.Output();
        client.Write(":inventory\n");
        ASSERT_TRUE(client.WaitFor("BonusRoll: 8")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
        EXPECT_EQ(client.Output().find("rejected by a policy"), std::string::npos) << client.Output();
    }
    {
        // The stored file keeps no items: the count comes from the server again.
        PtyProcess client(Client(url, data));
        ASSERT_TRUE(client.WaitFor("Inventory: BonusRoll 8, ZizizevEdud 10")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
