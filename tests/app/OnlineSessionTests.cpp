// `dice-client online` through a pseudo-terminal against dice-dev-server, as
// a player meets it: a guest account, the same account after a restart with
// the same data folder, a clean sign-out, no adoption of the device's
// account without the player's yes, a second sign-in's lobby, a session the
// server forgets (before the start and during play), and a game between two
// players that outlives a restart of the server.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

namespace fs = std::filesystem;
using Dice::Testing::PtyProcess;


TEST(OnlineSession, AGuestStaysSignedInAcrossARestartAndSignsOutCleanly) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
    const std::vector<std::string> client = {Dice::Testing::ClientExecutable().string(), "online", "--server", url,
                                             "--data", data.Path().string()};

    std::string name;
    {
        PtyProcess first(client);
        // A fresh data folder: the login screen's choices, a guest, then the
        // user name of the new account.
        ASSERT_TRUE(Dice::Testing::SkipTutorial(first)) << first.Output();
        ASSERT_TRUE(first.WaitFor("Login: \"guest\" plays as a guest;")) << first.Output();
        first.Write("guest\n");
        ASSERT_TRUE(first.WaitFor("Choose a user name: \"name NEW\", or \"name\" to keep ")) << first.Output();
        first.Write("name ab\n");
        ASSERT_TRUE(first.WaitFor("Username must be between 4 and 20 characters.")) << first.Output();
        first.Write("name TerminalAce\n");
        ASSERT_TRUE(first.WaitFor("Signed in as TerminalAce")) << first.Output();
        name = "TerminalAce";
        // The lobby's header line: the name and the counts. (The session may
        // open before or after the name is chosen.)
        ASSERT_TRUE(first.WaitFor("TerminalAce | Level ")) << first.Output();
        first.Write("quit\n");
        EXPECT_EQ(first.Wait(), 0) << first.Output();
    }
    // The session secret rests in an owner-only file in an owner-only folder.
    const fs::path cache = data.Path() / "DiskBasedCacheDirectory";
    EXPECT_EQ(fs::status(cache).permissions() & fs::perms::all, fs::perms::owner_all);
    for (const auto& file : fs::directory_iterator(cache))
        EXPECT_EQ(file.status().permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << file.path();

    {
        PtyProcess second(client);
        ASSERT_TRUE(second.WaitFor("Signed in as " + name + "\r\n")) << second.Output();
        ASSERT_TRUE(second.WaitFor("Session open.")) << second.Output();
        EXPECT_EQ(second.Output().find("Login: "), std::string::npos) << "the cached account, no login screen";
        second.Write("logout\n");
        ASSERT_TRUE(second.WaitFor("Signed out.")) << second.Output();
        // Signed out, the login screen is back and offers the account the
        // server remembers for this device; a no keeps the device signed out
        // and the login screen's choices are offered again, as the last line.
        ASSERT_TRUE(second.WaitFor("Welcome back, " + name + ": ")) << second.Output();
        second.Write("no\n");
        ASSERT_TRUE(second.WaitFor("Login: ")) << second.Output();
        second.Write("whoami\n");
        ASSERT_TRUE(second.WaitFor("Not signed in.")) << second.Output();
        // The end of input quits as "quit" does.
        second.Write("\x04");
        EXPECT_EQ(second.Wait(), 0) << second.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// Two guests played on this device: the server names both, and the player
// signs in as either from the login screen (not while signed in).
TEST(OnlineSession, EveryAccountOfTheDeviceIsListedAndOneIsSignedInTo) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", server.RestOfLine(), "--data",
                       data.Path().string()});
    ASSERT_TRUE(Dice::Testing::SkipTutorial(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
    client.Write("guest\n");
    ASSERT_TRUE(client.WaitFor("Choose a user name")) << client.Output();
    client.Write("name FirstOfTwo\n");
    ASSERT_TRUE(client.WaitFor("Signed in as FirstOfTwo")) << client.Output();
    client.Write("logout\n");
    ASSERT_TRUE(client.WaitFor("Welcome back, FirstOfTwo: ")) << client.Output();
    client.Write("no\n");
    ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
    client.Write("guest\n");
    ASSERT_TRUE(client.WaitFor("Choose a user name")) << client.Output();
    client.Write("name SecondOfTwo\n");
    ASSERT_TRUE(client.WaitFor("Signed in as SecondOfTwo")) << client.Output();
    client.Write(":accounts 1\n");
    ASSERT_TRUE(client.WaitFor("Sign out first (\"logout\").")) << client.Output();

    client.Write("logout\n");
    ASSERT_TRUE(client.WaitFor("Welcome back, SecondOfTwo: ")) << client.Output();
    client.Write("no\n");
    ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
    client.Write(":accounts\n");
    ASSERT_TRUE(client.WaitFor("Accounts of this device:\r\n  1. FirstOfTwo (user ")) << client.Output();
    // Each with when it was last active, as the server keeps it: its last
    // sign-in or session, not the empty date.
    const auto lastActive = [&client] {
        const std::string rest = client.RestOfLine();
        const auto at = rest.find("), last active ");
        return at == std::string::npos ? rest : rest.substr(at + 15);
    };
    const std::regex moment(R"((\d{4})-\d{2}-\d{2} \d{2}:\d{2} UTC)");
    std::smatch when;
    std::string first = lastActive();
    ASSERT_TRUE(std::regex_match(first, when, moment)) << client.Output();
    EXPECT_GE(std::stoi(when[1]), 2020) << first;
    ASSERT_TRUE(client.WaitFor("  2. SecondOfTwo (user ")) << client.Output();
    std::string second = lastActive();
    ASSERT_TRUE(std::regex_match(second, when, moment)) << client.Output();
    EXPECT_GE(std::stoi(when[1]), 2020) << second;
    client.Write(":accounts 3\n");
    ASSERT_TRUE(client.WaitFor("There is no account 3 (2 listed).")) << client.Output();
    client.Write(":accounts 1\n");
    ASSERT_TRUE(client.WaitFor("Signed in as FirstOfTwo")) << client.Output();
    client.Write("whoami\n");
    ASSERT_TRUE(client.WaitFor("Signed in as FirstOfTwo (user ")) << client.Output();
    EXPECT_NE(client.RestOfLine().find("guest)"), std::string::npos) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// An account file that is damaged, whatever the damage, is no account: the
// client does not sign in as what it decodes to (an empty file reads as the
// empty record, "user 0"), and the login screen offers the device's account
// back, which a yes restores.
TEST(OnlineSession, ADamagedAccountFileLeadsBackToTheDevicesAccount) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const std::vector<std::string> client = {Dice::Testing::ClientExecutable().string(), "online", "--server", url,
                                             "--data", data.Path().string()};
    std::string name;
    {
        PtyProcess first(client);
        ASSERT_TRUE(Dice::Testing::SignInAsGuest(first)) << first.Output();
        const std::string line = first.RestOfLine();
        name = line.substr(0, line.find(' '));
        ASSERT_FALSE(name.empty()) << first.Output();
        first.Write("quit\n");
        ASSERT_EQ(first.Wait(), 0) << first.Output();
    }
    fs::path accountFile;
    for (const auto& file : fs::directory_iterator(data.Path() / "DiskBasedCacheDirectory"))
        if (file.path().filename().string().rfind("Duvevoze.Services.User.0", 0) == 0) accountFile = file.path();
    ASSERT_FALSE(accountFile.empty());
    std::string good;
    {
        std::ifstream in(accountFile, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(good.size(), 16u);

    struct Damage {
        const char* What;
        std::string Bytes;
    };
    std::string noise(good.size(), '\0');
    unsigned seed = 12345;
    for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    for (const Damage& damage : {Damage{"empty", ""}, Damage{"halved", good.substr(0, good.size() / 2)},
                                 Damage{"random", noise}}) {
        SCOPED_TRACE(damage.What);
        {
            std::ofstream out(accountFile, std::ios::binary | std::ios::trunc);
            out << damage.Bytes;
        }
        PtyProcess again(client);
        // Signed out, as a new player: the tutorial's offer, then the login
        // screen with the device's account.
        ASSERT_TRUE(Dice::Testing::SkipTutorial(again)) << again.Output();
        ASSERT_TRUE(again.WaitFor("Welcome back, " + name + ": ")) << again.Output();
        EXPECT_EQ(again.Output().find("Signed in as"), std::string::npos) << "no account before the player's yes";
        again.Write("yes\n");
        ASSERT_TRUE(again.WaitFor("Signed in as " + name)) << again.Output();
        again.Write("quit\n");
        ASSERT_EQ(again.Wait(), 0) << again.Output();
        // The account is stored again: the next start signs in by itself.
        PtyProcess restored(client);
        ASSERT_TRUE(restored.WaitFor("Signed in as " + name + "\r\n")) << restored.Output();
        restored.Write("quit\n");
        ASSERT_EQ(restored.Wait(), 0) << restored.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A second sign-in in one run lists the lobby by itself, as the first did:
// signed out and back in with the device's account, its game is listed
// without a refresh asked for.
TEST(OnlineSession, ASecondSignInListsTheLobbyByItself) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                       data.Path().string()});
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();
    const std::string line = client.RestOfLine();
    const std::string name = line.substr(0, line.find(' '));
    ASSERT_FALSE(name.empty()) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn:")) << client.Output();
    client.Write("n\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot")) << client.Output();
    ASSERT_TRUE(client.WaitFor("1. HouseBot")) << client.Output();

    client.Write("logout\n");
    ASSERT_TRUE(client.WaitFor("Signed out.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Welcome back, " + name + ": ")) << client.Output();
    client.Write("yes\n");
    ASSERT_TRUE(client.WaitFor("Signed in as " + name)) << client.Output();
    const std::size_t signedIn = client.Consumed();
    ASSERT_TRUE(client.WaitFor("Your turn:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("1. HouseBot")) << client.Output();
    EXPECT_EQ(client.Output().find("Refreshing the games", signedIn), std::string::npos) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The dev server restarts (on the same port) with --fresh and forgets every
// account: the cached account's session token is refused, and the player is
// asked once to sign in again instead of the client retrying the open for ever.
TEST(OnlineSession, AfterAServerRestartThePlayerSignsInAgainOnce) {
    Dice::Testing::ScratchFolder data;
    std::string url;
    {
        PtyProcess server(Dice::Testing::DevServerCommand(data, {"--port", Dice::Testing::RestartablePort()}));
        ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
        url = server.RestOfLine();
        PtyProcess first({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                          data.Path().string()});
        ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(first)) << first.Output();
        ASSERT_TRUE(first.WaitFor("Session open.")) << first.Output();
        // The header waits for the server's inventory: a new guest's holdings,
        // never the placeholder zeros before them.
        ASSERT_TRUE(first.WaitFor("| Bonus rolls 3 | Diamonds 10")) << first.Output();
        EXPECT_EQ(first.Output().find("| Bonus rolls 0 | Diamonds 0"), std::string::npos) << first.Output();
        first.Write("quit\n");
        EXPECT_EQ(first.Wait(), 0) << first.Output();
        server.Signal(SIGINT);
        EXPECT_EQ(server.Wait(), 0) << server.Output();
    }
    const std::string port = url.substr(url.rfind(':') + 1);
    PtyProcess restarted(Dice::Testing::DevServerCommand(data, {"--port", port, "--fresh"}));
    ASSERT_TRUE(restarted.WaitFor("Serving on " + url)) << restarted.Output();

    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                       data.Path().string()});
    ASSERT_TRUE(client.WaitFor("The server no longer knows this session")) << client.Output();
    ASSERT_TRUE(client.WaitFor(": sign in again.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
    // Left alone for a while, it asks nothing more and retries nothing.
    const std::size_t asked = client.Consumed();
    EXPECT_FALSE(client.WaitFor("trying again", std::chrono::seconds(4))) << client.Output();
    client.RewindTo(asked);
    EXPECT_FALSE(client.WaitFor("no longer knows", std::chrono::seconds(1))) << client.Output();
    client.RewindTo(asked);
    // A new guest gets a session of its own.
    client.Write("guest\n");
    ASSERT_TRUE(client.WaitFor("Choose a user name")) << client.Output();
    client.Write("name\n");
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    restarted.Signal(SIGINT);
    EXPECT_EQ(restarted.Wait(), 0) << restarted.Output();
}

// The dev server restarts with --fresh while the player is in the lobby: the
// next ordinary request (a new game) is refused under the forgotten session,
// and the player is sent back to sign in, once, with the reason.
TEST(OnlineSession, ASessionTheServerForgetsDuringPlaySendsThePlayerBackToSignInOnce) {
    Dice::Testing::ScratchFolder data;
    std::optional<PtyProcess> server;
    server.emplace(Dice::Testing::DevServerCommand(data, {"--port", Dice::Testing::RestartablePort()}));
    ASSERT_TRUE(server->WaitFor("Serving on ")) << server->Output();
    const std::string url = server->RestOfLine();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                       data.Path().string()});
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("| Bonus rolls 3 | Diamonds 10")) << client.Output();

    server->Signal(SIGINT);
    EXPECT_EQ(server->Wait(), 0) << server->Output();
    const std::string port = url.substr(url.rfind(':') + 1);
    server.emplace(Dice::Testing::DevServerCommand(data, {"--port", port, "--fresh"}));
    ASSERT_TRUE(server->WaitFor("Serving on " + url)) << server->Output();

    client.Write("n\n");
    ASSERT_TRUE(client.WaitFor("The server no longer knows this session")) << client.Output();
    ASSERT_TRUE(client.WaitFor(": sign in again.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
    const std::size_t asked = client.Consumed();
    EXPECT_FALSE(client.WaitFor("no longer knows", std::chrono::seconds(3))) << "once: " << client.Output();
    client.RewindTo(asked);
    client.Write("guest\n");
    ASSERT_TRUE(client.WaitFor("Choose a user name")) << client.Output();
    client.Write("name\n");
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server->Signal(SIGINT);
    EXPECT_EQ(server->Wait(), 0) << server->Output();
}

// A port of this machine that nobody listens on (taken, then let go).
unsigned short RefusedPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// A server that never answers: the client keeps trying, but after the first
// attempts the player is told plainly which server does not answer, once,
// and "quit" leaves.
TEST(OnlineSession, AServerThatNeverAnswersIsNamedOnceAndThePlayerMayLeave) {
    Dice::Testing::ScratchFolder data;
    const std::string url = "http://127.0.0.1:" + std::to_string(RefusedPort());
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                       data.Path().string()});
    ASSERT_TRUE(client.WaitFor("offline, reconnecting")) << client.Output();
    ASSERT_TRUE(client.WaitFor("The server at " + url + " does not answer. The client keeps trying; \"quit\" leaves.",
                               std::chrono::seconds(60)))
        << client.Output();
    const std::size_t told = client.Consumed();
    EXPECT_FALSE(client.WaitFor("does not answer", std::chrono::seconds(3))) << "once: " << client.Output();
    client.RewindTo(told);
    // Past the tutorial's offer, back goes where the device's back goes (on
    // the login screen: the question whether to leave); "quit" leaves even
    // with that question on screen.
    client.Write("skip\n");
    bool asked = false;
    for (int attempt = 0; attempt < 10 && !asked; ++attempt) {
        client.Write("back\n");
        asked = client.WaitFor("Would you like to exit?", std::chrono::seconds(3));
    }
    ASSERT_TRUE(asked) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

// Pulls the games list until the lobby's "Your turn:" list starts with the
// game against `rival`; false when it never came.
bool RefreshUntilMyTurnAgainst(PtyProcess& client, const std::string& rival) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        client.Write("r\n");
        if (!client.WaitFor("Refreshing the games...", std::chrono::seconds(30))) continue;
        if (client.WaitFor("Your turn:\r\n  1. " + rival + "  ", std::chrono::seconds(10))) return true;
    }
    return false;
}

