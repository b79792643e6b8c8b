// `dice-client online` on a tablet and on a phone turned in the hand, against
// dice-dev-server: a tablet's screen turns to landscape and back, and the
// app lays itself out for each new size; with the device's rotation off,
// or on a phone, the screen stays upright. The app fills the whole screen
// while it loads and leaves full screen once it is up. Coming back from the background
// gives the app its focus again, and it measures the screen anew.
// ":deviceinfo" shows the device's facts and writes both device logs;
// ":sdkconfig" shows, forgets and downloads anew the platform's remote
// configuration the dev server holds (heartbeats on for every device, one
// ad network told the player's age).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;
using Dice::Testing::Online::Count;

constexpr const char* Measured = "ScreenManager: Screen metrics: ";

// Waits (generously) until the run's log holds more measures than `before`.
bool WaitForMeasures(const std::filesystem::path& data, int before) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (Count(Dice::Testing::ReadClientLog(data), Measured) <= before) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// Asks ":sdkconfig" until its line holds `text` (the download runs in the
// background); the last line asked.
std::string AskConfigUntil(PtyProcess& client, const std::string& text) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < deadline) {
        client.Write(":sdkconfig\n");
        if (!client.WaitFor("Platform configuration: ")) return line;
        line = client.RestOfLine();
        if (line.find(text) != std::string::npos) return line;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return line;
}

