// ":platform" in the assembled client: the platform object read and driven as
// the game and native code do; words that do not read are refused with the
// call's usage, and an initialisation run again keeps one analytics service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/AnalyticsServiceAndroid.h"
#include "analytics/AnalyticsWiring.h"
#include "app/PlatformCommand.h"
#include "app/WakeUpClient.h"
#include "core/commands/CommandRegistry.h"
#include "engine/World.h"
#include "platform/talvion/TalvionPlatform.h"
#include "platform/talvion/UserSegmentManager.h"
#include "tests/app/ClientReset.h"
#include "tests/support/QuietWorld.h"

namespace {

using Duvevoze::Common::CommandRegistry;

class PlatformCommand : public ::testing::Test {
protected:
    PlatformCommand() { DiceTests::ResetClientState(); }
    ~PlatformCommand() override { DiceTests::EndClient(world); }
    void Awake() {
        Zidavo::Client::StartClient(world);
        ASSERT_TRUE(Zidavo::Client::StepUntilAwake(world));
        ASSERT_NE(Talvion::TalvionPlatform::Existing(), nullptr);
    }
    // The console's lines from `from` on, one text.
    std::string LinesFrom(std::size_t from) {
        std::string text;
        const auto& lines = world.GetConsole().Lines();
        for (std::size_t i = from; i < lines.size(); ++i) text += lines[i].text + "\n";
        return text;
    }
    // Runs one command line; the console's lines it wrote.
    std::string Run(const std::string& line) {
        const std::size_t before = world.GetConsole().Lines().size();
        EXPECT_TRUE(CommandRegistry::Instance().Execute(line)) << line;
        return LinesFrom(before);
    }
    int Count(const std::string& text) {
        int n = 0;
        for (const auto& line : world.GetConsole().Lines()) n += line.text == text;
        return n;
    }
    Engine::World world{DiceTests::QuietWorld()};
};

TEST_F(PlatformCommand, EachLineIsAnsweredWithItsEffectOrItsUsage) {
    Awake();
    struct Row {
        const char* line;
        const char* answer;
    };
    const Row rows[] = {
        {"platform", "Platform start-up complete: yes (Debug)"},
        {"platform", "Platform advertising id: none, limit ad tracking: off"},
        {"platform bogus", "Usage: platform [startupcomplete | uninstallanalytics | initialize"},
        {"platform call", "Usage: platform call NAME [ARGS] (names: TrackLogin, TrackLevelUp,"},
        {"platform call Nothing", "No platform call named Nothing"},
        {"platform call SetProfileAge 31", "Platform call SetProfileAge made"},
        {"platform call SetProfileAge", "Usage: platform call SetProfileAge AGE (a word is missing)"},
        {"platform call SetProfileAge 3x", "Usage: platform call SetProfileAge AGE (3x is no whole number)"},
        {"platform call SetProfileGender Robot",
         "Usage: platform call SetProfileGender Unknown|Male|Female|Other (Robot is none of Unknown, Male, Female, Other)"},
        {"platform call SetProfileLocation 1.5 2 x", "Usage: platform call SetProfileLocation LAT LNG ALT (x is no number)"},
        {"platform call StartInstallTimer maybe", "(maybe is neither true nor false)"},
        {"platform call TrackLogin", "Login Type can not be null or empty"},
        {"platform call TrackLevelUp 7", "Platform call TrackLevelUp made"},
        {"platform", ", level: 7"},
        {"platform call GetVariableValue NoSuchVariable", "Platform variable NoSuchVariable: none"},
        {"platform call ExecuteMessageAction Accept", "Native message action Accept: no message is on show on this host"},
        {"platform native", "Usage: platform native METHOD [TEXT]"},
        {"platform native Nope", "No native callback named Nope"},
        {"platform native HandleNativeOpenUrl nowhere", "Failed to parse deep link uri [nowhere]: "},
        {"platform native VarnexDeviceTokenFailed any text", "Talvionplatform - Varnex device_token error"},
        {"platform native didReceiveNotificationCount 3", "Native callback didReceiveNotificationCount sent"},
        {"platform", "Platform help desk unread messages: 3"},
        {"platform startupcomplete", ""},
        {"platform uninstallanalytics", "Analytics forgot what it stored; the next start registers this device anew"},
    };
    for (const Row& row : rows) {
        const std::string said = Run(row.line);
        EXPECT_NE(said.find(row.answer), std::string::npos) << row.line << "\n" << said;
        EXPECT_EQ(said.find("did not run"), std::string::npos) << row.line << "\n" << said;
    }
    // Every call the table names is made, or refused with its own usage line.
    for (const std::string& name : Zidavo::Client::PlatformCallNames()) {
        const std::string said = Run("platform call " + name);
        EXPECT_TRUE(said.find("Platform call " + name + " made") != std::string::npos ||
                    said.find("Usage: platform call " + name) != std::string::npos)
            << name << "\n" << said;
    }
    // Tokens and addresses are shown by their last four characters only.
    ASSERT_TRUE(CommandRegistry::Instance().Execute("platform call SetProfileUserEmail player@example.com"));
    const std::string state = Run("platform");
    EXPECT_NE(state.find("e-mail: ....com"), std::string::npos) << state;
    EXPECT_EQ(state.find("player@"), std::string::npos) << state;
}

// The calls the game's own code never makes here, each reached with its
// words: the app open with a level of either kind, the game transaction with
// item arrays, the store by its enumeration, a variable default of its JSON
// kind, and the native side's crash hooks (this host has no native
// application class, so the hook's failure is said). The state names what
// otherwise shows nowhere: the profile values kept in preferences only, the
// payloads held for a listener, the experiments' state, the install flag and
// the crash-report service the configuration chose.
TEST_F(PlatformCommand, TheCallsNoGameCodeMakesAreReachedAndThePreferencesRead) {
    Awake();
    world.GetPrefs().SetInt(Talvion::TalvionPlatform::TotalPaymentsPrefKey, 350);
    world.GetPrefs().SetString(Talvion::TalvionPlatform::FirstNamePrefKey, "Ann");
    struct Row {
        const char* line;
        const char* answer;
    };
    const Row rows[] = {
        {"platform", "Platform payments total: 350 US cents, first name: Ann"},
        {"platform", ", notification registration id: none"},
        {"platform", "Platform notification payloads waiting for a listener: remote no, local no, received no"},
        {"platform native HandleNativeLocalNotificationData {\"id\":7}", "Native callback HandleNativeLocalNotificationData sent"},
        {"platform", "Platform notification payloads waiting for a listener: remote no, local yes, received no"},
        {"platform", "Platform experiments variables loaded: "},
        {"platform", "Platform may report the install as new: yes, error reporter: Bugsnag"},
        {"platform call TrackAppOpen", "Platform call TrackAppOpen made"},
        {"platform call TrackAppOpen 12", "Platform call TrackAppOpen made"},
        {"platform call TrackAppOpen gold", "Platform call TrackAppOpen made"},
        {"platform call TrackGameTransactionItems spend store L1 memo Dice:vanity:3:-1 Coin:currency:10:2",
         "Platform call TrackGameTransactionItems made"},
        {"platform call TrackGameTransactionItems spend store L1 memo",
         "Usage: platform call TrackGameTransactionItems TYPE CONTEXT LEDGER MEMO ITEM:CATEGORY:BALANCE:CHANGE ... "
         "(no item is given)"},
        {"platform call TrackGameTransactionItems spend store L1 memo Dice:vanity:3",
         "(Dice:vanity:3 is not ITEM:CATEGORY:BALANCE:CHANGE)"},
        {"platform call TrackGameTransactionItems spend store L1 memo Dice:vanity:three:1", "(three is no whole number)"},
        {"platform call SetProfileStore Amazon", "Platform call SetProfileStore made"},
        {"platform call SetProfileStore Huawei", "Platform call SetProfileStore made"},
        {"platform call AddExperimentVariable Lucky 7", "Platform call AddExperimentVariable made"},
        {"platform call CauseAndroidRuntimeException",
         "The native side's crash hook failed: com.talvion.platform.TalvionEngineApplication.causeAndroidRuntimeException: "
         "a runtime exception thrown on purpose by the crash test"},
        {"platform call CauseAndroidOutOfRangeException", "The native side's crash hook failed: "},
    };
    for (const Row& row : rows) {
        const std::string said = Run(row.line);
        EXPECT_NE(said.find(row.answer), std::string::npos) << row.line << "\n" << said;
        EXPECT_EQ(said.find("failed: Command"), std::string::npos) << row.line << "\n" << said;
    }
}

TEST_F(PlatformCommand, InitializingAgainKeepsOneAnalyticsServiceAndSaysTheStartUpAgain) {
    Awake();
    EXPECT_EQ(Count("Platform services started"), 1);
    Run("platform initialize");
    EXPECT_EQ(Count("Platform services started"), 2);
    EXPECT_EQ(Count("Talvion SDK is in buildType = [Debug]"), 2);
    EXPECT_EQ(world.FindObjectsOfType<Talvion::AnalyticsServiceAndroid>().size(), 1u);
}

TEST_F(PlatformCommand, AnOnlineRunAsksTheRunsServerForTheSegments) {
    Talvion::PointAnalyticsAtServerForThisRun("http://localhost:4321/");
    Awake();
    EXPECT_EQ(Talvion::UserSegmentManager::UrlRoot, "http://localhost:4321/segments/user");
}

}  // namespace
