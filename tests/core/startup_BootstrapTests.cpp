// The wake-up sequence: order, skipped steps, failures that do not stop the
// start-up, the server choice, the build-setting rules and the first-frame line.
#include <gtest/gtest.h>

#include "core/config/ServerUrls.h"
#include "core/random/IRandom.h"
#include "tests/core/startup_Fixture.h"

using namespace Zidavo::Client;
using Duvevoze::Common::LogLevel;
using Duvevoze::Common::LogManager;

namespace StartupTests {
namespace {

class BootstrapTest : public StartupFixture {};

TEST_F(BootstrapTest, RunsEveryStepInOrderCorePartBeforeProviders) {
    std::vector<int> order;
    for (const auto& step : WakeUpSequence())
        WakeUpProviders::Provide(step.Step, [&order, s = step.Step](Bootstrap&) { order.push_back(static_cast<int>(s)); });
    auto gate = InstallGate();
    Start([](Bootstrap& b) {
        b._serverConfig = ServerConfig::Preview;
        b._monitorHttpRequests = true;
        b.Policy().ExperimentsAppId = "app_test";
        b.Policy().ExperimentsKeys = "dev_test,prod_test";
    });
    // The start-up's own order, written out step by step with the number each
    // step carries in the log ("Wake-up step 18 (services library) ...").
    using S = WakeUpStep;
    const std::vector<std::pair<int, WakeUpStep>> documented = {
        {1, S::TestMode},           {2, S::AssetBundleSource},        {3, S::DisableMultitouch},
        {4, S::CertificatePolicy},  {5, S::LogLevel},                 {6, S::DeviceInfoSettings},
        {7, S::PreferBots},         {8, S::DiskCacheSuffix},          {9, S::MigratedUser},
        {10, S::MigratedSocialLogin}, {11, S::ServicesReadyHandler},  {12, S::ProtoBufModel},
        {13, S::Localization},      {14, S::ServerConfiguration},     {15, S::ExperimentsPreviewSettings},
        {16, S::Impersonation},     {17, S::RealtimeChannel},         {18, S::ServicesLibrary},
        {19, S::NetworkFlags},      {20, S::ServiceRegistrations},    {21, S::AutomaticEventHandlers},
        {22, S::FeatureSupportTest}, {23, S::FeatureVersions},        {24, S::Singletons},
        {25, S::TrackAppOpen},      {26, S::NativeMigration},         {27, S::CommandRegistration},
        {28, S::HttpMonitor},       {29, S::LeaderboardSetUp},        {30, S::NotificationSound},
    };
    ASSERT_EQ(order.size(), documented.size());
    for (std::size_t i = 0; i < documented.size(); ++i) {
        EXPECT_EQ(order[i], static_cast<int>(documented[i].second)) << "position " << i + 1;
        EXPECT_EQ(static_cast<int>(documented[i].second), documented[i].first) << "the step's number in the log";
        EXPECT_EQ(WakeUpSequence()[i].Step, documented[i].second) << "position " << i + 1;
    }
    // The core's own part of step 23 ran before its provider: the table
    // reached the gate, feature by feature, in its order.
    const std::vector<std::pair<std::string, std::string>> minimumVersions = {
        {"nativeparity", "4.22.0"}, {"presence", "4.24.0"},     {"RecurringChallenges", "4.25.0"},
        {"DiceUXV5", "5.0.0"},      {"PvPWagering", "4.27.1"},  {"TreeClimb", "4.25.0"},
        {"ScratchersV2", "4.32.0"}, {"EndOfGameOverlay", "4.33.0"}, {"Maze", "4.30.0"},
        {"TreeClimbV2", "4.30.1"},  {"Rivalries", "4.33.5"},
    };
    ASSERT_EQ(gate->Versions.size(), minimumVersions.size());
    for (std::size_t i = 0; i < minimumVersions.size(); ++i) {
        EXPECT_EQ(gate->Versions[i].first, minimumVersions[i].first) << "entry " << i;
        EXPECT_EQ(gate->Versions[i].second.ToString(), minimumVersions[i].second) << minimumVersions[i].first;
    }
}

TEST_F(BootstrapTest, StepsWithoutTheirSubsystemAreSkippedAndNamed) {
    Start([](Bootstrap& b) { b._logLevel = LogLevel::Debug; });
    EXPECT_TRUE(Logged("Wake-up step 18 (services library) skipped: waiting for services"));
    EXPECT_TRUE(Logged("Wake-up step 25 (app-open report) skipped: waiting for platform"));
    EXPECT_FALSE(Logged("Wake-up step 14")) << "a core step never waits";
    Reset();
    const auto before = log.Lines().size();
    Start();  // at the default level (Info) the waiting steps stay quiet
    for (std::size_t i = before; i < log.Lines().size(); ++i)
        EXPECT_EQ(log.Lines()[i].Text.find("waiting for"), std::string::npos);
}

TEST_F(BootstrapTest, MissingModelIsLoggedAndTheWakeUpGoesOn) {
    bool laterStepRan = false;
    WakeUpProviders::Provide(WakeUpStep::NotificationSound, [&](Bootstrap&) { laterStepRan = true; });
    auto& bootstrap = Start();
    EXPECT_TRUE(Logged("Could not create the protocol-buffer model"));
    EXPECT_TRUE(laterStepRan);
    EXPECT_NE(bootstrap.SingletonsObject(), nullptr);
    EXPECT_TRUE(Duvevoze::Common::CommandRegistry::Instance().Find("log").has_value());
}

TEST_F(BootstrapTest, AFailingStepIsLoggedAndTheNextStillRuns) {
    bool nextRan = false;
    WakeUpProviders::Provide(WakeUpStep::NetworkFlags, [](Bootstrap&) { throw std::runtime_error("boom"); });
    WakeUpProviders::Provide(WakeUpStep::ServiceRegistrations, [&](Bootstrap&) { nextRan = true; });
    Start();
    EXPECT_TRUE(Logged("Wake-up step 19 (network flags) failed - boom"));
    EXPECT_TRUE(nextRan);
}

TEST_F(BootstrapTest, ServerOverrideAbsentUsesTheComponentsConfiguration) {
    Start([](Bootstrap& b) { b._serverConfig = ServerConfig::Staging; });
    EXPECT_EQ(AppConfig::CurrentServiceConfig(), ServerConfig::Staging);
    EXPECT_EQ(Bootstrap::EnvironmentUrl(), AppConfig::UrlStagingServer());
}

TEST_F(BootstrapTest, ServerOverrideAutoMeansProduction) {
    world.GetPrefs().SetInt("ServerOverride", 5);
    Start([](Bootstrap& b) { b._serverConfig = ServerConfig::Staging; });
    EXPECT_EQ(AppConfig::CurrentServiceConfig(), ServerConfig::Production);
    EXPECT_EQ(Bootstrap::EnvironmentUrl(), AppConfig::UrlProduction());
}

TEST_F(BootstrapTest, ReleaseBuildRefusesAPlainHttpOverride) {
    world.GetPrefs().SetInt("ServerOverride", static_cast<int>(ServerConfig::PreviewNoSsl));
    Start([](Bootstrap& b) {
        b._serverConfig = ServerConfig::Production;
        b.Policy().ReleaseBuild = true;
    });
    EXPECT_EQ(AppConfig::CurrentServiceConfig(), ServerConfig::Production);
    EXPECT_TRUE(Bootstrap::EnvironmentUrl().starts_with("https://"));
    EXPECT_TRUE(Logged("Server override ignored"));
}

TEST(ServerUrlsTest, ChoiceTable) {
    struct Case {
        std::optional<int> stored;
        ServerConfig component;
        bool release;
        ServerConfig expected;
    };
    const Case cases[] = {
        {std::nullopt, ServerConfig::Preview, false, ServerConfig::Preview},
        {2, ServerConfig::Preview, false, ServerConfig::LocalDevServer},
        {5, ServerConfig::Preview, false, ServerConfig::Production},
        {42, ServerConfig::Staging, false, ServerConfig::Staging},     // outside the enumeration
        {4, ServerConfig::Preview, true, ServerConfig::Preview},       // Staging is plain HTTP
        {4, ServerConfig::Staging, true, ServerConfig::Production},    // no TLS fallback of its own
        {0, ServerConfig::Production, true, ServerConfig::Preview},    // Preview is TLS: honoured
        {std::nullopt, ServerConfig::Auto, true, ServerConfig::Production},
    };
    for (const auto& c : cases) {
        const auto choice = ServerUrls::Choose(c.stored, c.component, c.release);
        EXPECT_EQ(choice.Config, c.expected) << (c.stored ? *c.stored : -1) << " release " << c.release;
        EXPECT_EQ(choice.Url, *ServerUrls::For(c.expected));
        if (c.release) {
            EXPECT_TRUE(choice.Url.starts_with("https://"));
        }
    }
}

TEST_F(BootstrapTest, ExperimentsPreviewSettingsOnlyOnPreviewAndOnlyWithBuildSettings) {
    struct Case {
        ServerConfig config;
        std::string appId, keys;
        bool expected;
    };
    const Case cases[] = {
        {ServerConfig::Preview, "app_x", "dev_x,prod_x", true},
        {ServerConfig::PreviewNoSsl, "app_x", "dev_x,prod_x", true},
        {ServerConfig::Staging, "app_x", "dev_x,prod_x", false},
        {ServerConfig::LocalDevServer, "app_x", "dev_x,prod_x", false},
        {ServerConfig::Preview, "", "", false},  // the default build has none: skipped
    };
    for (const auto& c : cases) {
        Reset();
        bool providerRan = false;
        WakeUpProviders::Provide(WakeUpStep::ExperimentsPreviewSettings, [&](Bootstrap&) { providerRan = true; });
        auto& b = Start([&](Bootstrap& s) {
            s._serverConfig = c.config;
            s.Policy().ExperimentsAppId = c.appId;
            s.Policy().ExperimentsKeys = c.keys;
        });
        EXPECT_EQ(providerRan, c.expected) << ToString(c.config);
        EXPECT_EQ(b.ExperimentsSettings().has_value(), c.expected);
        if (c.expected) {
            EXPECT_EQ(b.ExperimentsSettings()->AppId, "app_x");
            EXPECT_EQ(b.ExperimentsSettings()->DevKey, "dev_x");
            EXPECT_EQ(b.ExperimentsSettings()->ProdKey, "prod_x");
        }
        b.GetGameObject().Destroy();
        world.Step(0.1f);
    }
}

TEST_F(BootstrapTest, ImpersonationIsNeverHonouredInAReleaseBuild) {
    int runs = 0;
    WakeUpProviders::Provide(WakeUpStep::Impersonation, [&](Bootstrap&) { ++runs; });
    Start([](Bootstrap& b) { b.Policy().ReleaseBuild = true; });
    EXPECT_EQ(runs, 0);
    Start();
    EXPECT_EQ(runs, 1);
}

TEST_F(BootstrapTest, RealtimeChannelFollowsTheAppVersion) {
    struct Case {
        std::string installed, overridden;
        bool expected;
    };
    const Case cases[] = {{"4.23.9", "", false}, {"4.24", "", true}, {"4.32.3", "", true}, {"4.32.3", "4.23.9", false}};
    for (const auto& c : cases) {
        world.GetApplication().SetVersion(c.installed);
        if (c.overridden.empty()) world.GetPrefs().DeleteKey("Version.Override");
        else world.GetPrefs().SetString("Version.Override", c.overridden);
        EXPECT_EQ(Start().PusherEnabled(), c.expected) << c.installed << " / " << c.overridden;
    }
}

TEST_F(BootstrapTest, TestModeUsesFreshCacheSuffixesAndTheLongTimeOut) {
    auto& first = Start([](Bootstrap& b) { b._unitTests = true; });
    auto& second = Start([](Bootstrap& b) { b._unitTests = true; });
    EXPECT_EQ(first.CacheVersionSuffix().size(), 32u);
    EXPECT_NE(first.CacheVersionSuffix(), second.CacheVersionSuffix());
    EXPECT_FLOAT_EQ(first.RequestTimeoutSeconds(), 180.0f);
    EXPECT_TRUE(Bootstrap::IsRunningTests());
    auto& normal = Start();
    EXPECT_EQ(normal.CacheVersionSuffix(), "v4");
    EXPECT_FLOAT_EQ(normal.RequestTimeoutSeconds(), 40.0f);
}

TEST_F(BootstrapTest, CoreStepsSetFlagsLevelAndPlainServices) {
    Start([](Bootstrap& b) {
        b._preferBots = true;
        b._logLevel = LogLevel::Warn;
        b._loadAssetBundlesFromStreamingAssets = true;
    });
    EXPECT_FALSE(world.GetInput().MultiTouchEnabled());
    EXPECT_EQ(LogManager::Instance().LogLevel(), LogLevel::Warn);
    EXPECT_TRUE(AppConfig::PreferBots());
    EXPECT_TRUE(Bootstrap::LoadAssetBundlesFromStreamingAssets());
    EXPECT_TRUE(Duvevoze::Common::CommonServiceFactory::ServiceExists<Duvevoze::Common::IRandom>());
}

TEST_F(BootstrapTest, FirstFrameLogsTheServiceAndTheBuild) {
    world.GetPrefs().SetInt("ServerOverride", 5);
    Start();
    world.Step(1.0f / 60);
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Plain,
                                            "Running against service [Production] with app build [v4.32.3 (local)]"));
}

TEST_F(BootstrapTest, BuildInfoReadsTheBuildNumberOnceAndFallsBackToLocal) {
    world.GetResources().SetText("BuildInfo", R"({"BuildNumber":"1234"})");
    EXPECT_EQ(AppConfig::BuildInfo(), "v4.32.3 (1234)");
    world.GetResources().SetText("BuildInfo", R"({"BuildNumber":"9"})");
    EXPECT_EQ(AppConfig::BuildInfo(), "v4.32.3 (1234)") << "worked out once";
    for (const char* text : {R"({"Other":1})", "not json"}) {
        AppConfig::ResetForTests();
        world.GetResources().SetText("BuildInfo", text);
        EXPECT_EQ(AppConfig::BuildInfo(), "v4.32.3 (local)") << text;
    }
}

}  // namespace
}  // namespace StartupTests
