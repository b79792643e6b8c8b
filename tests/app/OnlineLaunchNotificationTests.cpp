// `dice-client online --launched-by-notification JSON`: the player starts the
// app by tapping a remote notification. One from the help desk opens its FAQ
// list once the app is up (the help desk keeps it until the platform's
// deferred set-up); any other leaves the help desk closed.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

TEST(OnlineLaunchNotification, AHelpDeskNotificationOpensTheFaqListAtTheStartAndAnotherDoesNot) {
    struct Case {
        const char* data;
        bool opensHelpDesk;
    };
    for (const Case c : {Case{R"({"origin":"helpshift","issue_id":"7"})", true}, Case{R"({"origin":"game","type":"Turn"})", false}}) {
        SCOPED_TRACE(c.data);
        Dice::Testing::ScratchFolder data;
        PtyProcess server(Dice::Testing::DevServerCommand(data));
        ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
        std::vector<std::string> command = Dice::Testing::Online::Client(server.RestOfLine(), data);
        command.insert(command.end(), {"--launched-by-notification", c.data});
        PtyProcess client(command);
        ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
        // The app's start ran its deferred set-up long before the session opened.
        const std::string log = Dice::Testing::ReadClientLog(data.Path());
        EXPECT_EQ(log.find("HelpManager.InvokeHelpFromNotification - Handling pending help item") != std::string::npos,
                  c.opensHelpDesk)
            << log;
        EXPECT_EQ(client.Output().find("Help desk: the FAQ list opened") != std::string::npos, c.opensHelpDesk)
            << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
        server.Signal(SIGINT);
        EXPECT_EQ(server.Wait(), 0) << server.Output();
    }
}

}  // namespace
