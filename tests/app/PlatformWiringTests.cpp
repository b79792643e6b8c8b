// The assembled client's platform object: created in wake-up step 13 from the
// build's configuration, started in its order, no key in any log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <thread>

#include <msgpack.hpp>

#include "services/api/DiceNetworkRequestFactory.h"
#include "accounts/DeviceTokens.h"
#include "app/HostNativeSide.h"
#include "app/PlatformDeviceTokens.h"
#include "app/WakeUpClient.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "analytics/AnalyticsServiceAndroid.h"
#include "analytics/AnalyticsWiring.h"
#include "engine/World.h"
#include "platform/talvion/BackgroundWork.h"
#include "platform/talvion/TalvionPlatform.h"
#include "tests/app/ClientReset.h"
#include "tests/app/ExecutableRun.h"
#include "devserver/LoopbackCollector.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"

namespace {

// The documented test values of the platform configuration (cmake/BuildSettings.cmake).
const std::regex TestKeyValue("t(var|fac|nan|adj|hel|lea|hoc|bug)[0-9][0-9]");

// Each test gets a world of its own and starts the client itself rather than in a shared helper,
// because some must first set native answers or the collector's address. The platform object is
// reached through a static accessor, so the client is reset before and ended after each test.
class PlatformWiring : public ::testing::Test {
protected:
    PlatformWiring() { DiceTests::ResetClientState(); }
    // The world member still exists while this body runs, so the client can be taken down in it.
    ~PlatformWiring() override { DiceTests::EndClient(world); }
    Engine::World world{DiceTests::QuietWorld()};
};

TEST_F(PlatformWiring, WakeUpStartsThePlatformAfterLocalizationWithTheBuildsConfiguration) {
    Zidavo::Client::StartClient(world);
    ASSERT_TRUE(Zidavo::Client::StepUntilAwake(world));
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);

    Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
    // The accessor can return null, so the test stops here instead of going through a null pointer
    // in the lines below.
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(platform->SDKConfig(), nullptr);
    EXPECT_FALSE(platform->SDKConfig()->ProductionMode());
    EXPECT_TRUE(platform->InternalInitComplete());
    EXPECT_NE(platform->GetBackgroundWork(), nullptr);
    EXPECT_NE(world.FindObject("AdsManager"), nullptr);
    // This host's native side has no Google Play services: the advertising id
    // is the final "none" with its reason; no start-up call fails, and the
    // Google push listener and the notification receiver (no Amazon device
    // messaging here) are told the engine is ready.
    EXPECT_EQ(platform->GooglePlayAdId(), "none");
    EXPECT_EQ(platform->GaidFailureReason(), Zidavo::Client::HostNativeSide::NoAdvertisingIdReason);
    // A failed native call leaves a warning that names it. Looking for the four start-up calls by
    // name tells which one failed and lets unrelated warnings pass.
    for (const auto& line : world.GetConsole().Lines(Engine::LogChannel::Warning))
        for (const char* call : {"isAdmAvailable", "setEngineReady", "getGAID", "getGaidFailureReason"})
            EXPECT_EQ(line.text.find(std::string("TalvionPlatform: native call ") + call), std::string::npos) << line.text;
    for (const char* listener : {Talvion::TalvionPlatform::GcmListenerClass, Talvion::TalvionPlatform::NotificationReceiverClass})
        EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Plain,
                                                std::string(Zidavo::Client::HostNativeSide::EngineReadyLinePrefix) + listener))
            << listener;
    // The bridge records the class of each call, so this shows that the handler was not called at
    // all, not just that no call failed.
    for (const auto& call : world.GetNativeBridge().Calls())
        EXPECT_NE(call.className, Talvion::TalvionPlatform::AdmHandlerClass) << "no Amazon device messaging";

    // Positions count from 1, which leaves 0 to mean "not seen".
    std::size_t buildType = 0, afterLocalization = 0, index = 0;
    for (const auto& line : world.GetConsole().Lines()) {
        ++index;
        if (line.text.find("Talvion SDK is in buildType = [Debug]") != std::string::npos) buildType = index;
        if (line.text.find("Wake-up step 17") != std::string::npos && !afterLocalization) afterLocalization = index;
        // Searches inside the line, so a key is found even in the middle of a longer message or an
        // address.
        EXPECT_FALSE(std::regex_search(line.text, TestKeyValue)) << line.text;
    }
    ASSERT_NE(buildType, 0u);
    // Without a line for step 17 there is nothing to compare, and the order check is left out.
    if (afterLocalization) {
        EXPECT_LT(buildType, afterLocalization) << "created in step 13, before step 17";
    }
}

