// The assembled client's platform periphery: the earlier native app's account
// and tutorial progress migrated during the wake-up (steps 9, 10 and 26), the
// leaderboard's game-over handler (step 29) and the terminal's leaderboard
// command.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "accounts/AuthenticationManager.h"
#include "accounts/GoogleSignIn.h"
#include "app/HostNativeSide.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "platform/leaderboard/GoogleLeaderboardService.h"
#include "records/game/GameDto.h"
#include "records/game/PlayerDto.h"
#include "app/PlatformPeriphery.h"
#include "app/WakeUpClient.h"
#include "dice/BuildSettings.h"
#include "platform/talvion/TPDebugMenu.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "platform/migration/InstallTracker.h"
#include "platform/migration/MigrationPorts.h"
#include "platform/migration/NativeMigrator.h"
#include "platform/talvion/TalvionPlatform.h"
#include "records/events/LessonRecords.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "social/facebook/FacebookManager.h"
#include "tutorial/lessons/FtueManager.h"
#include "tests/app/ClientPump.h"
#include "tests/app/ClientReset.h"
#include "tests/app/ExecutableRun.h"
#include "tests/support/QuietWorld.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Talvion::NativeMigrator;

// The session secret in the legacy records below. It is a distinctive literal, so a plain search
// of the console shows whether a log line has leaked it.
constexpr const char* Secret = "legacy-secret-77";

// A test sets its native answers or device first and calls Wake after that, because the migrations
// read the earlier app's data while the client starts. An answer given later would not be seen by
// steps 9, 10 and 26.
class PlatformPeripheryWiring : public ::testing::Test {
protected:
    // InstallTracker::MigratedUser, TalvionPlatform::ShouldTrackInstall and the service registry
    // are static and outlive a test, so the state is reset before the client starts again in the
    // same process.
    PlatformPeripheryWiring() { DiceTests::ResetClientState(); }
    ~PlatformPeripheryWiring() override {
        // This body runs before the member world is destroyed, so the client is ended while its
        // world still exists.
        DiceTests::EndClient(world);
        // The registry is shared by the whole process. Without these two calls a migration port
        // registered for this world could still be found by the next test.
        CommonServiceFactory::Unregister<Talvion::IMigratedTutorialProgress>();
        CommonServiceFactory::Unregister<Talvion::IMigratedSocialLogin>();
    }
    // An ASSERT needs a function that returns void and leaves just that function: after a failed
    // start the calling test still runs on to its own checks.
    void Wake() {
        Zidavo::Client::StartClient(world);
        ASSERT_TRUE(Zidavo::Client::StepUntilAwake(world));
        // A few more frames after waking, so that work left for the next frames has run before a
        // test looks at the results.
        for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
    }
    // Builds the earlier app's user record, 17 fields told apart by position. Counted from 0, the
    // token is field 3, the id 4711 field 5, the secret field 6 and the guest flag field 12. The
    // guest flag decides whether the token belongs to a guest or to a social login.
    void AnswerLegacyUser(const std::string& guest, const std::string& token) {
        auto& bridge = world.GetNativeBridge();
        bridge.Answer(NativeMigrator::LegacyStorageClass, "getLegacyUserInfo",
                      "ann@example.com|ann|x|" + token + "|x|4711|" + Secret + "|x|x||||" + guest + "|false|x|x|false");
        // The display name has a native call of its own and is not taken from the record, whose
        // field 1 is the lower-case "ann".
        bridge.Answer(NativeMigrator::LegacyStorageClass, "getDisplayName", "Ann");
    }
    bool Logged(const std::string& fragment) { return DiceTests::ConsoleHolds(world, fragment); }

    // Holds this test's preferences, native bridge and console. As a member it is built before the
    // constructor body and destroyed after the destructor body, both of which rely on that.
    Engine::World world{DiceTests::QuietWorld()};
};

