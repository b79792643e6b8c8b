// `dice-client online` outside release builds: ":nativemessage" fires the
// app-rating message the platform registered with the native side, as a
// messaging campaign does on a device; the rating prompt's event reaches the
// developer server's collector.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include "dice/BuildSettings.h"
#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

#if !DICE_IS_RELEASE_BUILD
TEST(OnlineNativeMessage, TheAppRatingMessageTracksTheRatingPrompt) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Dice::Testing::Online::Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();

    client.Write(":nativemessage NoSuchMessage\n");
    ASSERT_TRUE(client.WaitFor("No native message named NoSuchMessage is registered")) << client.Output();
    client.Write(":nativemessage TalvionAppRating title=Enjoying_the_game\n");
    ASSERT_TRUE(client.WaitFor("Native message TalvionAppRating sent")) << client.Output();
    client.Write(":flushevents\n");
    ASSERT_TRUE(client.WaitFor("Events flushed")) << client.Output();
    EXPECT_TRUE(server.WaitFor(" sys.app_rating_prompt")) << server.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}
#endif

}  // namespace
