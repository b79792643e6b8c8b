// The busy overlay in `dice-client online`: its developer command ":indeterminate"
// shows a dummy wait and hides it again on the next use: the terminal says
// "(no longer busy)" as it goes out, and its "(busy)" line comes back only
// after the overlay has gone out in between.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;

TEST(OnlineBusyOverlay, TheDeveloperCommandShowsAndHidesADummyWait) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();

    client.Write(":\n");
    ASSERT_TRUE(client.WaitFor(":indeterminate  Show or hide an indeterminate progress popup")) << client.Output();

    client.Write(":indeterminate\n");
    ASSERT_TRUE(client.WaitFor("(busy) Dummy")) << client.Output();
    // The second use completes the wait: the overlay goes out, and says so.
    client.Write(":indeterminate\n");
    ASSERT_TRUE(client.WaitFor("(no longer busy)")) << client.Output();
    client.Write("whoami\n");
    ASSERT_TRUE(client.WaitFor("Signed in as ")) << client.Output();
    const std::size_t hidden = client.Consumed();
    EXPECT_EQ(client.Output().substr(0, hidden).find("(busy) Dummy"), client.Output().rfind("(busy) Dummy", hidden))
        << "one showing so far" << client.Output();
    // The third shows it afresh.
    client.Write(":indeterminate\n");
    ASSERT_TRUE(client.WaitFor("(busy) Dummy")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
