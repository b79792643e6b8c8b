// The player-info cache through `dice-client online` against dice-dev-server,
// as a developer scene drives it: nothing is handed in at first (empty
// texts, the default pictures); ":playerinfo load" hands in the account's
// profile; a game built against the house bot caches both players and makes
// the latest player and the last opponent.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

TEST(OnlinePlayerInfo, AProfileHandedInAndAGameBuiltFillTheCache) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                       data.Path().string()});
    const std::string name = Dice::Testing::SignInGuestAndReadName(client);
    ASSERT_FALSE(name.empty());
    client.Write("whoami\n");
    ASSERT_TRUE(client.WaitFor("(user ")) << client.Output();
    const std::string whoami = client.RestOfLine();
    const std::string id = whoami.substr(0, whoami.find_first_of(",)"));
    ASSERT_FALSE(id.empty()) << client.Output();

    client.Write(":playerinfo\n");
    ASSERT_TRUE(client.WaitFor("Player info: not loaded; name \"\", e-mail \"\", 0 bonus rolls; pictures: small "))
        << client.Output();
    client.Write(":playerinfo cached " + id + "\n");
    ASSERT_TRUE(client.WaitFor("Player " + id + " is not cached.")) << client.Output();
    client.Write(":playerinfo cached ../x\n");
    ASSERT_TRUE(client.WaitFor("Say a user id: a whole number.")) << client.Output();

    client.Write(":playerinfo load\n");
    ASSERT_TRUE(client.WaitFor("Reading the profile...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Player info: loaded; name \"" + name + "\", e-mail \"\", ")) << client.Output();

    // A game built against the house bot: both players are cached.
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    client.Write("back\n");
    bool cached = false;
    for (int attempt = 0; attempt < 20 && !cached; ++attempt) {
        client.Write(":playerinfo cached " + id + "\n");
        cached = client.WaitFor("Player " + id + " is cached: " + name + ", level ", std::chrono::seconds(2));
    }
    ASSERT_TRUE(cached) << client.Output();
    client.Write(":playerinfo\n");
    ASSERT_TRUE(client.WaitFor("Player info: loaded;")) << client.Output();
    const std::string shown = client.RestOfLine();
    EXPECT_NE(shown.find(" Latest player: " + name + ". Last opponent: HouseBot."), std::string::npos) << shown;

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