TEST_F(PlatformPeripheryWiring, AMigratedGuestStartsAsTheDeviceUserWithGuestLoginAndNoNewInstall) {
    AnswerLegacyUser("true", "guest-token");
    Wake();
    // The exact count catches a tracker that was never created as well as one created twice.
    EXPECT_EQ(world.FindObjectsOfType<Talvion::InstallTracker>().size(), 1u);
    const auto& migrated = Talvion::InstallTracker::MigratedUser();
    // An ASSERT, since without a migrated user the checks after it would say nothing useful.
    ASSERT_TRUE(migrated);
    EXPECT_TRUE(Zidavo::Client::AuthenticationManager::IsLoggedInAsGuest());
    // An account that came over belongs to an existing install. The start without an earlier app
    // expects the opposite value.
    EXPECT_FALSE(Talvion::TalvionPlatform::ShouldTrackInstall);
    // The services library started with the migrated user (and its session secret).
    const auto& user = Duvevoze::Client::Services::UserService::Instance().User();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Id, 4711);
    // The user id may appear in the log, but the secret and the token of the same record may not.
    EXPECT_TRUE(Logged("Wake-up step 9 (migrated user) ran: user 4711"));
    EXPECT_FALSE(Logged(Secret));
    EXPECT_FALSE(Logged("guest-token"));
}

// The assembled client's social network takes the migrated token at step 10:
// it keeps only that the network is in use, never the token.
TEST_F(PlatformPeripheryWiring, AMigratedSocialTokenMarksTheSocialNetworkInUseAndIsNotKept) {
    // The same record with the guest flag "false": now field 3 is read as a social token and step
    // 10 has something to hand over.
    AnswerLegacyUser("false", "fb-77");
    Wake();
    EXPECT_FALSE(Zidavo::Client::AuthenticationManager::IsLoggedInAsGuest());
    EXPECT_TRUE(Logged("Wake-up step 10 (migrated social login) ran"));
    // Step 10 logging that it ran is not enough, because it could also have found no taker for the
    // token. This rules that outcome out.
    EXPECT_FALSE(Logged("no social network, dropped"));
    EXPECT_EQ(world.GetPrefs().GetInt(Zidavo::Client::FacebookManager::IsFacebookActivePrefsKey), 1);
    // The migrator's copy is static and would stay for the life of the process, so it has to be
    // empty once the token is handed over.
    EXPECT_FALSE(NativeMigrator::MigratedFacebookAccessToken());
    EXPECT_FALSE(Logged("fb-77"));
}

TEST_F(PlatformPeripheryWiring, TheTutorialMigrationRunsAfterTheSingletons) {
    // The lesson's name stands between the "bv_limited_events" prefix and the
    // ".ftue_lesson_completed" suffix, so this line gives "Intro". No user record is answered,
    // which shows that the lessons come over without an account.
    world.GetNativeBridge().Answer(NativeMigrator::LegacyStorageClass, "getLegacyFtueStates",
                                   "bv_limited_eventsIntro.ftue_lesson_completed=1:2:3\n");
    Wake();
    // The lessons manager of the assembled client holds the lesson as done.
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::FtueManager>());
    EXPECT_EQ(CommonServiceFactory::GetService<Zidavo::Client::FtueManager>().CompletedLessons().count("Intro"), 1u);
    EXPECT_TRUE(NativeMigrator::HasMigrated(world));
}

