// This host's outside clients in a run of `dice-client online` against
// dice-dev-server: the attribution client starts once the device ids are
// known and tells the log each event (its device ids hidden, no token), the
// help desk is installed at the start, and the sign-in hands the platform
// object its push token. What they tell is the developer's, in the client's
// log; the player sees none of it (the help button's screen needs a storage
// permission this host refuses).
#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;

TEST(OnlineOutsideClients, AttributionHelpDeskAndPushTokenTellTheClientLog) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data));
    ASSERT_TRUE(SignInAsGuest(client)) << client.Output();
    const auto log = [&] { return Dice::Testing::ReadClientLog(data.Path()); };
    for (const char* line : {
             "Help desk: installed; this host has no help-desk content",
             "Attribution: started with the app token in the sandbox environment, log level Error",
             "Attribution: tracked the set-properties event with sandbox=True, os=",
             "TalvionPlatform received a native push token",
             "Attribution: tracked the set-user-id event with sandbox=True, os=",
         })
        EXPECT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), line)) << line << "\n" << log();
    const std::string text = log();
    const auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Attribution: started"), 1u);
    EXPECT_EQ(count("Help desk: installed"), 1u);
    EXPECT_NE(text.find("device_token=(hidden)"), std::string::npos);
    // The developer server's device token and the configured tokens stay out of the log.
    EXPECT_EQ(text.find("loopback-device-token"), std::string::npos);
    EXPECT_FALSE(std::regex_search(text, std::regex("t(adj|hel)[0-9][0-9]")));
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
