// `dice-client online` sent to the background and back, against
// dice-dev-server: the suspend key from the shell (SIGTSTP, then SIGCONT)
// and the words "pause" and "resume" each bring a resume that sends the
// server clock's heartbeat; while paused by its word the screens take no
// words.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;
using Dice::Testing::Online::Count;

TEST(OnlinePause, EachResumeSendsTheClockHeartbeat) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();

    PtyProcess client(Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    EXPECT_EQ(Count(server.Output(), "Heartbeat time sync"), 0) << "nothing before a resume";

    // From the shell: stopped, then continued.
    client.Signal(SIGTSTP);
    client.Signal(SIGCONT);
    ASSERT_TRUE(server.WaitFor("Heartbeat time sync")) << server.Output() << client.Output();
    client.Write("whoami\n");
    ASSERT_TRUE(client.WaitFor("Signed in as ")) << "the terminal answers after the continue\n" << client.Output();

    // By its word: the screens wait until "resume".
    client.Write("help\n");
    ASSERT_TRUE(client.WaitFor("  pause  send the app to the background")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  resume  bring the app back from the background")) << client.Output();
    client.Write("resume\n");
    ASSERT_TRUE(client.WaitFor("! The app is not paused.")) << client.Output();
    client.Write("pause\n");
    ASSERT_TRUE(client.WaitFor("The app is in the background. \"resume\" brings it back.")) << client.Output();
    client.Write("l\n");
    ASSERT_TRUE(client.WaitFor("The app is in the background: \"resume\" brings it back first.")) << client.Output();
    client.Write("pause\n");
    ASSERT_TRUE(client.WaitFor("! The app is paused already")) << client.Output();
    EXPECT_EQ(Count(server.Output(), "Heartbeat time sync"), 1) << "a pause sends none";
    client.Write("resume\n");
    ASSERT_TRUE(client.WaitFor("The app is back.")) << client.Output();
    ASSERT_TRUE(server.WaitFor("Heartbeat time sync")) << server.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
    EXPECT_EQ(Count(server.Output(), "Heartbeat time sync"), 2) << server.Output();
}

}  // namespace
