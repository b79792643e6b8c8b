// The assembled client's native side on this host: the app-rating message the
// platform registers can be fired as a messaging campaign would, a local
// notification shows once its delay has passed (a clear drops it) and makes
// no sound while the player has switched it off, and the crash reporter's
// two native test hooks fail as the device's do. The platform's
// native services are answered: its ready signal and the stashed crashes
// asked for at the end of its start-up, and the crash reporter's user id.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/HostNativeSide.h"
#include "app/WakeUpClient.h"
#include "core/commands/CommandRegistry.h"
#include "engine/NativeBridge.h"
#include "engine/World.h"
#include "platform/talvion/AppRatingMessage.h"
#include "platform/talvion/ErrorReporters.h"
#include "platform/talvion/NativeServices.h"
#include "platform/talvion/TalvionPlatform.h"
#include "platform/talvion/TrackingPort.h"
#include "tests/app/ClientReset.h"
#include "tests/support/QuietWorld.h"

namespace {

using Duvevoze::Common::CommandRegistry;
using Zidavo::Client::HostNativeSide;

// Keeps the names of custom events in the order they arrive and drops their payload. Dialogue
// interactions and notification opens are swallowed, so a comparison with Names sees nothing of
// them.
class RecordedTracking final : public Talvion::IPlatformTracking {
public:
    std::vector<std::string> Names;
    void TrackCustomEvent(const std::string& eventName, const Talvion::AnyValue&) override { Names.push_back(eventName); }
    void TrackOsDialogueInteraction(const std::string&, const std::string&, const std::string&) override {}
    void TrackNotificationOpen(const std::string&, const std::string&) override {}
};

class HostNativeSideTest : public ::testing::Test {
protected:
    // The world member is already built when this body runs, so the reset comes before Awake
    // starts the client in it; likewise the destructor body ends the client while the world still
    // exists.
    HostNativeSideTest() { DiceTests::ResetClientState(); }
    ~HostNativeSideTest() override { DiceTests::EndClient(world); }

    // Has to come first in a test: it starts the client, steps it until awake and a little beyond,
    // and then puts the recorder in place as the platform's tracking. Events tracked during the
    // start-up therefore do not reach Names.
    Talvion::TalvionPlatform& Awake() {
        Zidavo::Client::StartClient(world);
        EXPECT_TRUE(Zidavo::Client::StepUntilAwake(world));
        for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
        Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
        EXPECT_NE(platform, nullptr);
        platform->SetTracking(tracking);
        return *platform;
    }
    void StepSeconds(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, since the cast alone truncates
        // and a product a hair under a whole number would lose a frame: 4.5 seconds give 45.5, so
        // 45 frames of a tenth of a second.
        for (int frames = static_cast<int>(seconds * 10 + 0.5); frames > 0; --frames) world.Step(0.1f);
    }
    // Searching backwards from position 0 can match only at the start of a line, so a line that
    // merely mentions the text further on is left out.
    std::vector<std::string> Lines(Engine::LogChannel channel, const std::string& start) {
        std::vector<std::string> found;
        for (const auto& line : world.GetConsole().Lines(channel))
            if (line.text.rfind(start, 0) == 0) found.push_back(line.text);
        return found;
    }

