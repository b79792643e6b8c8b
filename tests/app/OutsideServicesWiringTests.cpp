// The assembled client's outside services: each joins the platform object's
// start-up and stays inert without its outside client.
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "analytics/AttributionWrapper.h"
#include "analytics/ExperimentService.h"
#include "analytics/ExperimentWiring.h"
#include "app/WakeUpClient.h"
#include "content/localization/LocalizationManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/ExperimentsSdk.h"
#include "platform/talvion/TalvionPlatform.h"
#include "ui/framework/app/KivoApplication.h"

namespace {

using Zidavo::Client::Modules::Localization::LocalizationManager;

const std::regex TestKeyValue("t(var|fac|nan|adj|hel|lea|hoc|bug)[0-9][0-9]");

class OutsideServicesWiring : public ::testing::Test {
protected:
    OutsideServicesWiring() { Reset(); }
    ~OutsideServicesWiring() override {
        Zidavo::Client::ResetServicesForTests();
        world.Shutdown();
        Reset();
    }
    static void Reset() {
        Zidavo::Client::ResetServicesForTests();
        KivoGUI::KivoApplication::ResetForNewWorld();
        Zidavo::Client::SceneLoader::ResetForTests();
        Zidavo::Client::Bootstrap::ResetForTests();
        Talvion::Sdk::ExperimentsSdk::Install(nullptr);
        Talvion::Sdk::AttributionSdk::Install(nullptr);
    }
    Talvion::TalvionPlatform& Awake() {
        Zidavo::Client::StartClient(world);
        EXPECT_TRUE(Zidavo::Client::StepUntilAwake(world));
        for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
        Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
        EXPECT_NE(platform, nullptr);
        return *platform;
    }
    void ExpectNoKeyLogged() {
        for (const auto& line : world.GetConsole().Lines())
            EXPECT_FALSE(std::regex_search(line.text, TestKeyValue)) << line.text;
    }
    Engine::World world{[] {
        Engine::WorldOptions o;
        o.echoConsole = false;
        return o;
    }()};
};

TEST_F(OutsideServicesWiring, TheExperimentServiceIsInstalledAndInactiveWithoutAClient) {
    Talvion::TalvionPlatform& platform = Awake();
    Talvion::ExperimentService* experiments = Talvion::ExperimentsOf(platform);
    ASSERT_NE(experiments, nullptr);
    EXPECT_EQ(platform.Experiments(), experiments);
    EXPECT_FALSE(experiments->IsActive());
    platform.AddExperimentVariable("Flag", true);
    EXPECT_EQ(platform.GetVariableValue("Flag"), Talvion::AnyValue(true));
    ExpectNoKeyLogged();
}

TEST_F(OutsideServicesWiring, WithAClientTheExperimentServiceStartsOnTheDeviceTokenAndUserId) {
    auto sdk = std::make_shared<Talvion::Sdk::ExperimentsSdk>();
    Talvion::Sdk::ExperimentsSdk::Install(sdk);
    Talvion::TalvionPlatform& platform = Awake();
    Talvion::ExperimentService* experiments = Talvion::ExperimentsOf(platform);
    ASSERT_NE(experiments, nullptr);
    EXPECT_TRUE(experiments->IsActive());  // the build's test configuration carries experiment settings
    platform.ReceiveDeviceToken("device-1");
    experiments->SetProfileUserId("user-1");
    ASSERT_EQ(sdk->CallsOf("Start").size(), 1u);
    int loaded = 0;
    platform.OnVariablesLoaded.Add([&] { ++loaded; });
    ASSERT_TRUE(sdk->CompleteStart(true));
    // Localization defined its overrides variable once and follows its deliveries.
    EXPECT_EQ(sdk->DefinitionsOf("StringOverrides"), 1);
    sdk->DeliverVariables({{"StringOverrides", {{"OverriddenByTest", "remote text"}}}});
    EXPECT_EQ(loaded, 1);
    const std::string* text = LocalizationManager::GetString("OverriddenByTest");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "remote text");
    ExpectNoKeyLogged();
}

TEST_F(OutsideServicesWiring, AttributionStartsWithTheDeviceTokenAndIsNotReadyWithoutAClient) {
    Talvion::TalvionPlatform& platform = Awake();
    platform.ReceiveDeviceToken("device-1");  // the advertising id is already the final "none"
    EXPECT_FALSE(Talvion::AttributionWrapper::Instance().IsInitialized());
    EXPECT_EQ(world.GetPrefs().GetInt(Talvion::AttributionWrapper::AppOpenTimesKey), 1);
    ExpectNoKeyLogged();
}

TEST_F(OutsideServicesWiring, WithAClientAttributionSendsTheDeviceToken) {
    auto sdk = std::make_shared<Talvion::Sdk::AttributionSdk>();
    Talvion::Sdk::AttributionSdk::Install(sdk);
    Talvion::TalvionPlatform& platform = Awake();
    platform.ReceiveDeviceToken("device-1");
    ASSERT_EQ(sdk->Starts.size(), 1u);
    EXPECT_EQ(sdk->Starts[0].AppToken, "tadj04");  // the Android app token of the test configuration
    ASSERT_EQ(sdk->Tracked.size(), 1u);
    EXPECT_EQ(sdk->Tracked[0].Token, "tadj10");
    EXPECT_EQ(sdk->Tracked[0].Parameter("device_token"), "device-1");
    ExpectNoKeyLogged();
}

}  // namespace
