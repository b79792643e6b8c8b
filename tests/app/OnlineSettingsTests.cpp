// The settings screen through `dice-client online`, from a fresh data folder:
// opened from the main menu, a switch and the language changed and kept
// by the next opening, a guest's save refused, the screen left; the menu's
// help button beside it; the legal pages of the login and settings screens,
// and a guest's way from the settings to the login screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "dice/BuildSettings.h"
#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

namespace fs = std::filesystem;
using Dice::Testing::PtyProcess;


// A new guest of that name, signed in on a fresh data folder, with the
// lobby's header shown (its line says the header is there).
::testing::AssertionResult SignInNamedGuest(PtyProcess& client, const std::string& name) {
    if (!Dice::Testing::SkipTutorial(client) || !client.WaitFor("Login: ")) return ::testing::AssertionFailure() << client.Output();
    client.Write("guest\n");
    if (!client.WaitFor("Choose a user name")) return ::testing::AssertionFailure() << client.Output();
    client.Write("name " + name + "\n");
    if (!client.WaitFor("Signed in as " + name)) return ::testing::AssertionFailure() << client.Output();
    const std::size_t signedIn = client.Consumed();
    if (!client.WaitFor(name + " | Level ")) return ::testing::AssertionFailure() << client.Output();
    client.RewindTo(signedIn);
    return ::testing::AssertionSuccess();
}

TEST(OnlineSettings, AGuestChangesSwitchesAndLanguageButCannotSaveTheAccount) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                           data.Path().string()});
        ASSERT_TRUE(SignInNamedGuest(client, "SettingsAce"));

        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor("Settings: sound on | notification sound on | scratchers on")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Account: name SettingsAce | email none | guest")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Language: auto | v")) << client.Output();
        // The languages of the screen's buttons.
        ASSERT_TRUE(client.WaitFor("settings lang en|fr|it|de|es|auto; settings close.")) << client.Output();
        client.Write("settings sound off\n");
        ASSERT_TRUE(client.WaitFor("Settings changed.")) << client.Output();
        // The notification-sound switch reaches the device's notification
        // receiver: a local notification shown after it makes no sound.
        client.Write("settings notifsound off\n");
        ASSERT_TRUE(client.WaitFor("Settings changed.")) << client.Output();
        client.Write(":platform call ScheduleLocalPushNotification 1 Come back and roll\n");
        ASSERT_TRUE(client.WaitFor("Notification: Come back and roll (silent)")) << client.Output();
        client.Write("settings save\n");
        ASSERT_TRUE(client.WaitFor("You must login to change account settings.")) << client.Output();
        // A language the client has no texts in is chosen; its texts stay English.
        client.Write("settings lang fr\n");
        ASSERT_TRUE(client.WaitFor("The client has no texts in \"fr\": they stay in English.")) << client.Output();
        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor("Language: fr | v")) << client.Output();
        client.Write("settings lang xx\n");
        ASSERT_TRUE(client.WaitFor("The screen offers no language \"xx\"; its languages: en, fr, it, de, es, auto."))
            << client.Output();
        client.Write("settings lang en\n");
        ASSERT_TRUE(client.WaitFor("Settings changed.")) << client.Output();
        client.Write("settings close\n");
        ASSERT_TRUE(client.WaitFor("Settings closed.")) << client.Output();
        // The main menu's help button beside it.
        client.Write("helpdesk\n");
        ASSERT_TRUE(client.WaitFor("Opening the help desk...")) << client.Output();
        // This host grants the storage the help desk asks for: its FAQ list opens.
        ASSERT_TRUE(client.WaitFor("Help desk: the FAQ list opened (this host has no help-desk content).")) << client.Output();

        // Opened again, the screen reads the stored switch and language.
        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor("Settings: sound off | notification sound off")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Language: en | v")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
        EXPECT_EQ(client.Output().find("setNotificationSoundEnabled"), std::string::npos) << client.Output();
        EXPECT_EQ(client.Output().find("grant us required permissions"), std::string::npos) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The help button asks for the storage permission once the device no longer
