// `dice-client online` through a pseudo-terminal against dice-dev-server:
// the words follow the screen on top. The lobby names its feature cells and
// offers its own words; the store opened over it brings its words ("close"
// among them) in their place, and once the store is closed the lobby's words
// are back; the create-game screen's numbers are reached only while it is on top.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

// The lines between `from` and the next `to` of the output, once both have come.
std::string Between(PtyProcess& client, const std::string& from, const std::string& to) {
    if (!client.WaitFor(from)) return "(no \"" + from + "\")";
    const std::size_t start = client.Consumed();
    if (!client.WaitFor(to)) return "(no \"" + to + "\")";
    return client.Output().substr(start, client.Consumed() - to.size() - start);
}

TEST(OnlineScreenWords, AScreenOverTheLobbyBringsItsWordsAndTakesThemAway) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", server.RestOfLine(), "--data",
                       data.Path().string()});
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Their turn:")) << client.Output();

    // The lobby's row of feature cells, each with the word that opens it. The
    // competition's cells join the row once the tournaments have come, and
    // the weekly cell takes its challenge's name once the challenge has come
    // (both later than the session on a loaded machine): "l" lists the lobby
    // again until they have.
    std::string features;
    const auto complete = [&] {
        return features.find("Weekly: ") != std::string::npos && features.find(" (tournaments)") != std::string::npos;
    };
    for (int attempt = 0; attempt < 60 && !complete(); ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::seconds(1));
        client.Write("l\n");
        ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
        features = client.RestOfLine();
        ASSERT_TRUE(client.WaitFor("Their turn:")) << client.Output();
    }
    // (The weekly challenge's entry leads the row: the server's order.)
    std::size_t at = 0;
    for (const char* part : {"Weekly: ", " (weekly), New game (g), Events: ", " (events), ", " (daily), ", " (tournaments)"}) {
        at = features.find(part, at);
        ASSERT_NE(at, std::string::npos) << part << " in: " << features;
    }
    client.Write("help\n");
    const std::string lobby = Between(client, "Lobby:\r\n", "Everywhere:\r\n");
    EXPECT_NE(lobby.find("  e  edit the finished games"), std::string::npos) << lobby;
    EXPECT_EQ(lobby.find("  close  "), std::string::npos) << lobby;
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Nothing to close.")) << client.Output();

    // The store over the lobby: its words, the lobby's gone.
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized")) << client.Output();
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls (legacy):")) << client.Output();
    ASSERT_TRUE(client.WaitFor("1. BonusRolls50 $4.99")) << client.Output();
    client.Write("help\n");
    const std::string store = Between(client, "Store:\r\n", "Everywhere:\r\n");
    for (const char* word : {"  buy  ", "  sel  ", "  tab  ", "  close  leave the store"})
        EXPECT_NE(store.find(word), std::string::npos) << word << "\n" << store;
    EXPECT_EQ(store.find("  e  edit"), std::string::npos) << store;
    const std::string everywhere = Between(client, "", "  quit  ");
    EXPECT_NE(everywhere.find("  store  open the store"), std::string::npos) << everywhere;
    EXPECT_EQ(everywhere.find("  e  edit"), std::string::npos) << everywhere;

    // Closed: the lobby is back on top, and its words with it.
    client.Write("close\n");
    ASSERT_TRUE(client.WaitFor("Store closed.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Their turn:")) << client.Output();
    client.Write("help\n");
    const std::string back = Between(client, "Lobby:\r\n", "Everywhere:\r\n");
    EXPECT_EQ(back, lobby);
    client.Write("sel 1\n");
    ASSERT_TRUE(client.WaitFor("Unknown command \"sel\"")) << client.Output();

    // The create-game screen's numbers are its own while it is on top.
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("help\n");
    const std::string create = Between(client, "New game:\r\n", "Everywhere:\r\n");
    EXPECT_NE(create.find("  3  the rematch list"), std::string::npos) << create;
    // A new account's find-a-buddy hint holds the back key: the lobby's word goes there.
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("The hint waits for its button: press 1.")) << client.Output();
    client.Write("l\n");
    ASSERT_TRUE(client.WaitFor("Their turn:")) << client.Output();
    client.Write("3\n");
    ASSERT_TRUE(client.WaitFor("Unknown command \"3\"")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The first screens a new player meets answer the words a newcomer types
// there: a login word on the tutorial's offer, an alert's button, a yes/no
// prompt's buttons and "back", a lobby word under a first-time lesson, and
// help that names each feature.
TEST(OnlineScreenWords, TheFirstScreensANewPlayerMeetsAnswerTheirWords) {
    struct Case {
        const char* name;
        std::vector<std::string> serverArgs;
        bool signInFirst;
        std::vector<Dice::Testing::TypedStep> steps;
        // Non-empty: the route whose answer the steps wait for after the
        // sign-in (told by the HTTP monitor's line in the log), such as the
        // lessons, which a screen looks for only as it opens.
        std::string answeredFirst = {};
    };
    const std::vector<Case> cases{
        {"a login word on the tutorial's offer skips it, and an alert's button closes it",
         {},
         false,
         {{"", {"Tutorial: \"tutorial\" plays a guided game", "A login word (\"guest\""}},
          {"guest", {"Tutorial skipped for the login screen.", "Choose a user name"}},
          {"name ab", {"Username must be between 4 and 20 characters. [OK]"}},
          {"ok", {"Alert closed."}},
          {"ok", {"Nothing to close."}},
          {"name", {"Signed in as "}}}},
        {"an e-mail on the tutorial's offer reaches the login screen",
         {},
         false,
         {{"", {"Tutorial: \"tutorial\" plays a guided game"}},
          {"email nobody secret1", {"Tutorial skipped for the login screen.", "Please enter a valid email address. [Try Again]"}},
          {"try again", {"Alert closed."}}}},
        {"a yes/no prompt takes its buttons' words and back, and says what it waits for",
         {},
         true,
         // The page comes in under its question, which comes up with it.
         {{"awards", {"Awards screen: Awards"}},
          {"tab 4", {"[Later / Connect] (yes/no)", "Awards screen: Rewards"}},
          {"tab 3",
           {"\"tab\" waits: the question on screen needs its answer first: \"connect\" or \"yes\", \"later\" or \"no\" "
            "(\"back\" and \"close\" are \"later\"), \"x\" its corner's close."}},
          {"later", {}},
          {"tab 4", {"[Later / Connect] (yes/no)"}},
          {"back", {}},
          {"whoami", {"Signed in as "}}}},
        {"a lobby word under a first-time lesson names the lesson and its word",
         {"--lessons", "default"},
         true,
         {{"tlobby", {"Lesson Tournaments, slide 1 of 1"}},
          {"daily", {"The lesson \"Tournaments\" is over the screen: \"lesson skip\" closes it"}},
          {"lesson skip", {"Lesson closed."}}},
         "ftue-lessons"},
        {"help names each feature over its words",
         {},
         true,
         {{"help",
           {"Everywhere:\r\n", " Stats:\r\n", " Awards:\r\n  awards  ", " Ranked play:\r\n  duel  ", " Scratchers:\r\n",
            " Aid:\r\n  aid  ", " Community events:\r\n", " Tower lobby:\r\n"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dice::Testing::ScratchFolder data;
        PtyProcess server(Dice::Testing::DevServerCommand(data, c.serverArgs));
        ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
        std::vector<std::string> command{Dice::Testing::ClientExecutable().string(), "online", "--server",
                                         server.RestOfLine(), "--data", data.Path().string()};
        if (!c.answeredFirst.empty()) command.push_back("--http-monitor");
        PtyProcess client(command);
        if (c.signInFirst) {
            ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
            ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
        }
        if (!c.answeredFirst.empty()) {
            ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), c.answeredFirst + ": ")) << client.Output();
        }
        ASSERT_TRUE(Dice::Testing::RunSteps(client, c.steps));
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
        server.Signal(SIGINT);
        EXPECT_EQ(server.Wait(), 0) << server.Output();
    }
}

}  // namespace