    Engine::World world{DiceTests::QuietWorld()};
    std::shared_ptr<RecordedTracking> tracking = std::make_shared<RecordedTracking>();
};

TEST_F(HostNativeSideTest, TheAppRatingMessageFiredByTheNativeSideTracksThePrompt) {
    Awake();
    const auto registered = HostNativeSide::RegisteredMessages();
    ASSERT_EQ(std::count(registered.begin(), registered.end(), Talvion::TPAppRatingMessageTemplate::MessageName), 1);
    EXPECT_TRUE(Lines(Engine::LogChannel::Error, "RegisterMessage: ").empty());

    struct Case {
        const char* line;
        std::vector<std::string> tracked;
        const char* warning;  // empty: none
    };
    // The first two rows show that the parameters are optional; the last two get the usage line
    // because a parameter lacks its equals sign or the name is missing. An unknown name is well
    // formed and gets a warning of its own.
    for (const Case& c : {Case{"nativemessage TalvionAppRating title=Rate_us", {"sys.app_rating_prompt"}, ""},
                          Case{"nativemessage TalvionAppRating", {"sys.app_rating_prompt"}, ""},
                          Case{"nativemessage SomethingElse", {}, "No native message named SomethingElse is registered"},
                          Case{"nativemessage TalvionAppRating title", {}, "Usage: nativemessage NAME [KEY=VALUE ...]"},
                          Case{"nativemessage", {}, "Usage: nativemessage NAME [KEY=VALUE ...]"}}) {
        SCOPED_TRACE(c.line);
        tracking->Names.clear();
        // The last two cases expect the same text, so looking at the last warning alone could
        // accept the one left by the case before; the count has to grow as well.
        const std::size_t warningsBefore = world.GetConsole().Lines(Engine::LogChannel::Warning).size();
        EXPECT_TRUE(CommandRegistry::Instance().Execute(c.line));
        EXPECT_EQ(tracking->Names, c.tracked);
        const auto warnings = world.GetConsole().Lines(Engine::LogChannel::Warning);
        if (*c.warning) {
            ASSERT_GT(warnings.size(), warningsBefore);
            EXPECT_EQ(warnings.back().text, c.warning);
        }
    }
    EXPECT_TRUE(Lines(Engine::LogChannel::Error, "DispatchMessage: ").empty());
}

TEST_F(HostNativeSideTest, ALocalNotificationShowsOnceItsDelayHasPassedAndAClearDropsThoseNotYetShown) {
    Talvion::TalvionPlatform& platform = Awake();
    // Taking empties the list, so this discards whatever the start-up may have shown, and a later
    // take returns just what came since the one before.
    HostNativeSide::TakeShownNotifications();
    platform.ScheduleLocalPushNotification("first", 5);
    // 4.5 seconds stay short of the delay of 5; the further second brings the total to 5.5, past
    // it.
    StepSeconds(4.5);
    EXPECT_TRUE(HostNativeSide::TakeShownNotifications().empty());
    StepSeconds(1);
    EXPECT_EQ(HostNativeSide::TakeShownNotifications(), std::vector<std::string>{"first"});
    EXPECT_EQ(Lines(Engine::LogChannel::Plain, HostNativeSide::NotificationLogPrefix),
              std::vector<std::string>{"Local notification: first"});

    platform.ScheduleLocalPushNotification("dropped", 5);
    Talvion::NativeServices::Instance().ClearLocalPushNotifications();
    platform.ScheduleLocalPushNotification("after the clear", 2);
    // Six seconds exceed both delays, 5 and 2, so the first notification is absent because of the
    // clear and not because its time has yet to come.
    StepSeconds(6);
    EXPECT_EQ(HostNativeSide::TakeShownNotifications(), std::vector<std::string>{"after the clear"});
}

TEST_F(HostNativeSideTest, TheNativeCrashHooksFailAsTheDevicesDo) {
    Awake();
    struct Case {
        void (*hook)();
        const char* failure;  // the bridge error names the method, then the native side's message
    };
    for (const Case& c :
         {Case{&Talvion::ErrorReporterManager::CauseAndroidOutOfRangeException,
               "causeAndroidOutOfRangeException: index 1 is out of range"},
          Case{&Talvion::ErrorReporterManager::CauseAndroidRuntimeException,
               "causeAndroidRuntimeException: a runtime exception thrown on purpose by the crash test"}}) {
        SCOPED_TRACE(c.failure);
        try {
            c.hook();
            ADD_FAILURE() << "the native side's crash test answered";
        } catch (const Engine::NativeBridgeError& e) {
            // Catching the bridge error is not enough, as a method the bridge cannot find may end
            // in one too. The text must carry the hook's own message, and the next line rules out
            // a failed lookup.
            EXPECT_NE(std::string(e.what()).find(c.failure), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("No static method"), std::string::npos) << e.what();
        }
    }
}

// The start-up hands the receiver the player's switch (on by default); the
// settings screen's change reaches it the same way, without a warning.
TEST_F(HostNativeSideTest, ANotificationShownWhileTheSoundIsOffIsSilent) {
    Talvion::TalvionPlatform& platform = Awake();
    EXPECT_TRUE(HostNativeSide::NotificationSoundEnabled());
    HostNativeSide::TakeShownNotifications();
    struct Case {
        bool sound;
        const char* shown;
    };
    // The switch starts on, so off, on, off changes it in each round; a setting that took effect
    // just once would leave the second or third round with the wrong text.
    for (const Case& c : {Case{false, "quiet (silent)"}, Case{true, "quiet"}, Case{false, "quiet (silent)"}}) {
        SCOPED_TRACE(c.shown);
        platform.SetNotificationsSoundEnabled(c.sound);
        EXPECT_EQ(HostNativeSide::NotificationSoundEnabled(), c.sound);
        platform.ScheduleLocalPushNotification("quiet", 1);
        StepSeconds(1.5);
        EXPECT_EQ(HostNativeSide::TakeShownNotifications(), std::vector<std::string>{c.shown});
    }
    for (const auto& line : world.GetConsole().Lines(Engine::LogChannel::Warning))
        EXPECT_EQ(line.text.find("setNotificationSoundEnabled"), std::string::npos) << line.text;
}

TEST_F(HostNativeSideTest, ThePlatformsNativeServicesAreAnsweredAtTheEndOfItsStartUp) {
    Awake();
    // Each once, by the start-up's native-services step, and none failed.
    EXPECT_EQ(Lines(Engine::LogChannel::Plain, HostNativeSide::PlatformReadyLine).size(), 1u);
    EXPECT_EQ(Lines(Engine::LogChannel::Plain, HostNativeSide::NoStashedCrashesLine).size(), 1u);
    for (auto channel : {Engine::LogChannel::Plain, Engine::LogChannel::Warning, Engine::LogChannel::Error})
        for (const auto& line : world.GetConsole().Lines(channel)) {
            EXPECT_EQ(line.text.find("setTalvionPlatformReady failed"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("getStashedHockeyAppCrashes failed"), std::string::npos) << line.text;
        }
    // The crash reporter's user id, as the reporter hands it over with the device token.
    Talvion::NativeServices::Instance().SetHockeyAppUserId("token-of-this-device");
    EXPECT_EQ(HostNativeSide::CrashReporterUserId(), "token-of-this-device");
    // The id must arrive without being written out: the plain channel may not show it.
    for (const auto& line : world.GetConsole().Lines(Engine::LogChannel::Plain))
        EXPECT_EQ(line.text.find("token-of-this-device"), std::string::npos) << line.text;
}

}  // namespace