// holds it (":permission" is the device's setting): the player's refusal
// gives the localized alert and no help screen; allowing it opens the FAQ
// list, and the permission is held from then on.
TEST(OnlineSettings, TheHelpButtonFollowsTheDevicesStoragePermission) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Dice::Testing::Online::Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();

    client.Write(":permission storage\n");
    ASSERT_TRUE(client.WaitFor("The app's WRITE_EXTERNAL_STORAGE permission: granted.")) << client.Output();
    client.Write(":permission storage deny\n");
    ASSERT_TRUE(client.WaitFor("The app's WRITE_EXTERNAL_STORAGE permission: not granted; when asked, the player denies it."))
        << client.Output();
    std::size_t asked = client.Consumed();
    client.Write("helpdesk\n");
    ASSERT_TRUE(client.WaitFor("! Sorry!: This feature is only available if you grant us required permissions! [OK]"))
        << client.Output();
    // The device's own dialogue came first, with the player's answer.
    client.RewindTo(asked);
    ASSERT_TRUE(client.WaitFor("The device asks the player for android.permission.WRITE_EXTERNAL_STORAGE: denied "
                               "(the app may say why it asks)."))
        << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Alert closed.")) << client.Output();
    client.Write(":permission write_external_storage allow\n");
    ASSERT_TRUE(client.WaitFor("The app's WRITE_EXTERNAL_STORAGE permission: not granted; when asked, the player allows it."))
        << client.Output();
    const std::size_t allowed = client.Consumed();
    client.Write("helpdesk\n");
    ASSERT_TRUE(client.WaitFor("The device asks the player for android.permission.WRITE_EXTERNAL_STORAGE: allowed."))
        << client.Output();
    ASSERT_TRUE(client.WaitFor("Help desk: the FAQ list opened (this host has no help-desk content).")) << client.Output();
    EXPECT_EQ(client.Output().find("! Sorry!", allowed), std::string::npos) << client.Output();
    client.Write(":permission WRITE_EXTERNAL_STORAGE\n");
    ASSERT_TRUE(client.WaitFor("The app's WRITE_EXTERNAL_STORAGE permission: granted.")) << client.Output();
    client.Write(":permission storage maybe\n");
    ASSERT_TRUE(client.WaitFor("Say: :permission NAME, or :permission NAME on|allow|deny|never")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
    // What the player answered the device's dialogue is in the client's log.
    const std::string log = Dice::Testing::ReadClientLog(data.Path());
    for (const char* line : {"The device asks the player for android.permission.WRITE_EXTERNAL_STORAGE: denied (the app may say why it asks)",
                             "The device asks the player for android.permission.WRITE_EXTERNAL_STORAGE: allowed"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

// The screen's bonus-rolls row, filled from the inventory, and the password
// pair's mismatch, told as the two fields' match mark turns off.
TEST(OnlineSettings, TheBonusRollsRowShowsAndAMismatchedPasswordPairIsTold) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                           data.Path().string()});
        ASSERT_TRUE(SignInNamedGuest(client, "RollCounter"));
        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor("Picture: ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("You Have ")) << client.Output();
        const std::string row = client.RestOfLine();
        EXPECT_NE(row.find(" Bonus Rolls"), std::string::npos) << row;
        client.Write("settings password secret1 secret2\n");
        ASSERT_TRUE(client.WaitFor("The two passwords differ.")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The screen's sign-out button of the social network shows while the screen
// counts it connected, and its question signs out; the restore of purchases,
// whose button this device's screen does not show, still answers.
TEST(OnlineSettings, TheSocialSignOutButtonShowsWhileConnectedAndTheRestoreAnswers) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                           data.Path().string()});
        ASSERT_TRUE(SignInNamedGuest(client, "SignOutAce"));
        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor("Social network: not connected\r\n")) << client.Output();
        ASSERT_TRUE(client.WaitFor("settings restore (the screen shows no restore button here); settings login")) << client.Output();
        client.Write("settings restore\n");
        ASSERT_TRUE(client.WaitFor("Past purchase transactions, if any, have been restored.")) << client.Output();
        client.Write("settings connect\n");
        ASSERT_TRUE(client.WaitFor("(yes/no)")) << client.Output();
        client.Write("yes\n");
        ASSERT_TRUE(client.WaitFor("Social network connected.")) << client.Output();
        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor("Social network: connected | sign-out button: settings disconnect\r\n")) << client.Output();
        client.Write("settings disconnect\n");
        ASSERT_TRUE(client.WaitFor("Are you sure you want to log out of Facebook?")) << client.Output();
        ASSERT_TRUE(client.WaitFor("(yes/no)")) << client.Output();
        client.Write("yes\n");
        ASSERT_TRUE(client.WaitFor("You are now logged out of Facebook.")) << client.Output();
        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor("Social network: not connected\r\n")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The account service's picture requests from the developer's word: an
