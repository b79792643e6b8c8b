// The client's start as the executable runs it: launch scene, splash, main
// scene with the Bootstrap, the preloader taking itself down.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "services/api/DiceNetworkRequestFactory.h"
#include "app/PreloaderViewModel.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/ports/IDiceNetworkRequestFactory.h"
#include "gameplay/ports/ServerClock.h"
#include "services/DuvevozeServices.h"
#include "records/user/AccountRecords.h"
#include "services/ServicesFrameDriver.h"
#include "services/accounts/UserService.h"
#include "services/api/HeartbeatOnWake.h"
#include "services/net/NetworkService.h"
#include "app/WakeUpClient.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "services/realtime/PusherService.h"
#include "services/realtime/RealtimeSettings.h"
#include "tests/app/ClientReset.h"
#include "ui/framework/app/KivoApplication.h"
#include "core/config/AppConfig.h"
#include "tests/main/TestIsolation.h"

namespace {

using Zidavo::Client::Bootstrap;
using Zidavo::Client::PreloaderViewModel;

class ClientStart : public ::testing::Test {
protected:
    ClientStart() {
        DiceTests::ResetClientState();
    }
    ~ClientStart() override {
        DiceTests::EndClient(world);
    }
    Engine::World world;
};

TEST_F(ClientStart, WakesUpOfflineAndLogsTheFirstFrameLine) {
    Zidavo::Client::StartClient(world);
    ASSERT_TRUE(Zidavo::Client::StepUntilAwake(world));
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Plain,
                                            "Running against service [Production] with app build [v4.32.3 (local)]"));
    // Offline: nothing is reachable, and the client keeps running.
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
    EXPECT_NE(world.FindObjectOfType<Bootstrap>(), nullptr);
}

// The build text names the version the device reports: a developer's
// override, not the installed app's.
TEST_F(ClientStart, TheBuildTextNamesTheOverriddenVersion) {
    world.GetPrefs().SetString("Version.Override", "4.30.1");
    Zidavo::Client::StartClient(world);
    ASSERT_TRUE(Zidavo::Client::StepUntilAwake(world));
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Plain,
                                            "Running against service [Production] with app build [v4.30.1 (local)]"));
    EXPECT_EQ(Zidavo::Client::AppConfig::BuildInfo(), "v4.30.1 (local)");
}

// A class on the singletons' list that no layer registers would never run:
// each is created, or waits for its feature, except the subsystems this
// client does not have.
TEST_F(ClientStart, EachRegisteredSingletonIsCreatedOrWaitsForItsFeature) {
    Zidavo::Client::StartClient(world);
    ASSERT_TRUE(Zidavo::Client::StepUntilAwake(world));
    auto* bootstrap = world.FindObjectOfType<Bootstrap>();
    ASSERT_NE(bootstrap, nullptr);
    Engine::GameObject* holder = bootstrap->SingletonsObject();
    ASSERT_NE(holder, nullptr);
    const auto& skipped = bootstrap->SkippedFeatureGatedSingletonTypes();
    std::vector<std::string> absent;
    for (const std::string& name : Zidavo::Client::RegisteredSingletonClasses()) {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(Bootstrap::SingletonLibrary, name);
        if (!type) {
            absent.push_back(name);
            continue;
        }
        const bool created = holder->GetComponent(*type) != nullptr;
        const bool waiting = std::find(skipped.begin(), skipped.end(), type) != skipped.end();
        EXPECT_NE(created, waiting) << name << (created ? " is created and waits too" : " is neither created nor waiting");
    }
    // Advertising and the developer tools' probe and debug panel are not part
    // of this client; nothing gives the styled-text patcher any work.
    EXPECT_EQ(absent, (std::vector<std::string>{"DebugTool", "AdsManager", "AdsObserver", "ProbeClient", "ProbeHost",
                                                "ProbeLogger", "StatsBroadcaster", "StyledTextPatcher"}))
        << "registered by no layer";
}

TEST_F(ClientStart, WakeUpCreatesTheRealtimeServiceIdleUntilADeviceOpen) {
    using Duvevoze::Client::Services::PusherService;
    Zidavo::Client::StartClient(world);
    ASSERT_TRUE(Zidavo::Client::StepUntilAwake(world));
    PusherService* service = PusherService::Instance();
    ASSERT_NE(service, nullptr);  // app 4.32.3 has the realtime channel on
    for (int i = 0; i < 60 * 6; ++i) world.Step(1.0f / 60);  // past the first keep-alive
    EXPECT_FALSE(service->PusherKey());
    EXPECT_EQ(service->GetPusher().State(), Duvevoze::Client::Services::Realtime::ConnectionState::Disconnected);
    EXPECT_EQ(Duvevoze::Client::Services::Realtime::Pusher::BuildUrl(
                  Duvevoze::Client::Services::Realtime::RealtimeSettings::Current(), "k"),
              "wss://ws.dice.test/app/k?protocol=5&client=dice-client&version=1.0.0");
}

