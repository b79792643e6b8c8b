// The assembled client's platform object: created in wake-up step 13 from the
// build's configuration, started in its order, no key in any log line.
#include <gtest/gtest.h>

#include <regex>

#include "services/api/DiceNetworkRequestFactory.h"
#include "accounts/DeviceTokens.h"
#include "app/PlatformDeviceTokens.h"
#include "app/WakeUpClient.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "analytics/AnalyticsServiceAndroid.h"
#include "engine/World.h"
#include "platform/talvion/BackgroundWork.h"
#include "platform/talvion/TalvionPlatform.h"
#include "tests/app/ExecutableRun.h"
#include "ui/framework/app/KivoApplication.h"

namespace {

// The documented test values of the platform configuration (cmake/BuildSettings.cmake).
const std::regex TestKeyValue("t(var|fac|nan|adj|hel|lea|hoc|bug)[0-9][0-9]");

class PlatformWiring : public ::testing::Test {
protected:
    PlatformWiring() { Reset(); }
    ~PlatformWiring() override {
        Zidavo::Client::ResetServicesForTests();
        world.Shutdown();
        Reset();
    }
    static void Reset() {
        Zidavo::Client::ResetServicesForTests();
        KivoGUI::KivoApplication::ResetForNewWorld();
        Zidavo::Client::SceneLoader::ResetForTests();
        Zidavo::Client::Bootstrap::ResetForTests();
    }
    Engine::World world{[] {
        Engine::WorldOptions o;
        o.echoConsole = false;
        return o;
    }()};
};

TEST_F(PlatformWiring, WakeUpStartsThePlatformAfterLocalizationWithTheBuildsConfiguration) {
    Zidavo::Client::StartClient(world);
    ASSERT_TRUE(Zidavo::Client::StepUntilAwake(world));
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);

    Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(platform->SDKConfig(), nullptr);
    EXPECT_FALSE(platform->SDKConfig()->ProductionMode());
    EXPECT_TRUE(platform->InternalInitComplete());
    EXPECT_NE(platform->GetBackgroundWork(), nullptr);
    EXPECT_NE(world.FindObject("AdsManager"), nullptr);
    // This host has no native platform classes: the guarded calls fail and the
    // advertising id is the final "none".
    EXPECT_EQ(platform->GooglePlayAdId(), "none");
    EXPECT_EQ(platform->GaidFailureReason(), "native call failed");

    std::size_t buildType = 0, afterLocalization = 0, index = 0;
    for (const auto& line : world.GetConsole().Lines()) {
        ++index;
        if (line.text.find("Talvion SDK is in buildType = [Debug]") != std::string::npos) buildType = index;
        if (line.text.find("Wake-up step 17") != std::string::npos && !afterLocalization) afterLocalization = index;
        EXPECT_FALSE(std::regex_search(line.text, TestKeyValue)) << line.text;
    }
    ASSERT_NE(buildType, 0u);
    if (afterLocalization) EXPECT_LT(buildType, afterLocalization) << "created in step 13, before step 17";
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
    ASSERT_NE(dynamic_cast<Zidavo::Client::PlatformDeviceTokens*>(&tokens), nullptr);

    ASSERT_EQ(platform->GooglePlayAdId(), "none");  // no native classes on this host
    EXPECT_EQ(tokens.GooglePlayAdId(), "");
    EXPECT_EQ(tokens.DeviceToken(), "");
    platform->ReceiveDeviceToken("device-token-1");
    EXPECT_EQ(tokens.DeviceToken(), "device-token-1");
    tokens.SetPushToken("push-1");
    EXPECT_EQ(platform->PushToken(), "push-1");
    platform->SetPushToken("push-2");
    EXPECT_EQ(tokens.PushToken(), "push-2");

    std::vector<std::string> received;
    {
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
    EXPECT_EQ(&analytics->GetGameObject(), &platform->GetGameObject());
    EXPECT_EQ(analytics->Service().Headers().at("x-talvion-varnex-auth"), platform->SDKConfig()->VarnexKey());
    const int pending = analytics->Service().NumPendingEvents();  // the start-up's own (the app open)
    analytics->Service().TrackEvent(Talvion::AnalyticsEventType::Game, "Open", Talvion::AnalyticsEventPriority::Low,
                                    Talvion::TrackArgs{});
    EXPECT_EQ(analytics->Service().NumPendingEvents(), pending + 1);  // no device token yet: kept pending
    for (const auto& line : world.GetConsole().Lines()) {
        EXPECT_EQ(line.text.find("I4 analytics skipped"), std::string::npos) << line.text;
        EXPECT_FALSE(std::regex_search(line.text, TestKeyValue)) << line.text;
    }
}

TEST(PlatformWiringRun, TheClientLogsItsBuildTypeAndNoKey) {
    Dice::Testing::ScratchFolder scratch;
    const auto run = Dice::Testing::RunClient("--frames 120 --data " + scratch.Quoted("data"),
                                              "env HOME=" + scratch.Quoted());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Talvion SDK is in buildType = [Debug]"), std::string::npos) << run.output;
    EXPECT_FALSE(std::regex_search(run.output, TestKeyValue)) << run.output;
}

}  // namespace