// upload of a file's bytes is sent, a removal leaves the account without a
// picture, as the settings then show; a file that cannot be read is refused.
TEST(OnlineSettings, TheDevelopersPictureWordUploadsAndRemovesTheAccountsPicture) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const fs::path folder = data.Path() / "client";
    fs::create_directories(folder);
    const fs::path picture = data.Path() / "square.jpg";
    {
        std::ofstream out(picture, std::ios::binary);
        out << std::string(30, 'x');  // the server takes any bytes as a picture
    }
    {
        PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                           folder.string()});
        ASSERT_TRUE(SignInNamedGuest(client, "PictureAce"));
        client.Write(":picture upload " + (data.Path() / "missing.jpg").string() + "\n");
        ASSERT_TRUE(client.WaitFor("! No picture of at most 8 MiB can be read from that file.")) << client.Output();
        client.Write(":picture upload " + picture.string() + "\n");
        ASSERT_TRUE(client.WaitFor("Sending the picture (30 bytes)...")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Picture sent: it shows once the server has made it.")) << client.Output();
        client.Write(":picture remove\n");
        ASSERT_TRUE(client.WaitFor("Picture removed.")) << client.Output();
        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor("Picture: none\r\n")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The pages the screens link to open in the browser (the terminal prints
// each), before any sign-in on the login screen and from the settings, where
// the legal notice names them too; a guest opens the login screen from the
// settings, whose choices then wait on top of them.
TEST(OnlineSettings, TheLegalPagesOpenTheNameQuestionCancelsAndAGuestReachesTheLoginScreen) {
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
        ASSERT_TRUE(client.WaitFor("\"forgot\" (the password), \"privacy\", \"terms\".")) << client.Output();
        const std::string opened = "Web page opened: ";
        const std::vector<std::pair<std::string, std::string>> pages{
            {"privacy", Dice::BuildSettings::PrivacyPolicyUrl},
            {"forgot", Dice::BuildSettings::ForgotPasswordUrl},
            {"terms", Dice::BuildSettings::TermsOfServiceUrl}};
        for (const auto& [word, page] : pages) {
            client.Write(word + "\n");
            ASSERT_TRUE(client.WaitFor(opened + page + "\r\n")) << word << ": " << client.Output();
        }
        // Leaving the user-name question signs the new guest out: the
        // choices come back, and a second guest is asked again.
        client.Write("guest\n");
        ASSERT_TRUE(client.WaitFor("\"cancel\" signs the new account out.")) << client.Output();
        client.Write("cancel\n");
        ASSERT_TRUE(client.WaitFor("Login: \"guest\" plays as a guest;")) << client.Output();
        client.Write("guest\n");
        ASSERT_TRUE(client.WaitFor("Choose a user name")) << client.Output();
        client.Write("name PagesAce\n");
        ASSERT_TRUE(client.WaitFor("Signed in as PagesAce")) << client.Output();

        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor("Account: name PagesAce | email none | guest")) << client.Output();
        ASSERT_TRUE(client.WaitFor("settings privacy|terms; settings legal (the legal notice);")) << client.Output();
        client.Write("settings terms\n");
        ASSERT_TRUE(client.WaitFor(opened + Dice::BuildSettings::TermsOfServiceUrl + "\r\n")) << client.Output();
        client.Write("settings privacy\n");
        ASSERT_TRUE(client.WaitFor(opened + Dice::BuildSettings::PrivacyPolicyUrl + "\r\n")) << client.Output();
        // The legal notice: the content words no legal lines here, so the
        // notice names the two pages.
        client.Write("settings legal\n");
        ASSERT_TRUE(client.WaitFor("Legal: ")) << client.Output();
        ASSERT_TRUE(client.WaitFor(std::string("Privacy policy: ") + Dice::BuildSettings::PrivacyPolicyUrl)) << client.Output();
        ASSERT_TRUE(client.WaitFor(std::string("Terms of service: ") + Dice::BuildSettings::TermsOfServiceUrl)) << client.Output();
        client.Write("settings login\n");
        ASSERT_TRUE(client.WaitFor("Login: \"guest\" plays as a guest;")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The developer options: the tenth tap on the version text opens the
// diagnostics link and says where it listens; the eleventh does nothing.
TEST(OnlineSettings, TheTenthTapOnTheVersionOpensTheDiagnosticsLink) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                           data.Path().string()});
        ASSERT_TRUE(SignInNamedGuest(client, "ProbeAce"));
        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor("settings version (a tap on the version)")) << client.Output();
        for (int tap = 0; tap < 9; ++tap) client.Write("settings version\n");
        const std::size_t beforeTenth = client.Consumed();
        client.Write("settings version\n");
        ASSERT_TRUE(client.WaitFor("Diagnostics ")) << client.Output();
        const std::string title = client.RestOfLine();
        // Another program may hold the port; either way the alert says so.
        EXPECT_TRUE(title.rfind("Open", 0) == 0 || title.rfind("Failed", 0) == 0) << client.Output().substr(beforeTenth);
        if (title.rfind("Open", 0) == 0) { ASSERT_TRUE(client.WaitFor("127.0.0.1")) << client.Output(); }
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The screen tells whether the account's switches are still being fetched.
// The developer options name the service and switch it: the device's data
// is wiped, the choice kept, and the client asks for a restart.
TEST(OnlineSettings, TheDeveloperOptionsNameTheServiceAndASwitchOfItAsksForARestart) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                           data.Path().string()});
        ASSERT_TRUE(SignInNamedGuest(client, "SwitchAce"));
        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor("Account settings: ")) << client.Output();
        const std::string fetch = client.RestOfLine();
        EXPECT_TRUE(fetch == "loaded" || fetch == "loading...") << fetch;
        ASSERT_TRUE(client.WaitFor("Developer options: service ")) << client.Output();
        const std::string developer = client.RestOfLine();
        EXPECT_NE(developer.find("say settings service production|preview|previewnossl|staging"), std::string::npos)
            << developer;
        client.Write("settings sound off\n");
        ASSERT_TRUE(client.WaitFor("Settings changed.")) << client.Output();
        client.Write("settings texts\n");
        ASSERT_TRUE(client.WaitFor("Texts reloaded.")) << client.Output();
        client.Write("settings service nowhere\n");
        ASSERT_TRUE(client.WaitFor("Say \"settings\" for the settings' words.")) << client.Output();
        client.Write("settings service staging\n");
        ASSERT_TRUE(client.WaitFor("(busy) Restart the game to finish switching services...")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    // Everything the device kept is gone but the choice of service.
    std::ifstream prefs(data.Path() / "PlayerPrefs.json");
    ASSERT_TRUE(prefs) << "no PlayerPrefs.json in the data folder";
    const std::string kept((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_NE(kept.find("\"ServerOverride\""), std::string::npos) << kept;
    EXPECT_EQ(kept.find("GAME_SOUND_KEY"), std::string::npos) << kept;
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace

namespace {

// The account's two switches the server keeps: a new account's come from the
// server as promoted buddies on and presence off; once changed, the next
// opening fetches them again and the server answers the changed values, and
// so does it after both the client and the server have restarted (the server
// keeps them in its database).
TEST(OnlineSettings, TheAccountSwitchesComeBackFromTheServerAfterAReopenAndARestart) {
    Dice::Testing::ScratchFolder data;
    std::string url;
    {
        PtyProcess server(Dice::Testing::DevServerCommand(data, {"--port", Dice::Testing::RestartablePort()}));
        ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
        url = server.RestOfLine();
        PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                           data.Path().string()});
        ASSERT_TRUE(SignInNamedGuest(client, "SwitchKeeper"));

        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor("Account settings loaded: promoted buddies on | presence off")) << client.Output();
        client.Write("settings buddies off\n");
        ASSERT_TRUE(client.WaitFor("Settings changed.")) << client.Output();
        client.Write("settings presence on\n");
        ASSERT_TRUE(client.WaitFor("Settings changed.")) << client.Output();
        client.Write("settings close\n");
        ASSERT_TRUE(client.WaitFor("Settings closed.")) << client.Output();

        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor("Account settings loaded: ")) << client.Output();
        EXPECT_EQ(client.RestOfLine().rfind("promoted buddies off | presence on", 0), 0u) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
        server.Signal(SIGINT);
        EXPECT_EQ(server.Wait(), 0) << server.Output();
    }
    const std::string port = url.substr(url.rfind(':') + 1);
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--port", port}));
    ASSERT_TRUE(server.WaitFor("Serving on " + url)) << server.Output();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                       data.Path().string()});
    ASSERT_TRUE(client.WaitFor("SwitchKeeper | Level ")) << client.Output();
    client.Write("settings\n");
    ASSERT_TRUE(client.WaitFor("Account settings loaded: ")) << client.Output();
    EXPECT_EQ(client.RestOfLine().rfind("promoted buddies off | presence on", 0), 0u) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

}  // namespace

