// This host's outside clients in a run of `dice-client online` against
// dice-dev-server: the attribution client starts once the device ids are
// known and tells the log each event (its device ids hidden, no token), the
// help desk is installed at the start, and the sign-in hands the platform
// object its push token. What they tell is the developer's, in the client's
// log; the player sees none of it (the help button's screen needs a storage
// permission this host refuses). Driven through ":platform call", the
// platform object's login and level-up calls reach it as events too.
#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <string>

#include "dice/BuildSettings.h"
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

#if !DICE_IS_RELEASE_BUILD
// The platform object's login and level-up calls (driven here by ":platform
// call", as the game may make them) reach the attribution client as its login
// and level-up events, each with the base parameters and its own escaped
// values; the app version set through the platform replaces the native one.
// A purchase is reported to analytics but never as attribution revenue: the
// game's analytics start switched that off.
TEST(OnlineOutsideClients, LoginAndLevelUpReachAttributionAndAPurchaseReportsNoRevenue) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "Attribution: tracked the set-user-id event"))
        << Dice::Testing::ReadClientLog(data.Path());
    const auto eventLine = [&](const std::string& start) {
        EXPECT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), start)) << start << "\n"
                                                                         << Dice::Testing::ReadClientLog(data.Path());
        const std::string log = Dice::Testing::ReadClientLog(data.Path());
        const std::size_t at = log.rfind(start);
        return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
    };

    client.Write(":platform call SetCustomAppVersion 2.0/b\n");
    ASSERT_TRUE(client.WaitFor("Platform call SetCustomAppVersion made")) << client.Output();
    client.Write(":platform call TrackLogin email:x\n");
    ASSERT_TRUE(client.WaitFor("Platform call TrackLogin made")) << client.Output();
    const std::string login = eventLine("Attribution: tracked the login event with sandbox=True, os=");
    EXPECT_NE(login.find(", app_version=2.0%2fb, user_id="), std::string::npos) << login;
    EXPECT_NE(login.find(", device_token=(hidden), "), std::string::npos) << login;
    EXPECT_EQ(login.substr(login.rfind(", ") + 2), "login_type=email%3ax") << login;

    // The first level the platform object is told has no previous level.
    client.Write(":platform call TrackLevelUp 5\n");
    ASSERT_TRUE(client.WaitFor("Platform call TrackLevelUp made")) << client.Output();
    const std::string first = eventLine("Attribution: tracked the level-up event with sandbox=True, os=");
    EXPECT_EQ(first.find("prev_level="), std::string::npos) << first;
    EXPECT_EQ(first.substr(first.rfind(", ") + 2), "new_level=5") << first;
    client.Write(":platform call TrackLevelUp 6\n");
    ASSERT_TRUE(client.WaitFor("Platform call TrackLevelUp made")) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "prev_level=5, new_level=6"))
        << Dice::Testing::ReadClientLog(data.Path());

    // A purchase: credited, reported to analytics, no revenue event.
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "InAppPurchaseManager Initialized")) << client.Output();
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("1. BonusRolls50 $4.99")) << client.Output();
    client.Write("buy 1\n");
    ASSERT_TRUE(client.WaitFor("Purchase credited")) << client.Output();
    client.Write(":flushevents\n");
    ASSERT_TRUE(client.WaitFor("Events flushed")) << client.Output();
    EXPECT_TRUE(server.WaitFor("sys.payment")) << server.Output();
    EXPECT_EQ(Dice::Testing::ReadClientLog(data.Path()).find("Attribution: tracked the revenue event"), std::string::npos)
        << Dice::Testing::ReadClientLog(data.Path());

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}
#endif

}  // namespace
