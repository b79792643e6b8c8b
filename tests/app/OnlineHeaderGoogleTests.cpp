// The lobby header's Google button in `dice-client online` against
// dice-dev-server: without a native side for Google the host counts as the
// editor and says so; with Google's stand-in (":google on") the button signs
// in with Google and links that account. A Google account that already has an
// account of its own asks whether to switch to it: "Connect" switches and
// shows the games services' leaderboard, "Later" keeps the guest and ends in
// the connection-error alert.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

constexpr const char* OwnerToken = "token-of-g-owner";
constexpr const char* Switching =
    "Switching accounts: You are logging into an existing Duvevoze account. Your guest games will be lost. [Connect / Later]";

// A guest on the lobby taps the header's Google button with Google's stand-in
// on, and Google answers with the owner's account.
void ConnectTheOwnersGoogleAccount(PtyProcess& guest) {
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(guest)) << guest.Output();
    ASSERT_TRUE(guest.WaitFor("Their turn:")) << guest.Output();
    guest.Write("header google\n");
    ASSERT_TRUE(guest.WaitFor("! Sorry!: Can't connect to Google Play from the editor")) << guest.Output();
    guest.Write(":google on\n");
    ASSERT_TRUE(guest.WaitFor("Google's sign-in stands in for this run")) << guest.Output();
    guest.Write("header google\n");
    guest.Write(std::string(":google g.owner@dice.test ") + OwnerToken + "\n");
    ASSERT_TRUE(guest.WaitFor("Google: signed in.")) << guest.Output();
    ASSERT_TRUE(guest.WaitFor(Switching)) << guest.Output();
}

TEST(OnlineHeaderGoogle, AGoogleAccountOfAnotherAccountAsksToSwitchAndLaterEndsInTheError) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        // The Google account's own account, made by a Google sign-in on another device.
        PtyProcess owner(Dice::Testing::Online::Client(url, data.Path() / "owner"));
        ASSERT_TRUE(Dice::Testing::SkipTutorial(owner)) << owner.Output();
        ASSERT_TRUE(owner.WaitFor("Login: ")) << owner.Output();
        owner.Write(":google on\n");
        owner.Write("google\n");
        owner.Write(std::string(":google g.owner@dice.test ") + OwnerToken + "\n");
        ASSERT_TRUE(owner.WaitFor("Choose a user name")) << owner.Output();
        owner.Write("name GoogleOwner\n");
        ASSERT_TRUE(owner.WaitFor("Signed in as GoogleOwner")) << owner.Output();
        owner.Write("quit\n");
        EXPECT_EQ(owner.Wait(), 0) << owner.Output();
    }
    {
        PtyProcess guest(Dice::Testing::Online::Client(url, data.Path() / "declines"));
        ConnectTheOwnersGoogleAccount(guest);
        guest.Write("Later\n");
        ASSERT_TRUE(guest.WaitFor("! Oops...: We failed to connect your Google account to your Duvevoze account"))
            << guest.Output();
        guest.Write("whoami\n");
        ASSERT_TRUE(guest.WaitFor("Signed in as ")) << guest.Output();
        EXPECT_EQ(guest.RestOfLine().find("GoogleOwner"), std::string::npos) << "the guest stays: " << guest.Output();
        guest.Write("quit\n");
        EXPECT_EQ(guest.Wait(), 0) << guest.Output();
    }
    {
        PtyProcess guest(Dice::Testing::Online::Client(url, data.Path() / "switches"));
        ConnectTheOwnersGoogleAccount(guest);
        guest.Write("Connect\n");
        ASSERT_TRUE(guest.WaitFor("Games services: the leaderboard is shown.")) << guest.Output();
        guest.Write("whoami\n");
        ASSERT_TRUE(guest.WaitFor("Signed in as GoogleOwner")) << guest.Output();
        guest.Write("quit\n");
        EXPECT_EQ(guest.Wait(), 0) << guest.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The developer's word for the games-services identity: a free one is told
// and links nothing; the Google account's own answers "this account's"; for
// another account's the link is declined, or with "switch" that account is
// adopted in place of the guest.
TEST(OnlineHeaderGoogle, TheDevelopersIdentityWordTellsAFreeOneAndSwitchesOnlyWhenAsked) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess owner(Dice::Testing::Online::Client(url, data.Path() / "owner"));
        ASSERT_TRUE(Dice::Testing::SkipTutorial(owner)) << owner.Output();
        ASSERT_TRUE(owner.WaitFor("Login: ")) << owner.Output();
        owner.Write(":google on\n");
        owner.Write("google\n");
        owner.Write(std::string(":google g.owner@dice.test ") + OwnerToken + "\n");
        ASSERT_TRUE(owner.WaitFor("Choose a user name")) << owner.Output();
        owner.Write("name IdentityOwner\n");
        ASSERT_TRUE(owner.WaitFor("Signed in as IdentityOwner")) << owner.Output();
        owner.Write(std::string(":identity games ") + OwnerToken + "\n");
        ASSERT_TRUE(owner.WaitFor("The identity is this account's.")) << owner.Output();
        owner.Write("quit\n");
        EXPECT_EQ(owner.Wait(), 0) << owner.Output();
    }
    {
        PtyProcess guest(Dice::Testing::Online::Client(url, data.Path() / "guest"));
        ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(guest)) << guest.Output();
        guest.Write(":identity games\n");
        ASSERT_TRUE(guest.WaitFor("Say: :identity games TOKEN, or :identity games TOKEN switch.")) << guest.Output();
        guest.Write(":identity games a-free-token\n");
        ASSERT_TRUE(guest.WaitFor("No account has that identity: it is free.")) << guest.Output();
        guest.Write(std::string(":identity games ") + OwnerToken + "\n");
        ASSERT_TRUE(guest.WaitFor("That identity belongs to IdentityOwner (user ")) << guest.Output();
        ASSERT_TRUE(guest.WaitFor("): declined.")) << guest.Output();
        ASSERT_TRUE(guest.WaitFor("! ")) << guest.Output();
        EXPECT_NE(guest.RestOfLine().find("-17"), std::string::npos) << guest.Output();
        guest.Write("whoami\n");
        ASSERT_TRUE(guest.WaitFor("Signed in as ")) << guest.Output();
        EXPECT_EQ(guest.RestOfLine().find("IdentityOwner"), std::string::npos) << "the guest stays: " << guest.Output();
        guest.Write(std::string(":identity games ") + OwnerToken + " switch\n");
        ASSERT_TRUE(guest.WaitFor("): switching.")) << guest.Output();
        ASSERT_TRUE(guest.WaitFor("The identity is this account's.")) << guest.Output();
        guest.Write("whoami\n");
        ASSERT_TRUE(guest.WaitFor("Signed in as IdentityOwner")) << guest.Output();
        guest.Write("quit\n");
        EXPECT_EQ(guest.Wait(), 0) << guest.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
