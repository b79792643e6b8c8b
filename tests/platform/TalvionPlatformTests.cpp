// The platform object: found or created once, its start-up in the fixed
// order with the services above it joining through providers, the guarded
// native calls, the advertising-id poll, deferred attribution and the
// variables-loaded re-raise.
#include <algorithm>
#include <vector>

#include "platform/talvion/AdsManager.h"
#include "platform/talvion/BackgroundWork.h"
#include "tests/platform/TalvionFixture.h"
#include "tests/support/QuietWorld.h"

namespace Talvion::Testing {
namespace {

using Engine::LogChannel;

// Adds a step recorder and scripted device answers to the fixture. A test packs a configuration,
// scripts the bridge and registers providers first, and only then calls Instance(), because the
// start-up already runs inside that first call.
class TalvionPlatformTest : public TalvionFixture {
protected:
    // Bound to the base class's world, which is built before this member. FreshPlatform resets the
    // bridge in place, so the reference stays valid across it.
    Engine::NativeBridge& bridge = world.GetNativeBridge();
    // Steps in the order they ran, repeats included. FreshPlatform does not empty it, so a test
    // that starts over has to clear it.
    std::vector<PlatformStep> ran;

    // Every step of the table records itself when it runs.
    void RecordEveryStep() {
        // The step is copied into the lambda because the provider runs long after this loop.
        // Providers are process-wide and hold this fixture's address; ResetAll drops them before
        // and after each test.
        for (const PlatformStepInfo& info : PlatformStepTable())
            PlatformStepProviders::Provide(info.Step, [this, step = info.Step](TalvionPlatform&) { ran.push_back(step); });
    }
    int Count(PlatformStep step) const { return static_cast<int>(std::count(ran.begin(), ran.end(), step)); }
    // Scripts the native methods of a working device except getGAID, which each test answers in
    // its own way. The flag decides what isAdmAvailable reports, and with it which messaging
    // handlers get told that the engine is ready.
    void AnswerDevice(bool amazon = false) {
        bridge.Answer(TalvionPlatform::ActivityClass, "isAdmAvailable", amazon);
        bridge.Answer(TalvionPlatform::ActivityClass, "registerWithAdm", Engine::Value());
        for (const char* cls : {TalvionPlatform::GcmListenerClass, TalvionPlatform::AdmHandlerClass,
                                TalvionPlatform::NotificationReceiverClass})
            bridge.Answer(cls, "setEngineReady", Engine::Value());
        bridge.Answer(TalvionPlatform::SupportClass, "getLATEnabled", true);
    }
    // Counts the recorded calls matching both class and method, whatever they were answered; each
    // match adds one through the bool.
    int CallsOf(const char* cls, const char* method) {
        int n = 0;
        for (const auto& call : world.GetNativeBridge().Calls()) n += call.className == cls && call.method == method;
        return n;
    }
    void Frames(int n) {
        DiceTests::StepFrames(world, n);
    }
};

// Follows one complete start: what runs inside the first Instance() call, what waits for
// StartupComplete, and what only happens some frames later.
TEST_F(TalvionPlatformTest, TheFirstInstanceCreatesOneObjectAndRunsTheWholeStartUpInOrder) {
    PackConfig(FullConfigString());
    AnswerDevice();
    // Answered on the first request, so no polling starts and the install is tracked during the
    // start-up itself.
    bridge.Answer(TalvionPlatform::SupportClass, "getGAID", "38400000-8cf0-11bd-b23e-10b96e40000d");
    RecordEveryStep();
    TalvionPlatform& platform = TalvionPlatform::Instance();
    EXPECT_EQ(&TalvionPlatform::Instance(), &platform);
    ASSERT_EQ(world.FindObjectsOfType<TalvionPlatform>().size(), 1u);
    EXPECT_EQ(platform.GetGameObject().Name(), "TalvionPlatform");
    EXPECT_NE(platform.GetBackgroundWork(), nullptr);
    EXPECT_EQ(platform.GetBackgroundWork(), platform.GetComponent<BackgroundWork>());
    ASSERT_NE(platform.AdsManager(), nullptr);
    EXPECT_EQ(platform.AdsManager()->GetGameObject().Name(), "AdsManager");
    EXPECT_TRUE(platform.InternalInitComplete());
    EXPECT_TRUE(platform.IsLeanplumActive());
    EXPECT_TRUE(Logged(LogChannel::Plain, "Talvion SDK is in buildType = [Debug]"));

    // Creation and initialisation in the table's order; the advertising id was
    // there at once, so attribution waits for the device token.
    std::vector<PlatformStep> expected = {
        PlatformStep::HelpManager,          PlatformStep::ErrorReporters,       PlatformStep::PlayerInfo,
        PlatformStep::Experiments,          PlatformStep::Heartbeat,            PlatformStep::RegisterMessageTemplate,
        PlatformStep::PerformanceReporting, PlatformStep::ManifestPermissions,  PlatformStep::Analytics,
        PlatformStep::HelpDesk,             PlatformStep::TrackInstall,         PlatformStep::ExperimentsInit,
        PlatformStep::NativeServices,       PlatformStep::MessageTemplate};
    // Comparing whole vectors checks more than order: a step that ran twice, or a deferred one
    // such as HelpFromNotification running too early, would fail here as well.
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(platform.GooglePlayAdId(), "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_TRUE(platform.GooglePlayLimitedAdTracking());
    // Only the last four characters of the id appear in the log line.
    EXPECT_TRUE(Logged(LogChannel::Plain, "GAID value retrieved from native: ...000d"));
    EXPECT_FALSE(LoggedAnywhere("38400000")) << "the advertising id is never logged whole";
    // FullConfigString starts every value with "v-", so this one search covers all configured
    // fields.
    EXPECT_FALSE(LoggedAnywhere("v-")) << "no key or token value in the log";

    platform.StartupComplete();
    EXPECT_EQ(Count(PlatformStep::StartupComplete), 1);

    // Native code calls in by message.
    std::vector<std::string> received;
    // The registration goes through the bridge, so its answer has to be scripted before
    // RegisterMessage is called.
    bridge.Answer(TPMessages::BridgeClass, "registerMessage", true);
    TPMessages::Instance().RegisterMessage("Rate", TPMessageArgs(), [&](const auto& v) { received.push_back(v.at("stars")); });
    // The _messageName member selects the handler registered as "Rate"; the handler then reads the
    // other member, stars, from its arguments.
    EXPECT_TRUE(bridge.SendMessage("TalvionPlatform", "OnMessageReceived", R"({"_messageName":"Rate","stars":"5"})"));
    EXPECT_EQ(received, std::vector<std::string>{"5"});

    // A few frames let the deferred work run. With isAdmAvailable false, the GCM listener and the
    // notification receiver are each told once and the Amazon handler is not.
    Frames(3);
    EXPECT_EQ(CallsOf(TalvionPlatform::GcmListenerClass, "setEngineReady"), 1);
    EXPECT_EQ(CallsOf(TalvionPlatform::NotificationReceiverClass, "setEngineReady"), 1);
    EXPECT_EQ(CallsOf(TalvionPlatform::AdmHandlerClass, "setEngineReady"), 0);
    EXPECT_EQ(CallsOf(TalvionPlatform::ActivityClass, "registerWithAdm"), 0);
    EXPECT_EQ(Count(PlatformStep::HelpFromNotification), 1);
    EXPECT_EQ(Count(PlatformStep::DeferredExperimentToken), 1);
}

// Initialize runs the initialisation again (its argument unused); the
// segment answers still reach the platform's services once each.
TEST_F(TalvionPlatformTest, AnInitialisationRunAgainHandsEachSegmentAnswerOnOnce) {
    PackConfig(FullConfigString());
    RecordEveryStep();
    TalvionPlatform& platform = TalvionPlatform::Instance();
    // Instance() has already initialised once, so this second pass brings the recorded counts to
    // 2.
    platform.Initialize("unused");
    EXPECT_EQ(Count(PlatformStep::Analytics), 2);
    EXPECT_EQ(Count(PlatformStep::MessageTemplate), 2);
    ASSERT_NE(platform.GetUserSegmentManager(), nullptr);
    // Raising the event directly replaces a server answer. If the second initialisation had added
    // another subscription, SegmentsUpdated would be counted twice.
    platform.GetUserSegmentManager()->OnSegmentJsonUpdated.Raise(R"([{"segments":{}}])");
    EXPECT_EQ(Count(PlatformStep::SegmentsUpdated), 1);
    EXPECT_EQ(platform.SegmentJson(), R"([{"segments":{}}])");
}

// No providers are registered here, so each provider-backed step finds nobody to run it. That must
// not stop the start-up, which still reports itself complete.
TEST_F(TalvionPlatformTest, StepsWithoutProvidersAreSkippedWithADebugLine) {
    PackConfig(FullConfigString());
    TalvionPlatform::Instance();
    EXPECT_TRUE(Logged(LogChannel::Plain, "TalvionPlatform: I4 analytics skipped (no analytics yet)"));
    EXPECT_TRUE(TalvionPlatform::Instance().InternalInitComplete());
}

// PackConfig is left out on purpose: without the packed resource the platform object exists, but
// its configuration is null and no step runs.
TEST_F(TalvionPlatformTest, WithoutAnAssetNothingIsCreatedAndStartupCompleteRefuses) {
    RecordEveryStep();
    TalvionPlatform& platform = TalvionPlatform::Instance();
    EXPECT_EQ(platform.SDKConfig(), nullptr);
    EXPECT_TRUE(Logged(LogChannel::Error, "TalvionPlatform has not been configured."));
    EXPECT_EQ(world.FindObject("AdsManager"), nullptr);
    EXPECT_TRUE(ran.empty());
    platform.StartupComplete();
    EXPECT_TRUE(LoggedAnywhere("Talvion SDK initialization has not completed"));
    // Still empty after the call, so the refusal also holds back the StartupComplete step itself.
    EXPECT_TRUE(ran.empty());
}

// Differs from a missing asset: the asset is there, so the creation steps up to
// ManifestPermissions run and the ads object exists. The start-up stops before Analytics, the next
// step in the order, and no native call is made.
TEST_F(TalvionPlatformTest, AnEmptyAppKeyCreatesTheServicesButStartsNone) {
    PackConfig("");
    RecordEveryStep();
    TalvionPlatform& platform = TalvionPlatform::Instance();
    EXPECT_NE(world.FindObject("AdsManager"), nullptr);
    EXPECT_EQ(Count(PlatformStep::ManifestPermissions), 1);
    EXPECT_EQ(Count(PlatformStep::Analytics), 0);
    EXPECT_FALSE(platform.InternalInitComplete());
    EXPECT_TRUE(LoggedAnywhere("The Talvion platform has not been configured."));
    EXPECT_TRUE(bridge.Calls().empty());
}

TEST_F(TalvionPlatformTest, AnInvalidConfigurationStopsBeforeAnyService) {
    // A single blank field is enough to refuse the configuration, even though all the others are
    // filled.
    PackConfig(ConfigStringWithout("AdjustIosSetUserIdToken"));
    RecordEveryStep();
    TalvionPlatform& platform = TalvionPlatform::Instance();
    EXPECT_EQ(Count(PlatformStep::Analytics), 0);
    EXPECT_FALSE(platform.InternalInitComplete());
    EXPECT_TRUE(LoggedAnywhere("Error parsing TalvionPlatform Config Key"));
}

// An empty answer means "not yet" and is asked again, unlike "none", which is final.
TEST_F(TalvionPlatformTest, TheAdvertisingIdIsPolledEveryTwoSecondsUntilTheNativeSideAnswers) {
    PackConfig(FullConfigString());
    AnswerDevice();
    int asked = 0;
    // The counter rises before the comparison, so requests 1 to 3 get an empty text and request 4
    // gets the id.
    bridge.AnswerWith(TalvionPlatform::SupportClass, "getGAID",
                      [&](const Engine::NativeCall&) { return Engine::Value(++asked <= 3 ? "" : "abcd-1234-wxyz"); });
    RecordEveryStep();
    TalvionPlatform& platform = TalvionPlatform::Instance();
    EXPECT_EQ(asked, 1);
    // Seven seconds of 60 frames each. The first request came at the start, the next ones follow
    // at about 2, 4 and 6 seconds, which makes four; the last second shows that polling has ended.
    for (int second = 0; second < 7; ++second) Frames(60);
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(platform.GooglePlayAdId(), "abcd-1234-wxyz");
    int retries = 0;
    for (const auto& line : world.GetConsole().Lines()) retries += line.text.find("GAID not available") != std::string::npos;
    // One line for each of the three empty answers, none for the fourth.
    EXPECT_EQ(retries, 3);
    EXPECT_EQ(Count(PlatformStep::GaidFailure), 0);
    // The install is tracked once, however many requests the id took.
    EXPECT_EQ(Count(PlatformStep::TrackInstall), 1);
}

// Both ways of getting no id must end alike: the id reads "none", the reason is kept, GaidFailure
// runs once and the later steps still run.
TEST_F(TalvionPlatformTest, NoneAndFailedNativeCallsAreFinalTrackedAndTheStartUpGoesOn) {
    struct Case {
        const char* name;
        bool scripted;  // the native side answers "none" with a reason; otherwise every call fails
        const char* reason;
    } cases[] = {{"none", true, "LIMIT_AD_TRACKING"}, {"native failure", false, "native call failed"}};
    for (const Case& c : cases) {
        // This also drops the providers, so RecordEveryStep has to be called again in each pass,
        // while the recorded steps are cleared separately.
        FreshPlatform();
        ran.clear();
        PackConfig(FullConfigString());
        if (c.scripted) {
            AnswerDevice();
            bridge.Answer(TalvionPlatform::SupportClass, "getGAID", "none");
            bridge.Answer(TalvionPlatform::SupportClass, "getGaidFailureReason", c.reason);
        } else {
            // The reason lookup fails too, so the platform has to supply its own text, "native
            // call failed".
            for (const char* method : {"getGAID", "getLATEnabled", "getGaidFailureReason"})
                bridge.Fail(TalvionPlatform::SupportClass, method, "no such class");
            bridge.Fail(TalvionPlatform::ActivityClass, "isAdmAvailable", "no such class");
        }
        RecordEveryStep();
        TalvionPlatform& platform = TalvionPlatform::Instance();
        Frames(3);
        EXPECT_EQ(platform.GooglePlayAdId(), "none") << c.name;
        EXPECT_EQ(platform.GaidFailureReason(), c.reason) << c.name;
        EXPECT_EQ(Count(PlatformStep::GaidFailure), 1) << c.name;
        EXPECT_EQ(Count(PlatformStep::TrackInstall), 1) << c.name;
        EXPECT_TRUE(platform.InternalInitComplete()) << c.name;
        EXPECT_EQ(Count(PlatformStep::MessageTemplate), 1) << c.name;
        EXPECT_EQ(Count(PlatformStep::HelpFromNotification), 1) << c.name;
        EXPECT_TRUE(LoggedAnywhere(std::string("gaid_failure tracked Varnex with reason: ") + c.reason)) << c.name;
        // Only the failing case makes isAdmAvailable fail, so only there can its warning be
        // counted.
        if (!c.scripted) {
            int warnings = 0;
            for (const auto& line : world.GetConsole().Lines(LogChannel::Warning))
                warnings += line.text.find("isAdmAvailable") != std::string::npos;
            EXPECT_EQ(warnings, 1) << "each failing call site is logged once";
        }
    }
}

TEST_F(TalvionPlatformTest, AttributionWaitsForTheDeviceTokenAndTheInstallIsTrackedAtOnce) {
    PackConfig(FullConfigString());
    AnswerDevice();
    bridge.Answer(TalvionPlatform::SupportClass, "getGAID", "id-0001");
    std::vector<std::string> attributedWith;
    // RecordEveryStep follows this registration, and the expectations below need this provider to
    // be called all the same.
    PlatformStepProviders::Provide(PlatformStep::Attribution,
                                   [&](TalvionPlatform& p) { attributedWith.push_back(p.AttributionDeviceToken()); });
    RecordEveryStep();
    TalvionPlatform& platform = TalvionPlatform::Instance();
    // The id is known at once, yet attribution has not run: the device token is what it waits for.
    // Tracking the install does not depend on it.
    EXPECT_TRUE(attributedWith.empty());
    EXPECT_EQ(Count(PlatformStep::TrackInstall), 1);
    platform.ReceiveDeviceToken("device-token-1");
    EXPECT_EQ(platform.DeviceToken(), "device-token-1");
    EXPECT_EQ(attributedWith, std::vector<std::string>{"device-token-1"});
    EXPECT_EQ(Count(PlatformStep::DeviceToken), 1);

    // A native failure to get a token hands attribution the empty token
    // alone: it is not started (again) from here.
    std::vector<std::string> tokenOnly;
    PlatformStepProviders::Provide(PlatformStep::AttributionDeviceToken,
                                   [&](TalvionPlatform& p) { tokenOnly.push_back(p.AttributionDeviceToken()); });
    platform.VarnexDeviceTokenFailed("timeout");
    // Exactly one call with an empty token. The list of attributions below still holds its single
    // entry, so the failure did not start attribution a second time.
    EXPECT_EQ(tokenOnly, std::vector<std::string>{""});
    EXPECT_EQ(attributedWith, std::vector<std::string>{"device-token-1"});
    EXPECT_TRUE(LoggedAnywhere("Talvionplatform - Varnex device_token error"));
}

TEST_F(TalvionPlatformTest, ALateVariablesLoadedHandlerIsCalledOnceByTheDeferredRoutine) {
    PackConfig(FullConfigString());
    AnswerDevice();
    bridge.Answer(TalvionPlatform::SupportClass, "getGAID", "id-0001");
    bool loaded = false;
    // The predicates are installed while the start-up runs, so the deferred routine finds them.
    // The first one reads the local flag by reference, which lets the test decide when the
    // variables count as loaded.
    PlatformStepProviders::Provide(PlatformStep::ExperimentsInit, [&](TalvionPlatform& p) {
        p.AreVariablesLoaded = [&] { return loaded; };
        p.IsContentDownloaded = [] { return false; };
    });
    TalvionPlatform& platform = TalvionPlatform::Instance();
    int early = 0, late = 0;
    // This handler is present when the signal comes, so the event is raised right there and the
    // routine has nothing left to do.
    platform.OnVariablesLoaded.Add([&] { ++early; });
    loaded = true;
    platform.ExperimentVariablesLoaded();  // the experiment service's own signal
    EXPECT_EQ(early, 1);
    platform.OnVariablesLoaded.Add([&] { ++late; });
    Frames(4);
    EXPECT_EQ(early, 1) << "fired on the signal: the deferred routine leaves it";
    // A handler added after an event that was already raised is not called for it; the deferred
    // raise is only for a signal that found no handler.
    EXPECT_EQ(late, 0);

    // Without a handler at the signal, the deferred routine raises it for a late one.
    FreshPlatform();
    PackConfig(FullConfigString());
    PlatformStepProviders::Provide(PlatformStep::ExperimentsInit,
                                   [&](TalvionPlatform& p) { p.AreVariablesLoaded = [] { return true; }; });
    TalvionPlatform& second = TalvionPlatform::Instance();
    second.ExperimentVariablesLoaded();  // no handler yet: nothing
    // One frame passes between the signal and the late handler, so the event has to come from the
    // routine in a later frame and not from the signal.
    world.Step(1.0f / 60);
    second.OnVariablesLoaded.Add([&] { ++late; });
    Frames(4);
    EXPECT_EQ(late, 1);
}

// The mirror image of the first test's counts: with isAdmAvailable true, registration happens once
// and only the Amazon handler is told.
TEST_F(TalvionPlatformTest, ADeviceWithAmazonMessagingRegistersAndTellsOnlyTheAmazonHandler) {
    PackConfig(FullConfigString());
    AnswerDevice(true);
    bridge.Answer(TalvionPlatform::SupportClass, "getGAID", "id-0001");
    TalvionPlatform::Instance();
    Frames(2);
    EXPECT_EQ(CallsOf(TalvionPlatform::ActivityClass, "registerWithAdm"), 1);
    EXPECT_EQ(CallsOf(TalvionPlatform::AdmHandlerClass, "setEngineReady"), 1);
    EXPECT_EQ(CallsOf(TalvionPlatform::GcmListenerClass, "setEngineReady"), 0);
    EXPECT_EQ(CallsOf(TalvionPlatform::NotificationReceiverClass, "setEngineReady"), 0);
}

TEST_F(TalvionPlatformTest, TheAdsStandInConfiguresOnlyAfterTheRemoteConfiguration) {
    PackConfig(FullConfigString());
    TalvionPlatform& platform = TalvionPlatform::Instance();
    TalvionAds::AdsManager& ads = *platform.AdsManager();
    // Asked before the remote configuration is loaded, the call leaves the count at zero.
    ads.ConfigureAdTracking();
    EXPECT_EQ(ads.ConfiguredTimes(), 0);
    platform.RemoteConfigurationLoaded();
    EXPECT_EQ(ads.ConfiguredTimes(), 1);
    // Once the remote configuration is in, new segments configure the ads again, which raises the
    // count from 1 to 2.
    platform.SegmentJsonUpdated("[]");
    EXPECT_EQ(ads.ConfiguredTimes(), 2);
    ads.SetUserId("u-42");
    EXPECT_EQ(world.GetPrefs().GetString("Talvion.AdsUserId"), "u-42");
    EXPECT_EQ(ads.GetAdsSDKVersion(), "5.5.1");
    EXPECT_FALSE(ads.IsIncentivizedShowing() || ads.IsInterstitialShowing() || ads.IsOfferWallShowing());
}

}  // namespace
}  // namespace Talvion::Testing
