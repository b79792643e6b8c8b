// The account service's developer words of `dice-client online` against
// dice-dev-server: ":signup EMAIL" makes an e-mail account when the e-mail
// has none, and for an e-mail that has one asks for its password, which
// signs in to it (a wrong one is the server's refusal); ":recover CODE"
// adopts the account of a recovery code at once, and a code the server does
// not know keeps the player where they are.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

// The "whoami" line's rest ("NAME (user ID...)"), past the sign-in's own lines.
std::string WhoAmI(PtyProcess& client) {
    client.Write("whoami\n");
    while (client.WaitFor("Signed in as "))
        if (std::string rest = client.RestOfLine(); rest.find("(user ") != std::string::npos) return rest;
    return {};
}

// Back on the login screen after a sign-out, the device's account declined.
bool SignOutToLogin(PtyProcess& client) {
    client.Write("logout\n");
    if (!client.WaitFor("Welcome back, ")) return false;
    client.Write("no\n");
    return client.WaitFor("Login: ");
}

TEST(OnlineAccountService, SignUpMakesAnEmailAccountOrSignsInToTheOneTheEmailHas) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", server.RestOfLine(), "--data",
                       data.Path().string()});
    ASSERT_TRUE(Dice::Testing::SkipTutorial(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();

    // An e-mail without an account: one is made for it, no guest.
    client.Write(":signup new.mail@dice.test\n");
    ASSERT_TRUE(client.WaitFor("Signed up.")) << client.Output();
    // Its name is the server's making: the client asks for one, as for any new account.
    ASSERT_TRUE(client.WaitFor("Choose a user name")) << client.Output();
    client.Write("name NewMail\n");
    ASSERT_TRUE(client.WaitFor("Signed in as NewMail")) << client.Output();
    const std::string made = WhoAmI(client);
    ASSERT_NE(made.find("(user "), std::string::npos) << client.Output();
    EXPECT_EQ(made.rfind("NewMail (user ", 0), 0u) << made;
    EXPECT_EQ(made.find("guest"), std::string::npos) << made;
    client.Write(":signup other.mail@dice.test\n");
    ASSERT_TRUE(client.WaitFor("Sign out first (\"logout\").")) << client.Output();

    // An e-mail account with a password the player chose, made on the login screen.
    ASSERT_TRUE(SignOutToLogin(client)) << client.Output();
    client.Write("email known.mail@dice.test secret12 new\n");
    ASSERT_TRUE(client.WaitFor("Choose a user name")) << client.Output();
    client.Write("name KnownMail\n");
    ASSERT_TRUE(client.WaitFor("Signed in as KnownMail")) << client.Output();
    ASSERT_TRUE(SignOutToLogin(client)) << client.Output();

    // Its e-mail has an account: the password is asked for, and nothing else happens.
    client.Write(":signup known.mail@dice.test\n");
    ASSERT_TRUE(client.WaitFor("That e-mail has an account: say \":signup known.mail@dice.test PASSWORD\""))
        << client.Output();
    client.Write("whoami\n");
    ASSERT_TRUE(client.WaitFor("Not signed in.")) << client.Output();
    // A wrong password is refused; the right one signs in to that account.
    client.Write(":signup known.mail@dice.test wrong123\n");
    ASSERT_TRUE(client.WaitFor("signing in with the password given...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("\n! ")) << client.Output();
    EXPECT_NE(client.RestOfLine().find("4001"), std::string::npos) << client.Output();
    client.Write(":signup known.mail@dice.test secret12\n");
    ASSERT_TRUE(client.WaitFor("Signed up.")) << client.Output();
    EXPECT_EQ(WhoAmI(client).rfind("KnownMail (user ", 0), 0u) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineAccountService, RecoverAdoptsTheAccountOfAKnownCodeAndKeepsThePlayerOnAnUnknownOne) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    std::string recovered;
    {
        PtyProcess other(Dice::Testing::Online::Client(url, data.Path() / "other-device"));
        ASSERT_TRUE(Dice::Testing::SignInAsGuest(other)) << other.Output();
        recovered = WhoAmI(other);
        other.Write("quit\n");
        EXPECT_EQ(other.Wait(), 0) << other.Output();
    }
    ASSERT_NE(recovered.find("(user "), std::string::npos);
    const std::size_t idAt = recovered.find("(user ") + 6;
    const std::string recoveredId = recovered.substr(idAt, recovered.find_first_of(",)", idAt) - idAt);
    server.Write("recovery code-9 " + recoveredId + "\n");
    ASSERT_TRUE(server.WaitFor("recovery: code code-9 recovers user " + recoveredId)) << server.Output();

    PtyProcess client(Dice::Testing::Online::Client(url, data.Path() / "this-device"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();
    const std::string before = WhoAmI(client);
    ASSERT_NE(before.find("(user "), std::string::npos) << client.Output();
    ASSERT_NE(before, recovered);

    client.Write(":recover unknown-code\n");
    ASSERT_TRUE(client.WaitFor("\n! ")) << client.Output();
    EXPECT_NE(client.RestOfLine().find("2016"), std::string::npos) << client.Output();
    EXPECT_EQ(WhoAmI(client), before) << "a refused code keeps the player" << client.Output();

    client.Write(":recover code-9\n");
    ASSERT_TRUE(client.WaitFor("Account recovered.")) << client.Output();
    EXPECT_EQ(WhoAmI(client), recovered) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
