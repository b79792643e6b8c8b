// `dice-client online` in the tablet layout ("--landscape"), against
// dice-dev-server: the menu bar's panel opens on the games menu once the
// player is signed in; each button of the bar brings its menu into the
// panel, and the button of the menu shown closes it.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

TEST(OnlineTablet, TheBarsButtonsOpenTheirMenusInThePanelAndCloseTheOneShown) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        auto command = Dice::Testing::Online::Client(url, data.Path() / "tablet");
        command.insert(command.end(), {"--landscape"});  // the tablet layout
        PtyProcess tablet(command);
        ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(tablet)) << tablet.Output();
        // Signed in and ready: the games menu is open.
        ASSERT_TRUE(tablet.WaitFor("Tablet menu: games (\"tablet games\" closes it). The panel stands above the games button."))
            << tablet.Output();
        tablet.Write("tablet\n");
        ASSERT_TRUE(tablet.WaitFor("Tablet bar: games, new game, events, settings")) << tablet.Output();

        struct Tap {
            const char* line;
            const char* panel;  // what the panel shows once it rests, and where it stands
        };
        const std::vector<Tap> taps = {
            {"tablet events", "Tablet menu: events (\"tablet events\" closes it). The panel stands above the events button."},
            {"tablet events", "Tablet menu closed."},
            {"tablet new", "Tablet menu: new game (\"tablet new\" closes it). The panel stands above the new game button."},
            {"tablet games", "Tablet menu: games (\"tablet games\" closes it). The panel stands above the games button."},
            {"tablet settings", "Tablet menu: settings (\"tablet settings\" closes it). The panel stands above the settings button."},
            {"tablet games", "Tablet menu: games (\"tablet games\" closes it). The panel stands above the games button."},
            {"tablet games", "Tablet menu closed."},
        };
        for (const Tap& tap : taps) {
            tablet.Write(std::string(tap.line) + "\n");
            ASSERT_TRUE(tablet.WaitFor(tap.panel)) << tap.line << "\n" << tablet.Output();
        }

        tablet.Write("quit\n");
        EXPECT_EQ(tablet.Wait(), 0) << tablet.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