// dice-client's --earlier-app: this host's native side reads the earlier
// app's storage from a folder, as written there by hand (line breaks of
// another system, a final one): the account and the lessons come over.
TEST_F(PlatformPeripheryWiring, TheEarlierAppsStorageInAFolderIsMigratedAtTheFirstStart) {
    // Declared before the guard below. Locals are destroyed in reverse order, so the device stops
    // pointing at this folder before the folder object goes.
    Dice::Testing::ScratchFolder earlierApp;
    const auto write = [&](const char* file, const std::string& text) {
        // Binary mode keeps "\r\n" exactly as given. The stream is a temporary that closes at the
        // end of the statement, so the file is complete before the client reads it.
        std::ofstream(earlierApp.Path() / file, std::ios::binary) << text;
    };
    // The same 17 fields with more of them filled: the medium picture is field 10, the guest flag
    // field 12 is false and the ads flag field 13 is true. The last field is directly followed by
    // the line break, which must not become part of its value.
    write(Zidavo::Client::HostNativeSide::EarlierAppUserFile,
          std::string("ann@example.com|ann|x|fb-77|x|4711|") + Secret + "|x|x||m.png|l.png|false|true|x|x|false\r\n");
    write(Zidavo::Client::HostNativeSide::EarlierAppDisplayNameFile, "Ann the Great\n");
    // "Intro" has a value of three parts and "Dice" one of two, so a single file covers both a
    // lesson that is taken and one that is passed over.
    write(Zidavo::Client::HostNativeSide::EarlierAppTutorialFile,
          "bv_limited_eventsIntro.ftue_lesson_completed=1:2:3\r\nbv_limited_eventsDice.ftue_lesson_completed=1:2\r\n");
    // The device is static too. A destructor puts the empty one back even when a failed ASSERT
    // leaves the test early.
    struct DeviceRestored {
        ~DeviceRestored() { Zidavo::Client::HostNativeSide::SetDevice({}); }
    } restored;
    Zidavo::Client::HostNativeSide::Device device;
    device.earlierApp = earlierApp.Path();
    Zidavo::Client::HostNativeSide::SetDevice(device);
    Wake();

    const auto& migrated = Talvion::InstallTracker::MigratedUser();
    ASSERT_TRUE(migrated);
    EXPECT_EQ(migrated->Id, 4711);
    EXPECT_EQ(migrated->Email, "ann@example.com");
    // Comes from the separate name file, without its final line break.
    EXPECT_EQ(migrated->DisplayName, "Ann the Great");
    EXPECT_EQ(migrated->SecretKey, Secret);
    EXPECT_FALSE(migrated->IsGuest);
    EXPECT_TRUE(migrated->ShowAds);
    EXPECT_FALSE(migrated->IsNameAutoGenerated) << "the record's last field, read without the line break";
    ASSERT_TRUE(migrated->UserPicture);
    EXPECT_EQ(migrated->UserPicture->Medium, "m.png");
    EXPECT_FALSE(Talvion::TalvionPlatform::ShouldTrackInstall);
    EXPECT_TRUE(Logged("Wake-up step 10 (migrated social login) ran"));
    // Only the lesson whose count reads: the two-part value is skipped.
    const auto& lessons = CommonServiceFactory::GetService<Zidavo::Client::FtueManager>().CompletedLessons();
    EXPECT_EQ(lessons.count("Intro"), 1u);
    EXPECT_EQ(lessons.count("Dice"), 0u);
    EXPECT_FALSE(Logged(Secret));
    EXPECT_FALSE(Logged("fb-77"));
    // A value that is passed over and foreign line ends are normal input and must not be reported
    // as a failed migration.
    EXPECT_FALSE(Logged("Failed to migrate"));
}

// The host's storage of the earlier app answers nothing, as a device that
// never had it: both migrations run once, quietly, and the install is new.
TEST_F(PlatformPeripheryWiring, OnThisHostWithoutAnEarlierAppTheStartIsANewInstall) {
    Wake();
    EXPECT_FALSE(Talvion::InstallTracker::MigratedUser());
    EXPECT_TRUE(Talvion::TalvionPlatform::ShouldTrackInstall);
    // The account and the tutorial have a flag each, and both are set even though nothing was
    // found to migrate.
    EXPECT_TRUE(NativeMigrator::HasMigratedAccount(world));
    EXPECT_TRUE(NativeMigrator::HasMigrated(world)) << "done once, not tried again at every start";
    EXPECT_FALSE(Logged("Failed to migrate"));
}