TEST_F(ClientStart, ThePreloaderStaysAtLeastASecondThenLeavesAndReportsTheStart) {
    Zidavo::Client::StartClient(world);
    // The preloader comes with the main scene and starts its display in the
    // frame that loads it.
    PreloaderViewModel* preloader = nullptr;
    for (int i = 0; i < 600 && !preloader; ++i) {
        world.Step(1.0f / 60);
        preloader = world.FindObjectOfType<PreloaderViewModel>();
    }
    ASSERT_NE(preloader, nullptr);
    EXPECT_TRUE(preloader->IsCurrentThemeVuzezuv());
    EXPECT_FALSE(preloader->IsCurrentThemeDice());

    const double shownAt = world.GetTime().UnscaledTime();
    double leftAt = -1;
    for (int i = 0; i < 600 && leftAt < 0; ++i) {
        world.Step(1.0f / 60);
        if (world.GetConsole().Contains(Engine::LogChannel::Plain, "Started up in ")) leftAt = world.GetTime().UnscaledTime();
    }
    ASSERT_GE(leftAt, 0) << "the preloader never reported the start";
    EXPECT_GE(leftAt - shownAt, PreloaderViewModel::MinimumShowSeconds + PreloaderViewModel::LingerSeconds - 1e-6);
    EXPECT_TRUE(Zidavo::Client::SceneLoader::HasRaisedMainScenesLoaded());
}

// The test runner empties the event bus between tests, as a second start in
// one process does: the services-ready handler must come with each wake-up
// (it was registered once per process, so a second start never got the flag).
TEST_F(ClientStart, EachWakeUpInOneProcessMarksTheServicesInitialized) {
    using Zidavo::Client::AppConfig;
    auto wakeUntilInitialized = [](Engine::World& client) {
        Zidavo::Client::StartClient(client);
        if (!Zidavo::Client::StepUntilAwake(client)) return false;
        for (int i = 0; i < 120 && !AppConfig::IsDuvevozeServicesInitialized(); ++i) client.Step(1.0f / 60);
        return AppConfig::IsDuvevozeServicesInitialized();
    };
    EXPECT_TRUE(wakeUntilInitialized(world));
    world.Shutdown();
    DiceTests::ResetProcessState();
    EXPECT_FALSE(AppConfig::IsDuvevozeServicesInitialized());
    KivoGUI::KivoApplication::ResetForNewWorld();
    Engine::World second;
    EXPECT_TRUE(wakeUntilInitialized(second));
    Zidavo::Client::ResetServicesForTests();
    second.Shutdown();
}

TEST_F(ClientStart, WakesTheServicesLibraryAndInstallsTheRequestFactoryAndTheClock) {
    using Duvevoze::Common::CommonServiceFactory;
    using Duvevoze::Client::Services::DuvevozeServices;
    Zidavo::Client::StartClient(world);
    ASSERT_TRUE(Zidavo::Client::StepUntilAwake(world));
    for (const char* step : {"Wake-up step 11", "Wake-up step 17", "Wake-up step 18", "Wake-up step 20"})
        EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Plain, step)) << step;
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Plain, "2 requests at once"));
    // One factory under both names, and the gameplay ports beside it.
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>());
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Duvevoze::Client::Services::NetworkRequestFactory>());
    EXPECT_EQ(static_cast<Duvevoze::Client::Services::NetworkRequestFactory*>(
                  &CommonServiceFactory::GetService<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>()),
              &CommonServiceFactory::GetService<Duvevoze::Client::Services::NetworkRequestFactory>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IDiceNetworkRequestFactory>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IServerClock>());
    ASSERT_NE(DuvevozeServices::Host(), nullptr);
    EXPECT_FALSE(Duvevoze::Client::Services::NetworkService::BaseUrl.empty());

    // The resume heartbeat: none signed out, one signed in.
    using Duvevoze::Client::Services::NetworkService;
    auto* heartbeat = world.FindObjectOfType<Zidavo::Client::Modules::Networking::HeartbeatOnWake>();
    ASSERT_NE(heartbeat, nullptr);
    auto& users = Duvevoze::Client::Services::UserService::Instance();
    users.Logout();
    std::vector<std::string> queued;
    const bool includeQueue = NetworkService::IncludeQueueTimeForRequestHandlers;
    NetworkService::IncludeQueueTimeForRequestHandlers = true;  // seen as queued
    NetworkService::NetworkRequestStarted.push_back(
        [&queued](const Duvevoze::Client::Services::NetworkRequestStartedEventArgs& e) {
            queued.push_back(e.Request->MethodName);
        });
    heartbeat->OnAppPaused(false);
    EXPECT_TRUE(queued.empty());
    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = 7;
    users.SetUser(user);
    heartbeat->OnAppPaused(true);  // going to the background sends nothing
    heartbeat->OnAppPaused(false);
    EXPECT_EQ(queued, (std::vector<std::string>{"heartbeat/object"}));
    NetworkService::NetworkRequestStarted.pop_back();
    NetworkService::IncludeQueueTimeForRequestHandlers = includeQueue;
    users.Logout();
}

}  // namespace