// The session open's tokens come from the platform object: the assembled
// client registers the adapter, not the no-tokens stand-in.
TEST_F(PlatformWiring, TheDeviceTokensTheClientRegistersReadThePlatformObject) {
    using Duvevoze::Common::CommonServiceFactory;
    using Talvion::TalvionPlatform;
    Zidavo::Client::StartClient(world);
    ASSERT_TRUE(Zidavo::Client::StepUntilAwake(world));
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
    TalvionPlatform* platform = TalvionPlatform::Existing();
    ASSERT_NE(platform, nullptr);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IDeviceTokens>());
    auto& tokens = CommonServiceFactory::GetService<Zidavo::Client::IDeviceTokens>();
    // Any implementation of the interface would satisfy the registry. The cast gives null for
    // every type but the adapter or one derived from it.
    ASSERT_NE(dynamic_cast<Zidavo::Client::PlatformDeviceTokens*>(&tokens), nullptr);

    // The platform's "none" has to reach the session open as an empty string, so the adapter must
    // translate it and not pass the word on as an id.
    ASSERT_EQ(platform->GooglePlayAdId(), "none");  // no native classes on this host
    EXPECT_EQ(tokens.GooglePlayAdId(), "");
    EXPECT_EQ(tokens.DeviceToken(), "");
    // Set on the platform after the adapter was already read as empty: the new value shows that
    // the adapter asks the platform again and keeps no early copy.
    platform->ReceiveDeviceToken("device-token-1");
    EXPECT_EQ(tokens.DeviceToken(), "device-token-1");
    tokens.SetPushToken("push-1");
    EXPECT_EQ(platform->PushToken(), "push-1");
    // The other direction from the line above. Both objects must show the same push token
    // whichever of them was given it.
    platform->SetPushToken("push-2");
    EXPECT_EQ(tokens.PushToken(), "push-2");

    std::vector<std::string> received;
    {
        // The subscription lasts as long as this object. The inner block ends it, so "push-3" is
        // heard and "push-4", raised after the block, is not.
        Engine::Subscription subscription =
            tokens.OnPushTokenReceived([&received](const std::string& token) { received.push_back(token); });
        platform->OnPushTokenReceived.Raise("push-3");
    }
    platform->OnPushTokenReceived.Raise("push-4");  // the subscription has ended
    EXPECT_EQ(received, std::vector<std::string>{"push-3"});
}

// A real advertising id passes through as it is.
TEST_F(PlatformWiring, APlatformAdvertisingIdReachesTheDeviceTokens) {
    using Talvion::TalvionPlatform;
    // Answered before the start, because the platform asks for the id while it starts up.
    world.GetNativeBridge().Answer(TalvionPlatform::SupportClass, "getGAID", "id-0001");
    world.GetNativeBridge().Answer(TalvionPlatform::SupportClass, "getLATEnabled", false);
    Zidavo::Client::StartClient(world);
    ASSERT_TRUE(Zidavo::Client::StepUntilAwake(world));
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
    auto& tokens = Duvevoze::Common::CommonServiceFactory::GetService<Zidavo::Client::IDeviceTokens>();
    EXPECT_EQ(tokens.GooglePlayAdId(), "id-0001");
}

TEST_F(PlatformWiring, TheAnalyticsServiceJoinsThePlatformStartUpAndCollectsEvents) {
    Zidavo::Client::StartClient(world);
    ASSERT_TRUE(Zidavo::Client::StepUntilAwake(world));
    Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
    ASSERT_NE(platform, nullptr);
    Talvion::AnalyticsServiceAndroid* analytics = Talvion::AnalyticsServiceAndroid::Instance();
    ASSERT_NE(analytics, nullptr);
    // The service is a component on the platform's own game object, not on a second one.
    EXPECT_EQ(&analytics->GetGameObject(), &platform->GetGameObject());
    EXPECT_EQ(analytics->Service().Headers().at("x-talvion-varnex-auth"), platform->SDKConfig()->VarnexKey());
    // The start-up may have queued events of its own, so the check compares with this count and
    // not with a fixed number.
    const int before = analytics->Service().NumPendingEvents();
    analytics->Service().TrackEvent(Talvion::AnalyticsEventType::Game, "Open", Talvion::AnalyticsEventPriority::Low,
                                    Talvion::TrackArgs{});
    EXPECT_EQ(analytics->Service().NumPendingEvents(), before + 1);  // no device token yet: kept pending
    // The collector hosts are the build's settings.
    EXPECT_EQ(analytics->EventUrl(), "https://" + platform->SDKConfig()->VarnexKey() + ".events.dice.test/event");
    EXPECT_EQ(analytics->RegistrationUrl(),
              "https://" + platform->SDKConfig()->VarnexKey() + ".register.dice.test/register");
    for (const auto& line : world.GetConsole().Lines()) {
        EXPECT_EQ(line.text.find("I4 analytics skipped"), std::string::npos) << line.text;
        EXPECT_FALSE(std::regex_search(line.text, TestKeyValue)) << line.text;
    }
}