TEST_F(PlatformPeripheryWiring, FinalScoresGoToTheLeaderboardAndTheTerminalCommandNeverThrows) {
    using Zidavo::Client::GoogleAuthManager;
    using Zidavo::Client::GoogleLeaderboardService;
    Wake();
    EXPECT_TRUE(GoogleLeaderboardService::IsHandlingGameOver());
    // Marks the player as signed in with Google. The end of this test sets it to 0 to reach the
    // refusal.
    world.GetPrefs().SetInt(GoogleAuthManager::GoogleLoggedInPrefsKey, 1);
    // An empty answer lets the score call succeed. Showing the leaderboard is given no answer, so
    // that call fails further down.
    world.GetNativeBridge().Answer(GoogleAuthManager::ActivityClass, GoogleLeaderboardService::SendScoreMethod,
                                   Engine::Value());
    auto game = std::make_shared<Duvevoze::Zidavo::Common::GameDto>();
    game->Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();  // nobody signed in: Player 1 is the device's
    game->Player1->Score = 212;
    Zidavo::Client::GameOverEvent over(game, nullptr, nullptr);
    Duvevoze::Client::Services::DomainEvents::Raise(over);
    // Counts calls with two arguments whose second is 212. Exactly one is expected, so a handler
    // subscribed twice would show up as 2.
    int sent = 0;
    for (const auto& call : world.GetNativeBridge().Calls())
        if (call.method == GoogleLeaderboardService::SendScoreMethod && call.arguments.size() == 2 &&
            call.arguments[1] == Engine::Value(212))
            ++sent;
    EXPECT_EQ(sent, 1);

    // This host's activity has no leaderboard: the command logs the failure.
    std::ostringstream out;
    auto terminal = std::make_shared<Zidavo::Client::OnlineTerminal>(world, out);
    Zidavo::Client::AddPeripheryCommands(*terminal);
    EXPECT_NO_THROW(terminal->HandleLine("leaderboard"));
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "GoogleLeaderboardService ShowLeaderboard failed: "));
    // Signed out, the command stops at the login check: the console gets a warning and the
    // terminal a sentence for the player.
    world.GetPrefs().SetInt(GoogleAuthManager::GoogleLoggedInPrefsKey, 0);
    terminal->HandleLine("leaderboard");
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning, "Attempt to show leaderboard but not logged in"));
    EXPECT_NE(out.str().find("The leaderboard is Google's: sign in with Google first.\n"), std::string::npos) << out.str();
}

// Google's native side standing in for a run (":google on"): the games
// services' outcome, a final score posted and the leaderboard shown, is told
// in the terminal.
TEST_F(PlatformPeripheryWiring, GooglesStandInTellsThePostedScoreAndTheShownLeaderboard) {
    using Zidavo::Client::GoogleAuthManager;
    Wake();
    std::ostringstream out;
    auto terminal = std::make_shared<Zidavo::Client::OnlineTerminal>(world, out);
    Zidavo::Client::AddAccountCommands(*terminal);
    Zidavo::Client::AddPeripheryCommands(*terminal);
    terminal->HandleLine(":google on");
    world.GetPrefs().SetInt(GoogleAuthManager::GoogleLoggedInPrefsKey, 1);
    auto game = std::make_shared<Duvevoze::Zidavo::Common::GameDto>();
    game->Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();  // nobody signed in: Player 1 is the device's
    game->Player1->Score = 187;
    Zidavo::Client::GameOverEvent over(game, nullptr, nullptr);
    Duvevoze::Client::Services::DomainEvents::Raise(over);
    // No world step lies between raising the event and this check, so the score is posted and
    // reported within Raise itself.
    EXPECT_NE(out.str().find("Games services: your score of 187 is on the leaderboard.\n"), std::string::npos) << out.str();
    terminal->HandleLine("leaderboard");
    EXPECT_NE(out.str().find("Games services: the leaderboard is shown.\n"), std::string::npos) << out.str();
    EXPECT_FALSE(world.GetConsole().Contains(Engine::LogChannel::Error, "GoogleLeaderboardService ShowLeaderboard failed"));
    world.GetPrefs().SetInt(GoogleAuthManager::GoogleLoggedInPrefsKey, 0);
}

TEST_F(PlatformPeripheryWiring, TheDebugMenuIsOnTheMainSceneOnlyOutsideReleaseBuilds) {
    Wake();
    Engine::GameObject* object = world.FindObject(Zidavo::Client::DebugMenuObjectName);
#if DICE_IS_RELEASE_BUILD
    EXPECT_EQ(object, nullptr);
#else
    ASSERT_NE(object, nullptr);
    auto* menu = object->GetComponent<Talvion::TPDebugMenu>();
    ASSERT_NE(menu, nullptr);
    // Closed before the key goes down, so the opening below is due to the held key.
    EXPECT_FALSE(menu->IsOpen());
    world.GetInput().SetKey(Engine::KeyCode::D, true);
    // At most 5 * 60 + 2 = 302 frames of 1/60 s, a little over five seconds of world time. The key
    // stays down throughout and the loop ends as soon as the menu opens.
    for (int frame = 0; frame < 5 * 60 + 2 && !menu->IsOpen(); ++frame) world.Step(1.0f / 60);
    EXPECT_TRUE(menu->IsOpen());
#endif
}

}  // namespace
