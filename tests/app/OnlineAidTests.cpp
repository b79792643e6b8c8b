// Aid between two friends end to end: two `dice-client online` terminals
// against dice-dev-server, both connected through the social network's
// stand-in. The first sends aid to the second from the aid screen; the second
// sees it received beside the first's request, takes it (its Bonus Rolls go up
// by the gift) and sends aid back, which the first then sees received.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

TEST(OnlineAid, AidSentAndAcceptedBetweenTwoTerminals) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const auto client = [&](const std::string& name) { return Dice::Testing::Online::Client(url, data.Path() / name); };
    PtyProcess first(client("first"));
    const std::string ann = Dice::Testing::SignInGuestAndReadName(first);
    ASSERT_FALSE(ann.empty()) << first.Output();
    PtyProcess second(client("second"));
    const std::string bo = Dice::Testing::SignInGuestAndReadName(second);
    ASSERT_FALSE(bo.empty()) << second.Output();
    // Each holds 3 Bonus Rolls, and 5 more from the social network's connect reward.
    ASSERT_TRUE(Dice::Testing::ConnectSocialNetwork(first)) << first.Output();
    ASSERT_TRUE(Dice::Testing::ConnectSocialNetwork(second)) << second.Output();

    // The first sees the second asking for aid, and sends it.
    first.Write("aid\n");
    ASSERT_TRUE(first.WaitFor("Aid: 1 entry")) << first.Output();
    ASSERT_TRUE(first.WaitFor("1. " + bo + " \u2014 Needs 2 Bonus Rolls (aid help 1)")) << first.Output();
    first.Write("aid help 1\n");
    ASSERT_TRUE(first.WaitFor("Sending aid to " + bo + ".")) << first.Output();
    ASSERT_TRUE(first.WaitFor("Your aid inbox is empty.")) << first.Output();

    // The second: the aid received first, then the first's own request; both buttons.
    second.Write("aid\n");
    ASSERT_TRUE(second.WaitFor("Aid: 2 entries")) << second.Output();
    ASSERT_TRUE(second.WaitFor("1. " + ann + " \u2014 Sent 2 Bonus Rolls (aid take 1)")) << second.Output();
    ASSERT_TRUE(second.WaitFor("2. " + ann + " \u2014 Needs 2 Bonus Rolls (aid help 2)")) << second.Output();
    ASSERT_TRUE(second.WaitFor("Accept all and send to all: aid acceptall")) << second.Output();
    second.Write("aid take 1\n");
    ASSERT_TRUE(second.WaitFor("Taking the aid of " + ann + " and sending aid back.")) << second.Output();
    ASSERT_TRUE(second.WaitFor("| Bonus rolls 10 |")) << "the gift is credited" << second.Output();

    // Back on the first: the aid sent back is there to take.
    first.Write("back\n");
    first.Write("aid\n");
    ASSERT_TRUE(first.WaitFor("1. " + bo + " \u2014 Sent 2 Bonus Rolls (aid take 1)")) << first.Output();
    first.Write("aid acceptall\n");
    ASSERT_TRUE(first.WaitFor("| Bonus rolls 10 |")) << first.Output();

    second.Write("quit\n");
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    first.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
}

}  // namespace