TEST(OnlineScreenTurn, ATabletTurnsAndIsLaidOutAnewAPhoneStaysUpright) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        Dice::Testing::ScratchFolder tabletData;
        auto command = Client(url, tabletData);
        command.insert(command.end(), {"--screen", "1200x1920"});  // 7 inches at this host's density
        PtyProcess tablet(command);
        // Full screen while the app loads, the status bar back once it is up.
        ASSERT_TRUE(tablet.WaitFor("The app fills the whole screen.")) << tablet.Output();
        ASSERT_TRUE(tablet.WaitFor("The app leaves full screen: the device's status bar shows again.")) << tablet.Output();
        ASSERT_TRUE(Dice::Testing::SignInAsGuest(tablet)) << tablet.Output();
        tablet.Write("turn\n");
        ASSERT_TRUE(tablet.WaitFor("The device turns.")) << tablet.Output();
        ASSERT_TRUE(tablet.WaitFor("Screen: 1920 x 1200, landscape layout.")) << tablet.Output();
        // The side column's panel docks into the column along the right edge, and back.
        ASSERT_TRUE(tablet.WaitFor("The panel \"SidePanel\" moves into its landscape place (SidePanelLandscapePort)."))
            << tablet.Output();
        tablet.Write("turn\n");
        ASSERT_TRUE(tablet.WaitFor("Screen: 1200 x 1920, portrait layout.")) << tablet.Output();
        ASSERT_TRUE(tablet.WaitFor("The panel \"SidePanel\" moves into its portrait place (SidePanelPortraitPort)."))
            << tablet.Output();
        EXPECT_NE(Dice::Testing::ReadClientLog(tabletData.Path())
                      .find("[ScreenLayoutChangedEvent: IsLandscape=True, Width=1920, Height=1200, DiagonalInches=7.1]"),
                  std::string::npos)
            << Dice::Testing::ReadClientLog(tabletData.Path());

        // The device's own switch: no turn while it is off.
        tablet.Write(":rotation off\n");
        ASSERT_TRUE(tablet.WaitFor("The device's automatic rotation is off.")) << tablet.Output();
        tablet.Write("turn\n");
        ASSERT_TRUE(tablet.WaitFor("The screen stays 1200 x 1920: the device's automatic rotation is off."))
            << tablet.Output();
        tablet.Write(":rotation on\n");
        ASSERT_TRUE(tablet.WaitFor("The device's automatic rotation is on.")) << tablet.Output();

        // Back from the background with the focus: measured again, no new size to print.
        const int before = Count(Dice::Testing::ReadClientLog(tabletData.Path()), Measured);
        tablet.Write("pause\n");
        ASSERT_TRUE(tablet.WaitFor("The app is in the background.")) << tablet.Output();
        tablet.Write("resume\n");
        ASSERT_TRUE(tablet.WaitFor("The app is back.")) << tablet.Output();
        EXPECT_TRUE(WaitForMeasures(tabletData.Path(), before)) << Dice::Testing::ReadClientLog(tabletData.Path());
        tablet.Write("quit\n");
        EXPECT_EQ(tablet.Wait(), 0) << tablet.Output();
        EXPECT_EQ(Count(tablet.Output(), "Screen: "), 2) << "a size is printed once, when it changes: " << tablet.Output();
    }
    {
        Dice::Testing::ScratchFolder phoneData;
        PtyProcess phone(Client(url, phoneData));  // this host's phone: under 5 inches
        ASSERT_TRUE(Dice::Testing::SignInAsGuest(phone)) << phone.Output();
        phone.Write("turn\n");
        ASSERT_TRUE(phone.WaitFor("The screen stays 720 x 1280: the app keeps it upright on this screen.")) << phone.Output();
        phone.Write("quit\n");
        EXPECT_EQ(phone.Wait(), 0) << phone.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineScreenTurn, TheDeviceFactsAreShownAndBothDeviceLogsWrittenWithIdentifiersMasked) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    Dice::Testing::ScratchFolder clientData;
    PtyProcess client(Client(url, clientData));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();
    client.Write(":deviceinfo\n");
    ASSERT_TRUE(client.WaitFor("Both device logs are written to the client log.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    const std::string shown = client.Output();
    // The game's reader: enumeration names; this host answers no hardware
    // identifier, and even the failed call's text shows only its last four.
    for (const char* line : {"The device, as the game reads it:", "  OS Name = android", "  Platform = Android",
                             "  Store = GoogleCheckout", "  PushNotifications = True", "  IMEI = *******able"})
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
    for (const char* whole : {"IMEI = Unavailable", "Serial Number = Unavailable", "Android ID = Unavailable"})
        EXPECT_EQ(shown.find(whole), std::string::npos) << whole << "\n" << shown;
    // The host answers the build number (the build's own, "local" here) and no carrier; it has no OpenGL ES.
    for (const char* line : {"  App Build Number = local", "  Device Carrier = \r", "  OpenGLES Version = unavailable"})
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
    // What each reader hands the services, by key: the game's enumeration
    // names, the platform's plain texts and its store; identifiers masked.
    for (const char* part : {"The game's reader hands the services: app_version=", ", platform=Android, ",
                             ", store=GoogleCheckout.", "The platform's reader hands its services: ",
                             ", platform=android, ", ", store=google; its store Google.", ", serial=*******able",
                             "Placeholder identifiers: vendor ****"})
        EXPECT_NE(shown.find(part), std::string::npos) << part << "\n" << shown;
    EXPECT_EQ(shown.find("=Unavailable"), std::string::npos) << shown;
    // The platform library's reader writes its own lines to the log: plain-text platform and store.
    const std::string log = Dice::Testing::ReadClientLog(clientData.Path());
    for (const char* line : {"NativeInfo: Platform = android", "NativeInfo: Store = google", "NativeInfo: MAC Address = "})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineScreenTurn, ThePlatformConfigurationIsShownForgottenAndDownloadedAnew) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    Dice::Testing::ScratchFolder clientData;
    PtyProcess client(Client(url, clientData));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();
    // The start-up's download: heartbeats on (every device within the server's 100 %), no frame-rate reports.
    std::string line = AskConfigUntil(client, "heartbeats on");
    EXPECT_NE(line.find("heartbeats on (every 10 s, missed ones sent after pauses up to 60 s, sampling id "),
              std::string::npos)
        << line;
    EXPECT_NE(line.find("frame-rate reports off (every 60 s); client metrics off (10% of events, 10% of devices); "
                        "kept for 60 minutes."),
              std::string::npos)
        << line;
    // The ads library's networks of the same file, on the next line.
    ASSERT_TRUE(client.WaitFor("Ad networks of the platform configuration: ")) << client.Output();
    EXPECT_EQ(client.RestOfLine(),
              "rewardedvideo (age tracking on, gender tracking off, location tracking off).");
    client.Write(":sdkconfig unload\n");
    ASSERT_TRUE(client.WaitFor("The platform configuration is forgotten: Platform configuration: ")) << client.Output();
    line = client.RestOfLine();
    EXPECT_NE(line.find("heartbeats off (every 10 s, missed ones sent after pauses up to 60 s, sampling id 100)"),
              std::string::npos)
        << line;
    // Downloaded anew at once, though the forgotten one was fresh.
    client.Write(":sdkconfig refresh\n");
    ASSERT_TRUE(client.WaitFor("Downloading the platform configuration; \":sdkconfig\" shows it.")) << client.Output();
    line = AskConfigUntil(client, "heartbeats on");
    EXPECT_NE(line.find("heartbeats on (every 10 s, missed ones sent after pauses up to 60 s, sampling id 100)"),
              std::string::npos)
        << line << "\n" << client.Output();
    client.Write(":sdkconfig now\n");
    ASSERT_TRUE(client.WaitFor("Say: :sdkconfig, :sdkconfig refresh, or :sdkconfig unload.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