namespace {

// An e-mail account saves its form: each of the screen's refusals is told
// before anything is sent, a new name under the same address reaches the
// server, and an address another account owns is refused by the server and
// told as such.
TEST(OnlineSettings, AnEmailAccountSavesItsFormAndIsToldEachRefusal) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                           data.Path().string()});
        ASSERT_TRUE(Dice::Testing::SkipTutorial(client)) << client.Output();
        ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
        client.Write("email saver.ace@dice.test secret12 new\n");
        ASSERT_TRUE(client.WaitFor("Choose a user name")) << client.Output();
        client.Write("name SaverAce\n");
        ASSERT_TRUE(client.WaitFor("SaverAce | Level ")) << client.Output();
        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor("Account: name SaverAce | email saver.ace@dice.test")) << client.Output();

        struct Refusal {
            std::vector<std::string> lines;
            const char* told;
        };
        const std::vector<Refusal> refusals{
            {{"settings password abc abc"}, "Password must be between 6 and 16 characters, and may not contain spaces."},
            {{"settings password secret34 secret34", "settings name Abc"},
             "Username must be between 4 and 20 characters."},
            {{"settings name SaverAce", "settings email no-address"}, "Please enter a valid email."},
        };
        for (const auto& refusal : refusals) {
            for (const auto& line : refusal.lines) {
                client.Write(line + "\n");
                ASSERT_TRUE(client.WaitFor("Settings changed.")) << line << "\n" << client.Output();
            }
            client.Write("settings save\n");
            ASSERT_TRUE(client.WaitFor(refusal.told)) << client.Output();
        }

        // The same address: the profile update alone, with the new name.
        client.Write("settings email saver.ace@dice.test\n");
        ASSERT_TRUE(client.WaitFor("Settings changed.")) << client.Output();
        client.Write("settings name SavedAce\n");
        ASSERT_TRUE(client.WaitFor("Settings changed.")) << client.Output();
        client.Write("settings save\n");
        ASSERT_TRUE(client.WaitFor("Settings saved")) << client.Output();
        client.Write("whoami\n");
        ASSERT_TRUE(client.WaitFor("Signed in as SavedAce (user ")) << client.Output();
        client.Write("settings close\n");
        ASSERT_TRUE(client.WaitFor("Settings closed.")) << client.Output();

        // A second account asks for the first one's address.
        client.Write("logout\n");
        ASSERT_TRUE(client.WaitFor("Signed out.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Welcome back, SavedAce: ")) << client.Output();
        client.Write("no\n");
        ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
        client.Write("email other.ace@dice.test secret12 new\n");
        ASSERT_TRUE(client.WaitFor("Choose a user name")) << client.Output();
        client.Write("name OtherAce\n");
        ASSERT_TRUE(client.WaitFor("OtherAce | Level ")) << client.Output();
        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor("Account: name OtherAce | email other.ace@dice.test")) << client.Output();
        client.Write("settings email saver.ace@dice.test\n");
        ASSERT_TRUE(client.WaitFor("Settings changed.")) << client.Output();
        client.Write("settings save\n");
        ASSERT_TRUE(client.WaitFor("This email address already has an account.")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace

namespace {

// The presence switch stands on the server's presence feature, which needs a
// recent enough client: a developer's version change while the screen shows
// takes the switch off the screen and puts it back, as the screen would.
TEST(OnlineSettings, AVersionChangeWhileTheScreenShowsTellsThePresenceSwitchGoingAndComingBack) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                       data.Path().string()});
    ASSERT_TRUE(SignInNamedGuest(client, "VersionSwitcher"));

    client.Write("settings\n");
    ASSERT_TRUE(client.WaitFor("Account settings loaded: promoted buddies on | presence off")) << client.Output();
    client.Write(":setversion 4.22.0\n");
    ASSERT_TRUE(client.WaitFor("The presence switch is gone: the server's presence feature is off.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Version: v4.22.0 (")) << client.Output();
    client.Write("settings presence on\n");
    ASSERT_TRUE(client.WaitFor("The screen shows no presence switch")) << client.Output();
    client.Write(":setversion 4.24.0\n");
    ASSERT_TRUE(client.WaitFor("The presence switch shows now: presence off (settings presence on|off).")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Version: v4.24.0 (")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