// Two players with a game between them; half-way through, the dev server
// stops and starts again on the same data folder (and port). Both sessions
// carry on as they were, nobody is asked to sign in again, and the game is
// played out to its end, every turn of both players counted. (A whole game of
// two players is slow: about two and a half minutes under the sanitizers.)
TEST(OnlineSession, AGameBetweenTwoPlayersOutlivesAServerRestart) {
    Dice::Testing::ScratchFolder data;  // the server's folder and one per client beside it
    auto server = std::make_unique<PtyProcess>(
        Dice::Testing::DevServerCommand(data, {"--port", Dice::Testing::RestartablePort()}));
    ASSERT_TRUE(server->WaitFor("Serving on ")) << server->Output();
    const std::string url = server->RestOfLine();
    const std::string port = url.substr(url.rfind(':') + 1);
    const auto command = [&url, &data](const std::string& name) {
        const auto folder = data.Path() / name;
        fs::create_directories(folder);
        return std::vector<std::string>{Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                                        folder.string()};
    };
    PtyProcess first(command("first"));
    PtyProcess second(command("second"));
    const std::string me = Dice::Testing::SignInGuestAndReadName(first);
    const std::string rival = Dice::Testing::SignInGuestAndReadName(second);
    ASSERT_FALSE(me.empty()) << first.Output();
    ASSERT_FALSE(rival.empty()) << second.Output();

    first.Write("u " + rival + "\n");
    ASSERT_TRUE(first.WaitFor("against " + rival)) << first.Output();
    ASSERT_TRUE(first.WaitFor("Your turn:\r\n  1. " + rival + "  ")) << first.Output();

    // One turn from the lobby: open the game, play category `turn`, back to
    // the lobby (past the first turn's level-up and the second's push prompt)
    // unless the turn ends the game. The challenged player first accepts.
    const auto play = [](PtyProcess& client, int turn, bool challenged, bool last) {
        client.Write("o 1\n");
        if (challenged) {
            if (!client.WaitFor("has challenged you to a game. Do you accept?")) return false;
            client.Write("yes\n");
        }
        if (!client.WaitFor("Your turn " + std::to_string(turn) + " of 13.")) return false;
        if (!Dice::Testing::PlayTurnInCategory(client, turn)) return false;
        if (turn == 1 && !Dice::Testing::ContinuePastLevelUp(client)) return false;
        if (last) return true;
        client.Write("back\n");
        const std::size_t back = client.Consumed();
        if (turn == 2 && !Dice::Testing::DeclinePushPrompt(client)) return false;
        client.RewindTo(back);
        return client.WaitFor("Their turn:");
    };

    std::size_t firstAtRestart = 0;
    std::size_t secondAtRestart = 0;
    for (int turn = 1; turn <= 13; ++turn) {
        if (turn > 1) { ASSERT_TRUE(RefreshUntilMyTurnAgainst(first, rival)) << "turn " << turn << first.Output(); }
        ASSERT_TRUE(play(first, turn, false, false)) << "turn " << turn << first.Output();
        if (turn == 7) {
            // The server stops with the first player's seventh turn made and
            // the second's still to come, and starts again on the same data.
            firstAtRestart = first.Consumed();
            secondAtRestart = second.Consumed();
            server->Signal(SIGINT);
            ASSERT_EQ(server->Wait(), 0) << server->Output();
            server = std::make_unique<PtyProcess>(Dice::Testing::DevServerCommand(data, {"--port", port}));
            ASSERT_TRUE(server->WaitFor("Serving on " + url)) << server->Output();
        }
        ASSERT_TRUE(RefreshUntilMyTurnAgainst(second, me)) << "turn " << turn << second.Output();
        ASSERT_TRUE(play(second, turn, turn == 1, turn == 13)) << "turn " << turn << second.Output();
    }
    // The second player's last turn ends the game: its consequence screen.
    ASSERT_TRUE(second.WaitFor("Game over: ")) << second.Output();
    // The first player's lobby lists the finished game, its payout to collect.
    bool finished = false;
    for (int attempt = 0; attempt < 20 && !finished; ++attempt) {
        first.Write("r\n");
        finished = first.WaitFor("Rewards to collect:\r\n  payout 1: " + rival, std::chrono::seconds(10));
    }
    EXPECT_TRUE(finished) << first.Output();

    // Neither session was asked to sign in again after the restart.
    for (const auto& [client, since] : {std::pair<PtyProcess*, std::size_t>{&first, firstAtRestart},
                                        std::pair<PtyProcess*, std::size_t>{&second, secondAtRestart}}) {
        const std::string after = client->Output().substr(since);
        EXPECT_EQ(after.find("Signed in as "), std::string::npos) << after;
        EXPECT_EQ(after.find("Login: "), std::string::npos) << after;
        EXPECT_EQ(after.find("no longer knows"), std::string::npos) << after;
    }

    first.Write("quit\n");
    second.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    server->Signal(SIGINT);
    EXPECT_EQ(server->Wait(), 0) << server->Output();
}

}  // namespace
