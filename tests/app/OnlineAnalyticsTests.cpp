// `dice-client online` against dice-dev-server, seen from the collector:
// the platform's remote configuration comes from the dev server with
// heartbeats on, so the client beats at once and again on each return from
// the background; a pause flushes what was tracked, and the dev server names
// each batch's events. The experiment variables' load asks the server to
// refresh them.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;
using Dice::Testing::Online::Count;

// The batches' lines the server has printed so far, one after another.
std::string BatchLines(const std::string& output) {
    std::string lines;
    for (std::size_t at = output.find("Analytics batch: "); at != std::string::npos;
         at = output.find("Analytics batch: ", at + 1))
        lines += output.substr(at, output.find('\n', at) - at) + "\n";
    return lines;
}

TEST(OnlineAnalytics, HeartbeatsReachTheCollectorAtStartAndAfterEachReturn) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();

    PtyProcess client(Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    // Each load of the experiment variables while signed in asks the server to refresh them.
    const std::size_t afterStart = server.Consumed();
    EXPECT_TRUE(server.WaitFor("Experiments variables refresh asked")) << server.Output();
    server.RewindTo(afterStart);

    // Going to the background sends what is pending, the first beat among it.
    client.Write("pause\n");
    ASSERT_TRUE(client.WaitFor("The app is in the background.")) << client.Output();
    ASSERT_TRUE(server.WaitFor("sys.heartbeat")) << BatchLines(server.Output()) << server.Output();
    const int beatsBefore = Count(BatchLines(server.Output()), "sys.heartbeat");

    // Back at once: no beat was missed, one goes out on the return.
    client.Write("resume\n");
    ASSERT_TRUE(client.WaitFor("The app is back.")) << client.Output();
    client.Write("pause\n");
    ASSERT_TRUE(client.WaitFor("The app is in the background.")) << client.Output();
    for (int i = 0; i < 90 && Count(BatchLines(server.Output()), "sys.heartbeat") == beatsBefore; ++i)
        server.WaitFor("Analytics batch: ", std::chrono::seconds(1));
    EXPECT_GT(Count(BatchLines(server.Output()), "sys.heartbeat"), beatsBefore) << BatchLines(server.Output());

    client.Write("resume\n");
    ASSERT_TRUE(client.WaitFor("The app is back.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
    std::cout << BatchLines(server.Output());
}

}  // namespace