// Pointed at a local server, the assembled client registers there, hands the
// token to the platform object, and posts its start-up's events (the install,
// the advertising-id failure of this host, the app open) with it.
TEST_F(PlatformWiring, TheClientRegistersWithALocalCollectorAndPostsItsStartUpEvents) {
    // Started first because its port has to be known before the client is pointed at it.
    Dice::Testing::LoopbackCollector collector;
    // Has to come before StartClient, since the registration belongs to the start-up and would
    // otherwise go to the build's own hosts.
    Talvion::PointAnalyticsAtServerForThisRun("http://localhost:" + std::to_string(collector.Port()) + "/");
    Zidavo::Client::StartClient(world);
    ASSERT_TRUE(Zidavo::Client::StepUntilAwake(world));
    Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
    ASSERT_NE(platform, nullptr);
    // One deadline for both waiting loops: time spent on the registration is no longer there for
    // the events.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The reply arrives in real time, while a step just moves world time on. The short sleep gives
    // the exchange time to happen without a busy loop.
    while (platform->DeviceToken().empty() && std::chrono::steady_clock::now() < until) {
        world.Step(1.0f / 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(platform->DeviceToken(), "loopback-device-token-0001");
    const auto registrations = collector.Registrations();
    // Many frames have passed by now, so exactly one also shows that the client does not register
    // again while it waits.
    ASSERT_EQ(registrations.size(), 1u);
    // The key is put in front of the host that was given: "localhost" with its port becomes the
    // key, a dot and the same host and port.
    EXPECT_EQ(registrations[0].Host,
              platform->SDKConfig()->VarnexKey() + ".localhost:" + std::to_string(collector.Port()));
    EXPECT_EQ(world.GetPrefs().GetInt("Talvion.Analytics.InstallTracked"), 1);

    // The token flushed what waited; the start-up's next steps add the
    // device properties, flushed here.
    Talvion::AnalyticsService& service = Talvion::AnalyticsServiceAndroid::Instance()->Service();
    // Wake-up step 25 reports the app opening, the preloader the start's end.
    const std::vector<std::string> expected = {"sys.install", "gaid_failure", "sys.sdk_version", "sys.network_state",
                                               "sys.app_open", "startup_complete"};
    // Unpacks what the collector has received so far and tells whether each expected name is among
    // it. Batches are read afresh on each call, so the order of arrival, repeats and additional
    // events make no difference.
    auto collected = [&] {
        std::vector<std::string> names;
        for (const auto& batch : collector.Batches()) {
            // The handle owns the unpacked memory and "events" refers into it, so it has to live
            // until the inner loop is done.
            auto handle = msgpack::unpack(reinterpret_cast<const char*>(batch.Body.data()), batch.Body.size());
            // Element 4 of a batch is its list of events, and element 3 of an event is its name.
            // Entries without a string there are passed over.
            const auto& events = handle.get().via.array.ptr[4].via.array;
            for (uint32_t i = 0; i < events.size; ++i)
                if (events.ptr[i].via.array.ptr[3].type == msgpack::type::STR)
                    names.push_back(events.ptr[i].via.array.ptr[3].as<std::string>());
        }
        return std::all_of(expected.begin(), expected.end(), [&](const std::string& name) {
            return std::find(names.begin(), names.end(), name) != names.end();
        });
    };
    while (!collected() && std::chrono::steady_clock::now() < until) {
        // Events that the start-up adds late would otherwise wait for the service's own flush.
        // With nothing pending there is nothing to send.
        if (service.NumPendingEvents() > 0) service.Flush();
        world.Step(1.0f / 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asks once more after the loop, so a batch that arrived just as the time ran out still
    // counts.
    EXPECT_TRUE(collected());

    // The platform object's uninstall reaches the service: the next start registers anew.
    platform->UninstallAnalytics();
    // The install mark was 1 further up, so its absence now is the work of the uninstall.
    EXPECT_FALSE(world.GetPrefs().HasKey("Talvion.Analytics.DeviceToken"));
    EXPECT_FALSE(world.GetPrefs().HasKey("Talvion.Analytics.InstallTracked"));
    for (const auto& line : world.GetConsole().Lines()) {
        EXPECT_FALSE(std::regex_search(line.text, TestKeyValue)) << line.text;
        // The pattern above covers the configuration's keys but not this token, which is therefore
        // looked for by its text.
        EXPECT_EQ(line.text.find("loopback-device-token-0001"), std::string::npos) << line.text;
    }
}

// Uses no fixture, because the client runs as a separate process with its own statics.
TEST(PlatformWiringRun, TheClientLogsItsBuildTypeAndNoKey) {
    Dice::Testing::ScratchFolder scratch;
    // The frame count makes the run end by itself. The data folder and HOME both lie in the
    // scratch folder, so the run neither reads nor changes the files of the user who runs the
    // tests.
    const auto run = Dice::Testing::RunClient("--frames 120 --data " + scratch.Quoted("data"),
                                              "env HOME=" + scratch.Quoted());
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string log = Dice::Testing::ReadClientLog(scratch.Path() / "data");
    EXPECT_NE(log.find("Talvion SDK is in buildType = [Debug]"), std::string::npos) << log;
    // The log file and the captured output are two ways out for a key, so each is searched.
    EXPECT_FALSE(std::regex_search(log, TestKeyValue)) << log;
    EXPECT_FALSE(std::regex_search(run.output, TestKeyValue)) << run.output;
}

}  // namespace
