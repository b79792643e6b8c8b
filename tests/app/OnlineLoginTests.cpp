// The login screen's e-mail form through `dice-client online` against
// dice-dev-server: an account made with an address and password is asked
// for a name and signs in; signed out, a wrong password is told apart from
// a refused address, the form is closed and opened again, and the right
// password signs the same account in; each form's field tells the keyboard
// it takes as its view comes in; a guest's switch to an e-mail account
// leaves the screen behind.
#include <gtest/gtest.h>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "devserver/DevServerDatabase.h"
#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

TEST(OnlineLogin, AnEmailAccountIsMadeNamedAndSignedIntoAgain) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                           data.Path().string()});
        ASSERT_TRUE(Dice::Testing::SkipTutorial(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
        // The rules are the screen's, before any request; the form marks
        // the field it refused (the alert and the marks come in either order).
        client.Write("email not-an-address secret12 new\n");
        std::size_t typed = client.Consumed();
        ASSERT_TRUE(client.WaitFor("Please enter a valid email address. [Try Again]")) << client.Output();
        client.RewindTo(typed);
        ASSERT_TRUE(client.WaitFor("E-mail form: the address is marked wrong (Please enter a valid email address.); "
                                   "the password is not marked yet."))
            << client.Output();
        client.Write("email mail.ace@dice.test short new\n");
        typed = client.Consumed();
        ASSERT_TRUE(client.WaitFor("Password must be between 6 and 16 characters, and may not contain spaces."))
            << client.Output();
        client.RewindTo(typed);
        ASSERT_TRUE(client.WaitFor("E-mail form: the address is marked good; the password is marked wrong."))
            << client.Output();
        client.Write("email mail.ace@dice.test secret12 new\n");
        ASSERT_TRUE(client.WaitFor("Choose a user name")) << client.Output();
        client.Write("name MailAce\n");
        ASSERT_TRUE(client.WaitFor("Signed in as MailAce")) << client.Output();
        client.Write("whoami\n");
        ASSERT_TRUE(client.WaitFor("Signed in as MailAce (user ")) << client.Output();
        EXPECT_EQ(client.RestOfLine().find("guest"), std::string::npos) << "an e-mail account is no guest";

        client.Write("logout\n");
        ASSERT_TRUE(client.WaitFor("Signed out.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Welcome back, MailAce: ")) << client.Output();
        client.Write("no\n");
        ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
        // A wrong password is the server's refusal of the sign-in.
        client.Write("email mail.ace@dice.test wrong123\n");
        ASSERT_TRUE(client.WaitFor("Please enter a valid email address and password. [Try Again]")) << client.Output();
        client.Write("try again\n");
        ASSERT_TRUE(client.WaitFor("Alert closed.")) << client.Output();
        // The form stays open after a failure; its cancel closes it.
        client.Write("cancel\n");
        client.Write("cancel\n");
        ASSERT_TRUE(client.WaitFor("No form is open.")) << client.Output();
        client.Write("email mail.ace@dice.test secret12\n");
        ASSERT_TRUE(client.WaitFor("Signed in as MailAce\r\n")) << client.Output();
        client.Write("whoami\n");
        ASSERT_TRUE(client.WaitFor("Signed in as MailAce (user ")) << client.Output();
        EXPECT_EQ(client.RestOfLine().find("guest"), std::string::npos) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The device's back key on the login screen, nothing open: the screen asks
// whether to leave, once per key; "Cancel" keeps the client running and the
// key asks again (the question's flag was reset), "Exit" leaves the client.
TEST(OnlineLogin, TheBackKeyAsksToExitAndTheAnswerIsKept) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                           data.Path().string()});
        ASSERT_TRUE(Dice::Testing::SkipTutorial(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
        const std::string question = "Exit?: Would you like to exit? [Exit / Cancel] (yes/no)";
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor(question)) << client.Output();
        client.Write("Cancel\n");
        // One key, one question: no second one comes after the answer.
        EXPECT_FALSE(client.WaitFor("Would you like to exit?", std::chrono::seconds(2))) << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor(question)) << "asked again: " << client.Output();
        client.Write("Exit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// Google's sign-in through its native side's stand-in (the host has none):
// a cancel changes nothing, Google's answer signs a new account in, which is
// asked for a name, and the same Google account signs it in again later.
TEST(OnlineLogin, GooglesAnswerSignsInAndACancelChangesNothing) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                           data.Path().string()});
        ASSERT_TRUE(Dice::Testing::SkipTutorial(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
        client.Write("google\n");
        ASSERT_TRUE(client.WaitFor("Google sign-in is not available here.")) << client.Output();
        client.Write(":google on\n");
        ASSERT_TRUE(client.WaitFor("Google's sign-in stands in for this run")) << client.Output();
        client.Write(":google cancel\n");
        ASSERT_TRUE(client.WaitFor("No Google sign-in waits for an answer.")) << client.Output();
        // Cancelled: nobody signed in, the login screen still takes its words.
        client.Write("google\n");
        client.Write(":google cancel\n");
        ASSERT_TRUE(client.WaitFor("Google: not signed in.")) << client.Output();
        client.Write("whoami\n");
        ASSERT_TRUE(client.WaitFor("Not signed in")) << client.Output();
        // Google's answer: the e-mail, a comma, the token.
        client.Write("google\n");
        client.Write(":google g.ace@dice.test token-of-g-ace\n");
        ASSERT_TRUE(client.WaitFor("Google: signed in.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Choose a user name")) << client.Output();
        client.Write("name GoogleAce\n");
        ASSERT_TRUE(client.WaitFor("Signed in as GoogleAce")) << client.Output();
        // Signed in with Google: Google's side shows its games services' leaderboard.
        client.Write("leaderboard\n");
        ASSERT_TRUE(client.WaitFor("Games services: the leaderboard is shown.")) << client.Output();
        client.Write("logout\n");
        ASSERT_TRUE(client.WaitFor("Signed out.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Welcome back, GoogleAce: ")) << client.Output();
        client.Write("no\n");
        ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
        client.Write("google\n");
        client.Write(":google g.ace@dice.test token-of-g-ace\n");
        ASSERT_TRUE(client.WaitFor("Signed in as GoogleAce\r\n")) << "the same account, no name asked: " << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// After a Google sign-in the games services connect, and their code links
// them to the account on the server: a code that comes while the new
// account is still asked for its name waits for it; a later sign-in whose
// connection fails says so, and the account stays signed in.
TEST(OnlineLogin, AGoogleSignInLinksTheGamesServicesToTheAccount) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                       data.Path().string()});
    ASSERT_TRUE(Dice::Testing::SkipTutorial(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
    client.Write(":google games code-1\n");  // nothing connects before a sign-in
    client.Write(":google on\n");
    ASSERT_TRUE(client.WaitFor("Google's sign-in stands in for this run")) << client.Output();
    EXPECT_EQ(client.Output().find("Google games services"), std::string::npos) << client.Output();
    client.Write("google\n");
    client.Write(":google g.link@dice.test token-of-g-link\n");
    ASSERT_TRUE(client.WaitFor("Google: signed in.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Google games services: connecting...")) << client.Output();
    client.Write(":google games code-of-g-link\n");
    ASSERT_TRUE(client.WaitFor("Choose a user name")) << client.Output();
    client.Write("name GoogleLink\n");
    // The link and the end of the sign-in come in either order.
    const std::size_t named = client.Consumed();
    ASSERT_TRUE(client.WaitFor("Google games services: linked to this account.")) << client.Output();
    client.RewindTo(named);
    ASSERT_TRUE(client.WaitFor("Signed in as GoogleLink")) << client.Output();

    // Signed in again: the connection fails this time.
    client.Write("logout\n");
    ASSERT_TRUE(client.WaitFor("Welcome back, GoogleLink: ")) << client.Output();
    client.Write("no\n");
    ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
    client.Write("google\n");
    client.Write(":google g.link@dice.test token-of-g-link\n");
    ASSERT_TRUE(client.WaitFor("Google games services: connecting...")) << client.Output();
    client.Write(":google games fail\n");
    ASSERT_TRUE(client.WaitFor("! Google games services could not be linked: no authorisation code")) << client.Output();
    client.Write("whoami\n");
    ASSERT_TRUE(client.WaitFor("Signed in as GoogleLink")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// What only the server can judge, told apart by the login screen: each step
// a line for the server's console (its refusal of the next change, or none),
// a line the player types and the words the client then shows. An address
// already in use signs in with the password typed (a wrong one is "incorrect"),
// a refused address and a refused or taken name have their own alerts, and a
// guest refused an e-mail sign-in stays the guest until the sign-in succeeds.
TEST(OnlineLogin, TheServersRefusalsAreToldApart) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                           data.Path().string()});
        ASSERT_TRUE(Dice::Testing::SkipTutorial(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
        struct Step {
            std::string refusal;  // "ROUTE CODE" for the server's "refuse", or none
            std::string typed;
            std::vector<std::string> shown;
        };
        const std::vector<Step> steps{
            // An account whose address and name the steps below collide with.
            {"", "email taken@dice.test secret12 new", {"Choose a user name"}},
            {"", "name TakenAce", {"Signed in as TakenAce"}},
            {"", "logout", {"Signed out.", "Welcome back, "}},
            {"", "no", {"Login: "}},
            // Creating an account for an address in use signs in with the typed password.
            {"", "email taken@dice.test wrong1234 new", {"Your password is incorrect. [OK]"}},
            {"", "ok", {"Alert closed."}},
            {"", "cancel", {}},
            {"users 2008", "email fresh@dice.test secret12 new", {"Please enter a valid email address. [Try Again]"}},
            {"", "try again", {"Alert closed."}},
            {"", "cancel", {}},
            {"", "email taken@dice.test secret12 new", {"Signed in as TakenAce\r\n"}},
            // Signed out, the screen opens anew and offers the device's account again.
            {"", "logout", {"Signed out.", "Would you like to log in as TakenAce?"}},
            {"", "no", {"Login: \"guest\""}},
            // A new guest's name: refused by the server, taken by another, then its own.
            {"", "guest", {"Choose a user name"}},
            {"me/profile 2003", "name NiceAce", {"Please pick a different username and try again. [OK]"}},
            {"", "ok", {"Alert closed."}},
            {"", "name TakenAce", {"This username is already in use."}},
            {"", "ok", {"Alert closed."}},
            {"", "name GuestAce", {"Signed in as GuestAce"}},
            // The guest's e-mail sign-in: refused, the guest stays; then the account's own.
            {"", "settings", {"Account: name GuestAce"}},
            {"", "settings login", {"Login: \"guest\" plays as a guest;"}},
            {"me/sessions 2008", "email taken@dice.test secret12", {"Please enter a valid email address. [Try Again]"}},
            {"", "try again", {"Alert closed."}},
            {"", "whoami", {"Signed in as GuestAce (user ", ", guest)"}},
            {"", "cancel", {}},
            {"", "email taken@dice.test secret12", {"Session open."}},
            {"", "whoami", {"Signed in as TakenAce (user "}},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.typed);
            if (!step.refusal.empty()) {
                server.Write("refuse " + step.refusal + "\n");
                ASSERT_TRUE(server.WaitFor("refuse: the next change sent to " + step.refusal.substr(0, step.refusal.find(' '))))
                    << server.Output();
            }
            ASSERT_TRUE(Dice::Testing::TypeAndSee(client, step.typed, step.shown));
        }
        EXPECT_EQ(client.RestOfLine().find("guest"), std::string::npos) << "the guest became the e-mail account";
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The social network's sign-in on the login screen, nobody signed in: its
// log-in dialog (the stand-in's question) answered yes, the server makes an
// account for the network's token, which is asked for its name.
TEST(OnlineLogin, TheSocialNetworksSignInMakesANamedAccount) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                           data.Path().string()});
        ASSERT_TRUE(Dice::Testing::SkipTutorial(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
        client.Write("social\n");
        ASSERT_TRUE(client.WaitFor("Log in to the social network as this device's player? (yes/no)")) << client.Output();
        client.Write("yes\n");
        ASSERT_TRUE(client.WaitFor("Choose a user name")) << client.Output();
        client.Write("name SocialAce\n");
        ASSERT_TRUE(client.WaitFor("Signed in as SocialAce")) << client.Output();
        client.Write("whoami\n");
        ASSERT_TRUE(client.WaitFor("Signed in as SocialAce (user ")) << client.Output();
        const std::string shown = client.RestOfLine();
        EXPECT_EQ(shown.find("guest"), std::string::npos) << "a social network's account is no guest";
        // The server lists the network among the account's linked identities.
        EXPECT_NE(shown.find(", social network linked since 20"), std::string::npos) << shown;
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// Each form's field takes the keyboard once its view has come in: the e-mail
// form's address field the keyboard for addresses, each time the form opens,
// and the new account's name field the plain keyboard, after its question.
TEST(OnlineLogin, EachFormsFieldTakesItsKeyboardOnceItsViewIsIn) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                           data.Path().string()});
        ASSERT_TRUE(Dice::Testing::SkipTutorial(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
        const std::string addressKeyboard = "The keyboard for e-mail addresses opens on the address field.";
        EXPECT_EQ(client.Output().find("The keyboard"), std::string::npos) << "no field before its form opens";
        for (int opening = 1; opening <= 2; ++opening) {
            // The form opens and is checked at once; its field takes the
            // keyboard only once the form has slid in, before or after the
            // rule's message.
            const std::size_t start = client.Consumed();
            client.Write("email key.ace@dice.test short new\n");
            ASSERT_TRUE(client.WaitFor("Password must be between 6 and 16 characters")) << client.Output();
            client.RewindTo(start);
            ASSERT_TRUE(client.WaitFor(addressKeyboard)) << "opening " << opening << ": " << client.Output();
            EXPECT_EQ(client.Output().find(addressKeyboard, client.Consumed()), std::string::npos)
                << "told once per opening: " << client.Output();
            client.Write("cancel\n");
            client.Write("cancel\n");
            ASSERT_TRUE(client.WaitFor("No form is open.")) << client.Output();
        }
        client.Write("guest\n");
        ASSERT_TRUE(client.WaitFor("Choose a user name")) << client.Output();
        ASSERT_TRUE(client.WaitFor("The keyboard opens on the name field.")) << client.Output();
        client.Write("name KeyAce\n");
        ASSERT_TRUE(client.WaitFor("Signed in as KeyAce")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A guest who signs in to an e-mail account from the settings leaves the
// login screen behind, even though the sign-in is answered while the form
// still slides in on a fast machine: signed out again, the screen opens
// anew, so the next new account (the social network's) is asked its name.
TEST(OnlineLogin, AGuestsSwitchToAnEmailAccountLeavesTheScreenAndTheNextNewAccountIsNamed) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                           data.Path().string()});
        ASSERT_TRUE(Dice::Testing::SkipTutorial(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
        const std::vector<Dice::Testing::TypedStep> steps = {
            {"email switch.ace@dice.test secret12 new", {"Choose a user name"}},
            {"name SwitchAce", {"Signed in as SwitchAce"}},
            {"logout", {"Signed out.", "Would you like to log in as SwitchAce?"}},
            {"no", {"Login: "}},
            {"guest", {"Choose a user name"}},
            {"name SwitchGuest", {"Signed in as SwitchGuest"}},
            {"settings", {"Account: name SwitchGuest"}},
            {"settings login", {"Login: \"guest\" plays as a guest;"}},
            {"email switch.ace@dice.test secret12", {"Session open."}},
            {"whoami", {"Signed in as SwitchAce (user "}},
            {"logout", {"Signed out.", "Would you like to log in as "}},
            {"no", {"Login: "}},
            {"social", {"Log in to the social network as this device's player? (yes/no)"}},
            {"yes", {"Choose a user name"}},
            {"name SwitchSocial", {"Signed in as SwitchSocial"}},
        };
        ASSERT_TRUE(Dice::Testing::RunSteps(client, steps));
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// Signed in with Google, a finished game's score goes to the games services'
// leaderboard: the stand-in of Google's side says what it was handed.
TEST(OnlineLogin, AGameFinishedWhileSignedInWithGooglePostsItsScore) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                       data.Path().string()});
    ASSERT_TRUE(Dice::Testing::SkipTutorial(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
    client.Write(":google on\n");
    ASSERT_TRUE(client.WaitFor("Google's sign-in stands in for this run")) << client.Output();
    client.Write("google\n");
    client.Write(":google g.scorer@dice.test token-of-g-scorer\n");
    ASSERT_TRUE(client.WaitFor("Choose a user name")) << client.Output();
    client.Write("name GoogleScorer\n");
    ASSERT_TRUE(client.WaitFor("Signed in as GoogleScorer")) << client.Output();
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    for (int category = 1; category <= 12; ++category) {
        ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, category)) << client.Output();
        if (category == 1) {
            ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output();
        }
    }
    // Nothing is posted while the game goes on.
    EXPECT_EQ(client.Output().find("Games services: your score of "), std::string::npos) << client.Output();
    const std::size_t lastTurn = client.Consumed();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, 13)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Game over: ")) << client.Output();
    client.RewindTo(lastTurn);
    ASSERT_TRUE(client.WaitFor("Games services: your score of ")) << client.Output();
    const std::string posted = client.RestOfLine();
    EXPECT_NE(posted.find(" is on the leaderboard."), std::string::npos) << posted;
    EXPECT_NE(posted.rfind("0 ", 0), 0u) << "a score of at least 1: " << posted;
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A device that had the earlier app: `--earlier-app` names the folder of its
// storage. The first start on a new data folder takes its account over (the
// session opens as that player, no login screen) and the lessons it had
// completed; the record's session secret never reaches the log.
TEST(OnlineLogin, TheEarlierAppsAccountIsTakenOverAtTheFirstStart) {
    Dice::Testing::ScratchFolder data;
    const std::filesystem::path first = data.Path() / "first-device", second = data.Path() / "second-device",
                                earlierApp = data.Path() / "earlier-app";
    std::string name, id;
    {
        PtyProcess server(Dice::Testing::DevServerCommand(data));
        ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
        PtyProcess client(Dice::Testing::Online::Client(server.RestOfLine(), first));
        name = Dice::Testing::SignInGuestAndReadName(client);
        client.Write("whoami\n");
        ASSERT_TRUE(client.WaitFor("Signed in as " + name + " (user ")) << client.Output();
        const std::string rest = client.RestOfLine();
        id = rest.substr(0, rest.find_first_not_of("0123456789"));
        ASSERT_FALSE(id.empty()) << rest;
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
        server.Signal(SIGINT);
        EXPECT_EQ(server.Wait(), 0) << server.Output();
    }
    // The account's session secret, as the earlier app would have kept it.
    std::string secret;
    {
        auto database = Dice::Testing::DevServerDatabase::OpenFolder(data.Path() / "dev-server", false);
        database->Each("SELECT secret_key FROM accounts WHERE id = ?", {std::int64_t{std::stoll(id)}},
                       [&](const auto& row) { secret = row.Text(0); });
    }
    ASSERT_FALSE(secret.empty());
    std::filesystem::create_directories(earlierApp);
    std::ofstream(earlierApp / "user-info.txt")
        << "|" << name << "|||x|" << id << "|" << secret << "||||||true|false|||true\n";
    std::ofstream(earlierApp / "ftue-states.txt") << "bv_limited_eventsIntro.ftue_lesson_completed=1:1:1\n";

    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    std::vector<std::string> command = Dice::Testing::Online::Client(server.RestOfLine(), second);
    command.insert(command.end(), {"--earlier-app", earlierApp.string()});
    PtyProcess client(command);
    ASSERT_TRUE(client.WaitFor("Session open.", std::chrono::seconds(60))) << client.Output();
    EXPECT_EQ(client.Output().find("Login: "), std::string::npos) << client.Output();
    client.Write("whoami\n");
    ASSERT_TRUE(client.WaitFor("Signed in as " + name + " (user " + id)) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    const std::string log = Dice::Testing::ReadClientLog(second);
    EXPECT_NE(log.find("Wake-up step 9 (migrated user) ran: user " + id), std::string::npos) << log;
    EXPECT_NE(log.find("Marking lesson Intro complete"), std::string::npos) << log;
    EXPECT_EQ(log.find(secret), std::string::npos) << "the session secret is never logged";
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
