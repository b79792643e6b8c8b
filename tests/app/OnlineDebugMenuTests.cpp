// `dice-client online` outside release builds: "debugmenu" makes the platform
// debug menu's gesture; the panel is printed, its buttons are pressed by name
// (the local notification shows after its delay), and a closed menu opens
// again with the same rows.
#include <gtest/gtest.h>

#include <string>

#include "dice/BuildSettings.h"
#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

#if !DICE_IS_RELEASE_BUILD
TEST(OnlineDebugMenu, TheGestureOpensThePanelAndItsButtonsWork) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Dice::Testing::Online::Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();

    client.Write("debugmenu engine\n");
    ASSERT_TRUE(client.WaitFor("The debug menu is closed: type \"debugmenu\" to open it.")) << client.Output();
    client.Write("debugmenu\n");
    // The menu looks for its gesture every 5 seconds of game time.
    ASSERT_TRUE(client.WaitFor("Debug menu:\r\n  Talvion SDK Debug Menu\r\n  Version: 2.11.0\r\n  Device token: "))
        << client.Output();
    // The buttons by the labels the panel gives them.
    ASSERT_TRUE(client.WaitFor("  Buttons: X (debugmenu close), Force Engine Exception (debugmenu engine), Force Native "
                               "Crash (debugmenu native), Schedule Local notif (debugmenu notif)"))
        << client.Output();
    client.Write("debugmenu engine\n");
    ASSERT_TRUE(client.WaitFor("Pressed Force Engine Exception.")) << client.Output();
    // The forced exception is logged and the app runs on.
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "Unhandled exception: Forced engine exception from the debug menu"))
        << Dice::Testing::ReadClientLog(data.Path());
    // ... and reaches this host's crash reporter, with the player's steps as its breadcrumbs.
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "Crash reporter: reported "))
        << Dice::Testing::ReadClientLog(data.Path());
    EXPECT_NE(Dice::Testing::ReadClientLog(data.Path()).find("Crash reporter: started; this host sends no reports"),
              std::string::npos);
    // The local notification shows once its 5 seconds have passed.
    client.Write("debugmenu notif\n");
    ASSERT_TRUE(client.WaitFor("Pressed Schedule Local notif.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Notification: Local notif from Talvion Debug Menu")) << client.Output();
    // The native side's crash test fails out of range; that too is logged and the app runs on.
    client.Write("debugmenu native\n");
    ASSERT_TRUE(client.WaitFor("Pressed Force Native Crash.")) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(
        data.Path(), "Unhandled exception: com.talvion.platform.TalvionEngineApplication.causeAndroidOutOfRangeException: "
                     "index 1 is out of range"))
        << Dice::Testing::ReadClientLog(data.Path());
    client.Write("debugmenu crash\n");
    ASSERT_TRUE(client.WaitFor("Usage: debugmenu [close|engine|native|notif]")) << client.Output();
    client.Write("debugmenu close\n");
    ASSERT_TRUE(client.WaitFor("Pressed X.\r\nThe debug menu is closed.")) << client.Output();
    client.Write("debugmenu\n");
    ASSERT_TRUE(client.WaitFor("Debug menu:\r\n  Talvion SDK Debug Menu\r\n  Version: 2.11.0")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}
#endif

}  // namespace
