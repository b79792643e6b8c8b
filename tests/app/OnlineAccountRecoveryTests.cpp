// Customer service's recovery link in `dice-client online`: the developer
// server's console issues a code for an account ("recovery CODE USER"), and
// ":link" opens the link as another app would. A code the server does not
// know, or one it has let run out, shows the expired-or-invalid failure and
// keeps the player where they are; a known one asks the player first, and
// only Yes moves the device onto that account.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;

// The "whoami" line's rest ("NAME (user ID, guest)"); the sign-in's own
// "Signed in as NAME" lines are passed over. Empty when none came.
std::string SignedInAs(PtyProcess& client) {
    client.Write("whoami\n");
    while (client.WaitFor("Signed in as "))
        if (std::string rest = client.RestOfLine(); rest.find("(user ") != std::string::npos) return rest;
    return {};
}

// The link as the client's log names it: its query masked.
std::string Raised(const std::string& link) {
    return "Raising DeepLink request for [" + link.substr(0, link.find('?')) + "?...]";
}

TEST(OnlineAccountRecovery, ALinkAsksFirstAndOnlyYesMovesTheDeviceOntoTheAccount) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();

    // The account to recover: a guest on another device.
    std::string recovered;
    {
        PtyProcess other(Client(url, data.Path() / "other-device"));
        ASSERT_TRUE(Dice::Testing::SignInAsGuest(other)) << other.Output();
        recovered = SignedInAs(other);
        ASSERT_NE(recovered.find("(user "), std::string::npos) << other.Output();
        other.Write("quit\n");
        EXPECT_EQ(other.Wait(), 0) << other.Output();
    }
    const std::size_t idAt = recovered.find("(user ") + 6;
    const std::string recoveredId = recovered.substr(idAt, recovered.find_first_of(",)", idAt) - idAt);
    server.Write("recovery code-1 " + recoveredId + "\n");
    ASSERT_TRUE(server.WaitFor("recovery: code code-1 recovers user " + recoveredId)) << server.Output();
    // A second code that customer service lets run out: its link is expired.
    server.Write("recovery code-2 " + recoveredId + "\n");
    ASSERT_TRUE(server.WaitFor("recovery: code code-2 recovers user " + recoveredId)) << server.Output();
    server.Write("recovery expire code-2\n");
    ASSERT_TRUE(server.WaitFor("recovery: code code-2 has expired")) << server.Output();

    PtyProcess client(Client(url, data.Path() / "this-device"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();
    const std::string before = SignedInAs(client);
    ASSERT_FALSE(before.empty()) << client.Output();
    ASSERT_NE(before, recovered);

    const char* const question =
        "Permanently Switch Account?: Are you sure you want to permanently abandon the current account and switch "
        "to the new one provided by customer service?";
    // An unknown code (invalid) and an expired one read alike.
    const char* const expired =
        "! Account Recovery Error: The account recovery link was expired or invalid. Please contact customer "
        "support to obtain another one.";
    struct Case {
        const char* Link;
        const char* Shown;   // what the player reads
        const char* Answer;  // the player's answer to it
        bool Switched;
    };
    const Case cases[] = {
        {"game://account/recover?s=unknown", expired, "ok", false},
        {"game://account/recover?s=code-2", expired, "ok", false},
        {"game://account/RECOVER?s=code-1", question, "no", false},
        {"game://other/recover?s=code-1", nullptr, nullptr, false},
        {"game://account/recover?s=code-1", question, "yes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Link);
        client.Write(std::string(":link ") + c.Link + "\n");
        ASSERT_TRUE(client.WaitFor(Raised(c.Link))) << client.Output();
        if (c.Shown) {
            ASSERT_TRUE(client.WaitFor(c.Shown)) << client.Output();
            client.Write(std::string(c.Answer) + "\n");
        }
        // The new account's session opens once the device is moved onto it.
        if (c.Switched) ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
        EXPECT_EQ(SignedInAs(client), c.Switched ? recovered : before) << client.Output();
    }

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
