// `dice-client online` on a tablet and on a phone turned in the hand, against
// dice-dev-server: a tablet's screen turns to landscape and back, and the
// app lays itself out for each new size; with the device's rotation off,
// or on a phone, the screen stays upright. Coming back from the background
// gives the app its focus again, and it measures the screen anew.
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
        ASSERT_TRUE(Dice::Testing::SignInAsGuest(tablet)) << tablet.Output();
        tablet.Write("turn\n");
        ASSERT_TRUE(tablet.WaitFor("The device turns.")) << tablet.Output();
        ASSERT_TRUE(tablet.WaitFor("Screen: 1920 x 1200, landscape layout.")) << tablet.Output();
        tablet.Write("turn\n");
        ASSERT_TRUE(tablet.WaitFor("Screen: 1200 x 1920, portrait layout.")) << tablet.Output();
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

}  // namespace
