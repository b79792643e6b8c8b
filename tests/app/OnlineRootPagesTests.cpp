// The application root's five pages in `dice-client online` through a
// pseudo-terminal against dice-dev-server: "go PAGE" taps the page's button,
// the terminal prints the active page and the page's screen (the awards
// screen, the tournament lobby, the storefront, the buddies strip), and
// "go lobby" takes the last page's screen down to the lobby's lists again;
// the bar lights the tapped page's button, and keeps it lit on a second tap;
// after "back" the goals page's button brings the awards screen back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

TEST(OnlineRootPages, EachPageShowsItsScreenAndTheLobbyPageComesBack) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data", data.Path().string()});
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Their turn:")) << client.Output();

    client.Write("help\n");
    ASSERT_TRUE(client.WaitFor("go lobby|goals|arenas|buddies|store")) << client.Output();

    struct Step {
        const char* line;
        const char* page;    // the active page printed
        const char* lit;     // the bar's lit button
        const char* screen;  // what the page's screen prints
    };
    const std::vector<Step> steps = {
        {"go goals", "Page: goals", "Lit page button: goals", "Awards screen: Awards"},
        {"go arenas", "Page: arenas", "Lit page button: arenas", "Tournament lobby"},
        {"go store", "Page: store", "Lit page button: store", "1. BonusRolls50 $4.99"},
        // The strip is there from the start; its list may still be filling.
        {"go buddies", "Page: buddies", "Lit page button: buddies", "ecommended buddies"},
        {"go lobby", "Page: main lobby", "Lit page button: main lobby", "Their turn:"},
    };
    for (const Step& step : steps) {
        client.Write(std::string(step.line) + "\n");
        ASSERT_TRUE(client.WaitFor(step.page)) << step.line << "\n" << client.Output();
        ASSERT_TRUE(client.WaitFor(step.lit)) << step.line << "\n" << client.Output();
        ASSERT_TRUE(client.WaitFor(step.screen)) << step.line << "\n" << client.Output();
    }

    // Back from the awards screen leaves the page on goals; its button opens the screen again.
    client.Write("go goals\n");
    ASSERT_TRUE(client.WaitFor("Awards screen: Awards")) << client.Output();
    client.Write("back\n");
    client.Write("l\n");
    ASSERT_TRUE(client.WaitFor("Their turn:")) << client.Output();
    client.Write("go goals\n");
    ASSERT_TRUE(client.WaitFor("Page: goals")) << client.Output();
    // The lit button tapped again stays lit.
    ASSERT_TRUE(client.WaitFor("Lit page button: goals")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Awards screen: Awards")) << client.Output();

    client.Write("go nowhere\n");
    ASSERT_TRUE(client.WaitFor("go lobby|goals|arenas|buddies|store: the root page to show.")) << client.Output();
    client.Write("quit\n");
}

}  // namespace
