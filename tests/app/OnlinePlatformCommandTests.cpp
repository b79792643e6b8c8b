// `dice-client online` outside release builds: ":platform" reads the platform
// object (its start-up, tokens shown by their last four characters, the
// player's profile, the user segments the developer server answers) and
// drives it as the game and native code do: a tracking call, a native
// callback and the start-up report reach the developer server's collector.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dice/BuildSettings.h"
#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

#if !DICE_IS_RELEASE_BUILD
TEST(OnlinePlatformCommand, TheDeveloperReadsTheSegmentsAndDrivesThePlatformObject) {
    Dice::Testing::ScratchFolder data;
    const std::string segments = R"([{"segments":{"talvion":{"age":31}}}])";
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--segments", segments}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Dice::Testing::Online::Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();

    // The sign-in sets the profile's user id, which asks for the player's
    // segments; the answer reaches the player-info manager's ad targeting.
    ASSERT_TRUE(server.WaitFor("Segments asked for user ")) << server.Output();
    bool answered = false;
    for (int i = 0; i < 30 && !answered; ++i) {
        const std::size_t before = client.Consumed();
        client.Write(":platform\n");
        ASSERT_TRUE(client.WaitFor("Platform ad targeting: ")) << client.Output();
        answered = client.Output().find("Platform user segments: " + segments, before) != std::string::npos;
        if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    ASSERT_TRUE(answered) << client.Output();
    EXPECT_NE(client.Output().find("Platform start-up complete: yes (Debug)"), std::string::npos) << client.Output();
    EXPECT_NE(client.Output().find("\"age\":31"), std::string::npos) << client.Output();
    // This host is a build off the phone: the configuration's bundle id is the
    // app's (the line after the ad targeting, once it has come).
    ASSERT_TRUE(client.WaitFor("Platform bundle id off the phone: ")) << client.Output();
    EXPECT_EQ(client.RestOfLine(), "com.example.dice") << client.Output();

    // The help desk's metadata, as the help screens send it: the segments'
    // cohort tag (no segment holds true: "c0"), a custom tag, and the values,
    // the device token hidden.
    client.Write(":platform call AddCustomHelpTag Tester\n");
    ASSERT_TRUE(client.WaitFor("Platform call AddCustomHelpTag made")) << client.Output();
    client.Write(":platform call UpdateHelpshiftMetadata\n");
    ASSERT_TRUE(client.WaitFor("Platform call UpdateHelpshiftMetadata made")) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "Help desk: metadata sent; tags: "))
        << Dice::Testing::ReadClientLog(data.Path());
    {
        const std::string log = Dice::Testing::ReadClientLog(data.Path());
        const std::size_t at = log.rfind("Help desk: metadata sent; tags: ");
        const std::string line = log.substr(at, log.find('\n', at) - at);
        EXPECT_NE(line.find(", tester, tp_c0, "), std::string::npos) << line;
        EXPECT_NE(line.find("device_token=(hidden)"), std::string::npos) << line;
        EXPECT_NE(line.find("lifetime_spend=$0.00"), std::string::npos) << line;
    }

    // A help-desk notification tapped while the app runs opens the help screens at once.
    client.Write(":platform native HandleNativeRemoteNotificationData {\"origin\":\"helpshift\",\"AppState\":\"Inactive\"}\n");
    ASSERT_TRUE(client.WaitFor("Native callback HandleNativeRemoteNotificationData sent")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Help desk: the FAQ list opened (this host has no help-desk content).")) << client.Output();

    // The app's page of the device's settings, as the device shows it.
    client.Write(":platform call ShowAppInfo\n");
    ASSERT_TRUE(client.WaitFor("The device shows the app's page of its settings.")) << client.Output();

    // Calls the game may make; words that do not read are refused with the usage.
    client.Write(":platform call SetProfileAge thirty\n");
    ASSERT_TRUE(client.WaitFor("Usage: platform call SetProfileAge AGE (thirty is no whole number)")) << client.Output();
    client.Write(":platform call NoSuchCall\n");
    ASSERT_TRUE(client.WaitFor("No platform call named NoSuchCall")) << client.Output();
    client.Write(":platform call TrackLevelUp 5\n");
    ASSERT_TRUE(client.WaitFor("Platform call TrackLevelUp made")) << client.Output();
    client.Write(":platform\n");
    ASSERT_TRUE(client.WaitFor(", level: 5")) << client.Output();

    // Native callbacks, as the Android side sends them to the object.
    client.Write(":platform native NoSuchCallback\n");
    ASSERT_TRUE(client.WaitFor("No native callback named NoSuchCallback")) << client.Output();
    client.Write(":platform native VarnexDeviceTokenFailed no token today\n");
    ASSERT_TRUE(client.WaitFor("Native callback VarnexDeviceTokenFailed sent")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Talvionplatform - Varnex device_token error")) << client.Output();
    client.Write(":platform native helpshiftSessionBegan\n");
    ASSERT_TRUE(client.WaitFor("Native callback helpshiftSessionBegan sent")) << client.Output();
    // The help desk's unread count: told as native code reports it, kept by
    // the platform object; a count that is no number changes nothing.
    client.Write(":platform native didReceiveNotificationCount 3\n");
    ASSERT_TRUE(client.WaitFor("Help desk: 3 unread messages.")) << client.Output();
    client.Write(":platform native didReceiveNotificationCount x\n");
    ASSERT_TRUE(client.WaitFor("Native callback didReceiveNotificationCount sent")) << client.Output();
    client.Write(":platform\n");
    ASSERT_TRUE(client.WaitFor("Platform help desk unread messages: 3,")) << client.Output();
    // Asked of this host's help desk, which has no messages.
    client.Write(":platform call UpdateHelpNotificationCount\n");
    ASSERT_TRUE(client.WaitFor("Help desk: 0 unread messages.")) << client.Output();

    // A game transaction of two items: one event per item reaches the collector.
    client.Write(":platform call TrackGameTransactionItems spend store L1 memo Dice:vanity:3:-1 Coin:currency:10:2\n");
    ASSERT_TRUE(client.WaitFor("Platform call TrackGameTransactionItems made")) << client.Output();
    // The native side's crash hooks fail as the device's do, each with its own exception.
    client.Write(":platform call CauseAndroidOutOfRangeException\n");
    ASSERT_TRUE(client.WaitFor("The native side's crash hook failed: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("causeAndroidOutOfRangeException: index 1 is out of range")) << client.Output();
    client.Write(":platform call CauseAndroidRuntimeException\n");
    ASSERT_TRUE(client.WaitFor("causeAndroidRuntimeException: a runtime exception thrown on purpose by the crash test"))
        << client.Output();
    // The profile values kept in preferences only, with nothing paid yet.
    client.Write(":platform\n");
    ASSERT_TRUE(client.WaitFor("Platform payments total: 0 US cents, first name: none")) << client.Output();
    ASSERT_TRUE(client.WaitFor(", notification registration id: none")) << client.Output();
    // This host has no earlier app: the start is a new install.
    ASSERT_TRUE(client.WaitFor("Platform may report the install as new: yes, error reporter: Bugsnag")) << client.Output();

    client.Write(":platform startupcomplete\n");
    client.Write(":flushevents\n");
    ASSERT_TRUE(client.WaitFor("Events flushed")) << client.Output();
    EXPECT_TRUE(server.WaitFor("sys.level_up")) << server.Output();
    EXPECT_TRUE(server.WaitFor("helpshift", std::chrono::seconds(30))) << server.Output();
    // The transaction's two events, in whichever batches they went.
    bool bothItems = false;
    for (int i = 0; i < 60 && !bothItems; ++i) {
        bothItems = Dice::Testing::Online::Count(server.Output(), "sys.game_transaction") >= 2;
        if (bothItems) break;
        client.Write(":flushevents\n");
        server.WaitFor("Analytics batch: ", std::chrono::seconds(1));
    }
    EXPECT_TRUE(bothItems) << server.Output();

    // The game names the player without the ads library; the call with ADS
    // true names the same player there too.
    client.Write(":platform\n");
    ASSERT_TRUE(client.WaitFor(", ads user id: none")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Platform user id: ")) << client.Output();
    const std::string line = client.RestOfLine();
    const std::string userId = line.substr(0, line.find(','));
    ASSERT_NE(userId, "none") << client.Output();
    for (const auto& [typed, shown] : std::vector<std::pair<std::string, std::string>>{
             {":platform call SetProfileUserId " + userId + " maybe",
              "Usage: platform call SetProfileUserId ID [ADS: true|false] (maybe is neither true nor false)"},
             {":platform call SetProfileUserId " + userId + " true", "Platform call SetProfileUserId made"},
             {":platform", ", ads user id: " + userId}}) {
        SCOPED_TRACE(typed);
        client.Write(typed + "\n");
        ASSERT_TRUE(client.WaitFor(shown)) << client.Output();
    }

    client.Write(":platform uninstallanalytics\n");
    ASSERT_TRUE(client.WaitFor("Analytics forgot what it stored")) << client.Output();
    EXPECT_EQ(client.Output().find("The command did not run"), std::string::npos) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The ad targeting as the ads library reads it: age, birthday and gender
// from the segments the server answers, the birthday read into its parts,
// and the location the profile call was last given (kept as the player's
// preferences, so it comes back at the next start).
TEST(OnlinePlatformCommand, TheAdTargetingHoldsTheSegmentsBirthdayPartsAndTheProfileLocation) {
    Dice::Testing::ScratchFolder data;
    const std::string segments = R"([{"segments":{"talvion":{"age":31,"birthday":"1990-04-23","gender":"f"}}}])";
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--segments", segments}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const std::string targeting = R"(Platform ad targeting: {"age":31,"birthday":"1990-04-23","gender":"f",)"
                                  R"("latitude":52.5,"longitude":13.25,)"
                                  R"("birthdayYear":1990,"birthdayMonth":4,"birthdayDay":23})";
    {
        PtyProcess client(Dice::Testing::Online::Client(url, data));
        ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();
        ASSERT_TRUE(server.WaitFor("Segments asked for user ")) << server.Output();
        client.Write(":platform call SetProfileLocation 52.5 13.25 0\n");
        ASSERT_TRUE(client.WaitFor("Platform call SetProfileLocation made")) << client.Output();
        bool shown = false;
        for (int i = 0; i < 30 && !shown; ++i) {
            const std::size_t before = client.Consumed();
            client.Write(":platform\n");
            ASSERT_TRUE(client.WaitFor("Platform bundle id off the phone: ")) << client.Output();
            shown = client.Output().find(targeting, before) != std::string::npos;
            if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        EXPECT_TRUE(shown) << targeting << "\n" << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }

    // The next start: the location is still there before any profile call.
    PtyProcess again(Dice::Testing::Online::Client(url, data));
    ASSERT_TRUE(again.WaitFor(" | Level ")) << again.Output();
    again.Write(":platform\n");
    ASSERT_TRUE(again.WaitFor("Platform ad targeting: ")) << again.Output();
    EXPECT_NE(again.RestOfLine().find(R"("latitude":52.5,"longitude":13.25)"), std::string::npos) << again.Output();
    again.Write("quit\n");
    EXPECT_EQ(again.Wait(), 0) << again.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}
// The device's platform services as dice-client's device options give them:
// Google Play services fetch the advertising id a moment after the start (the
// first ask finds none and the platform asks again 2 s later), the device
// limits ad tracking, and Amazon device messaging is there, so the app
// registers with it and only the Amazon handler is told the engine is ready.
TEST(OnlinePlatformCommand, TheDevicesAdvertisingIdAndAmazonMessagingReachThePlatform) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    auto command = Dice::Testing::Online::Client(url, data);
    for (const char* option : {"--advertising-id", "38400000-8cf0-11bd-b23e-10b96e40000d", "--limit-ad-tracking",
                               "--amazon-device"})
        command.push_back(option);
    PtyProcess client(command);
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "GAID value retrieved from native: ...000d"))
        << Dice::Testing::ReadClientLog(data.Path());
    client.Write(":platform\n");
    ASSERT_TRUE(client.WaitFor("Platform advertising id: ...000d, limit ad tracking: on")) << client.Output();

    const std::string log = Dice::Testing::ReadClientLog(data.Path());
    EXPECT_EQ(Dice::Testing::Online::Count(log, "GAID not available, waiting 2 seconds before retry"), 1) << log;
    for (const char* line : {"Native side: registered with Amazon device messaging",
                             "Native side: the engine is ready for com.talvion.platform.EngineAdmMessageHandler",
                             "GAID & varnex device token ready. Initialize attribution"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    for (const char* line : {"the engine is ready for com.talvion.platform.EngineGcmListenerService", "GAID retrieval failed",
                             "TalvionPlatform: native call"})
        EXPECT_EQ(log.find(line), std::string::npos) << line << "\n" << log;

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

#endif

}  // namespace
