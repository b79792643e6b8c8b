// The player's language choice through `dice-client online`: kept in the
// player preferences, so the next start of the client comes up in it, and
// forgotten again once the player goes back to the automatic choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

std::vector<std::string> LanguageClientCommand(const std::string& url, const Dice::Testing::ScratchFolder& data) {
    return {Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data", data.Path().string()};
}

TEST(OnlineLanguage, TheChosenLanguageOutlivesARestartUntilThePlayerGoesBackToAutomatic) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client(LanguageClientCommand(url, data));
        ASSERT_TRUE(Dice::Testing::SkipTutorial(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
        client.Write("guest\n");
        ASSERT_TRUE(client.WaitFor("Choose a user name")) << client.Output();
        client.Write("name LangKeeper\n");
        ASSERT_TRUE(client.WaitFor("LangKeeper | Level ")) << client.Output();
        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor("Language: auto | v")) << client.Output();
        client.Write("settings lang en\n");
        ASSERT_TRUE(client.WaitFor("Settings changed.")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    // Each later start reads the choice the run before it left.
    struct Step {
        const char* shown;
        const char* then;
    };
    for (const Step step : {Step{"Language: en | v", "settings lang auto\n"}, Step{"Language: auto | v", nullptr}}) {
        PtyProcess client(LanguageClientCommand(url, data));
        ASSERT_TRUE(client.WaitFor("LangKeeper | Level ")) << client.Output();
        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor(step.shown)) << client.Output();
        if (step.then) {
            client.Write(step.then);
            ASSERT_TRUE(client.WaitFor("Settings changed.")) << client.Output();
        }
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
